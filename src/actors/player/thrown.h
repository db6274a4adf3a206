// The shots that explosions throw: bomblets from the fire bomb's explosion
// and shrapnel from an accelerating enemy's. Both are player shots in
// PlayerShotList; they leave the main weapon's fire cycle alone, but the
// bomblets are counted in BombletsOut, which holds the fire bomb until the
// last of them is gone.
#pragma once

#include "actors/actor.h"

void SpawnBomblet(GameRecord* record, Actor* explosion);
void SpawnShrapnel(GameRecord* record, Actor* explosion);

void Bomblet(GameRecord* record, Actor* actor, PlayState* play);   // 19
void Shrapnel(GameRecord* record, Actor* actor, PlayState* play);  // 21
