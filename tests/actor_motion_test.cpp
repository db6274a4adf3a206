// The steps behaviours are built from: the collision rectangles, the
// animation step and the move-scale-bound-draw step.
#include <cstdint>
#include <limits>
#include <vector>

#include "actor_fixture.h"

namespace {

constexpr int kSheet = 10;

class ActorMotion : public ActorTest {};

struct RectCase {
    f32 x, y;
    i32 offsetX, offsetY, width, height;
    ActorRect updated;  // UpdateActorRect alone
    ActorRect centred;  // then CentreActorRect
};

TEST_F(ActorMotion, RectanglesFromTheTruncatedPositionAndCentredByHalving) {
    const RectCase cases[] = {
        // Offsets place the box; centring then ignores them.
        {100.9f, 50.2f, -10, 5, 20, 30, {90, 55, 110, 85}, {90, 35, 110, 65}},
        // Width 5 centres as 4 (the half width loses its odd pixel), 3 as 2.
        {100, 100, 0, 0, 5, 3, {100, 100, 105, 103}, {98, 99, 102, 101}},
        // Truncation towards zero: -0.9 is column 0.
        {-0.9f, -3.5f, 0, 0, 4, 4, {0, -3, 4, 1}, {-2, -5, 2, -1}},
        // A box of size 0 is a point on the position.
        {7, 8, 3, 3, 0, 0, {10, 11, 10, 11}, {7, 8, 7, 8}},
        // A negative size halves towards minus infinity.
        {10, 10, 0, 0, -3, -1, {10, 10, 7, 9}, {12, 11, 8, 9}},
    };
    for (const RectCase& c : cases) {
        Actor a = MakeActor(BEHAVIOUR_GUN_BULLET, 0, c.x, c.y);
        a.hitOffsetX = c.offsetX;
        a.hitOffsetY = c.offsetY;
        a.hitWidth = c.width;
        a.hitHeight = c.height;
        UpdateActorRect(&a);
        EXPECT_EQ(a.hitRect, c.updated) << c.x << "," << c.y;
        CentreActorRect(&a);
        EXPECT_EQ(a.hitRect, c.centred) << c.x << "," << c.y;
    }
}

// Positions with no 32-bit integer truncate to the lowest one, and the box
// arithmetic wraps as 32-bit registers do.
TEST_F(ActorMotion, FarPositionsWrapInsteadOfOverflowing) {
    Actor a = MakeActor(BEHAVIOUR_GUN_BULLET, 0, 3.0e9f, -std::numeric_limits<f32>::infinity());
    a.hitWidth = 0x7FFFFFFF;
    a.hitHeight = 10;
    a.hitOffsetX = 5;
    UpdateActorRect(&a);
    EXPECT_EQ(a.hitRect, (ActorRect{INT32_MIN + 5, INT32_MIN, 4, INT32_MIN + 10}));
    CentreActorRect(&a);
    EXPECT_EQ(a.hitRect, (ActorRect{1073741825, 2147483643, -1073741825, INT32_MIN + 5}));
}

// ticks 5, frames 9: the explosion's table.
TEST_F(ActorMotion, ANonLoopingAnimationEndsAfterTicksTimesFrames) {
    for (i32 endAlive : {0, 1}) {
        Actor a = MakeActor(BEHAVIOUR_LARGE_EXPLOSION);
        a.width = 60;
        a.height = 60;
        int endedAt = -1;
        std::vector<i32> shownFrames;
        for (int call = 1; call <= 90; ++call) {
            const i32 before = a.frame;
            AnimateActor(&a, &ExplosionFrames[a.frame], endAlive);
            // The cell of this call is the frame it started with.
            EXPECT_EQ(a.srcRect.left, 60 * before);
            if (call <= 45) shownFrames.push_back(before);
            if (a.alive == 0 && endedAt < 0) endedAt = call;
        }
        if (endAlive == 0) {
            EXPECT_EQ(endedAt, 45);
        } else {
            EXPECT_EQ(endedAt, -1);  // loops: still alive after two rounds
            EXPECT_EQ(a.frame, 0);
            EXPECT_EQ(a.tick, 0);
        }
        // Each of the nine cells for five ticks.
        for (int f = 0; f < 9; ++f)
            for (int t = 0; t < 5; ++t) EXPECT_EQ(shownFrames[static_cast<size_t>(f * 5 + t)], f);
        EXPECT_EQ(a.srcRect.top, 0);
        EXPECT_EQ(a.srcRect.right, a.srcRect.left + 60);
        EXPECT_EQ(a.srcRect.bottom, 60);
    }
}

TEST_F(ActorMotion, AnimationTakesTheCellSizeFromTheActorAndNothingWithoutARecord) {
    Actor a = MakeActor(BEHAVIOUR_CLOUD);
    a.width = 7;
    a.height = 9;
    a.srcRect = {1, 2, 3, 4};
    a.tick = 3;
    AnimateActor(&a, nullptr, 0);
    EXPECT_EQ(a.srcRect, (ActorRect{1, 2, 3, 4}));
    EXPECT_EQ(a.tick, 3);
    AnimateActor(&a, &OrbFrames[5], 1);
    EXPECT_EQ(a.srcRect, (ActorRect{0, 0, 7, 9}));
    EXPECT_EQ(a.tick, 4);
}

TEST_F(ActorMotion, ThePauseFreezesTicksMovesAndScalesButStillDraws) {
    MakeCodedSlot(kSheet, 120, 60);
    Actor a = MakeActor(BEHAVIOUR_SLOW_ENEMY, KindSlowEnemy, 100.5f, 200.25f);
    a.surface = kSheet;
    a.width = 60;
    a.height = 50;
    a.vx = 1;
    a.vy = 2;
    a.scaleX = 1;
    a.scaleY = 1;
    a.minX = 0, a.maxX = 440, a.minY = 0, a.maxY = 480;
    a.hitWidth = 40, a.hitHeight = 30, a.hitOffsetX = 3, a.hitOffsetY = 4;
    a.tick = 2;
    a.frame = 1;
    a.hitRect = {1, 1, 1, 1};
    ThePlayState.GamePaused = 1;
    for (int i = 0; i < 10; ++i) MoveAndDrawActor(&a, &SlowEnemyFrames[a.frame], 0.1f, 0.1f, 2, 2, 0, 0, 0, 0);
    EXPECT_EQ(a.tick, 2);
    EXPECT_EQ(a.frame, 1);
    EXPECT_EQ(a.x, 100.5f);
    EXPECT_EQ(a.y, 200.25f);
    EXPECT_EQ(a.scaleX, 1.0f);
    EXPECT_EQ(a.scaleY, 1.0f);
    EXPECT_EQ(a.alive, 1);
    // The collision box goes to nothing and is not recomputed.
    EXPECT_EQ(a.hitWidth, 0);
    EXPECT_EQ(a.hitHeight, 0);
    EXPECT_EQ(a.hitOffsetX, 0);
    EXPECT_EQ(a.hitOffsetY, 0);
    EXPECT_EQ(a.hitRect, (ActorRect{1, 1, 1, 1}));
    // Drawn, centred, from frame 1's cell; srcRect left empty.
    EXPECT_EQ(DrawnBox(), (Box{70, 175, 130, 225}));
    EXPECT_EQ(SourceAt(70, 175), std::make_pair(60, 0));
    EXPECT_EQ(a.srcRect, (ActorRect{0, 0, 0, 0}));

    // Unpaused again, it moves and animates, but the box stays at 0.
    ThePlayState.GamePaused = 0;
    MoveAndDrawActor(&a, &SlowEnemyFrames[a.frame], 0.1f, 0.1f, 2, 2, 0, 0, 0, 0);
    EXPECT_EQ(a.tick, 3);
    EXPECT_EQ(a.x, 101.5f);
    EXPECT_EQ(a.hitWidth, 0);
    EXPECT_EQ(a.hitRect, (ActorRect{101, 202, 101, 202}));
}

TEST_F(ActorMotion, GrowModeOvershootsItsLimitByAtMostOneStep) {
    Actor a = MakeActor(BEHAVIOUR_SLOW_ENEMY, 0, 100, 100);
    a.maxX = 440, a.maxY = 480;
    a.scaleX = 0.5f;
    a.scaleY = 0.9f;
    // Grows while either scale is at or below its limit.
    std::vector<f32> xs;
    for (int i = 0; i < 8; ++i) {
        MoveAndDrawActor(&a, nullptr, 0.25f, 0.25f, 1.0f, 1.0f, 1, 0, 0, 0);
        xs.push_back(a.scaleX);
    }
    EXPECT_EQ(xs, (std::vector<f32>{0.75f, 1.0f, 1.25f, 1.25f, 1.25f, 1.25f, 1.25f, 1.25f}));
    // Three steps for y too: it grows past its own limit while x has not.
    EXPECT_EQ(a.scaleY, 0.9f + 0.25f + 0.25f + 0.25f);
}

TEST_F(ActorMotion, ShrinkModeShrinksAboveThreeHundredAndAlwaysAtGameOver) {
    struct Case {
        f32 y;
        u8 gameOver;
        f32 scale;  // after one call from 1.0 with steps of 0.125
    };
    const Case cases[] = {
        {299.0f, 0, 0.875f}, {300.0f, 0, 1.0f}, {400.0f, 0, 1.0f},
        {299.0f, 1, 0.75f},  {300.0f, 1, 0.875f}, {400.0f, 1, 0.875f},
    };
    for (const Case& c : cases) {
        Actor a = MakeActor(BEHAVIOUR_PLAYER_EXPLOSION, 0, 100, c.y - 1.0f);
        a.vy = 1.0f;  // the new y decides
        a.maxX = 440, a.maxY = 480;
        a.scaleX = 1.0f;
        a.scaleY = 1.0f;
        TheGameRecord.GameOver = c.gameOver;
        MoveAndDrawActor(&a, nullptr, 0.125f, 0.125f, 10, 10, 1, 0, 0, 1);
        EXPECT_EQ(a.scaleX, c.scale) << c.y << " " << int(c.gameOver);
        EXPECT_EQ(a.scaleY, c.scale) << c.y << " " << int(c.gameOver);
    }
    // No lower limit.
    Actor a = MakeActor(BEHAVIOUR_PLAYER_EXPLOSION, 0, 100, 100);
    a.maxX = 440, a.maxY = 480;
    TheGameRecord.GameOver = 1;
    MoveAndDrawActor(&a, nullptr, 0.6f, 0.6f, 10, 10, 1, 0, 0, 1);
    EXPECT_EQ(a.scaleX, -1.2f);
}

TEST_F(ActorMotion, BoundsAreComparedInFloatingPoint) {
    struct Case {
        f32 x, y;
        bool ends;
    };
    // Bounds 0 .. 424 across, -16 .. 496 down.
    const Case cases[] = {
        {424.0f, 100, false}, {424.5f, 100, true}, {0.0f, 100, false}, {-0.5f, 100, true},
        {200, -16.0f, false}, {200, -16.25f, true}, {200, 496.0f, false}, {200, 496.5f, true},
    };
    for (const Case& c : cases) {
        Actor a = MakeActor(BEHAVIOUR_GUN_BULLET, 0, c.x, c.y);
        a.minX = 0, a.maxX = 424, a.minY = -16, a.maxY = 496;
        MoveAndDrawActor(&a, nullptr, 0, 0, 0, 0, 1, 0, 0, 0);
        EXPECT_EQ(a.alive, c.ends ? 0 : 1) << c.x << "," << c.y;
    }
}

TEST_F(ActorMotion, EndingAtTheBoundsReleasesHoldAndBombletsOnceForEachAxis) {
    struct Case {
        f32 x, y;
        i32 bombletsLeft;  // of 5
    };
    const Case cases[] = {{500, 100, 4}, {100, 600, 4}, {500, 600, 3}, {-5, -20, 3}, {100, 100, 5}};
    for (const Case& c : cases) {
        Actor a = MakeActor(BEHAVIOUR_ALERT_ENEMY, 0, c.x, c.y);
        a.minX = 0, a.maxX = 440, a.minY = -10, a.maxY = 480;
        a.alertFlag = 1;
        TheGameRecord.BombletsOut = 5;
        ThePlayState.MenuHold = 1;
        MoveAndDrawActor(&a, nullptr, 0, 0, 0, 0, 1, 0, 0, 0);
        const bool inside = c.bombletsLeft == 5;
        EXPECT_EQ(TheGameRecord.BombletsOut, c.bombletsLeft) << c.x << "," << c.y;
        EXPECT_EQ(ThePlayState.MenuHold, inside ? 1 : 0);
        EXPECT_EQ(a.alertFlag, inside ? 1 : 0);
        EXPECT_EQ(a.alive, inside ? 1 : 0);
    }
    // No bomblet count below 0.
    Actor a = MakeActor(BEHAVIOUR_ALERT_ENEMY, 0, 500, 600);
    TheGameRecord.BombletsOut = 1;
    MoveAndDrawActor(&a, nullptr, 0, 0, 0, 0, 1, 0, 0, 0);
    EXPECT_EQ(TheGameRecord.BombletsOut, 0);
}

TEST_F(ActorMotion, MovingRecomputesACentredBoxAndDrawsTheCellScaled) {
    MakeCodedSlot(kSheet, 120, 60);
    Actor a = MakeActor(BEHAVIOUR_SLOW_ENEMY, 0, 99, 98);
    a.surface = kSheet;
    a.width = 20;
    a.height = 10;
    a.vx = 1;
    a.vy = 2;
    a.scaleX = 2;
    a.scaleY = 2;
    a.maxX = 440, a.maxY = 480;
    a.hitWidth = 9, a.hitHeight = 6, a.hitOffsetX = 30, a.hitOffsetY = 30;
    // No frame record: the cell given.
    MoveAndDrawActor(&a, nullptr, 0, 0, 0, 0, 1, 40, 20, 0);
    EXPECT_EQ(a.x, 100.0f);
    EXPECT_EQ(a.y, 100.0f);
    EXPECT_EQ(a.hitRect, (ActorRect{96, 97, 104, 103}));
    EXPECT_EQ(DrawnBox(), (Box{80, 90, 120, 110}));
    EXPECT_EQ(SourceAt(80, 90), std::make_pair(40, 20));
    EXPECT_EQ(SourceAt(119, 109), std::make_pair(59, 29));
    EXPECT_EQ(a.srcRect, (ActorRect{0, 0, 0, 0}));
}

// An actor that leaves its bounds is still drawn in that frame, by its own
// scaled draw, and freed when its behaviour returns.
void LeaveUpwards(GameRecord*, Actor* a, PlayState*) {
    MoveAndDrawActor(a, &SparkFrames[a->frame], 0, 0, 1, 1, 1, 0, 0, 0);
}

TEST_F(ActorMotion, AnActorLeavingItsBoundsIsDrawnThenFreedInThatPass) {
    MakeCodedSlot(kSheet, 120, 60);
    StandIn(BEHAVIOUR_THUNDER_BULLET, LeaveUpwards);
    Actor t = MakeActor(BEHAVIOUR_THUNDER_BULLET, KindThunderBullet, 200, 100);
    t.surface = kSheet;
    t.width = 15;
    t.height = 15;
    t.vy = -8;
    t.scaleX = 1;
    t.scaleY = 1;
    t.minX = 0, t.maxX = 440, t.minY = 95, t.maxY = 480;
    Spawn(t, LIST_PLAYER_SHOT);
    CombatPass();
    EXPECT_EQ(DrawnBox(), (Box{193, 85, 208, 100}));
    EXPECT_EQ(PlayerShotList.head, nullptr);
}

TEST_F(ActorMotion, AFiveByNineAnimationThroughThePassEndsAfterFortyFiveFrames) {
    StandIn(BEHAVIOUR_LARGE_EXPLOSION, [](GameRecord*, Actor* a, PlayState*) {
        MoveAndDrawActor(a, &ExplosionFrames[a->frame], 0, 0, 1, 1, 0, 0, 0, 1);
    });
    Actor t = MakeActor(BEHAVIOUR_LARGE_EXPLOSION, 0, 200, 400);
    t.width = 60;
    t.height = 60;
    t.maxX = 500, t.minY = -60, t.maxY = 540;
    Spawn(t, LIST_EFFECT);
    int frames = 0;
    // Every third frame paused: those do not count.
    for (int pass = 0; EffectList.head != nullptr && pass < 100; ++pass) {
        ThePlayState.GamePaused = (pass % 3 == 1) ? 1 : 0;
        CombatPass();
        if (ThePlayState.GamePaused == 0) ++frames;
    }
    EXPECT_EQ(frames, 45);
}

}  // namespace
