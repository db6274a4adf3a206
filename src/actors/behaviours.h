// The behaviour table: one routine per BehaviourId, run by the list pass for
// every live actor. Each routine takes the game record, the actor and the
// play state.
#pragma once

#include "actors/actor.h"
#include "base/fields.h"

using BehaviourRoutine = void (*)(GameRecord*, Actor*, PlayState*);

enum BehaviourId : u8 {
    BEHAVIOUR_PLAYER_TANK = 0,
    BEHAVIOUR_MAIN_SHELL = 1,
    BEHAVIOUR_SLOW_ENEMY = 2,
    BEHAVIOUR_LARGE_EXPLOSION = 3,
    BEHAVIOUR_GUN_BULLET = 4,
    BEHAVIOUR_FIRE_TRAIL_ENEMY = 5,
    BEHAVIOUR_FIRE_TRAIL = 6,
    BEHAVIOUR_ALERT_ENEMY = 7,
    BEHAVIOUR_PLAYER_EXPLOSION = 8,
    BEHAVIOUR_PRIZE_1000 = 9,
    BEHAVIOUR_PRIZE_500 = 10,
    BEHAVIOUR_PRIZE_100 = 11,
    BEHAVIOUR_BEAM_SHOT = 12,
    BEHAVIOUR_FLAME_SHOT = 13,
    BEHAVIOUR_SMALL_EXPLOSION = 14,
    BEHAVIOUR_CLOUD = 15,
    BEHAVIOUR_REPAIR_ITEM = 16,
    BEHAVIOUR_THUNDER_BULLET = 17,
    BEHAVIOUR_CHAIN_EXPLOSION = 18,
    BEHAVIOUR_BOMBLET = 19,
    BEHAVIOUR_ACCELERATING_ENEMY = 20,
    BEHAVIOUR_SHRAPNEL = 21,
    BEHAVIOUR_ORB_SHOT = 22,
    BEHAVIOUR_SPEED_ITEM = 23,
    BEHAVIOUR_COOLANT_ITEM = 24,
};
constexpr int BEHAVIOUR_COUNT = 25;

// Indexed by BehaviourId. Ids 14 and 18 share one routine, and so do 16, 23
// and 24, and 9, 10 and 11. Writable, as the scene table is, so that a test
// can stand a routine of its own in for one id; ResetProcessState puts the
// game's routines back.
using BehaviourRoutineTable = BehaviourRoutine[BEHAVIOUR_COUNT];
#define BEHAVIOUR_TABLE(F)                    \
    F(BehaviourRoutineTable, BehaviourTable,  \
      PlayerTank,         /*  0 */            \
      MainShell,          /*  1 */            \
      SlowEnemy,          /*  2 */            \
      LargeExplosion,     /*  3 */            \
      GunBullet,          /*  4 */            \
      FireTrailEnemy,     /*  5 */            \
      FireTrail,          /*  6 */            \
      AlertEnemy,         /*  7 */            \
      PlayerExplosion,    /*  8 */            \
      Prize1000,          /*  9 */            \
      Prize500,           /* 10 */            \
      Prize100,           /* 11 */            \
      BeamShot,           /* 12 */            \
      FlameShot,          /* 13 */            \
      SmallExplosion,     /* 14 */            \
      Cloud,              /* 15 */            \
      RepairItem,         /* 16 */            \
      ThunderBullet,      /* 17 */            \
      ChainExplosion,     /* 18 */            \
      Bomblet,            /* 19 */            \
      AcceleratingEnemy,  /* 20 */            \
      Shrapnel,           /* 21 */            \
      OrbShot,            /* 22 */            \
      SpeedItem,          /* 23 */            \
      CoolantItem)        /* 24 */
ZOR_DECLARE_GLOBALS(BEHAVIOUR_TABLE)
