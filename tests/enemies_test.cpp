// The four enemies: their spawners' templates and start positions, and
// their paths from scale 0 down the playfield, on hand-built waves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "actors/enemies.h"
#include "actors/frames.h"
#include "spawn_fixture.h"

namespace {

class EnemyTest : public SpawnTest {
protected:
    static SpawnWave Wave(f32 baseX, f32 baseY, u8 count, u8 formation, u8 spawner) {
        SpawnWave w{};
        w.baseX = baseX;
        w.baseY = baseY;
        w.duration = 10;
        w.waveCount = 1;
        w.interval = 1;
        w.count = count;
        w.formation = formation;
        w.spawner = spawner;
        return w;
    }
    // Spawns one enemy of the wave through the spawner table and returns it.
    static Actor* SpawnOne(SpawnWave wave) {
        EnemySpawners[wave.spawner](&TheGameRecord, &wave);
        return Last(EnemyList);
    }
};

struct TemplateCase {
    const char* name;
    u8 spawner;
    i32 minX, maxX, minY, maxY, width, height;
    f32 power, hp;
    i32 points;
    u8 behaviour, kind;
    i32 surface;
    u8 alertFlag, shrapnelOnEnd;
    int positionDraws;  // random draws of the position (and speed) before the power
    int randomPower;    // choices of the power past 250 kills
};

const TemplateCase kTemplates[] = {
    {"slow", 0, -10, 415, -50, 530, 60, 50, 10, 5.0f, 100, 2, 2, 9, 0, 0, 1, 32},
    {"fire trail", 1, 15, 425, -50, 520, 30, 40, 20, 2.0f, 50, 5, 4, 14, 0, 0, 1, 50},
    {"alert", 2, -10, 415, -50, 530, 60, 50, 10, 5.0f, 10, 7, 5, 9, 1, 0, 2, 20},
    {"accelerating", 3, -10, 415, -50, 530, 60, 50, 10, 2.1f, 15, 20, 15, 9, 1, 1, 1, 20},
};

TEST_F(EnemyTest, EachSpawnerBuildsItsTemplateAtARandomPlaceOnTheBaseLine) {
    for (const TemplateCase& c : kTemplates) {
        SCOPED_TRACE(c.name);
        FreeAllActors();
        Record().Kills = 0;
        Record().WaveSpawned = 2;
        const std::vector<i32> r = PeekRands(3);
        const u32 before = GameRandState;
        Actor* e = SpawnOne(Wave(20, 60, 2, 0, c.spawner));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(Count(EnemyList), 1);
        EXPECT_EQ(DrawsSince(before), c.positionDraws);

        // Position: the fire-trail enemy ignores the base x; the alert enemy
        // spreads over 440 pixels, the others over 460.
        const f32 expectX = c.spawner == 1 ? static_cast<f32>(r[0] % 460)
                            : c.spawner == 2 ? 20.0f + static_cast<f32>(r[0] % 440)
                                             : 20.0f + static_cast<f32>(r[0] % 460);
        EXPECT_EQ(e->x, expectX);
        EXPECT_EQ(e->y, 60.0f);
        const f32 expectVy = c.spawner == 0 ? 1.0f
                             : c.spawner == 1 ? 2.0f
                             : c.spawner == 2 ? static_cast<f32>(r[1] % 3) + 0.5f
                                              : 0.01f * 2.0f;
        EXPECT_EQ(e->vy, expectVy);
        EXPECT_EQ(e->vx, 0.0f);

        EXPECT_EQ(e->minX, c.minX);
        EXPECT_EQ(e->maxX, c.maxX);
        EXPECT_EQ(e->minY, c.minY);
        EXPECT_EQ(e->maxY, c.maxY);
        EXPECT_EQ(e->width, c.width);
        EXPECT_EQ(e->height, c.height);
        EXPECT_EQ(e->power, c.power);
        EXPECT_EQ(e->hp, c.hp);
        EXPECT_EQ(e->points, c.points);
        EXPECT_EQ(e->behaviour, c.behaviour);
        EXPECT_EQ(e->collisionKind, c.kind);
        EXPECT_EQ(e->surface, c.surface);
        EXPECT_EQ(e->alertFlag, c.alertFlag);
        EXPECT_EQ(e->shrapnelOnEnd, c.shrapnelOnEnd);
        EXPECT_EQ(e->burstOnEnd, 0);
        EXPECT_EQ(e->alive, 1);
        // Far away: no size and no collision box yet.
        EXPECT_EQ(e->scaleX, 0.0f);
        EXPECT_EQ(e->scaleY, 0.0f);
        EXPECT_EQ(e->hitWidth, 0);
        EXPECT_EQ(e->hitHeight, 0);
        EXPECT_EQ(e->tick, 0);
        EXPECT_EQ(e->frame, 0);
        EXPECT_EQ(e->stepCounter, 0);
    }
}

TEST_F(EnemyTest, PowerIsFixedUpTo250KillsAndRandomFrom251) {
    for (const TemplateCase& c : kTemplates) {
        for (u32 kills : {250u, 251u, 99999u}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(kills) + " kills");
            FreeAllActors();
            Record().Kills = kills;
            const std::vector<i32> r = PeekRands(3);
            const u32 before = GameRandState;
            Actor* e = SpawnOne(Wave(20, 60, 2, 0, c.spawner));
            ASSERT_NE(e, nullptr);
            if (kills <= 250) {
                EXPECT_EQ(e->power, c.power);
                EXPECT_EQ(DrawsSince(before), c.positionDraws);
            } else {
                // Drawn after the position (and the alert enemy's speed).
                EXPECT_EQ(e->power, static_cast<f32>(r[c.positionDraws] % c.randomPower));
                EXPECT_EQ(DrawsSince(before), c.positionDraws + 1);
            }
        }
    }
}

TEST_F(EnemyTest, FormationOfMoreThanThreeStandsSideBySideOthersComeAtRandom) {
    // Only the slow and the accelerating enemy keep a formation.
    for (u8 spawner : {u8{0}, u8{3}}) {
        SCOPED_TRACE(spawner);
        FreeAllActors();
        const u32 before = GameRandState;
        for (u8 i = 0; i < 7; ++i) {
            Record().WaveSpawned = i;
            Actor* e = SpawnOne(Wave(40, 60, 7, 1, spawner));
            EXPECT_EQ(e->x, 40.0f + 60.0f * i);
            EXPECT_EQ(e->y, 60.0f + i);
        }
        EXPECT_EQ(DrawsSince(before), 0);  // no position is drawn
    }

    struct Case {
        const char* name;
        u8 spawner, count, formation;
    };
    const Case randomCases[] = {
        {"slow, formation of 3", 0, 3, 1},       {"slow, formation of 2", 0, 2, 1},
        {"slow, 7 without formation", 0, 7, 0},  {"accelerating, formation of 3", 3, 3, 1},
        {"fire trail, formation of 7", 1, 7, 1}, {"alert, formation of 7", 2, 7, 1},
    };
    for (const Case& c : randomCases) {
        SCOPED_TRACE(c.name);
        Record().WaveSpawned = 2;
        const i32 r = PeekRands(1)[0];
        Actor* e = SpawnOne(Wave(40, 60, c.count, c.formation, c.spawner));
        const f32 spread = c.spawner == 2 ? static_cast<f32>(r % 440) : static_cast<f32>(r % 460);
        EXPECT_EQ(e->x, (c.spawner == 1 ? 0.0f : 40.0f) + spread);
        EXPECT_EQ(e->y, 60.0f);
    }
}

// One enemy's path from its spawn: every frame it moves by its speed and
// grows by its step until it first passes scale 1, its collision box grows
// a pixel a frame to its full size, and it ends once past its bottom bound.
TEST_F(EnemyTest, EachEnemyGrowsAsItDescendsAndLeavesAtItsBound) {
    struct Case {
        const char* name;
        u8 spawner;
        f32 vy;
        i32 fullWidth, fullHeight;
        i32 maxY;
    };
    const Case cases[] = {
        {"slow", 0, 1.0f, 60, 50, 530},
        {"fire trail", 1, 2.0f, 9, 39, 520},
        {"alert", 2, 2.5f, 61, 51, 530},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreeAllActors();
        if (c.spawner == 2) SeedWhere([](auto draw) {  // speed 2.5
            draw();
            return draw() % 3 == 2;
        });
        Actor* e = SpawnOne(Wave(20, 60, 2, 0, c.spawner));
        e->x = 200.0f;  // well inside every horizontal bound
        ASSERT_EQ(e->vy, c.vy);
        const f32 step = c.spawner == 0 ? 0.004f : c.spawner == 1 ? 0.006f : c.vy / 200.0f;

        f32 scale = 0.0f, y = 60.0f;
        int frames = 0;
        while (EnemyList.head != nullptr && frames < 1000) {
            Frame();
            ++frames;
            y += c.vy;
            if (scale <= 1.0f) scale += step;
            if (EnemyList.head == nullptr) break;
            ASSERT_EQ(e->y, y) << "frame " << frames;
            ASSERT_EQ(e->scaleX, scale) << "frame " << frames;
            ASSERT_EQ(e->scaleY, scale) << "frame " << frames;
            ASSERT_EQ(e->hitWidth, std::min(frames, c.fullWidth));
            ASSERT_EQ(e->hitHeight, std::min(frames, c.fullHeight));
        }
        // It ended in the first frame past its bound, and was freed there.
        EXPECT_GT(y, static_cast<f32>(c.maxY));
        EXPECT_LE(y - c.vy, static_cast<f32>(c.maxY));
        EXPECT_GT(scale, 1.0f);
        EXPECT_LE(scale, 1.0f + step * 1.001f);
        EXPECT_EQ(Count(EnemyList), 0);
    }
}

// The accelerating enemy's box grows a pixel a frame from nothing up to
// 61 x 51, from its first frame (while it still waits at scale 0).
TEST_F(EnemyTest, AcceleratingEnemysBoxGrowsTo61By51) {
    Actor* e = SpawnOne(Wave(20, 60, 2, 0, 3));
    e->x = 200.0f;
    for (int frame = 1; frame <= 80; ++frame) {
        Frame();
        ASSERT_EQ(Count(EnemyList), 1);
        ASSERT_EQ(e->hitWidth, std::min(frame, 61)) << "frame " << frame;
        ASSERT_EQ(e->hitHeight, std::min(frame, 51)) << "frame " << frame;
    }
}

// The fire-trail enemy always shows the 30 x 40 cell at the top left of its
// sheet (Enemy2), whatever its tick.
TEST_F(EnemyTest, FireTrailEnemyShowsTheTopLeftCellOfItsSheet) {
    MakeCodedSlot(14, 120, 80);
    Actor* e = SpawnOne(Wave(0, 0, 2, 0, 1));
    e->x = 200.0f;
    e->y = 200.0f;
    e->vy = 0.0f;
    e->scaleX = e->scaleY = 2.0f;
    for (int frame = 0; frame < 12; ++frame) {
        FillScreen(0);
        Frame();
        // Drawn 60 x 80 about (200, 200): its corners and centre come from
        // the cell's corners and centre.
        EXPECT_EQ(SourceAt(200, 200), std::make_pair(15, 20)) << "frame " << frame;
        EXPECT_EQ(SourceAt(171, 161), std::make_pair(0, 0)) << "frame " << frame;
        EXPECT_EQ(SourceAt(229, 239), std::make_pair(29, 39)) << "frame " << frame;
    }
}

TEST_F(EnemyTest, EnemiesAnimateThroughTheirRowOfThreeCells) {
    // Coded sheet: every pixel tells where it came from.
    MakeCodedSlot(9, 180, 150);
    struct Case {
        u8 spawner;
        int row;
    };
    for (Case c : {Case{0, 0}, Case{2, 50}, Case{3, 100}}) {
        SCOPED_TRACE(c.row);
        FreeAllActors();
        Actor* e = SpawnOne(Wave(0, 0, 2, 0, c.spawner));
        e->x = 200.0f;
        e->y = 200.0f;
        e->vy = 0.0f;
        e->scaleX = e->scaleY = 2.0f;  // at full size from the start
        for (int frame = 0; frame < 20; ++frame) {
            FillScreen(0);
            Frame();
            // The cell drawn in a frame is that of the frame before its
            // tick reached 5.
            const int cell = (frame / 5) % 3;
            const auto [sx, sy] = SourceAt(200, 200);
            EXPECT_EQ(sx / 60, cell) << "frame " << frame;
            EXPECT_EQ(sy / 50, c.row / 50) << "frame " << frame;
        }
    }
}

TEST_F(EnemyTest, AcceleratingEnemyWaitsAtScaleZeroThenGathersSpeedEvery51Frames) {
    // The first of its wave starts motionless.
    Record().WaveSpawned = 0;
    Actor* e = SpawnOne(Wave(40, 60, 2, 0, 3));
    e->x = 200.0f;
    ASSERT_EQ(e->vy, 0.0f);
    Frame(51);
    EXPECT_EQ(e->y, 60.0f);
    EXPECT_EQ(e->scaleX, 0.0f);
    EXPECT_EQ(e->vy, 1.0f);
    EXPECT_EQ(e->stepCounter, 0);
    Frame();
    EXPECT_EQ(e->y, 61.0f);
    EXPECT_EQ(e->scaleX, 1.0f / 200.0f);
    Frame(50);
    EXPECT_EQ(e->y, 111.0f);
    EXPECT_EQ(e->vy, 2.0f);  // the 102nd frame raised it
    Frame();
    EXPECT_EQ(e->y, 113.0f);

    // A later member starts with 0.01 per enemy spawned before it, and the
    // pause holds its count.
    FreeAllActors();
    Record().WaveSpawned = 5;
    e = SpawnOne(Wave(40, 60, 7, 0, 3));
    e->x = 200.0f;
    EXPECT_EQ(e->vy, 0.01f * 5.0f);
    Frame(10);
    Play().GamePaused = 1;
    Frame(100);
    EXPECT_EQ(e->stepCounter, 10);
    Play().GamePaused = 0;
    Frame(41);
    EXPECT_EQ(e->stepCounter, 0);
    EXPECT_EQ(e->vy, 0.01f * 5.0f + 1.0f);
}

TEST_F(EnemyTest, PauseFreezesAnEnemyAndLeavesItAOnePixelBoxThatGrowsBack) {
    for (u8 spawner : {u8{0}, u8{1}, u8{2}, u8{3}}) {
        SCOPED_TRACE(spawner);
        FreeAllActors();
        Record().WaveSpawned = 3;
        Actor* e = SpawnOne(Wave(20, 60, 2, 0, spawner));
        e->x = 200.0f;
        Frame(30);
        const Actor before = *e;
        Play().GamePaused = 1;
        Frame(20);
        EXPECT_EQ(e->x, before.x);
        EXPECT_EQ(e->y, before.y);
        EXPECT_EQ(e->scaleX, before.scaleX);
        EXPECT_EQ(e->frame, before.frame);
        EXPECT_EQ(e->hitWidth, 1);
        EXPECT_EQ(e->hitHeight, 1);
        Play().GamePaused = 0;
        Frame(5);
        EXPECT_EQ(e->hitWidth, 6);
        EXPECT_EQ(e->hitHeight, 6);
        EXPECT_NE(e->y, before.y);
    }
}

TEST_F(EnemyTest, FireTrailEnemyDropsAPuffEveryTenFramesEvenWhilePaused) {
    Actor* e = SpawnOne(Wave(20, 60, 2, 0, 1));
    e->x = 100.0f;
    Frame(9);
    EXPECT_EQ(Count(DecorList), 0);
    Frame();
    ASSERT_EQ(Count(DecorList), 1);
    // The puff: just above the enemy, falling with it at its size of now.
    Actor* puff = DecorList.head;
    EXPECT_EQ(puff->behaviour, BEHAVIOUR_FIRE_TRAIL);
    EXPECT_EQ(puff->surface, 15);
    EXPECT_EQ(puff->width, 30);
    EXPECT_EQ(puff->height, 30);
    EXPECT_EQ(puff->minX, -30);
    EXPECT_EQ(puff->maxX, 470);
    EXPECT_EQ(puff->minY, -60);
    EXPECT_EQ(puff->maxY, 510);
    EXPECT_EQ(puff->vy, 2.0f);
    EXPECT_EQ(puff->scaleX, e->scaleX);
    EXPECT_EQ(puff->scaleY, e->scaleY);
    // Spawned after the enemy's move of frame 10; the decor pass of the
    // next frame moves it for the first time.
    EXPECT_EQ(puff->x, 99.0f);
    EXPECT_EQ(puff->y, 60.0f + 20.0f - 28.0f);
    EXPECT_EQ(puff->tick, 0);
    const f32 puffScale = puff->scaleX;

    // It falls, keeps its size and ends after its 22 cells' ticks; the
    // enemy drops its next puffs at frames 20 and 30.
    Frame(21);
    EXPECT_EQ(Count(DecorList), 3);
    EXPECT_EQ(DecorList.head, puff);
    EXPECT_EQ(puff->y, 52.0f + 21 * 2.0f);
    EXPECT_EQ(puff->scaleX, puffScale);
    Frame();
    EXPECT_NE(DecorList.head, puff);  // freed after its 22nd frame
    EXPECT_EQ(Count(DecorList), 2);

    // Paused, the count goes on and puffs still appear (they stand still).
    Play().GamePaused = 1;
    const int puffs = Count(DecorList);
    Frame(10);
    EXPECT_EQ(Count(DecorList), puffs + 1);
}

TEST_F(EnemyTest, AlertAndAcceleratingEnemiesHoldTheMenuWhileOnScreen) {
    struct Case {
        const char* name;
        u8 spawner;
        bool holdsWhilePaused;
    };
    for (Case c : {Case{"alert", 2, true}, Case{"accelerating", 3, false}}) {
        SCOPED_TRACE(c.name);
        FreeAllActors();
        Play().MenuHold = 0;
        Record().WaveSpawned = 1;
        Actor* e = SpawnOne(Wave(20, 520, 2, 0, c.spawner));
        e->x = 200.0f;
        e->vy = 0.5f;
        Frame();
        EXPECT_EQ(Play().MenuHold, 1);

        // Paused: the alert enemy sets it in every frame, the accelerating
        // enemy only unpaused.
        Play().GamePaused = 1;
        Play().MenuHold = 0;
        Frame();
        EXPECT_EQ(Play().MenuHold, c.holdsWhilePaused ? 1 : 0);
        Play().GamePaused = 0;

        // Leaving through the bottom releases it (and the enemy's own flag).
        int frames = 0;
        while (EnemyList.head != nullptr && frames < 100) {
            EXPECT_EQ(e->alertFlag, 1);
            Frame();
            ++frames;
        }
        EXPECT_EQ(Count(EnemyList), 0);
        EXPECT_EQ(Play().MenuHold, 0);
    }
}

TEST_F(EnemyTest, AnotherAlertEnemyStillOnScreenSetsTheHoldAgain) {
    // Order in the list decides whether the hold is already set again in
    // the frame one of them leaves.
    for (bool leaverFirst : {true, false}) {
        SCOPED_TRACE(leaverFirst);
        FreeAllActors();
        Play().MenuHold = 0;
        auto spawnAt = [&](f32 y) {
            Actor* e = SpawnOne(Wave(20, y, 2, 0, 2));
            e->x = 200.0f;
            e->vy = 1.0f;
            return e;
        };
        Actor* staying = nullptr;
        if (leaverFirst) {
            spawnAt(530.0f);
            staying = spawnAt(100.0f);
        } else {
            staying = spawnAt(100.0f);
            spawnAt(530.0f);
        }
        Frame();
        EXPECT_EQ(Count(EnemyList), 1);
        EXPECT_EQ(EnemyList.head, staying);
        EXPECT_EQ(Play().MenuHold, leaverFirst ? 1 : 0);
        Frame();
        EXPECT_EQ(Play().MenuHold, 1);
    }
}

// An enemy that comes down onto the tank rams it: one health value loses
// the enemy's power, the enemy explodes where it is, and nothing is scored.
TEST_F(EnemyTest, EachEnemyRamsTheTankWhenItArrives) {
    struct Case {
        const char* name;
        u8 spawner;
        f32 power;
    };
    const Case cases[] = {{"slow", 0, 10}, {"fire trail", 1, 20}, {"alert", 2, 10}, {"accelerating", 3, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreeAllActors();
        Record().Score = 0;
        Record().Kills = 0;
        ParkedTank(200.0f);  // at x 200 .. 280, its box 22 pixels below its top at 425
        Record().WaveSpawned = 4;
        Actor* e = SpawnOne(Wave(20, 60, 2, 0, c.spawner));
        e->x = 240.0f;
        int frames = 0;
        f32 y = 0.0f;
        while (e->alive == 1 && frames < 1000) {
            // The ram's roll, if one comes this frame, takes the hull.
            RigNextRoll(4, 3);
            y = e->y;
            Frame(1, true);
            ++frames;
        }
        ASSERT_EQ(e->alive, 0) << "never arrived";
        EXPECT_EQ(Record().HullHealth, 100 - static_cast<i32>(c.power));
        EXPECT_EQ(Record().CannonHealth, 100);
        EXPECT_EQ(Record().GunHealth, 100);
        // It met the tank's box at the top edge (the boxes touch).
        EXPECT_GE(e->hitRect.bottom, 447);
        EXPECT_LT(y, e->y);
        ASSERT_EQ(Count(EffectList, BEHAVIOUR_LARGE_EXPLOSION), 1);
        EXPECT_EQ(EffectList.head->x, e->x);
        EXPECT_EQ(EffectList.head->y, e->y);
        EXPECT_EQ(Record().Score, 0);
        EXPECT_EQ(Record().Kills, 0u);
        Frame();
        EXPECT_EQ(Count(EnemyList), 0);
    }
}

TEST_F(EnemyTest, EnemyOutsideItsSideBoundsEndsOnItsFirstUpdate) {
    struct Case {
        const char* name;
        u8 spawner;
        f32 x;
        bool ends;
    };
    const Case cases[] = {
        {"fire trail at 14", 1, 14.0f, true},   {"fire trail at 15", 1, 15.0f, false},
        {"fire trail at 426", 1, 426.0f, true}, {"slow at 415", 0, 415.0f, false},
        {"slow at 416", 0, 416.0f, true},       {"alert at -11", 2, -11.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreeAllActors();
        Actor* e = SpawnOne(Wave(20, 60, 2, 0, c.spawner));
        e->x = c.x;
        Frame();
        EXPECT_EQ(Count(EnemyList), c.ends ? 0 : 1);
    }
}

}  // namespace
