#include "actors/behaviours.h"

#include "actors/effects.h"
#include "actors/enemies.h"
#include "actors/pickups.h"
#include "actors/player/tank.h"
#include "actors/player/weapons.h"

const BehaviourRoutine BehaviourTable[BEHAVIOUR_COUNT] = {
    PlayerTank,        // 0
    MainShell,         // 1
    SlowEnemy,         // 2
    LargeExplosion,    // 3
    GunBullet,         // 4
    FireTrailEnemy,    // 5
    FireTrail,         // 6
    AlertEnemy,        // 7
    PlayerExplosion,   // 8
    Prize1000,         // 9
    Prize500,          // 10
    Prize100,          // 11
    BeamShot,          // 12
    FlameShot,         // 13
    SmallExplosion,    // 14
    Cloud,             // 15
    RepairItem,        // 16
    ThunderBullet,     // 17
    ChainExplosion,    // 18
    Bomblet,           // 19
    AcceleratingEnemy, // 20
    Shrapnel,          // 21
    OrbShot,           // 22
    SpeedItem,         // 23
    CoolantItem,       // 24
};
