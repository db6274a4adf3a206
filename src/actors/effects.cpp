#include "actors/effects.h"

#include "actors/frames.h"
#include "actors/pickups.h"
#include "actors/player/thrown.h"
#include "gfx/surfaces.h"

const f32 CloudSpeeds[5] = {0.2f, 0.25f, 0.3f, 0.35f, 0.4f};

namespace {

// An effect's common fields: its bounds, cell size, routine and sheet,
// alive, at the first tick of its first frame.
Actor EffectTemplate(i32 minX, i32 maxX, i32 minY, i32 maxY, i32 width, i32 height, u8 behaviour, i32 surface) {
    Actor effect{};
    effect.minX = minX;
    effect.maxX = maxX;
    effect.minY = minY;
    effect.maxY = maxY;
    effect.width = width;
    effect.height = height;
    effect.behaviour = behaviour;
    effect.surface = surface;
    effect.alive = 1;
    return effect;
}

// The record of the actor's current frame in a table of N. Mended: a frame
// past the table wraps round instead of reading past it.
template <u32 N>
const AnimFrame* FrameOf(const AnimFrame (&table)[N], const Actor* actor) {
    return &table[static_cast<u32>(actor->frame) % N];
}

// What a hit earns, rolled by the first large explosion updated after it:
// one of the three prizes, now and then a speed item, and during bonus time
// now and then a coolant item.
void RollForDrop(GameRecord* record, Actor* explosion) {
    switch (GameRand() % 6) {
    case 1: SpawnPrize(record, explosion, BEHAVIOUR_PRIZE_1000); break;
    case 2: SpawnPrize(record, explosion, BEHAVIOUR_PRIZE_500); break;
    case 3: SpawnPrize(record, explosion, BEHAVIOUR_PRIZE_100); break;
    case 4:
        if (GameRand() % 6 == 1) SpawnItem(record, 1);
        break;
    case 5:
        if (record->BonusTime == 1 && GameRand() % 6 == 1) SpawnItem(record, 2);
        break;
    default: break;
    }
}

}  // namespace

void SpawnLargeExplosion(GameRecord*, Actor* source) {
    Actor explosion = EffectTemplate(0, 500, -60, 540, 60, 60, BEHAVIOUR_LARGE_EXPLOSION, SLOT_EXP1);
    if (source->behaviour != BEHAVIOUR_PLAYER_TANK) {
        explosion.x = source->x;
        explosion.y = source->y;
    } else {
        // A dying tank bursts at random points of its 80 x 55 cell (its x
        // and y are the cell's top-left corner); x is drawn first.
        explosion.x = source->x + static_cast<f32>(GameRand() % 65);
        explosion.y = source->y + static_cast<f32>(GameRand() % 60);
    }
    explosion.scaleX = source->scaleX;
    explosion.scaleY = source->scaleY;
    explosion.burstOnEnd = source->burstOnEnd;
    explosion.shrapnelOnEnd = source->shrapnelOnEnd;
    SpawnActor(&explosion, LIST_EFFECT);
}

void SpawnSmallExplosion(GameRecord*, Actor* source) {
    Actor explosion = EffectTemplate(-16, 424, -16, 496, 15, 15, BEHAVIOUR_SMALL_EXPLOSION, SLOT_SEXP);
    explosion.x = source->x;
    explosion.y = source->y;
    explosion.scaleX = source->scaleX;
    explosion.scaleY = source->scaleY;
    SpawnActor(&explosion, LIST_EFFECT);
}

void SpawnChainExplosion(GameRecord*, Actor* source) {
    // A player shot of its own: it rises and burns every enemy it overlaps.
    Actor explosion = EffectTemplate(-16, 424, -16, 496, 15, 15, BEHAVIOUR_CHAIN_EXPLOSION, SLOT_SEXPG);
    explosion.x = source->x;
    explosion.y = source->y;
    explosion.vy = -1.1f;
    explosion.scaleX = source->scaleX;
    explosion.scaleY = source->scaleY;
    explosion.power = 0.02f;
    explosion.hp = 1.0f;
    explosion.hitWidth = 15;
    explosion.hitHeight = 15;
    explosion.collisionKind = KindChainExplosion;
    SpawnActor(&explosion, LIST_PLAYER_SHOT);
}

void SpawnPlayerExplosion(GameRecord*, Actor* tank) {
    Actor explosion = EffectTemplate(0, 380, -60, 540, 60, 60, BEHAVIOUR_PLAYER_EXPLOSION, SLOT_EXP2);
    // Quirk kept: centred on the tank's top-left corner, not its middle.
    explosion.x = tank->x;
    explosion.y = tank->y;
    SpawnActor(&explosion, LIST_EFFECT);
}

void SpawnFireTrail(GameRecord*, Actor* enemy) {
    // Just above the enemy's centre, falling with it at the size it has now.
    Actor puff = EffectTemplate(-30, 470, -60, 510, 30, 30, BEHAVIOUR_FIRE_TRAIL, SLOT_EF_FIRE);
    puff.x = enemy->x - 1.0f;
    puff.y = enemy->y - 28.0f;
    puff.vy = enemy->vy;
    puff.scaleX = enemy->scaleX;
    puff.scaleY = enemy->scaleY;
    SpawnActor(&puff, LIST_DECOR);
}

void SpawnCloud(GameRecord*) {
    // Quirk kept: clouds drift on to x 704, beneath the head-up display.
    Actor cloud = EffectTemplate(-64, 704, -60, 512, 64, 32, BEHAVIOUR_CLOUD, SLOT_SKY);
    cloud.x = -64.0f;
    cloud.y = static_cast<f32>(GameRand() % 50);  // drawn before the speed
    cloud.vx = CloudSpeeds[GameRand() % 5];
    cloud.scaleX = 0.5f;
    cloud.scaleY = 0.5f;
    SpawnActor(&cloud, LIST_DECOR);
}

void LargeExplosion(GameRecord* record, Actor* actor, PlayState* play) {
    // Steps of 0: it keeps the size of what it came from.
    MoveAndDrawActor(actor, FrameOf(ExplosionFrames, actor), 0.0f, 0.0f, 1.0f, 1.0f, 0, 0, 0, 1);
    if (play->GamePaused == 1) return;
    // The first large explosion updated after a hit rolls for it, wherever
    // it is; two hits in one frame earn one roll. Quirk kept: one that has
    // just ended above (on its first update, say) still rolls.
    if (record->HitEvent == 1) {
        RollForDrop(record, actor);
        record->HitEvent = 0;
    }
    // Shrapnel during its first four unpaused frames, 4 chances in 15 each.
    if (actor->shrapnelOnEnd == 1) {
        if (GameRand() % 15 <= 3) SpawnShrapnel(record, actor);
        if (actor->tick > 3) actor->shrapnelOnEnd = 0;
    }
    // A bomblet in every unpaused frame of its life.
    if (actor->burstOnEnd == 1) SpawnBomblet(record, actor);
}

void SmallExplosion(GameRecord*, Actor* actor, PlayState*) {
    MoveAndDrawActor(actor, FrameOf(SmallExplosionFrames, actor), 0.0f, 0.0f, 1.0f, 1.0f, 0, 0, 0, 0);
}

void PlayerExplosion(GameRecord*, Actor* actor, PlayState* play) {
    const AnimFrame* frame = FrameOf(ExplosionFrames, actor);
    if (play->EffectShrinking == 0) {
        // Grows to 10.5 times its cell, looping its animation.
        if (actor->scaleX <= 10.0f || actor->scaleY <= 10.0f) {
            MoveAndDrawActor(actor, frame, 0.5f, 0.5f, 10.0f, 10.0f, 1, 0, 0, 0);
        } else {
            play->EffectShrinking = 1;
        }
    } else {
        // The tank sits below y 300, so only the game over's extra step
        // shrinks it.
        if (actor->scaleX >= 0.0f || actor->scaleY >= 0.0f) {
            MoveAndDrawActor(actor, frame, 0.6f, 0.6f, 10.0f, 10.0f, 1, 0, 0, 1);
        } else {
            actor->alive = 0;
            play->EffectShrinking = 0;
        }
    }
}

void FireTrail(GameRecord*, Actor* actor, PlayState*) {
    MoveAndDrawActor(actor, FrameOf(FireTrailFrames, actor), 0.0f, 0.0f, 1.0f, 1.0f, 0, 0, 0, 0);
}

void Cloud(GameRecord*, Actor* actor, PlayState*) {
    MoveAndDrawActor(actor, nullptr, 0.0f, 0.0f, 0.0f, 0.0f, 1, 0, 0, 1);
}
