/*
 * Spawns and runs the small shots that an explosion throws. Each spawner builds its shot from a
 * ShotKind at the explosion's position and scale and launches it; the matching behaviour then
 * moves it, trims its hit box above a line and ends it near the top of the screen. Only bomblets
 * touch shared state, the BombletsOut count that the tank reads.
 */
#include "actors/player/thrown.h"

#include "actors/frames.h"
#include "actors/player/shot.h"
#include "base/arith.h"
#include "gfx/surfaces.h"

namespace {

constexpr f32 kShotCeiling = 68.0f;  // the top of the screen, where they end
constexpr f32 kFarLine = 300.0f;     // their boxes shrink above it

constexpr ShotKind kBomblet{BEHAVIOUR_BOMBLET, 15, 15, {0, 0, 15, 15}, -15, 455, -15, 495,
                            1.5f, 1.0f, 15, 15, 14, SLOT_SM_FIRE};
constexpr ShotKind kShrapnel{BEHAVIOUR_SHRAPNEL, 15, 15, {0, 0, 15, 15}, -15, 455, -15, 495,
                             1.2f, 1.0f, 15, 15, 16, SLOT_SM_EXP};

}  // namespace

void SpawnBomblet(GameRecord* record, Actor* explosion) {
    const f32 vx = RandomShotSpeed(20, 10);
    Actor bomblet = MakeShot(kBomblet, explosion->x, explosion->y, vx, -7.5f, explosion->scaleX, explosion->scaleY);
    LaunchShot(&bomblet);
    record->BombletsOut = WrapAdd(record->BombletsOut, 1);
}

void SpawnShrapnel(GameRecord*, Actor* explosion) {
    const f32 vx = RandomShotSpeed(8, 3);
    Actor piece = MakeShot(kShrapnel, explosion->x, explosion->y, vx, -2.5f, explosion->scaleX, explosion->scaleY);
    LaunchShot(&piece);
}

void Bomblet(GameRecord* record, Actor* bomblet, PlayState*) {
    MoveAndDrawActor(bomblet, &SparkFrames[bomblet->frame], 0.01f, 0.01f, 0.0f, 0.0f, 1, 0, 0, 1);
    if (bomblet->y <= kShotCeiling) {
        // PlayerTank frees the fire bomb only at exactly 0, so a count pushed to -1 would keep it
        // locked.
        if (record->BombletsOut > 0) record->BombletsOut -= 1;
        bomblet->alive = 0;
    }
    if (bomblet->y < kFarLine) {
        bomblet->hitWidth -= 1;
        bomblet->hitHeight -= 1;
    }
}

void Shrapnel(GameRecord*, Actor* piece, PlayState*) {
    MoveAndDrawActor(piece, &SparkFrames[piece->frame], 0.01f, 0.01f, 0.0f, 0.0f, 1, 0, 0, 1);
    if (piece->y <= kShotCeiling) piece->alive = 0;
    if (piece->y < kFarLine) {
        piece->hitWidth -= 1;
        piece->hitHeight -= 1;
    }
    // At 2.5 a frame the climb from 300 to 68 takes 93 frames, against 31 for a bomblet, so
    // shrapnel can also end by its scale.
    if (piece->scaleX < 0.1f || piece->scaleY < 0.1f) piece->alive = 0;
}
