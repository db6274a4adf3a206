// Everything the tank shoots: the six main weapons' shells and shots, the
// machine gun's bullets, and the bomblets and shrapnel that explosions throw.
// All of them live in PlayerShotList.
#pragma once

#include "actors/actor.h"
#include "base/fields.h"

// The six main weapons, by SelectedWeapon.
constexpr u8 WEAPON_SHELL = 0;
constexpr u8 WEAPON_BEAM = 1;
constexpr u8 WEAPON_TWIN_FLAME = 2;
constexpr u8 WEAPON_QUAD_FLAME = 3;
constexpr u8 WEAPON_FIRE_BOMB = 4;
constexpr u8 WEAPON_ORB_VOLLEY = 5;
constexpr int WEAPON_COUNT = 6;

void SpawnMainShell(GameRecord* record, Actor* tank);
void SpawnGunBullet(GameRecord* record, Actor* tank);
void SpawnBeamShot(GameRecord* record, Actor* source);            // from a shell or an orb
void SpawnFlameShot(GameRecord* record, Actor* shell, i32 flame);  // flame 0 .. 3
void SpawnThunderBullet(GameRecord* record, Actor* tank);
void SpawnBomblet(GameRecord* record, Actor* explosion);
void SpawnShrapnel(GameRecord* record, Actor* explosion);
void SpawnOrb(GameRecord* record, Actor* tank, i32 orb);           // orb 0 .. 4

void MainShell(GameRecord* record, Actor* actor, PlayState* play);      // 1
void GunBullet(GameRecord* record, Actor* actor, PlayState* play);      // 4
void BeamShot(GameRecord* record, Actor* actor, PlayState* play);       // 12
void FlameShot(GameRecord* record, Actor* actor, PlayState* play);      // 13
void ThunderBullet(GameRecord* record, Actor* actor, PlayState* play);  // 17
void Bomblet(GameRecord* record, Actor* actor, PlayState* play);        // 19
void Shrapnel(GameRecord* record, Actor* actor, PlayState* play);       // 21
void OrbShot(GameRecord* record, Actor* actor, PlayState* play);        // 22
