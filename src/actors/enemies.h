// The four enemy types: their spawners, called by the game scene's wave
// schedule with the wave's record, and their behaviours.
#pragma once

#include "actors/actor.h"

// One wave of a spawn pattern, fields in order. The game scene keeps the
// patterns as writable state: duration is rewritten after each use.
#define SPAWN_WAVE_FIELDS(F) \
    F(f32, baseX)            \
    F(f32, baseY)            \
    F(u8, duration)          /* frames */ \
    F(i32, waveCount)        /* waves of the pattern this record belongs to */ \
    F(i32, interval)         /* frames between two spawns */ \
    F(u8, count)             /* enemies of the wave */ \
    F(u8, formation)         /* 1: side by side instead of at random */ \
    F(u8, spawner)           /* index into EnemySpawners */
struct SpawnWave {
    SPAWN_WAVE_FIELDS(ZOR_MEMBER)
};

using EnemySpawner = void (*)(GameRecord*, SpawnWave*);

void SpawnSlowEnemy(GameRecord* record, SpawnWave* wave);
void SpawnFireTrailEnemy(GameRecord* record, SpawnWave* wave);
void SpawnAlertEnemy(GameRecord* record, SpawnWave* wave);
void SpawnAcceleratingEnemy(GameRecord* record, SpawnWave* wave);

// Indexed by a wave's spawner: slow, fire-trail, alert, accelerating.
extern const EnemySpawner EnemySpawners[4];

void SlowEnemy(GameRecord* record, Actor* actor, PlayState* play);          // 2
void FireTrailEnemy(GameRecord* record, Actor* actor, PlayState* play);     // 5
void AlertEnemy(GameRecord* record, Actor* actor, PlayState* play);         // 7
void AcceleratingEnemy(GameRecord* record, Actor* actor, PlayState* play);  // 20
