#include "actors/pickups.h"

const f32 PrizeStartVx[3] = {-0.3f, 0.0f, 0.3f};

// Not built yet: nothing drops.
void SpawnItem(GameRecord*, i32) {}
void SpawnPrize(GameRecord*, Actor*, u8) {}
void SteerPrize(GameRecord*, Actor*, PlayState*) {}
void SteerTowards(Actor*, f32, f32, f32, f32, u8) {}

void RepairItem(GameRecord*, Actor* actor, PlayState*) { actor->alive = 0; }
void Prize1000(GameRecord*, Actor* actor, PlayState*) { actor->alive = 0; }
