// Each record: cell width and height, the cell's source x and y, ticks per
// frame, frames of the animation.
#include "actors/frames.h"

// The fire-trail puff.
const AnimFrame FireTrailFrames[11] = {
    {30, 30, 0, 0, 2, 11},
    {30, 30, 30, 0, 2, 11},
    {30, 30, 60, 0, 2, 11},
    {30, 30, 90, 0, 2, 11},
    {30, 30, 120, 0, 2, 11},
    {30, 30, 150, 0, 2, 11},
    {30, 30, 180, 0, 2, 11},
    {30, 30, 210, 0, 2, 11},
    {30, 30, 240, 0, 2, 11},
    {30, 30, 270, 0, 2, 11},
    {30, 30, 300, 0, 2, 11},
};

// The items: one column each; the behaviour puts its own column in srcX.
const AnimFrame ItemFrames[9] = {
    {21, 21, 0, 0, 3, 9},
    {21, 21, 0, 21, 3, 9},
    {21, 21, 0, 42, 3, 9},
    {21, 21, 0, 63, 3, 9},
    {21, 21, 0, 84, 3, 9},
    {21, 21, 0, 105, 3, 9},
    {21, 21, 0, 126, 3, 9},
    {21, 21, 0, 147, 3, 9},
    {21, 21, 0, 168, 3, 9},
};

// The three enemies of the first enemy sheet, a row each.
const AnimFrame SlowEnemyFrames[3] = {
    {60, 50, 0, 0, 5, 3},
    {60, 50, 60, 0, 5, 3},
    {60, 50, 120, 0, 5, 3},
};

const AnimFrame AlertEnemyFrames[3] = {
    {60, 50, 0, 50, 5, 3},
    {60, 50, 60, 50, 5, 3},
    {60, 50, 120, 50, 5, 3},
};

const AnimFrame AcceleratingEnemyFrames[3] = {
    {60, 50, 0, 100, 5, 3},
    {60, 50, 60, 100, 5, 3},
    {60, 50, 120, 100, 5, 3},
};

// The large explosion and the tank's huge one.
const AnimFrame ExplosionFrames[9] = {
    {60, 60, 0, 0, 5, 9},
    {60, 60, 60, 0, 5, 9},
    {60, 60, 120, 0, 5, 9},
    {60, 60, 180, 0, 5, 9},
    {60, 60, 240, 0, 5, 9},
    {60, 60, 300, 0, 5, 9},
    {60, 60, 360, 0, 5, 9},
    {60, 60, 420, 0, 5, 9},
    {60, 60, 480, 0, 5, 9},
};

// The small and the chain explosion.
const AnimFrame SmallExplosionFrames[6] = {
    {15, 15, 0, 0, 5, 6},
    {15, 15, 15, 0, 5, 6},
    {15, 15, 30, 0, 5, 6},
    {15, 15, 45, 0, 5, 6},
    {15, 15, 60, 0, 5, 6},
    {15, 15, 75, 0, 5, 6},
};

// The tank's four driving cells.
const AnimFrame PlayerTrackFrames[4] = {
    {80, 55, 0, 55, 5, 4},
    {80, 55, 80, 55, 5, 4},
    {80, 55, 0, 110, 5, 4},
    {80, 55, 80, 110, 5, 4},
};

// A flame.
const AnimFrame FlameFrames[6] = {
    {16, 16, 0, 0, 6, 6},
    {16, 16, 16, 0, 6, 6},
    {16, 16, 32, 0, 6, 6},
    {16, 16, 48, 0, 6, 6},
    {16, 16, 64, 0, 6, 6},
    {16, 16, 80, 0, 6, 6},
};

// Thunder bullets, bomblets and shrapnel.
const AnimFrame SparkFrames[8] = {
    {15, 15, 0, 0, 5, 8},
    {15, 15, 15, 0, 5, 8},
    {15, 15, 30, 0, 5, 8},
    {15, 15, 45, 0, 5, 8},
    {15, 15, 60, 0, 5, 8},
    {15, 15, 75, 0, 5, 8},
    {15, 15, 90, 0, 5, 8},
    {15, 15, 105, 0, 5, 8},
};

// An orb.
const AnimFrame OrbFrames[6] = {
    {15, 15, 15, 0, 5, 6},
    {15, 15, 30, 0, 5, 6},
    {15, 15, 45, 0, 5, 6},
    {15, 15, 60, 0, 5, 6},
    {15, 15, 75, 0, 5, 6},
    {15, 15, 0, 0, 5, 6},
};
