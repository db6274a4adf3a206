#include "actors/enemies.h"

const EnemySpawner EnemySpawners[4] = {SpawnSlowEnemy, SpawnFireTrailEnemy, SpawnAlertEnemy, SpawnAcceleratingEnemy};

// Not built yet: no enemy appears.
void SpawnSlowEnemy(GameRecord*, SpawnWave*) {}
void SpawnFireTrailEnemy(GameRecord*, SpawnWave*) {}
void SpawnAlertEnemy(GameRecord*, SpawnWave*) {}
void SpawnAcceleratingEnemy(GameRecord*, SpawnWave*) {}

void SlowEnemy(GameRecord*, Actor* actor, PlayState*) { actor->alive = 0; }
void FireTrailEnemy(GameRecord*, Actor* actor, PlayState*) { actor->alive = 0; }
void AlertEnemy(GameRecord*, Actor* actor, PlayState*) { actor->alive = 0; }
void AcceleratingEnemy(GameRecord*, Actor* actor, PlayState*) { actor->alive = 0; }
