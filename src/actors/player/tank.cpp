// The player's tank.
#include "actors/player/tank.h"

// Not built yet: a new tank starts with its three parts whole, and no tank
// actor is added, so a play ends at once.
void SpawnPlayer(GameRecord* record) {
    record->HullHealth = 100;
    record->CannonHealth = 100;
    record->GunHealth = 100;
}

void PlayerTank(GameRecord*, Actor*, PlayState*) {}
