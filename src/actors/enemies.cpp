#include "actors/enemies.h"

#include "actors/effects.h"
#include "actors/frames.h"
#include "gfx/surfaces.h"

const EnemySpawner EnemySpawners[4] = {SpawnSlowEnemy, SpawnFireTrailEnemy, SpawnAlertEnemy, SpawnAcceleratingEnemy};

namespace {

// Up to this many kills every enemy rams with its own fixed power; past it
// the power is random (and may be 0, a harmless ram).
constexpr u32 kFixedPowerKills = 250;


// The fields every enemy shares: far away (scale 0, no collision box yet)
// and alive.
Actor EnemyTemplate(i32 minX, i32 maxX, i32 minY, i32 maxY, i32 width, i32 height, u8 behaviour, u8 kind,
                    i32 surface) {
    Actor enemy{};
    enemy.minX = minX;
    enemy.maxX = maxX;
    enemy.minY = minY;
    enemy.maxY = maxY;
    enemy.width = width;
    enemy.height = height;
    enemy.behaviour = behaviour;
    enemy.collisionKind = kind;
    enemy.surface = surface;
    enemy.alive = 1;
    return enemy;
}

// A wave of more than three in formation stands side by side, 60 pixels
// apart and each a pixel lower than the one before; any other wave comes at
// random places along its base line.
void PlaceInFormationOrAtRandom(Actor* enemy, const GameRecord* record, const SpawnWave* wave) {
    if (wave->formation != 0 && wave->count > 3) {
        enemy->x = wave->baseX + static_cast<f32>(60 * record->WaveSpawned);
        enemy->y = wave->baseY + static_cast<f32>(record->WaveSpawned);
    } else {
        enemy->x = wave->baseX + static_cast<f32>(GameRand() % 460);
        enemy->y = wave->baseY;
    }
}

// The ram's power: fixed early in a play, random below `choices` later. The
// draw is made only when the power is random.
f32 RamPower(const GameRecord* record, f32 fixed, i32 choices) {
    if (record->Kills > kFixedPowerKills) return static_cast<f32>(GameRand() % choices);
    return fixed;
}

// The record of the actor's current frame in its table of three. Mended: a
// frame past the table wraps round instead of reading past it.
const AnimFrame* EnemyFrame(const AnimFrame (&table)[3], const Actor* actor) {
    return &table[static_cast<u32>(actor->frame) % 3u];
}

}  // namespace

void SpawnSlowEnemy(GameRecord* record, SpawnWave* wave) {
    Actor enemy = EnemyTemplate(-10, 415, -50, 530, 60, 50, BEHAVIOUR_SLOW_ENEMY, KindSlowEnemy, SLOT_ENEMY1);
    PlaceInFormationOrAtRandom(&enemy, record, wave);
    enemy.vy = 1.0f;
    enemy.power = RamPower(record, 10.0f, 32);
    enemy.hp = 5.0f;
    enemy.points = 100;
    SpawnActor(&enemy, LIST_ENEMY);
}

void SpawnFireTrailEnemy(GameRecord* record, SpawnWave* wave) {
    Actor enemy =
        EnemyTemplate(15, 425, -50, 520, 30, 40, BEHAVIOUR_FIRE_TRAIL_ENEMY, KindFireTrailEnemy, SLOT_ENEMY2);
    // Anywhere across the playfield: the wave's base x is not used.
    enemy.x = static_cast<f32>(GameRand() % 460);
    enemy.y = wave->baseY;
    enemy.vy = 2.0f;
    enemy.power = RamPower(record, 20.0f, 50);
    enemy.hp = 2.0f;
    enemy.points = 50;
    SpawnActor(&enemy, LIST_ENEMY);
}

void SpawnAlertEnemy(GameRecord* record, SpawnWave* wave) {
    Actor enemy = EnemyTemplate(-10, 415, -50, 530, 60, 50, BEHAVIOUR_ALERT_ENEMY, KindAlertEnemy, SLOT_ENEMY1);
    enemy.x = wave->baseX + static_cast<f32>(GameRand() % 440);
    enemy.y = wave->baseY;
    enemy.vy = static_cast<f32>(GameRand() % 3) + 0.5f;  // 0.5, 1.5 or 2.5
    enemy.power = RamPower(record, 10.0f, 20);
    enemy.hp = 5.0f;
    enemy.points = 10;
    enemy.alertFlag = 1;
    SpawnActor(&enemy, LIST_ENEMY);
}

void SpawnAcceleratingEnemy(GameRecord* record, SpawnWave* wave) {
    Actor enemy = EnemyTemplate(-10, 415, -50, 530, 60, 50, BEHAVIOUR_ACCELERATING_ENEMY, KindAcceleratingEnemy,
                                SLOT_ENEMY1);
    PlaceInFormationOrAtRandom(&enemy, record, wave);
    // The first of a wave starts motionless and only gathers speed.
    enemy.vy = 0.01f * static_cast<f32>(record->WaveSpawned);
    enemy.power = RamPower(record, 10.0f, 20);
    enemy.hp = 2.1f;
    enemy.points = 15;
    enemy.alertFlag = 1;
    enemy.shrapnelOnEnd = 1;
    SpawnActor(&enemy, LIST_ENEMY);
}

// Every enemy grows from nothing as it comes down. A pause zeroes the
// collision box (MoveAndDrawActor); the growth below runs paused or not, so
// a paused enemy has a one-pixel box that grows back afterwards.

void SlowEnemy(GameRecord*, Actor* actor, PlayState*) {
    MoveAndDrawActor(actor, EnemyFrame(SlowEnemyFrames, actor), 0.004f, 0.004f, 1.0f, 1.0f, 1, 0, 0, 0);
    if (actor->hitWidth < 60) actor->hitWidth += 1;
    if (actor->hitHeight < 50) actor->hitHeight += 1;
}

void FireTrailEnemy(GameRecord* record, Actor* actor, PlayState*) {
    MoveAndDrawActor(actor, nullptr, 0.006f, 0.006f, 1.0f, 1.0f, 1, 0, 0, 0);
    if (actor->hitWidth <= 8) actor->hitWidth += 1;
    if (actor->hitHeight <= 38) actor->hitHeight += 1;
    // A puff every 10 frames. Quirk kept: the count runs during a pause too.
    actor->tick = static_cast<u16>(actor->tick + 1);
    if (actor->tick >= 10) {
        SpawnFireTrail(record, actor);
        actor->tick = 0;
    }
}

void AlertEnemy(GameRecord*, Actor* actor, PlayState* play) {
    // Holds the game-over menu back while it is on screen, paused or not.
    // Quirk kept: only an actor leaving its bounds releases the hold, so one
    // destroyed on screen keeps the menu back until then.
    play->MenuHold = actor->alertFlag;
    // Faster enemies grow faster.
    const f32 step = actor->vy / 200.0f;
    MoveAndDrawActor(actor, EnemyFrame(AlertEnemyFrames, actor), step, step, 1.0f, 1.0f, 1, 0, 0, 0);
    if (actor->hitWidth <= 60) actor->hitWidth += 1;
    if (actor->hitHeight <= 50) actor->hitHeight += 1;
}

void AcceleratingEnemy(GameRecord*, Actor* actor, PlayState* play) {
    const f32 step = actor->vy / 200.0f;
    MoveAndDrawActor(actor, EnemyFrame(AcceleratingEnemyFrames, actor), step, step, 1.0f, 1.0f, 1, 0, 0, 0);
    if (play->GamePaused == 0) {
        // After leaving its bounds its alert is 0, so this releases the hold.
        play->MenuHold = actor->alertFlag;
        // One pixel per frame faster every 51 unpaused frames.
        actor->stepCounter = static_cast<u8>(actor->stepCounter + 1);
        if (actor->stepCounter > 50) {
            actor->vy += 1.0f;
            actor->stepCounter = 0;
        }
    }
    if (actor->hitWidth <= 60) actor->hitWidth += 1;
    if (actor->hitHeight <= 50) actor->hitHeight += 1;
}
