// One frame of the actor system in a busy play: both list passes with their
// drawing into the 640 x 480 back buffer, then the collision step, with 60
// enemies, the given number of player shots, 40 effects and 10 pickups
// alive. Actors end at their bounds, at the end of their animations and in
// collisions, and every frame new ones are spawned and the oldest surplus
// ended to keep the counts (each case prints the number alive beside its
// time).
//
// The behaviours are stand-ins built from the same steps the game's own
// are (MoveAndDrawActor with the game's frame tables), so that the frame
// measures the lists, the drawing and the collision test rather than the
// rules of single actor kinds.
//
//     build/tests/actors_bench
//     args: shots, back buffer (0 window XRGB8888, 1 full screen RGB565)
#include <benchmark/benchmark.h>

#include <string>

#include "actors/actor.h"
#include "actors/behaviours.h"
#include "actors/collision.h"
#include "actors/frames.h"
#include "actors/pass.h"
#include "app/main.h"
#include "core/record.h"
#include "gfx/display.h"
#include "gfx/surfaces.h"
#include "platform/headless.h"

namespace {

constexpr int kTankSheet = 8, kEnemySheet = 9, kEffectSheet = 10, kShotSheet = 11, kItemSheet = 12;
constexpr i32 kEnemies = 60, kEffects = 40, kPickups = 10;

// The placement of new actors: a generator of the bench's own, so that the
// game's draws stay where the collision responses make them.
u32 placeState = 12345;
i32 Place(i32 range) {
    placeState = placeState * 1103515245u + 12345u;
    return static_cast<i32>((placeState >> 16) % static_cast<u32>(range));
}

void TankStandIn(GameRecord*, Actor* a, PlayState*) { AnimateActor(a, &PlayerTrackFrames[a->frame], 1); }
void EnemyStandIn(GameRecord*, Actor* a, PlayState*) {
    MoveAndDrawActor(a, &SlowEnemyFrames[a->frame], 0.004f, 0.004f, 1, 1, 1, 0, 0, 0);
}
void ShotStandIn(GameRecord*, Actor* a, PlayState*) { MoveAndDrawActor(a, nullptr, 0, 0, 1, 1, 1, 0, 0, 0); }
void ExplosionStandIn(GameRecord*, Actor* a, PlayState*) {
    MoveAndDrawActor(a, &ExplosionFrames[a->frame], 0, 0, 1, 1, 0, 0, 0, 1);
}
void SmallExplosionStandIn(GameRecord*, Actor* a, PlayState*) {
    MoveAndDrawActor(a, &SmallExplosionFrames[a->frame], 0, 0, 1, 1, 0, 0, 0, 0);
}
void ItemStandIn(GameRecord*, Actor* a, PlayState*) {
    MoveAndDrawActor(a, &ItemFrames[a->frame], 0, 0, 1, 1, 1, 0, 0, 0);
}

Actor Base(u8 behaviour, u8 kind, i32 surface, i32 width, i32 height) {
    Actor a{};
    a.behaviour = behaviour;
    a.collisionKind = kind;
    a.surface = surface;
    a.width = width;
    a.height = height;
    a.alive = 1;
    a.scaleX = 1;
    a.scaleY = 1;
    a.minX = -30, a.maxX = 470, a.minY = -60, a.maxY = 540;
    return a;
}

void SpawnEnemy() {
    Actor a = Base(BEHAVIOUR_SLOW_ENEMY, KindSlowEnemy, kEnemySheet, 60, 50);
    a.x = static_cast<f32>(30 + Place(380));
    a.y = static_cast<f32>(Place(300));
    a.vy = 0.5f + static_cast<f32>(Place(4)) * 0.25f;
    a.scaleX = a.scaleY = 0.3f;
    a.hitWidth = 40, a.hitHeight = 30;
    a.hp = 20;
    a.power = 10;
    a.points = 50;
    SpawnActor(&a, LIST_ENEMY);
}

void SpawnShot() {
    Actor a = Base(BEHAVIOUR_GUN_BULLET, KindGunBullet, kShotSheet, 5, 12);
    a.x = static_cast<f32>(10 + Place(420));
    a.y = static_cast<f32>(100 + Place(350));
    a.vy = -8;
    a.minY = -16;
    a.hitWidth = 5, a.hitHeight = 12;
    a.power = 1;
    SpawnActor(&a, LIST_PLAYER_SHOT);
}

void SpawnEffect() {
    Actor a = Base(BEHAVIOUR_LARGE_EXPLOSION, 0, kEffectSheet, 60, 60);
    a.x = static_cast<f32>(30 + Place(380));
    a.y = static_cast<f32>(Place(480));
    a.frame = Place(9);  // explosions of every age
    SpawnActor(&a, LIST_EFFECT);
}

void SpawnPickup() {
    Actor a = Base(BEHAVIOUR_REPAIR_ITEM, KindItem, kItemSheet, 21, 21);
    a.x = static_cast<f32>(20 + Place(400));
    a.y = static_cast<f32>(Place(300));
    a.vy = 1;
    a.hitWidth = 21, a.hitHeight = 21;
    SpawnActor(&a, LIST_PICKUP);
}

i32 Count(const ActorList& list) {
    i32 n = 0;
    for (const Actor* a = list.head; a != nullptr; a = a->next) n += a->alive != 0;
    return n;
}

// Brings a list to exactly `target` live actors: new ones when it is short
// (kills, bounds, ended animations), and when it is long (every hit adds a
// small explosion to the effects, every kill a large one) its oldest ended,
// so that the next pass frees them without running them. The number alive.
i32 Keep(ActorList& list, i32 target, void (*spawn)()) {
    i32 n = Count(list);
    for (; n < target; ++n) spawn();
    for (Actor* a = list.head; a != nullptr && n > target; a = a->next) {
        if (a->alive == 0) continue;
        a->alive = 0;
        --n;
    }
    return n;
}

// Every list at its count again, and a tank that never loses. The number of
// actors alive: the tank and the lists' counts.
i32 TopUp(i32 shots) {
    i32 alive = Count(PlayerList);
    alive += Keep(EnemyList, kEnemies, SpawnEnemy);
    alive += Keep(PlayerShotList, shots, SpawnShot);
    alive += Keep(EffectList, kEffects, SpawnEffect);
    alive += Keep(PickupList, kPickups, SpawnPickup);
    TheGameRecord.HullHealth = TheGameRecord.CannonHealth = TheGameRecord.GunHealth = 100;
    return alive;
}

plat::Surface* Sheet(int slot, int w, int h) {
    plat::Surface* s = plat::CreateSurface(w, h, DisplayPixelLayout());
    plat::FillSurface(s, 0x00A05070);
    // Black rows, so that keyed drawing takes its slow path.
    for (int y = 0; y < h; y += 7) plat::FillSurfaceRect(s, plat::Rect{0, y, w, y + 2}, 0);
    plat::SetSurfaceColorKey(s, 0);
    Surfaces[slot] = s;
    return s;
}

void Prepare(bool fullScreen, i32 shots) {
    plat::headless::Reset();
    ResetProcessState();
    FullScreen = fullScreen ? 1 : 0;
    if (fullScreen) {
        SetupFullScreenDisplay(640, 480, 16);
    } else {
        SetupWindowedDisplay(640, 480, 16);
    }
    Sheet(kTankSheet, 160, 165);
    Sheet(kEnemySheet, 180, 150);
    Sheet(kEffectSheet, 540, 60);
    Sheet(kShotSheet, 40, 20);
    Sheet(kItemSheet, 63, 189);
    BehaviourTable[BEHAVIOUR_PLAYER_TANK] = TankStandIn;
    BehaviourTable[BEHAVIOUR_SLOW_ENEMY] = EnemyStandIn;
    BehaviourTable[BEHAVIOUR_GUN_BULLET] = ShotStandIn;
    BehaviourTable[BEHAVIOUR_LARGE_EXPLOSION] = ExplosionStandIn;
    BehaviourTable[BEHAVIOUR_SMALL_EXPLOSION] = SmallExplosionStandIn;
    BehaviourTable[BEHAVIOUR_REPAIR_ITEM] = ItemStandIn;

    Actor tank = Base(BEHAVIOUR_PLAYER_TANK, KindPlayer, kTankSheet, 80, 55);
    tank.x = 180;
    tank.y = 400;
    tank.hitOffsetX = 10, tank.hitOffsetY = 10, tank.hitWidth = 60, tank.hitHeight = 40;
    SpawnActor(&tank, LIST_PLAYER);
    TopUp(shots);
    // Into the steady state: every kind at every age.
    for (int frame = 0; frame < 120; ++frame) {
        UpdatePlayerAndDecor(&TheGameRecord, &ThePlayState);
        UpdateCombatLists(&TheGameRecord, &ThePlayState);
        TestCollisions(&TheGameRecord, &ThePlayState);
        TopUp(shots);
    }
}

void BM_ActorFrame(benchmark::State& state) {
    const i32 shots = static_cast<i32>(state.range(0));
    const bool fullScreen = state.range(1) != 0;
    Prepare(fullScreen, shots);
    const u32 killsBefore = TheGameRecord.Kills;
    const i32 scoreBefore = TheGameRecord.Score;
    double alive = 0;
    for (auto _ : state) {
        UpdatePlayerAndDecor(&TheGameRecord, &ThePlayState);
        UpdateCombatLists(&TheGameRecord, &ThePlayState);
        TestCollisions(&TheGameRecord, &ThePlayState);
        alive += TopUp(shots);
    }
    const double frames = static_cast<double>(state.iterations());
    // What each frame began with: the actors the case names.
    state.counters["alive"] = alive / frames;
    // How busy the frames were: kills and shot hits (one point each) per frame.
    state.counters["kills/frame"] = static_cast<double>(TheGameRecord.Kills - killsBefore) / frames;
    state.counters["points/frame"] = static_cast<double>(TheGameRecord.Score - scoreBefore) / frames;
    state.SetLabel(std::to_string(1 + kEnemies + shots + kEffects + kPickups) + " actors, " +
                   (fullScreen ? "RGB565" : "XRGB8888"));
    FreeAllActors();
    ReleaseSurfaces();
    ReleaseDisplay();
}

// The collision step of the same frames on its own: shots times enemies
// pairs, each with both boxes recomputed.
void BM_CollisionStep(benchmark::State& state) {
    const i32 shots = static_cast<i32>(state.range(0));
    Prepare(false, shots);
    for (auto _ : state) {
        state.PauseTiming();
        UpdatePlayerAndDecor(&TheGameRecord, &ThePlayState);
        UpdateCombatLists(&TheGameRecord, &ThePlayState);
        state.ResumeTiming();
        TestCollisions(&TheGameRecord, &ThePlayState);
        state.PauseTiming();
        TopUp(shots);
        state.ResumeTiming();
    }
    FreeAllActors();
    ReleaseSurfaces();
    ReleaseDisplay();
}

BENCHMARK(BM_ActorFrame)->Args({250, 0})->Args({250, 1})->Args({1000, 0})->Args({1000, 1});
BENCHMARK(BM_CollisionStep)->Arg(250)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
