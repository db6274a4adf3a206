// What every spawner of the tank's shots does: a template with the fields of
// its kind, the collision box centred on it, and the shot appended to
// PlayerShotList.
#pragma once

#include "actors/actor.h"

// The fields all shots of one kind share: cell, bounds, hit box and what
// the shot does to an enemy.
struct ShotKind {
    u8 behaviour;
    i32 width, height;
    ActorRect srcRect;
    i32 minX, maxX, minY, maxY;
    f32 power, hp;
    i32 hitWidth, hitHeight;
    u8 collisionKind;
    i32 surface;
};

// The template of one shot of the kind; every field not named is zero.
Actor MakeShot(const ShotKind& kind, f32 x, f32 y, f32 vx, f32 vy, f32 scaleX, f32 scaleY);
// Its box from its position, centred, and the shot at the tail of
// PlayerShotList.
void LaunchShot(Actor* shot);
// A sideways speed from one draw of the game's generator: draw mod n - offset.
f32 RandomShotSpeed(i32 n, i32 offset);
