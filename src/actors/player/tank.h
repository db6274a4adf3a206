// The player's tank.
#pragma once

#include "game/record.h"

// Builds the tank, adds it to PlayerList and gives its three parts full
// health. Called when a play starts and when it is retried.
void SpawnPlayer(GameRecord* record);
