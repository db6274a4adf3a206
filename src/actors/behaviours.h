// The behaviour table: one routine per BehaviourId, run by the list pass for
// every live actor.
#pragma once

#include "actors/actor.h"
#include "base/fields.h"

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
