// Everything the tank shoots: the six main weapons' shells and shots and the
// machine gun's bullets, all in PlayerShotList. The bomblets and shrapnel
// that explosions throw are in thrown.h.
//
// A main shot holds the fire cycle (FireState) at 2 while it is out and gives
// it back where it ends: the shell at the top of the screen, the beam shell
// when it explodes, the first orb of a volley that explodes, the fire bomb
// through the tank once every bomblet is gone. Bullets, bomblets and shrapnel
// leave the fire cycle alone.
#pragma once

#include <array>

#include "actors/actor.h"
#include "actors/player/thrown.h"
#include "base/fields.h"

// The six main weapons, by SelectedWeapon.
constexpr u8 WEAPON_SHELL = 0;
constexpr u8 WEAPON_BEAM = 1;
constexpr u8 WEAPON_TWIN_FLAME = 2;
constexpr u8 WEAPON_QUAD_FLAME = 3;
constexpr u8 WEAPON_FIRE_BOMB = 4;
constexpr u8 WEAPON_ORB_VOLLEY = 5;
constexpr int WEAPON_COUNT = 6;

// A phase indexes the sine and cosine tables; every advance wraps at 1024.
constexpr i32 PHASE_COUNT = 1024;

// State shared by the shots, for the whole run.
#define WEAPONS_STATE(F)                                                                    \
    F(f32, BeamWidth, 1.0f) /* every beam segment's horizontal scale; 1 at each shot */     \
    F(i32, BeamCount)       /* segments emitted since the last beam shell or orb ended */  \
    F(i32, FlamePhaseA, 512) /* horizontal phase of flame 0: always left */                \
    F(i32, FlamePhaseB)      /* horizontal phase of flame 1: always right */               \
    F(i32, FlamePhaseC)      /* horizontal phase of flames 2 and 3, turning */             \
    F(i32, FlamePhaseD)      /* vertical phase of flame 0, turning */                      \
    F(i32, FlamePhaseE)      /* vertical phase of flame 1, turning */                      \
    F(i32, FlamePhaseF, 15)  /* vertical phase of flames 2 and 3, turning */
ZOR_DECLARE_GLOBALS(WEAPONS_STATE)

// One turn in 1024 steps, 16.16 fixed point, truncated towards zero, built
// with pi as 3.14159 (so the sine peaks at 65535 while the cosine starts at
// 65536).
using PhaseTable = std::array<i32, PHASE_COUNT>;
extern const PhaseTable SineTable;
extern const PhaseTable CosineTable;

void SpawnMainShell(GameRecord* record, Actor* tank);
void SpawnGunBullet(GameRecord* record, Actor* tank);
void SpawnBeamShot(GameRecord* record, Actor* source);            // from a shell or an orb
void SpawnFlameShot(GameRecord* record, Actor* shell, i32 flame);  // flame 0 .. 3
void SpawnThunderBullet(GameRecord* record, Actor* tank);
void SpawnOrb(GameRecord* record, Actor* tank, i32 orb);           // orb 0 .. 4

void MainShell(GameRecord* record, Actor* actor, PlayState* play);      // 1
void GunBullet(GameRecord* record, Actor* actor, PlayState* play);      // 4
void BeamShot(GameRecord* record, Actor* actor, PlayState* play);       // 12
void FlameShot(GameRecord* record, Actor* actor, PlayState* play);      // 13
void ThunderBullet(GameRecord* record, Actor* actor, PlayState* play);  // 17
void OrbShot(GameRecord* record, Actor* actor, PlayState* play);        // 22
