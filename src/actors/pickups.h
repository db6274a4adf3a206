// Items and prizes: what the tank collects by driving under it. Items fall
// straight down; prizes drop out of explosions and steer towards the tank,
// more eagerly the longer the hit chain.
#pragma once

#include "actors/actor.h"

// Item 0 repair, 1 speed, 2 coolant: falls from a random place at the top.
void SpawnItem(GameRecord* record, i32 item);
// A prize at the source (the large explosion); prize is its BehaviourId:
// BEHAVIOUR_PRIZE_1000, BEHAVIOUR_PRIZE_500 or BEHAVIOUR_PRIZE_100.
void SpawnPrize(GameRecord* record, Actor* source, u8 prize);

// A prize's first horizontal speed is one of these.
extern const f32 PrizeStartVx[3];

// The prize's steering of one frame (its first update only picks a speed).
void SteerPrize(GameRecord* record, Actor* prize, PlayState* play);
// Turns the velocity towards (tx, ty) by at most angle degrees, counting
// turns in steerCount up to limit, and moves the actor by it; every
// intermediate is a single-precision float.
void SteerTowards(Actor* actor, f32 tx, f32 ty, f32 speed, f32 angle, u8 limit);

// Items (16, 23, 24) share one routine, told apart by the id.
void RepairItem(GameRecord* record, Actor* actor, PlayState* play);
inline constexpr BehaviourRoutine SpeedItem = RepairItem;
inline constexpr BehaviourRoutine CoolantItem = RepairItem;
// Prizes (9, 10, 11) share one routine apart from the cell they show.
void Prize1000(GameRecord* record, Actor* actor, PlayState* play);
inline constexpr BehaviourRoutine Prize500 = Prize1000;
inline constexpr BehaviourRoutine Prize100 = Prize1000;
