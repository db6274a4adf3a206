// The actor record: every moving or animated thing of play (the tank, its
// shots, the enemies, explosions, fire trails, clouds, items and prizes),
// the seven lists that own them, and the steps that almost every behaviour
// is built from.
//
// Actors are heap records created only by SpawnActor from a spawner's
// template and freed only by the list pass that meets them dead (pass.h), or
// by FreeAllActors at exit.
#pragma once

#include "base/arith.h"
#include "base/fields.h"
#include "base/types.h"
#include "core/record.h"

struct ActorRect {
    i32 left, top, right, bottom;
};

struct Actor;

// The record, field by field in its order. x and y are the tank's top-left
// corner (behaviour 0) and every other actor's centre.
#define ACTOR_FIELDS(F)                                                                          \
    F(f32, x)                                                                                    \
    F(f32, y)                                                                                    \
    F(i32, minX)          /* the bounds: MoveAndDrawActor ends an actor outside them */          \
    F(i32, maxX)                                                                                 \
    F(i32, minY)                                                                                 \
    F(i32, maxY)                                                                                 \
    F(i32, width)         /* one sprite cell */                                                  \
    F(i32, height)                                                                               \
    F(f32, vx)            /* pixels per frame; the tank's driving speed */                       \
    F(f32, vy)            /* negative: upwards */                                                \
    F(i32, hitWidth)      /* the collision box */                                                \
    F(i32, hitHeight)                                                                            \
    F(f32, power)         /* damage dealt to the other actor of a collision */                   \
    F(u8, behaviour)      /* BehaviourId, 0 .. 24 */                                             \
    F(i32, alive)         /* 1 in play, 0 marked for removal */                                  \
    F(ActorRect, srcRect) /* the cell to draw on the actor's surface */                          \
    F(f32, scaleX)                                                                               \
    F(f32, scaleY)                                                                               \
    F(ActorRect, hitRect) /* the collision rectangle in screen pixels */                         \
    F(u16, tick)          /* animation ticks; some behaviours' own frame timer */                \
    F(i32, points)        /* score for destroying this enemy or collecting this prize */         \
    F(f32, hp)            /* hit points (enemies) */                                             \
    F(i32, hitOffsetX)    /* the collision box's offset from (x, y) */                           \
    F(i32, hitOffsetY)                                                                           \
    F(u8, collisionKind)  /* CollisionKind, 0 .. 17 */                                           \
    F(i32, surface)       /* SurfaceIndex of the sprite sheet */                                 \
    F(Actor*, next)       /* the next actor of the same list: a link, not part of the dump */    \
    F(u8, alertFlag)      /* 1: copied into MenuHold by its behaviour */                         \
    F(u8, burstOnEnd)     /* 1: the large explosion where it ends throws bomblets */             \
    F(u8, stepCounter)    /* the accelerating enemy's frame count */                             \
    F(u8, shrapnelOnEnd)  /* 1: the large explosion where it ends throws shrapnel */             \
    F(i32, counter)       /* a counter of some behaviours */                                     \
    F(i32, frame)         /* the current animation frame: index into its frame table */         \
    F(u8, steerCount)     /* a prize's steering: 0 not started, then 1 + the turns taken */

struct Actor {
    ACTOR_FIELDS(ZOR_MEMBER)
};

// A behaviour routine: run once per frame for its actor by the list pass.
using BehaviourRoutine = void (*)(GameRecord*, Actor*, PlayState*);

// BehaviourId: an actor's behaviour.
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

// CollisionKind: an actor's collisionKind.
enum CollisionKind : u8 {
    KindPlayer = 0,
    KindMainShell = 1,
    KindSlowEnemy = 2,
    KindGunBullet = 3,
    KindFireTrailEnemy = 4,
    KindAlertEnemy = 5,
    KindPrize1000 = 6,
    KindPrize500 = 7,
    KindPrize100 = 8,
    KindBeamShot = 9,
    KindFlameShot = 10,
    KindItem = 11,
    KindThunderBullet = 12,
    KindChainExplosion = 13,
    KindBomblet = 14,
    KindAcceleratingEnemy = 15,
    KindShrapnel = 16,
    KindOrbShot = 17,
};
constexpr int COLLISION_KIND_COUNT = 18;

// Rectangles dump as [left, top, right, bottom].
void DumpValue(StateWriter& w, const char* name, const ActorRect& rect);

// A head and a tail; empty while the head is null (the tail then means nothing).
struct ActorList {
    Actor* head;
    Actor* tail;
};

// The seven lists, numbered as SpawnActor selects them.
constexpr i32 LIST_PLAYER = 0;      // the tank
constexpr i32 LIST_PLAYER_SHOT = 1; // shells, bullets, shots, bomblets, shrapnel, chain explosions
constexpr i32 LIST_ENEMY = 2;
constexpr i32 LIST_EFFECT = 3;      // large, small and player explosions
constexpr i32 LIST_DECOR = 4;       // fire-trail puffs and clouds; never tested for collisions
constexpr i32 LIST_PICKUP = 5;      // items and prizes
constexpr i32 LIST_AUX = 6;         // holds nothing; walked and freed like the others
constexpr i32 ACTOR_LIST_COUNT = 7;
extern ActorList PlayerList, PlayerShotList, EnemyList, EffectList, DecorList, PickupList, AuxList;

// One record of an animation: six signed 32-bit integers. AnimateActor uses
// srcX, srcY, ticks and frames; the cell size comes from the actor.
struct AnimFrame {
    i32 cellWidth;
    i32 cellHeight;
    i32 srcX;
    i32 srcY;
    i32 ticks;   // ticks per frame
    i32 frames;  // frames of the animation
};

// Copies the template onto the heap and links it at the tail of list 0..6.
// Any other list number, or a heap that cannot supply the record, adds
// nothing.
void SpawnActor(const Actor* actorTemplate, i32 listNumber);

// Removes the actor (whose predecessor is previous, null for the head) and
// frees it. Returns the actor that followed it, or null when it was the tail.
Actor* UnlinkActor(ActorList* list, Actor* actor, Actor* previous);
// Frees every actor of every list (program exit).
void FreeAllActors();

// hitRect from the truncated position, the offsets and the box size.
// (Here in the header: the collision test runs both for every pair it
// tests.)
inline void UpdateActorRect(Actor* actor) {
    const i32 ix = TruncateToInt(actor->x);
    const i32 iy = TruncateToInt(actor->y);
    const i32 left = WrapAdd(ix, actor->hitOffsetX);
    const i32 top = WrapAdd(iy, actor->hitOffsetY);
    actor->hitRect = {left, top, WrapAdd(left, actor->hitWidth), WrapAdd(top, actor->hitHeight)};
}
// Centres hitRect on the truncated position, keeping (about) its size: the
// half sizes are arithmetic shifts, so an odd width loses a pixel (and a
// negative one rounds towards minus infinity).
inline void CentreActorRect(Actor* actor) {
    const i32 hw = WrapSub(actor->hitRect.right, actor->hitRect.left) >> 1;
    const i32 hh = WrapSub(actor->hitRect.bottom, actor->hitRect.top) >> 1;
    const i32 ix = TruncateToInt(actor->x);
    const i32 iy = TruncateToInt(actor->y);
    actor->hitRect = {WrapSub(ix, hw), WrapSub(iy, hh), WrapAdd(ix, hw), WrapAdd(iy, hh)};
}
// The cell of the frame record (null: nothing happens); unpaused, one tick;
// at the record's ticks the next frame, and past the last one frame 0 with
// alive set to endAlive (1 loops, 0 ends the actor).
void AnimateActor(Actor* actor, const AnimFrame* frame, i32 endAlive);
// Animate, then (unless paused, which zeroes the collision box) move, grow
// or shrink, end the actor outside its bounds, recompute its centred box;
// draw its cell scaled and centred on (x, y), and leave srcRect empty so the
// list pass draws nothing more. A null frame record draws the cell at
// (cellX, cellY).
void MoveAndDrawActor(Actor* actor, const AnimFrame* frame, f32 stepX, f32 stepY, f32 limitX, f32 limitY,
                      i32 endAlive, i32 cellX, i32 cellY, i32 shrink);

// Counts the kill of an enemy still marked alive: Kills and HitChain up by
// one and the chain timer restarted at 3.5 seconds.
void CountKill(Actor* enemy, GameRecord* record);
