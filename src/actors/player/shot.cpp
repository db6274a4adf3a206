/*
 * Builds a shot in two steps: MakeShot fills a local template, which a caller can still adjust,
 * and LaunchShot boxes it and hands it to the list.
 */
#include "actors/player/shot.h"

#include "core/record.h"

Actor MakeShot(const ShotKind& kind, f32 x, f32 y, f32 vx, f32 vy, f32 scaleX, f32 scaleY) {
    Actor shot{};
    shot.x = x;
    shot.y = y;
    shot.minX = kind.minX;
    shot.maxX = kind.maxX;
    shot.minY = kind.minY;
    shot.maxY = kind.maxY;
    shot.width = kind.width;
    shot.height = kind.height;
    shot.vx = vx;
    shot.vy = vy;
    shot.hitWidth = kind.hitWidth;
    shot.hitHeight = kind.hitHeight;
    shot.power = kind.power;
    shot.behaviour = kind.behaviour;
    shot.alive = 1;
    shot.srcRect = kind.srcRect;
    shot.scaleX = scaleX;
    shot.scaleY = scaleY;
    shot.hp = kind.hp;
    shot.collisionKind = kind.collisionKind;
    shot.surface = kind.surface;
    return shot;
}

void LaunchShot(Actor* shot) {
    // The box must exist before it can be centred, and both precede the spawn.
    UpdateActorRect(shot);
    CentreActorRect(shot);
    SpawnActor(shot, LIST_PLAYER_SHOT);
}

// The remainder is taken first: a draw of 12 with n 7 and offset 3 gives 5 - 3 = 2. n must not be
// 0.
f32 RandomShotSpeed(i32 n, i32 offset) { return static_cast<f32>(GameRand() % n - offset); }
