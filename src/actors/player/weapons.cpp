#include "actors/player/weapons.h"

// Not built yet: nothing is fired.
void SpawnMainShell(GameRecord*, Actor*) {}
void SpawnGunBullet(GameRecord*, Actor*) {}
void SpawnBeamShot(GameRecord*, Actor*) {}
void SpawnFlameShot(GameRecord*, Actor*, i32) {}
void SpawnThunderBullet(GameRecord*, Actor*) {}
void SpawnBomblet(GameRecord*, Actor*) {}
void SpawnShrapnel(GameRecord*, Actor*) {}
void SpawnOrb(GameRecord*, Actor*, i32) {}

void MainShell(GameRecord*, Actor* actor, PlayState*) { actor->alive = 0; }
void GunBullet(GameRecord*, Actor* actor, PlayState*) { actor->alive = 0; }
void BeamShot(GameRecord*, Actor* actor, PlayState*) { actor->alive = 0; }
void FlameShot(GameRecord*, Actor* actor, PlayState*) { actor->alive = 0; }
void ThunderBullet(GameRecord*, Actor* actor, PlayState*) { actor->alive = 0; }
void Bomblet(GameRecord*, Actor* actor, PlayState*) { actor->alive = 0; }
void Shrapnel(GameRecord*, Actor* actor, PlayState*) { actor->alive = 0; }
void OrbShot(GameRecord*, Actor* actor, PlayState*) { actor->alive = 0; }
