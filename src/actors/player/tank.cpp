// The player's tank.
#include "actors/player/tank.h"

// A new tank starts with its three parts whole. The tank actor itself joins
// the player list once the actor system drives the game scene; until then a
// play ends at once and no actor is left behind.
void SpawnPlayer(GameRecord* record) {
    record->HullHealth = 100;
    record->CannonHealth = 100;
    record->GunHealth = 100;
}
