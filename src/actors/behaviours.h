// The behaviour table: one routine per BehaviourId, run by the list pass for
// every live actor. Each routine takes the game record, the actor and the
// play state.
#pragma once

#include "actors/actor.h"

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
// and 24, and 9, 10 and 11.
extern const BehaviourRoutine BehaviourTable[BEHAVIOUR_COUNT];
