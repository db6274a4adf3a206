// Explosions, fire trails and clouds: their spawners and behaviours. The
// large explosion also drops the pickups earned by hits and throws shrapnel
// and bomblets; the chain explosion is itself a player shot.
#pragma once

#include "actors/actor.h"

// Where an enemy, the tank (at a random point of it) or a main-weapon shell
// or orb ends; copies the source's burstOnEnd and shrapnelOnEnd.
void SpawnLargeExplosion(GameRecord* record, Actor* source);
void SpawnSmallExplosion(GameRecord* record, Actor* source);   // where a shot hits
void SpawnChainExplosion(GameRecord* record, Actor* source);   // where a thunder bullet hits
void SpawnPlayerExplosion(GameRecord* record, Actor* tank);    // the lost tank's huge explosion
void SpawnFireTrail(GameRecord* record, Actor* enemy);         // behind the fire-trail enemy
void SpawnCloud(GameRecord* record);                           // drifting through the sky band

// A cloud's speed is one of these.
extern const f32 CloudSpeeds[5];

void LargeExplosion(GameRecord* record, Actor* actor, PlayState* play);   // 3
void FireTrail(GameRecord* record, Actor* actor, PlayState* play);        // 6
void PlayerExplosion(GameRecord* record, Actor* actor, PlayState* play);  // 8
void SmallExplosion(GameRecord* record, Actor* actor, PlayState* play);   // 14, and 18:
inline constexpr BehaviourRoutine ChainExplosion = SmallExplosion;
void Cloud(GameRecord* record, Actor* actor, PlayState* play);            // 15
