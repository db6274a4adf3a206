#include "actors/effects.h"

const f32 CloudSpeeds[5] = {0.2f, 0.25f, 0.3f, 0.35f, 0.4f};

// Not built yet: nothing explodes, trails or drifts.
void SpawnLargeExplosion(GameRecord*, Actor*) {}
void SpawnSmallExplosion(GameRecord*, Actor*) {}
void SpawnChainExplosion(GameRecord*, Actor*) {}
void SpawnPlayerExplosion(GameRecord*, Actor*) {}
void SpawnFireTrail(GameRecord*, Actor*) {}
void SpawnCloud(GameRecord*) {}

void LargeExplosion(GameRecord*, Actor* actor, PlayState*) { actor->alive = 0; }
void FireTrail(GameRecord*, Actor* actor, PlayState*) { actor->alive = 0; }
void PlayerExplosion(GameRecord*, Actor* actor, PlayState*) { actor->alive = 0; }
void SmallExplosion(GameRecord*, Actor* actor, PlayState*) { actor->alive = 0; }
void Cloud(GameRecord*, Actor* actor, PlayState*) { actor->alive = 0; }
