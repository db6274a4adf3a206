// The player's tank: driving, loading and firing the main weapon, the machine
// gun, and burning out when the hull is destroyed.
#pragma once

#include "actors/actor.h"
#include "base/fields.h"

// Builds the tank, adds it to PlayerList and gives its three parts full
// health. Called when a play starts and when it is retried.
void SpawnPlayer(GameRecord* record);

// The tank's behaviour (0), once per frame.
void PlayerTank(GameRecord* record, Actor* tank, PlayState* play);
