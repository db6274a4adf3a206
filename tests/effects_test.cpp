// Explosions, fire trails and clouds: their templates, their lives, and the
// large explosion's drop roll after a hit, on hand-built actors.
#include <gtest/gtest.h>

#include <string>

#include "actors/effects.h"
#include "actors/pickups.h"
#include "actors/player/thrown.h"
#include "spawn_fixture.h"

namespace {

class EffectTest : public SpawnTest {
protected:
    // A source actor: an enemy (or, with behaviour 0, the tank) somewhere
    // in the playfield at some scale.
    static Actor Source(f32 x, f32 y, f32 scale, u8 behaviour = BEHAVIOUR_SLOW_ENEMY) {
        Actor a{};
        a.x = x;
        a.y = y;
        a.vy = 1.5f;
        a.scaleX = scale;
        a.scaleY = scale * 0.5f;
        a.behaviour = behaviour;
        a.alive = 1;
        return a;
    }
};

TEST_F(EffectTest, EachSpawnerBuildsItsTemplateAtItsSource) {
    struct Case {
        const char* name;
        void (*spawn)(GameRecord*, Actor*);
        const ActorList* list;
        f32 dx, dy;        // from the source position
        bool sourceScale;  // else the fixed scale below
        f32 scale;
        i32 minX, maxX, minY, maxY, width, height;
        u8 behaviour;
        i32 surface;
    };
    const Case cases[] = {
        {"large", SpawnLargeExplosion, &EffectList, 0, 0, true, 0, 0, 500, -60, 540, 60, 60, 3, 10},
        {"small", SpawnSmallExplosion, &EffectList, 0, 0, true, 0, -16, 424, -16, 496, 15, 15, 14, 24},
        {"chain", SpawnChainExplosion, &PlayerShotList, 0, 0, true, 0, -16, 424, -16, 496, 15, 15, 18, 39},
        {"player", SpawnPlayerExplosion, &EffectList, 0, 0, false, 0.0f, 0, 380, -60, 540, 60, 60, 8, 19},
        {"fire trail", SpawnFireTrail, &DecorList, -1, -28, true, 0, -30, 470, -60, 510, 30, 30, 6, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreeAllActors();
        Actor source = Source(123.5f, 234.25f, 0.75f);
        source.burstOnEnd = 1;
        source.shrapnelOnEnd = 1;
        const u32 before = GameRandState;
        c.spawn(&Record(), &source);
        EXPECT_EQ(DrawsSince(before), 0);
        ASSERT_EQ(Count(*c.list), 1);
        const Actor* e = c.list->head;
        EXPECT_EQ(e->x, 123.5f + c.dx);
        EXPECT_EQ(e->y, 234.25f + c.dy);
        EXPECT_EQ(e->scaleX, c.sourceScale ? 0.75f : c.scale);
        EXPECT_EQ(e->scaleY, c.sourceScale ? 0.375f : c.scale);
        EXPECT_EQ(e->minX, c.minX);
        EXPECT_EQ(e->maxX, c.maxX);
        EXPECT_EQ(e->minY, c.minY);
        EXPECT_EQ(e->maxY, c.maxY);
        EXPECT_EQ(e->width, c.width);
        EXPECT_EQ(e->height, c.height);
        EXPECT_EQ(e->behaviour, c.behaviour);
        EXPECT_EQ(e->surface, c.surface);
        EXPECT_EQ(e->alive, 1);
        EXPECT_EQ(e->tick, 0);
        EXPECT_EQ(e->frame, 0);
        EXPECT_EQ(e->vx, 0.0f);
        // Only the fire trail falls (with its enemy); the chain explosion rises.
        EXPECT_EQ(e->vy, c.behaviour == 6 ? 1.5f : c.behaviour == 18 ? -1.1f : 0.0f);
        // Only the large explosion inherits what the source throws when it ends.
        EXPECT_EQ(e->burstOnEnd, c.behaviour == 3 ? 1 : 0);
        EXPECT_EQ(e->shrapnelOnEnd, c.behaviour == 3 ? 1 : 0);
        if (c.behaviour == 18) {
            // The chain explosion is a player shot.
            EXPECT_EQ(e->power, 0.02f);
            EXPECT_EQ(e->hp, 1.0f);
            EXPECT_EQ(e->hitWidth, 15);
            EXPECT_EQ(e->hitHeight, 15);
            EXPECT_EQ(e->collisionKind, 13);
        } else {
            EXPECT_EQ(e->power, 0.0f);
            EXPECT_EQ(e->hitWidth, 0);
            EXPECT_EQ(e->collisionKind, 0);
        }
    }
}

TEST_F(EffectTest, TanksExplosionsBurstAtRandomPointsOfItsCell) {
    Actor tank = Source(200.0f, 425.0f, 1.0f, BEHAVIOUR_PLAYER_TANK);
    for (int i = 0; i < 5; ++i) {
        const std::vector<i32> r = PeekRands(2);
        SpawnLargeExplosion(&Record(), &tank);
        const Actor* e = Last(EffectList);
        // x is drawn first.
        EXPECT_EQ(e->x, 200.0f + static_cast<f32>(r[0] % 65));
        EXPECT_EQ(e->y, 425.0f + static_cast<f32>(r[1] % 60));
    }
    EXPECT_EQ(Count(EffectList), 5);
}

TEST_F(EffectTest, ExplosionsAnimateThroughTheirCellsAndEnd) {
    struct Case {
        const char* name;
        void (*spawn)(GameRecord*, Actor*);
        const ActorList* list;
        int life;  // unpaused frames
        f32 vy;
    };
    const Case cases[] = {
        {"large", SpawnLargeExplosion, &EffectList, 45, 0.0f},
        {"small", SpawnSmallExplosion, &EffectList, 30, 0.0f},
        {"chain", SpawnChainExplosion, &PlayerShotList, 30, -1.1f},
        {"fire trail", SpawnFireTrail, &DecorList, 22, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreeAllActors();
        Actor source = Source(200.0f, 250.0f, 0.8f);
        c.spawn(&Record(), &source);
        Actor* e = c.list->head;
        const f32 y0 = e->y;
        f32 y = y0;
        Frame(10);
        Play().GamePaused = 1;  // a pause stops the clock
        Frame(100);
        Play().GamePaused = 0;
        for (int i = 0; i < 10; ++i) y += c.vy;
        EXPECT_EQ(e->y, y);
        Frame(c.life - 11);
        ASSERT_EQ(Count(*c.list), 1);
        // The size is the source's all through.
        EXPECT_EQ(e->scaleX, 0.8f);
        EXPECT_EQ(e->scaleY, 0.4f);
        Frame();
        EXPECT_EQ(Count(*c.list), 0);
    }
}

TEST_F(EffectTest, LargeExplosionLeftOfThePlayfieldEndsOnItsFirstUpdate) {
    for (f32 x : {-0.5f, 0.0f}) {
        SCOPED_TRACE(x);
        FreeAllActors();
        Actor source = Source(x, 200.0f, 1.0f);
        SpawnLargeExplosion(&Record(), &source);
        Frame();
        EXPECT_EQ(Count(EffectList), x < 0.0f ? 0 : 1);
    }
}

// What the drop roll of one large explosion gives, for generator states
// picked to produce each outcome.
TEST_F(EffectTest, DropRollAfterAHitGivesEachPrizeAndTheItems) {
    struct Case {
        const char* name;
        std::vector<i32> draws;  // wanted results: of the roll mod 6, then mod 6 of the second draw
        u8 bonusTime;
        u8 prize;        // behaviour of the prize dropped, 0 for none
        int item;        // item dropped, -1 for none
        int drawsTaken;  // by the roll (what it drops draws on top: an item its place, a prize its drift)
    };
    const Case cases[] = {
        {"nothing", {0}, 0, 0, -1, 1},
        {"1000", {1}, 0, BEHAVIOUR_PRIZE_1000, -1, 1},
        {"500", {2}, 0, BEHAVIOUR_PRIZE_500, -1, 1},
        {"100", {3}, 0, BEHAVIOUR_PRIZE_100, -1, 1},
        {"speed item", {4, 1}, 0, 0, 1, 2},
        {"no speed item", {4, 3}, 0, 0, -1, 2},
        {"coolant outside bonus time", {5, 1}, 0, 0, -1, 1},
        {"coolant in bonus time", {5, 1}, 1, 0, 2, 2},
        {"no coolant in bonus time", {5, 0}, 1, 0, -1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreeAllActors();
        Record().BonusTime = c.bonusTime;
        Actor source = Source(150.0f, 200.0f, 0.6f);
        SpawnLargeExplosion(&Record(), &source);
        SeedWhere([&](auto draw) {
            for (i32 want : c.draws)
                if (draw() % 6 != want) return false;
            return true;
        });
        const u32 before = GameRandState;
        Record().HitEvent = 1;
        Frame();
        EXPECT_EQ(Record().HitEvent, 0);
        EXPECT_EQ(DrawsSince(before), c.drawsTaken + (c.item >= 0 ? 1 : 0) + (c.prize != 0 ? 1 : 0));
        const int expected = (c.prize != 0) + (c.item >= 0);
        ASSERT_EQ(Count(PickupList), expected);
        if (c.prize != 0) {
            // Out of the explosion, at its size, moved once in its first
            // update in the same frame (steering only picks a drift then).
            const Actor* p = PickupList.head;
            EXPECT_EQ(p->behaviour, c.prize);
            EXPECT_EQ(p->steerCount, 1);
            EXPECT_FLOAT_EQ(p->y, 203.0f);
            EXPECT_NEAR(p->x, 150.0f, 0.31f);
        }
        if (c.item >= 0) {
            const u8 behaviours[3] = {BEHAVIOUR_REPAIR_ITEM, BEHAVIOUR_SPEED_ITEM, BEHAVIOUR_COOLANT_ITEM};
            EXPECT_EQ(PickupList.head->behaviour, behaviours[c.item]);
            EXPECT_EQ(PickupList.head->y, 61.5f);
        }
    }
}

TEST_F(EffectTest, OnlyTheOldestLargeExplosionRollsAndOnlyUnpaused) {
    Actor a = Source(100.0f, 200.0f, 1.0f);
    Actor b = Source(300.0f, 200.0f, 1.0f);
    // Small and player explosions share the list but never roll.
    SpawnSmallExplosion(&Record(), &b);
    SpawnLargeExplosion(&Record(), &a);
    SpawnLargeExplosion(&Record(), &b);

    // Paused: the flag waits.
    Record().HitEvent = 1;
    Play().GamePaused = 1;
    u32 before = GameRandState;
    Frame(5);
    EXPECT_EQ(DrawsSince(before), 0);
    EXPECT_EQ(Record().HitEvent, 1);
    Play().GamePaused = 0;

    SeedWhere([](auto draw) { return draw() % 6 == 1; });
    before = GameRandState;
    Frame();
    // One roll, by the first large explosion, and the drift of its prize.
    EXPECT_EQ(DrawsSince(before), 2);
    EXPECT_EQ(Record().HitEvent, 0);
    ASSERT_EQ(Count(PickupList), 1);
    EXPECT_NEAR(PickupList.head->x, 100.0f, 0.31f);

    // No hit, no roll.
    before = GameRandState;
    Frame(3);
    EXPECT_EQ(DrawsSince(before), 0);
}

// Shrapnel is rolled for in the explosion's first four unpaused frames, one
// piece for a roll of 3 or less modulo 15.
TEST_F(EffectTest, ExplosionOfAnAcceleratingEnemyThrowsShrapnelInItsFirstFourFrames) {
    struct Case {
        const char* name;
        int pieces;  // rigged: the first `pieces` rolls hit, the others miss
    };
    for (Case c : {Case{"none", 0}, Case{"two", 2}, Case{"four", 4}}) {
        SCOPED_TRACE(c.name);
        FreeAllActors();
        Actor enemy = Source(200.0f, 300.0f, 1.0f, BEHAVIOUR_ACCELERATING_ENEMY);
        enemy.shrapnelOnEnd = 1;
        SpawnLargeExplosion(&Record(), &enemy);
        Actor* explosion = EffectList.head;
        ASSERT_EQ(explosion->shrapnelOnEnd, 1);
        // A piece draws its own sideways speed after its roll.
        SeedWhere([&](auto draw) {
            for (int i = 0; i < 4; ++i) {
                const bool hit = draw() % 15 <= 3;
                if (hit != (i < c.pieces)) return false;
                if (hit) draw();
            }
            return true;
        });
        // A pause holds the rolls back.
        Play().GamePaused = 1;
        Frame(3);
        Play().GamePaused = 0;
        EXPECT_EQ(Count(PlayerShotList, BEHAVIOUR_SHRAPNEL), 0);
        int thrown = 0;
        for (int frame = 1; frame <= 4; ++frame) {
            const i32 roll = PeekRands(1)[0];
            const int before = Count(PlayerShotList, BEHAVIOUR_SHRAPNEL);
            Frame();
            const int now = Count(PlayerShotList, BEHAVIOUR_SHRAPNEL);
            // None has ended this early.
            EXPECT_EQ(now - before, roll % 15 <= 3 ? 1 : 0) << "frame " << frame;
            thrown += now - before;
        }
        EXPECT_EQ(thrown, c.pieces);
        EXPECT_EQ(explosion->shrapnelOnEnd, 0);
        const u32 state = GameRandState;
        Frame();
        EXPECT_EQ(DrawsSince(state), 0);
        // Every piece flies off and ends; the explosion ends after 45 frames.
        Frame(40);
        EXPECT_EQ(Count(EffectList), 0);
        Frame(100);
        EXPECT_EQ(Count(PlayerShotList), 0);
    }
}

TEST_F(EffectTest, ExplosionOfAFireBombThrowsABombletEveryUnpausedFrameOfItsLife) {
    Actor shell = Source(220.0f, 400.0f, 1.0f, BEHAVIOUR_MAIN_SHELL);
    shell.burstOnEnd = 1;
    SpawnLargeExplosion(&Record(), &shell);
    const Actor* explosion = EffectList.head;
    ASSERT_EQ(explosion->burstOnEnd, 1);
    // New bomblets stand at the explosion until their first update, the
    // next frame.
    auto newBomblets = [&] {
        int n = 0;
        for (Actor* a : Members(PlayerShotList))
            n += a->behaviour == BEHAVIOUR_BOMBLET && a->x == 220.0f && a->y == 400.0f;
        return n;
    };
    int spawned = 0, frames = 0;
    while (EffectList.head != nullptr && frames < 100) {
        if (frames == 20) {
            // Paused, nothing is thrown.
            const int out = Count(PlayerShotList, BEHAVIOUR_BOMBLET);
            Play().GamePaused = 1;
            Frame(5);
            EXPECT_EQ(Count(PlayerShotList, BEHAVIOUR_BOMBLET), out);
            Play().GamePaused = 0;
        }
        Frame();
        ++frames;
        ASSERT_EQ(newBomblets(), 1) << "frame " << frames;
        ++spawned;
    }
    EXPECT_EQ(frames, 45);
    EXPECT_EQ(spawned, 45);
    // Each counted out while it lives, and counted back as it ends.
    EXPECT_EQ(Record().BombletsOut, Count(PlayerShotList, BEHAVIOUR_BOMBLET));
    EXPECT_GT(Record().BombletsOut, 0);
    Frame(200);
    EXPECT_EQ(Count(PlayerShotList), 0);
    EXPECT_EQ(Record().BombletsOut, 0);
}

TEST_F(EffectTest, PlayerExplosionGrowsToTenAndAHalfThenShrinksAwayAtGameOver) {
    Actor tank = Source(200.0f, 425.0f, 1.0f, BEHAVIOUR_PLAYER_TANK);
    Record().GameOver = 1;
    SpawnPlayerExplosion(&Record(), &tank);
    Actor* e = EffectList.head;
    EXPECT_EQ(e->scaleX, 0.0f);
    for (int i = 1; i <= 21; ++i) {
        Frame();
        ASSERT_EQ(e->scaleX, 0.5f * i);
        ASSERT_EQ(e->scaleY, 0.5f * i);
        EXPECT_EQ(Play().EffectShrinking, 0);
    }
    // The turn: nothing drawn, the scale unchanged.
    Frame();
    EXPECT_EQ(Play().EffectShrinking, 1);
    EXPECT_EQ(e->scaleX, 10.5f);
    // Shrinking by 0.6 a frame (the tank lies below 300: only the game
    // over's extra step applies) down past 0.
    f32 scale = 10.5f;
    int shrinks = 0;
    while (e->scaleX >= 0.0f) {
        Frame();
        scale -= 0.6f;
        ++shrinks;
        ASSERT_EQ(e->scaleX, scale);
        ASSERT_EQ(Count(EffectList), 1);
    }
    EXPECT_EQ(shrinks, 18);
    Frame();
    EXPECT_EQ(Count(EffectList), 0);
    EXPECT_EQ(Play().EffectShrinking, 0);
}

TEST_F(EffectTest, PlayerExplosionDrawsItsCellUpTo630PixelsWide) {
    MakeCodedSlot(19, 540, 60);
    Actor tank = Source(200.0f, 300.0f, 1.0f, BEHAVIOUR_PLAYER_TANK);
    SpawnPlayerExplosion(&Record(), &tank);
    Frame(20);
    FillScreen(0);
    Frame();
    // 10.5 x 60 = 630 pixels, centred on x 200: clipped at the screen's left.
    const Box drawn = DrawnBox();
    EXPECT_EQ(drawn.left, 0);
    EXPECT_GE(drawn.right, 200 + 314);
    EXPECT_LE(drawn.right, 200 + 316);
}

TEST_F(EffectTest, CloudsDriftRightThroughTheSkyAtOneOfFiveSpeeds) {
    // Five clouds from consecutive draws: y first, then the speed.
    for (int i = 0; i < 5; ++i) {
        const std::vector<i32> r = PeekRands(2);
        SpawnCloud(&Record());
        const Actor* c = Last(DecorList);
        EXPECT_EQ(c->x, -64.0f);
        EXPECT_EQ(c->y, static_cast<f32>(r[0] % 50));
        EXPECT_EQ(c->vx, CloudSpeeds[r[1] % 5]);
        EXPECT_EQ(c->vy, 0.0f);
        EXPECT_EQ(c->scaleX, 0.5f);
        EXPECT_EQ(c->scaleY, 0.5f);
        EXPECT_EQ(c->width, 64);
        EXPECT_EQ(c->height, 32);
        EXPECT_EQ(c->minX, -64);
        EXPECT_EQ(c->maxX, 704);
        EXPECT_EQ(c->minY, -60);
        EXPECT_EQ(c->maxY, 512);
        EXPECT_EQ(c->surface, 25);
        EXPECT_EQ(c->behaviour, BEHAVIOUR_CLOUD);
    }

    // One cloud to its end, the game over changing nothing of its size.
    FreeAllActors();
    Record().GameOver = 1;
    SpawnCloud(&Record());
    Actor* c = DecorList.head;
    c->vx = 0.4f;
    f32 x = -64.0f;
    int frames = 0;
    while (DecorList.head != nullptr && frames < 5000) {
        Frame();
        ++frames;
        x += 0.4f;
        if (DecorList.head == nullptr) break;
        ASSERT_EQ(c->x, x);
        ASSERT_EQ(c->scaleX, 0.5f);
    }
    EXPECT_GT(x, 704.0f);
    EXPECT_LE(x - 0.4f, 704.0f);
}

// The speed draw (the second) of 0 to 4 of 5 gives 0.2, 0.25, 0.3, 0.35, 0.4.
TEST_F(EffectTest, EachSpeedDrawGivesItsCloudSpeed) {
    const f32 speeds[] = {0.2f, 0.25f, 0.3f, 0.35f, 0.4f};
    for (i32 roll = 0; roll < 5; ++roll) {
        SCOPED_TRACE(roll);
        SeedWhere([roll](auto draw) {
            draw();
            return draw() % 5 == roll;
        });
        SpawnCloud(&Record());
        EXPECT_EQ(Last(DecorList)->vx, speeds[roll]);
    }
}

TEST_F(EffectTest, CloudShowsTheTopLeftCellOfTheSkySheetAtHalfSize) {
    MakeCodedSlot(25, 64, 32);
    SpawnCloud(&Record());
    Actor* c = DecorList.head;
    c->x = 100.0f;
    c->y = 30.0f;
    FillScreen(0);
    Frame();
    const Box drawn = DrawnBox();
    EXPECT_EQ(drawn.right - drawn.left, 32);
    EXPECT_EQ(drawn.bottom - drawn.top, 16);
}

}  // namespace
