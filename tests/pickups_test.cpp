// Items and prizes: their templates, falling and growing, the cells they
// show, and the steering of prizes towards the tank, on hand-built actors.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "actors/pickups.h"
#include "spawn_fixture.h"

namespace {

class PickupTest : public SpawnTest {
protected:
    // The large explosion a prize comes out of.
    static Actor Explosion(f32 x, f32 y, f32 scale) {
        Actor a{};
        a.x = x;
        a.y = y;
        a.scaleX = scale;
        a.scaleY = scale;
        a.behaviour = BEHAVIOUR_LARGE_EXPLOSION;
        a.alive = 1;
        return a;
    }
    static Actor* SpawnPrizeAt(u8 prize, f32 x, f32 y, f32 scale = 0.5f) {
        Actor source = Explosion(x, y, scale);
        SpawnPrize(&TheGameRecord, &source, prize);
        return Last(PickupList);
    }
    // The source position of the back-buffer pixel (the coded sheets of
    // these tests are taller than the fixture's decoder reads).
    static std::pair<int, int> Source(int x, int y) {
        const uint32_t v = Back(x, y);
        if (v == 0) return {-1, -1};
        return {static_cast<int>(v & 0x1FF) - 1, static_cast<int>(v >> 9) - 1};
    }
    static f32 Speed(const Actor* a) { return std::sqrt(a->vx * a->vx + a->vy * a->vy); }
};

TEST_F(PickupTest, SpawnItemBuildsEachItemAtARandomPlaceAtTheTop) {
    const u8 behaviours[3] = {BEHAVIOUR_REPAIR_ITEM, BEHAVIOUR_SPEED_ITEM, BEHAVIOUR_COOLANT_ITEM};
    for (int item = 0; item < 3; ++item) {
        SCOPED_TRACE(item);
        FreeAllActors();
        const i32 r = PeekRands(1)[0];
        const u32 before = GameRandState;
        SpawnItem(&Record(), item);
        EXPECT_EQ(DrawsSince(before), 1);
        ASSERT_EQ(Count(PickupList), 1);
        const Actor* a = PickupList.head;
        EXPECT_EQ(a->x, static_cast<f32>(r % 440));
        EXPECT_EQ(a->y, 60.0f);
        EXPECT_EQ(a->minX, -21);
        EXPECT_EQ(a->maxX, 461);
        EXPECT_EQ(a->minY, -21);
        EXPECT_EQ(a->maxY, 501);
        EXPECT_EQ(a->width, 21);
        EXPECT_EQ(a->height, 21);
        EXPECT_EQ(a->vx, 0.0f);
        EXPECT_EQ(a->vy, 1.5f);
        EXPECT_EQ(a->behaviour, behaviours[item]);
        EXPECT_EQ(a->surface, 26);
        EXPECT_EQ(a->scaleX, 0.0f);
        EXPECT_EQ(a->scaleY, 0.0f);
        EXPECT_EQ(a->hitWidth, 21);
        EXPECT_EQ(a->hitHeight, 21);
        EXPECT_EQ(a->collisionKind, 11);
        EXPECT_EQ(a->points, 0);
        EXPECT_EQ(a->alive, 1);
    }
    // No other item exists: nothing is spawned and nothing drawn.
    FreeAllActors();
    for (int item : {-1, 3, 24}) {
        const u32 before = GameRandState;
        SpawnItem(&Record(), item);
        EXPECT_EQ(DrawsSince(before), 0);
    }
    EXPECT_EQ(Count(PickupList), 0);
}

TEST_F(PickupTest, ItemFallsStraightDownGrowingAndEndsPastItsBottomBound) {
    SpawnItem(&Record(), 1);
    Actor* a = PickupList.head;
    const f32 x = a->x;
    f32 scale = 0.0f;
    for (int frame = 1; frame <= 294; ++frame) {
        Frame();
        if (scale <= 1.0f) scale += 0.004f;
        ASSERT_EQ(a->y, 60.0f + 1.5f * frame);
        ASSERT_EQ(a->x, x);
        ASSERT_EQ(a->scaleX, scale);
    }
    EXPECT_EQ(a->y, 501.0f);  // on its bound: still there
    EXPECT_GT(scale, 1.0f);
    Frame();
    EXPECT_EQ(Count(PickupList), 0);
}

TEST_F(PickupTest, EachItemCyclesThroughTheNineCellsOfItsColumn) {
    MakeCodedSlot(26, 63, 189);
    for (int item = 0; item < 3; ++item) {
        SCOPED_TRACE(item);
        FreeAllActors();
        SpawnItem(&Record(), item);
        Actor* a = PickupList.head;
        a->x = 100.0f;
        a->y = 200.0f;
        a->vy = 0.0f;
        a->scaleX = a->scaleY = 2.0f;
        for (int frame = 0; frame < 30; ++frame) {
            FillScreen(0);
            Frame();
            const int cell = (frame / 3) % 9;
            const auto [sx, sy] = Source(100, 200);
            ASSERT_EQ(sx / 21, item) << "frame " << frame;
            ASSERT_EQ(sy / 21, cell) << "frame " << frame;
        }
    }
}

TEST_F(PickupTest, SpawnPrizeBuildsEachPrizeAtItsSourceAndSize) {
    struct Case {
        u8 prize;
        i32 points, hitWidth, hitHeight;
        u8 kind;
    };
    const Case cases[] = {
        {BEHAVIOUR_PRIZE_1000, 1000, 18, 20, 6},
        {BEHAVIOUR_PRIZE_500, 500, 13, 42, 7},
        {BEHAVIOUR_PRIZE_100, 100, 10, 11, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        FreeAllActors();
        const u32 before = GameRandState;
        const Actor* p = SpawnPrizeAt(c.prize, 123.25f, 201.5f, 0.625f);
        EXPECT_EQ(DrawsSince(before), 0);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->x, 123.25f);
        EXPECT_EQ(p->y, 201.5f);
        EXPECT_EQ(p->minX, -32);
        EXPECT_EQ(p->maxX, 472);
        EXPECT_EQ(p->minY, -32);
        EXPECT_EQ(p->maxY, 512);
        EXPECT_EQ(p->width, 32);
        EXPECT_EQ(p->height, 32);
        EXPECT_EQ(p->vx, 0.0f);
        EXPECT_EQ(p->vy, 3.0f);
        EXPECT_EQ(p->scaleX, 0.625f);
        EXPECT_EQ(p->scaleY, 0.625f);
        EXPECT_EQ(p->points, c.points);
        EXPECT_EQ(p->hitWidth, c.hitWidth);
        EXPECT_EQ(p->hitHeight, c.hitHeight);
        EXPECT_EQ(p->behaviour, c.prize);
        EXPECT_EQ(p->collisionKind, c.kind);
        EXPECT_EQ(p->surface, 21);
        EXPECT_EQ(p->steerCount, 0);
        EXPECT_EQ(p->alive, 1);
    }
    FreeAllActors();
    Actor source = Explosion(100, 100, 1);
    SpawnPrize(&Record(), &source, BEHAVIOUR_REPAIR_ITEM);
    EXPECT_EQ(Count(PickupList), 0);
}

TEST_F(PickupTest, EachPrizeShowsItsOwnCell) {
    MakeCodedSlot(21, 96, 32);
    const u8 prizes[3] = {BEHAVIOUR_PRIZE_1000, BEHAVIOUR_PRIZE_500, BEHAVIOUR_PRIZE_100};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        FreeAllActors();
        Actor* p = SpawnPrizeAt(prizes[i], 200.0f, 200.0f, 2.0f);
        p->vy = 0.0f;
        FillScreen(0);
        Frame();
        const auto [sx, sy] = Source(static_cast<int>(p->x), 200);
        EXPECT_EQ(sx / 32, i);
        EXPECT_EQ(sy / 32, 0);
    }
}

TEST_F(PickupTest, FirstUpdateOnlyPicksASidewaysDriftPausedOrNot) {
    for (u8 paused : {u8{0}, u8{1}}) {
        SCOPED_TRACE(paused);
        FreeAllActors();
        Play().GamePaused = paused;
        Record().HitChain = 200;
        Play().PlayerCentreX = 400.0f;
        Actor* p = SpawnPrizeAt(BEHAVIOUR_PRIZE_500, 100.0f, 100.0f);
        const i32 r = PeekRands(1)[0];
        Frame();
        EXPECT_EQ(p->steerCount, 1);
        EXPECT_EQ(p->vx, PrizeStartVx[r % 3]);
        EXPECT_EQ(p->vy, 3.0f);
        // Moved once (not steered), or not at all while paused.
        EXPECT_EQ(p->x, paused ? 100.0f : 100.0f + PrizeStartVx[r % 3]);
        EXPECT_EQ(p->y, paused ? 100.0f : 103.0f);
        // A paused prize does not steer afterwards either.
        if (paused) {
            Frame(10);
            EXPECT_EQ(p->steerCount, 1);
            EXPECT_EQ(p->x, 100.0f);
        }
    }
}

// The first update gives the prize its sideways drift: -0.3, 0 or 0.3 for
// a draw of 0, 1 or 2 of 3.
TEST_F(PickupTest, TheFirstDriftIsMinusPointThreeNoneOrPointThreeByTheDraw) {
    const f32 drifts[] = {-0.3f, 0.0f, 0.3f};
    for (i32 roll = 0; roll < 3; ++roll) {
        SCOPED_TRACE(roll);
        FreeAllActors();
        Record().HitChain = 0;
        Actor* p = SpawnPrizeAt(BEHAVIOUR_PRIZE_1000, 100.0f, 100.0f);
        RigNextRoll(3, roll);
        Frame();
        EXPECT_EQ(p->vx, drifts[roll]);
        EXPECT_EQ(p->x, 100.0f + drifts[roll]);
    }
}

// A prize grows by its vertical speed / 200 a frame: 0.015 at its 3.0, 0.01
// at 2.0, until just above 1.0.
TEST_F(PickupTest, APrizeGrowsByItsSpeedOverTwoHundredAFrame) {
    for (const f32 vy : {3.0f, 2.0f}) {
        SCOPED_TRACE(vy);
        FreeAllActors();
        Record().HitChain = 0;
        Actor* p = SpawnPrizeAt(BEHAVIOUR_PRIZE_100, 200.0f, 100.0f, 0.5f);
        p->vy = vy;
        const f32 step = vy == 3.0f ? 0.015f : 0.01f;
        f32 scale = 0.5f;
        for (int frame = 1; frame <= 60 && PickupList.head != nullptr; ++frame) {
            if (scale <= 1.0f) scale += step;
            Frame();
            ASSERT_EQ(p->vy, vy);
            ASSERT_FLOAT_EQ(p->scaleX, scale) << frame;
            ASSERT_FLOAT_EQ(p->scaleY, scale) << frame;
        }
        EXPECT_GT(scale, 1.0f);
    }
}

TEST_F(PickupTest, ShortChainPrizeFallsStraightMovingTwiceItsVelocity) {
    Record().HitChain = 9;
    Play().PlayerCentreX = 400.0f;  // far to the side: it would turn if it could
    Actor* p = SpawnPrizeAt(BEHAVIOUR_PRIZE_100, 100.0f, 100.0f);
    Frame();
    const f32 vx = p->vx;
    f32 x = p->x, y = p->y;
    for (int i = 0; i < 20; ++i) {
        Frame();
        x += vx;  // by the steering
        y += 3.0f;
        x += vx;  // by the move
        y += 3.0f;
        ASSERT_EQ(p->x, x);
        ASSERT_EQ(p->y, y);
    }
    EXPECT_EQ(p->vx, vx);
    EXPECT_EQ(p->vy, 3.0f);
    EXPECT_EQ(p->steerCount, 1);
}

TEST_F(PickupTest, TheHitChainSetsHowManyTurnsAPrizeTakes) {
    struct Case {
        i32 chain;
        int turns;
    };
    const Case cases[] = {{0, 0}, {9, 0}, {10, 1}, {24, 1}, {25, 9}, {98, 9}, {99, 39}, {149, 39}, {150, 79}, {9999, 79}};
    for (Case c : cases) {
        SCOPED_TRACE(c.chain);
        FreeAllActors();
        Record().HitChain = c.chain;
        Play().PlayerCentreX = 380.0f;
        Actor* p = SpawnPrizeAt(BEHAVIOUR_PRIZE_1000, 100.0f, 100.0f);
        SteerPrize(&Record(), p, &Play());  // the drift
        ASSERT_EQ(p->steerCount, 1);
        const f32 speed = Speed(p);
        // Held in place, the prize keeps turning while it has turns left:
        // at its speed (3, above the steering's 1.5) it never just takes
        // the wanted heading.
        int turns = 0;
        for (int i = 0; i < 200; ++i) {
            const f32 vx = p->vx, vy = p->vy;
            p->x = 100.0f;
            p->y = 100.0f;
            SteerPrize(&Record(), p, &Play());
            if (p->vx != vx || p->vy != vy) ++turns;
            ASSERT_NEAR(Speed(p), speed, 1e-4f);
        }
        EXPECT_EQ(turns, c.turns);
        EXPECT_EQ(p->steerCount, c.turns + 1);
    }
}

TEST_F(PickupTest, OneTurnOfFiveDegreesTowardsTheTankThenTheHeadingHolds) {
    Record().HitChain = 10;
    Play().PlayerCentreX = 300.0f;
    Actor* p = SpawnPrizeAt(BEHAVIOUR_PRIZE_1000, 100.0f, 100.0f);
    GameRandState = 1;  // first draw 41: 41 mod 3 = 2, a drift of +0.3
    Frame();
    ASSERT_EQ(p->vx, 0.3f);
    const f32 heading = std::atan2(p->vx, p->vy);
    Frame();
    EXPECT_EQ(p->steerCount, 2);
    // Turned 5 degrees towards the tank (to its right), keeping its speed.
    const f32 turned = std::atan2(p->vx, p->vy);
    EXPECT_NEAR(turned - heading, 5.0f * 0.017453292f, 1e-5f);
    EXPECT_NEAR(Speed(p), std::sqrt(0.3f * 0.3f + 9.0f), 1e-5f);
    const f32 vx = p->vx, vy = p->vy;
    Frame(10);
    EXPECT_EQ(p->vx, vx);
    EXPECT_EQ(p->vy, vy);
}

TEST_F(PickupTest, SteerTowardsInSinglePrecision) {
    // A prize right above the target heading straight at it: a tie of the
    // two turns, which goes to +5 degrees.
    {
        Actor a{};
        a.x = 200.0f;
        a.y = 100.0f;
        a.vy = 3.0f;
        a.steerCount = 1;
        SteerTowards(&a, 200.0f, 480.0f, 1.5f, 5.0f, 2);
        EXPECT_EQ(a.steerCount, 2);
        const f32 angle = 5.0f * 0.017453292f;
        EXPECT_EQ(a.vx, -(3.0f * std::sin(angle)));
        EXPECT_EQ(a.vy, 3.0f * std::cos(angle));
        EXPECT_EQ(a.x, 200.0f + a.vx);
        EXPECT_EQ(a.y, 100.0f + a.vy);
    }
    // Slower than the steering speed and within a turn of the target: the
    // velocity becomes the wanted one, without using a turn.
    {
        Actor a{};
        a.x = 100.0f;
        a.y = 100.0f;
        a.vx = 0.1f;
        a.vy = 0.5f;
        a.steerCount = 1;
        SteerTowards(&a, 400.0f, 500.0f, 1.5f, 5.0f, 80);
        EXPECT_EQ(a.steerCount, 1);
        EXPECT_EQ(a.vx, 0.9f);
        EXPECT_EQ(a.vy, 1.2f);
        // On the target itself the wanted velocity is straight down.
        a.x = 400.0f;
        a.y = 500.0f;
        a.vx = 0.0f;
        a.vy = 0.5f;
        SteerTowards(&a, 400.0f, 500.0f, 1.5f, 5.0f, 80);
        EXPECT_EQ(a.vx, 0.0f);
        EXPECT_EQ(a.vy, 1.5f);
    }
    // A long path, every step in f32: where it ends is exact (with double
    // intermediates it would end a few units in the last place away).
    {
        Actor a{};
        a.x = 37.0f;
        a.y = 71.0f;
        a.vx = -0.3f;
        a.vy = 3.0f;
        a.steerCount = 1;
        for (int i = 0; i < 60; ++i) SteerTowards(&a, 301.5f - i * 1.5f, 480.0f, 1.5f, 5.0f, 80);
        EXPECT_EQ(a.steerCount, 61);
        EXPECT_EQ(a.x, 0x1.d09d12p+6f);
        EXPECT_EQ(a.y, 0x1.d06f48p+7f);
        EXPECT_EQ(a.vx, 0x1.3d7d72p+0f);
        EXPECT_EQ(a.vy, 0x1.5fc0ecp+1f);
    }
}

TEST_F(PickupTest, LongChainPrizeFollowsAMovingTank) {
    // The tank drives right while the prize falls; with a long chain the
    // prize arrives near it, with a short one it lands where it fell.
    struct Case {
        i32 chain;
        bool follows;
    };
    for (Case c : {Case{150, true}, Case{9, false}}) {
        SCOPED_TRACE(c.chain);
        FreeAllActors();
        Record().HitChain = c.chain;
        Play().PlayerCentreX = 150.0f;
        Actor* p = SpawnPrizeAt(BEHAVIOUR_PRIZE_500, 60.0f, 80.0f);
        int frames = 0;
        f32 gap = 0.0f;
        while (PickupList.head != nullptr && frames < 200) {
            Play().PlayerCentreX += 1.5f;
            Frame();
            ++frames;
            if (PickupList.head == nullptr) break;
            gap = std::fabs(p->x - Play().PlayerCentreX);
            if (p->y > 470.0f) break;  // near the target's line
        }
        ASSERT_NE(PickupList.head, nullptr);
        if (c.follows) {
            EXPECT_LT(gap, 20.0f);
        } else {
            EXPECT_GT(gap, 100.0f);
        }
    }
}

// Items fall onto the tank parked under them and are collected there.
TEST_F(PickupTest, EachItemTakesEffectWhenTheTankCollectsIt) {
    for (int item = 0; item < 3; ++item) {
        SCOPED_TRACE(item);
        FreeAllActors();
        Actor* tank = ParkedTank(200.0f);
        Record().CannonHealth = 50;
        Record().GunHealth = 0;
        Record().HullHealth = 95;
        Record().GunHeatState = 1;
        Play().SpeedBoostFrames = 77;
        Play().CoolantFrames = 77;
        SpawnItem(&Record(), item);
        Actor* a = PickupList.head;
        a->x = 240.0f;  // over the tank's middle
        const u32 sounds = Starts(8);
        int frames = 0;
        while (a->alive == 1 && frames < 400) {
            Frame(1, true);
            ++frames;
        }
        ASSERT_EQ(a->alive, 0);
        EXPECT_GT(a->y, 420.0f);  // on the tank, not past the bottom
        EXPECT_LT(a->y, 460.0f);
        EXPECT_EQ(Starts(8), sounds + 1);
        EXPECT_EQ(Record().Score, 0);  // items give no points
        switch (item) {
        case 0:
            // Not clamped here: the frame driver's clamp makes 115 a 100.
            EXPECT_EQ(Record().CannonHealth, 70);
            EXPECT_EQ(Record().GunHealth, 20);
            EXPECT_EQ(Record().HullHealth, 115);
            break;
        case 1:
            EXPECT_EQ(tank->vx, 3.5f);
            EXPECT_EQ(Play().SpeedBoostFrames, 0);
            break;
        case 2:
            EXPECT_EQ(Record().GunHeatState, 2);
            EXPECT_EQ(Play().CoolantFrames, 0);
            break;
        }
        Frame();
        EXPECT_EQ(Count(PickupList), 0);
    }
}

// A prize that reaches the tank is worth its points; the two big ones may
// also bring a shell or a point of health (one roll of 7 per collection).
TEST_F(PickupTest, EachPrizeIsWorthItsPointsWhenCollected) {
    struct Case {
        u8 prize;
        i32 points;
        i32 roll;  // of the collection, modulo 7
        int stock, cannon, gun, hull;
    };
    const Case cases[] = {
        {BEHAVIOUR_PRIZE_1000, 1000, 0, 11, 50, 50, 50}, {BEHAVIOUR_PRIZE_1000, 1000, 1, 10, 51, 50, 50},
        {BEHAVIOUR_PRIZE_500, 500, 2, 10, 50, 51, 50},   {BEHAVIOUR_PRIZE_500, 500, 3, 10, 50, 50, 51},
        {BEHAVIOUR_PRIZE_500, 500, 5, 10, 50, 50, 50},   {BEHAVIOUR_PRIZE_100, 100, 0, 10, 50, 50, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.points) + " roll " + std::to_string(c.roll));
        FreeAllActors();
        ParkedTank(200.0f);
        Record().Score = 0;
        Record().WeaponStock[0] = 10;
        Record().CannonHealth = Record().GunHealth = Record().HullHealth = 50;
        Actor* p = SpawnPrizeAt(c.prize, 240.0f, 380.0f, 1.0f);
        p->steerCount = 1;
        const u32 sounds = Starts(4);
        int frames = 0;
        while (p->alive == 1 && frames < 100) {
            RigNextRoll(7, c.roll);
            Frame(1, true);
            ++frames;
        }
        ASSERT_EQ(p->alive, 0);
        EXPECT_EQ(Record().Score, c.points);
        EXPECT_EQ(Starts(4), sounds + 1);
        EXPECT_EQ(Record().WeaponStock[0], c.stock);
        EXPECT_EQ(Record().CannonHealth, c.cannon);
        EXPECT_EQ(Record().GunHealth, c.gun);
        EXPECT_EQ(Record().HullHealth, c.hull);
    }
}

TEST_F(PickupTest, PrizesLeaveAtTheirBounds) {
    struct Case {
        const char* name;
        f32 x, y, vx;
        int frames;  // until it is gone
    };
    // Each unpaused frame moves it twice: steering and the move.
    const Case cases[] = {
        {"through the bottom", 200.0f, 500.0f, 0.0f, 3},
        {"through the left side", -30.0f, 100.0f, -0.3f, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreeAllActors();
        Record().HitChain = 0;
        Actor* p = SpawnPrizeAt(BEHAVIOUR_PRIZE_1000, c.x, c.y);
        p->steerCount = 1;  // past its first update
        p->vx = c.vx;
        Frame(c.frames - 1);
        EXPECT_EQ(Count(PickupList), 1);
        Frame();
        EXPECT_EQ(Count(PickupList), 0);
    }
}

}  // namespace
