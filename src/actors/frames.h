// The animation tables: one record per frame of each animation, indexed by
// the actor's frame.
#pragma once

#include "actors/actor.h"

extern const AnimFrame FireTrailFrames[11];          // 30 x 30, x = 30 i, 2 ticks
extern const AnimFrame ItemFrames[9];                // 21 x 21, y = 21 i, 3 ticks; srcX is the item's column
extern const AnimFrame SlowEnemyFrames[3];           // 60 x 50, row 0, 5 ticks
extern const AnimFrame AlertEnemyFrames[3];          // 60 x 50, row 50
extern const AnimFrame AcceleratingEnemyFrames[3];   // 60 x 50, row 100
extern const AnimFrame ExplosionFrames[9];           // 60 x 60, x = 60 i, 5 ticks
extern const AnimFrame SmallExplosionFrames[6];      // 15 x 15, x = 15 i, 5 ticks
extern const AnimFrame PlayerTrackFrames[4];         // 80 x 55, the four driving cells, 5 ticks
extern const AnimFrame FlameFrames[6];               // 16 x 16, x = 16 i, 6 ticks
extern const AnimFrame SparkFrames[8];               // 15 x 15, x = 15 i, 5 ticks
extern const AnimFrame OrbFrames[6];                 // 15 x 15, 5 ticks
