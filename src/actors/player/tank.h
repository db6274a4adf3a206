// The player's tank: driving, loading and firing the main weapon, the machine
// gun, and burning out when the hull is destroyed.
//
// The tank's position is the top-left corner of its 80 x 55 cell. Its fire
// cycle lives in the game record's FireState: 0 ready, 1 loading (20 frames
// of the loading pose; the orb volley skips them), 2 shot out, until the shot
// itself (or a hit) sets it back to 0.
#pragma once

#include "actors/actor.h"
#include "base/fields.h"

// Module state, kept from one tank to the next.
#define TANK_STATE(F)                                                               \
    F(i32, LoadFrame)   /* frames of the loading animation shown so far, 0 .. 19 */ \
    F(i32, GunCadence)  /* frames button 1 has been held since the last bullet */   \
    F(i32, DeathFrames) /* unpaused frames since the hull was destroyed */
ZOR_DECLARE_GLOBALS(TANK_STATE)

// Builds the tank, adds it to PlayerList and gives its three parts full
// health. Called when a play starts and when it is retried.
void SpawnPlayer(GameRecord* record);

// The tank's behaviour (0), once per frame: the speed item's count, driving,
// firing and loading the main weapon, the machine gun, the bounds; with the
// hull destroyed, burning for 251 unpaused frames and then game over.
void PlayerTank(GameRecord* record, Actor* tank, PlayState* play);

// The stock of the selected weapon. A selection past the last weapon (it is
// 6 for a moment after an empty orb volley was skipped) has no stock.
i32 SelectedWeaponStock(const GameRecord* record);
