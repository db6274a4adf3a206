// The actor record: every moving or animated thing of play.
#pragma once

#include "game/record.h"

struct ActorRect {
    i32 left, top, right, bottom;
};

struct Actor {
    f32 x;
    f32 y;
    i32 minX;
    i32 maxX;
    i32 minY;
    i32 maxY;
    i32 width;
    i32 height;
    f32 vx;
    f32 vy;
    i32 hitWidth;
    i32 hitHeight;
    f32 power;
    u8 behaviour;
    i32 alive;
    ActorRect srcRect;
    f32 scaleX;
    f32 scaleY;
    ActorRect hitRect;
    u16 tick;
    i32 points;
    f32 hp;
    i32 hitOffsetX;
    i32 hitOffsetY;
    u8 collisionKind;
    i32 surface;
    Actor* next;
    u8 alertFlag;
    u8 burstOnEnd;
    u8 stepCounter;
    u8 shrapnelOnEnd;
    i32 counter;
    i32 frame;
    u8 steerCount;
};

struct ActorList {
    Actor* head;
    Actor* tail;
};

// The seven lists, numbered as the spawner selects them.
extern ActorList PlayerList, PlayerShotList, EnemyList, EffectList, DecorList, PickupList, AuxList;

// Counts the kill of an enemy still marked alive: Kills and HitChain up by
// one, the chain timer restarted at 3.5 seconds.
void CountKill(Actor* enemy, GameRecord* record);

// Frees every actor of the seven lists (shutdown).
void FreeAllActors();
