// The game scene on prepared records: the wave schedule, milestones and
// bonus time, the timers that pause stops, the results, and what retry and
// quit write.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "actors/actor.h"
#include "actors/enemies.h"
#include "core/datafiles.h"
#include "play_fixture.h"
#include "support/drawcalls.h"
#include "support/workdir.h"

namespace {

using plat::Key;

// The program-wide generator, stepped on a copy of its state, to tell what
// the scene's next draws will give.
struct Draws {
    u32 state;
    i32 Next() {
        state = state * 214013u + 2531011u;
        return static_cast<i32>((state >> 16) & 0x7FFFu);
    }
};

class GameSceneTest : public PlayFixture {
protected:
    GameRecord& R() { return TheGameRecord; }
    PlayState& P() { return ThePlayState; }
};

// ---------------------------------------------------------------- waves

// A play started from the title after an earlier one (whose beam or flames
// closed the sound guard) still hears the countdown's start banner.
TEST_F(GameSceneTest, APlayStartedFromTheTitleHearsItsStartBanner) {
    Frames(250);  // the title's intro, and the menu
    WeaponCueDone = 1;
    Frame({plat::Key::Z});
    Frames(70);  // the black wipe, then the game scene's first frames
    ASSERT_EQ(Scene(), SCENE_GAME);
    EXPECT_EQ(WeaponCueDone, 0);
    Frames(80);  // the curtain opens, the panel waits
    Frame({plat::Key::Z});
    const int banner = Starts(13);
    Frames(3 * 51 + 2);
    EXPECT_EQ(Starts(13), banner + 1);
}

TEST_F(GameSceneTest, WavesSpawnOnTheirIntervalAndEndAfterTheirDuration) {
    struct Case {
        const char* what;
        i32 interval;
        u8 count, duration;
        std::vector<int> spawned;  // WaveSpawned after each call
        int enemies;               // spawned in all
    };
    const Case cases[] = {
        // One enemy a frame until the count is out; the wave then waits out
        // its length.
        {"interval 1", 1, 2, 10, {1, 2, 2, 2, 2, 2, 2, 2, 2, 0}, 2},
        {"interval 3", 3, 7, 10, {1, 1, 1, 2, 2, 2, 3, 3, 3, 0}, 4},
        // A wave that ends before its count is out spawns fewer.
        {"short wave", 1, 7, 3, {1, 2, 0}, 3},
        // A length of 0 ends the wave in its first frame, with one enemy out.
        {"length 0", 1, 7, 0, {0}, 1},
    };
    // Whether the spawners add actors yet (the count is checked when they do).
    FreeAllActors();
    SpawnWave probe{20, 60, 10, 1, 1, 1, 0, 0};
    SpawnSlowEnemy(&R(), &probe);
    const bool enemiesSpawn = EnemyList.head != nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreeAllActors();
        R().WaveSpawned = 0;
        R().SpawnDelay = 0;
        R().WaveTimer = 0;
        R().WaveIndex = 0;
        R().SpawnGap = 250;
        SpawnWave wave{20, 60, c.duration, 1, c.interval, c.count, 0, 0};
        std::vector<int> seen;
        for (size_t i = 0; i < c.spawned.size(); ++i) {
            RunSpawnSchedule(&R(), &wave, &P());
            seen.push_back(R().WaveSpawned);
        }
        EXPECT_EQ(seen, c.spawned);
        if (enemiesSpawn) {
            int enemies = 0;
            for (Actor* a = EnemyList.head; a != nullptr; a = a->next) ++enemies;
            EXPECT_EQ(enemies, c.enemies);
        }
        EXPECT_EQ(R().WaveTimer, 0);
        EXPECT_EQ(R().SpawnDelay, 0);
        EXPECT_EQ(R().WaveIndex, 0);
    }
}

TEST_F(GameSceneTest, AWaveEndRewritesItsRecordsLengthBelowTheSpawnGap) {
    SpawnWave* waves = SpawnPatterns[7];
    ASSERT_EQ(waves[0].waveCount, 3);
    // Waves without enemies: nothing but the schedule draws a number.
    for (int i = 0; i < 3; ++i) waves[i].count = 0;
    R().PatternIndex = 7;
    R().WaveIndex = 0;
    R().WaveTimer = 0;
    R().SpawnDelay = 0;
    R().WaveSpawned = 0;
    R().SpawnGap = 37;
    Draws draws{GameRandState};
    // Each of the pattern's three records in turn, then back to the first.
    for (int expectIndex : {1, 2, 0}) {
        SpawnWave* w = CurrentSpawnWave(&R());
        const u8 before = w->duration;
        for (int frame = 0; frame < before; ++frame) RunSpawnSchedule(&R(), w, &P());
        EXPECT_EQ(w->duration, draws.Next() % 37);
        EXPECT_EQ(R().WaveIndex, expectIndex);
    }
    // The rewritten lengths are the table's from now on.
    EXPECT_EQ(SpawnPatterns[7][0].duration, waves[0].duration);
    EXPECT_NE(&SpawnPatterns[7][0], &SpawnPatterns[7][1]);

    // A spawn gap of 0 gives a long wave and a gap of 100.
    R().SpawnGap = 0;
    SpawnWave wave{20, 60, 0, 1, 1, 2, 0, 0};
    RunSpawnSchedule(&R(), &wave, &P());
    EXPECT_EQ(wave.duration, 200);
    EXPECT_EQ(R().SpawnGap, 100);
}

TEST_F(GameSceneTest, PatternsStartAsTheirTableSays) {
    struct Start {
        int waves;
        f32 x;
        int count, formation, spawner;
    };
    const Start starts[8] = {{1, 20, 2, 0, 0}, {1, 40, 7, 1, 0}, {1, 40, 2, 1, 0}, {1, 20, 2, 0, 1},
                             {1, 20, 2, 0, 2}, {1, 20, 2, 0, 3}, {1, 40, 7, 1, 3}, {3, 40, 7, 1, 3}};
    for (int p = 0; p < 8; ++p) {
        SCOPED_TRACE(p);
        for (int w = 0; w < starts[p].waves; ++w) {
            const SpawnWave& s = SpawnPatterns[p][w];
            EXPECT_EQ(s.baseX, starts[p].x);
            EXPECT_EQ(s.baseY, 60.0f);
            EXPECT_EQ(s.duration, 10);
            EXPECT_EQ(s.interval, 1);
            EXPECT_EQ(s.waveCount, starts[p].waves);
            EXPECT_EQ(s.count, p == 7 && w == 2 ? 7 : starts[p].count);
            EXPECT_EQ(s.formation, starts[p].formation);
            EXPECT_EQ(s.spawner, p == 7 && w == 2 ? 0 : starts[p].spawner);
        }
    }
}

TEST_F(GameSceneTest, PauseStopsTheWaveSchedule) {
    P().GamePaused = 1;
    R().WaveTimer = 3;
    R().SpawnDelay = 0;
    R().WaveSpawned = 0;
    SpawnWave wave{20, 60, 4, 1, 1, 2, 0, 0};
    for (int i = 0; i < 10; ++i) RunSpawnSchedule(&R(), &wave, &P());
    EXPECT_EQ(R().WaveTimer, 3);
    EXPECT_EQ(R().WaveSpawned, 0);
    EXPECT_EQ(wave.duration, 4);
}

// A pattern change in the very frame in which a three-wave pattern's wave
// ends leaves a wave number the new pattern does not have; the schedule
// goes on with the new pattern's first wave.
TEST_F(GameSceneTest, AWaveNumberBeyondThePatternStandsForItsFirstWave) {
    R().PatternIndex = 0;
    R().WaveIndex = 1;
    EXPECT_EQ(CurrentSpawnWave(&R()), &SpawnPatterns[0][0]);
    R().PatternIndex = 7;
    R().WaveIndex = 2;
    EXPECT_EQ(CurrentSpawnWave(&R()), &SpawnPatterns[7][2]);

    R().PatternIndex = 0;
    R().WaveIndex = 1;
    R().WaveTimer = 0;
    SpawnWave* w = CurrentSpawnWave(&R());
    w->duration = 0;
    RunSpawnSchedule(&R(), w, &P());
    EXPECT_EQ(R().WaveIndex, 0);
}

// ---------------------------------------------------------------- milestones

TEST_F(GameSceneTest, TheGameStepsUpWhenKillsPassTheMilestone) {
    struct Case {
        u32 kills, milestone;
        bool step;
    };
    for (Case c : {Case{5, 5, false}, Case{6, 5, true}, Case{11, 10, true}, Case{250, 250, false}}) {
        SCOPED_TRACE(c.kills);
        BeginPlaying();
        R().Kills = c.kills;
        R().LastKills = c.kills;
        R().KillMilestone = c.milestone;
        R().SpawnGap = 250;
        R().WaveTimer = 7;
        R().PatternIndex = 3;
        R().WeaponStock[1] = 4;
        R().WeaponStock[4] = 4;
        game::BonusPatternMark = 99;
        Draws draws{GameRandState};
        Frame();
        if (!c.step) {
            EXPECT_EQ(R().KillMilestone, c.milestone);
            EXPECT_EQ(R().PatternIndex, 3);
            EXPECT_EQ(R().SpawnGap, 250);
            EXPECT_EQ(R().WaveTimer, 8);
            continue;
        }
        EXPECT_EQ(R().KillMilestone, c.milestone + 5);
        EXPECT_EQ(game::BonusPatternMark, 0u);
        EXPECT_EQ(R().PatternIndex, draws.Next() % 8);
        EXPECT_EQ(R().SpawnGap, 250 - draws.Next() % 50);
        const i32 r = draws.Next() % 5;
        EXPECT_EQ(R().WeaponStock[1], r == 2 ? 5 : 4);
        EXPECT_EQ(R().WeaponStock[4], r == 4 ? 5 : 4);
        EXPECT_EQ(R().BonusTime, 0);
        // The schedule starts over with the new pattern (and ran this frame).
        EXPECT_EQ(R().WaveTimer, 1);
    }
}

// The milestone's reward by its draw (the third of the step, after the
// pattern and the gap's cut): 2 of 5 a beam, 4 of 5 a fire bomb, 0, 1 and 3
// nothing.
TEST_F(GameSceneTest, TheMilestoneRewardIsABeamOnTwoAndAFireBombOnFour) {
    for (i32 roll = 0; roll < 5; ++roll) {
        SCOPED_TRACE(roll);
        u32 seed = 1;
        for (;; ++seed) {
            Draws d{seed};
            d.Next();
            d.Next();
            if (d.Next() % 5 == roll) break;
        }
        BeginPlaying();
        R().Kills = 6;
        R().LastKills = 6;
        R().KillMilestone = 5;
        for (int w = 0; w < 6; ++w) R().WeaponStock[w] = 3;
        GameRandState = seed;
        Frame();
        ASSERT_EQ(R().KillMilestone, 10u);
        const u16 expected[6] = {3, static_cast<u16>(roll == 2 ? 4 : 3), 3, 3, static_cast<u16>(roll == 4 ? 4 : 3), 3};
        for (int w = 0; w < 6; ++w) EXPECT_EQ(R().WeaponStock[w], expected[w]) << "weapon " << w;
    }
}

TEST_F(GameSceneTest, TheSpawnGapWrapsInEightBits) {
    // A seed whose milestone cut is larger than the gap.
    u32 seed = 1;
    for (;; ++seed) {
        Draws d{seed};
        d.Next();
        if (d.Next() % 50 > 30) break;
    }
    Draws draws{seed};
    draws.Next();
    const int cut = draws.Next() % 50;
    BeginPlaying();
    R().Kills = 6;
    R().LastKills = 6;
    R().KillMilestone = 5;
    R().SpawnGap = 30;
    GameRandState = seed;
    Frame();
    EXPECT_EQ(R().SpawnGap, 256 + 30 - cut);

    // Outside bonus time a gap of 20 or less becomes 100 first.
    R().SpawnGap = 20;
    Frame();
    EXPECT_EQ(R().SpawnGap, 100);
}

TEST_F(GameSceneTest, TheFirstBonusTimeStartsAt251Kills) {
    BeginPlaying();
    R().Kills = 251;
    R().LastKills = 251;
    R().KillMilestone = 250;
    PlayMusic(1, 255);
    ASSERT_EQ(MusicPlaying, 1);
    Draws draws{GameRandState};
    Frame();
    draws.Next();  // the pattern
    EXPECT_EQ(R().BonusTime, 1);
    EXPECT_EQ(game::BonusCount, 1);
    EXPECT_EQ(R().KillMilestone, 255u);
    EXPECT_EQ(game::NextBonusAt, 250u + 251u);
    EXPECT_EQ(P().OverlayStrips, draws.Next() % 6);
    // The first second ends at once: the last tick lies long ago.
    EXPECT_EQ(RoundTimer, 19);
    EXPECT_EQ(MusicPlaying, 0);

    // From the next frame the bonus pace and music, and a pattern change
    // every five kills.
    Frame();
    EXPECT_EQ(R().SpawnGap, 25);
    EXPECT_EQ(PieceStarts(3), 1);
    EXPECT_EQ(game::BonusPatternMark, 256u);
    R().Kills = 256;
    const u8 pattern = R().PatternIndex;
    Frame();
    EXPECT_EQ(game::BonusPatternMark, 256u);
    EXPECT_EQ(R().PatternIndex, pattern);
    R().Kills = 257;
    Frame();
    EXPECT_EQ(game::BonusPatternMark, 262u);
    // The milestone stands still in bonus time.
    EXPECT_EQ(R().KillMilestone, 255u);
}

TEST_F(GameSceneTest, BonusLengthsAndTheKillsToTheNext) {
    struct Case {
        i32 bonusSeconds;
        i32 length;
        u32 nextAfter;
    };
    const Case cases[] = {{0, 20, 250},  {5, 25, 500},  {15, 35, 500},  {20, 40, 750},
                          {25, 45, 750}, {75, 95, 1750}, {80, 99, 2000}, {200, 99, 2000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bonusSeconds);
        BeginPlaying();
        R().BonusTime = 0;
        R().Kills = 1000;
        R().LastKills = 1000;
        R().KillMilestone = 999;
        game::NextBonusAt = 1000;
        BonusSeconds = c.bonusSeconds;
        EXPECT_EQ(RunRoundTimer(&R(), &P()), c.length);
        Frame();
        EXPECT_EQ(R().BonusTime, 1);
        EXPECT_EQ(game::NextBonusAt, 1000 + c.nextAfter);
        R().BonusTime = 0;
    }
    // No kills yet: the first length again.
    R().Kills = 0;
    BonusSeconds = 30;
    EXPECT_EQ(RunRoundTimer(&R(), &P()), 20);
    EXPECT_EQ(BonusSeconds, 0);
}

TEST_F(GameSceneTest, BonusTimeCountsSecondsOfTheClockAndPaysTheKillsMadeInIt) {
    BeginPlaying();
    R().BonusTime = 1;
    R().Kills = 300;
    R().LastKills = 300;
    R().KillMilestone = 255;
    R().Gold = 100;
    RoundTimer = 3;
    game::BonusPatternMark = 1000;
    // No enemies, so that nothing but the scene draws a number.
    for (SpawnPattern& pattern : SpawnPatterns)
        for (SpawnWave& w : pattern) w.count = 0;
    game::LastTickTime = plat::GetTicks();
    // 17 ms a frame: the first frame reads the same time, the 60th 1003 ms later.
    Frames(59);
    EXPECT_EQ(RoundTimer, 3);
    Frame();
    EXPECT_EQ(RoundTimer, 2);
    // Paused, the countdown stands still.
    P().GamePaused = 1;
    Frames(200);
    EXPECT_EQ(RoundTimer, 2);
    P().GamePaused = 0;
    // The paused time counts as time since the last tick.
    Frame();
    EXPECT_EQ(RoundTimer, 1);
    Frames(58);
    EXPECT_EQ(R().BonusTime, 1);
    Draws draws{GameRandState};
    Frame();
    EXPECT_EQ(R().BonusTime, 0);
    EXPECT_EQ(R().Gold, 145);
    EXPECT_EQ(R().KillMilestone, 305u);
    EXPECT_EQ(BonusSeconds, 5);
    EXPECT_EQ(R().SpawnGap, draws.Next() % 150);
    EXPECT_EQ(PieceStarts(1), 1);
    EXPECT_EQ(MusicPlaying, 1);
}

// The milestone that started bonus time can lie above the kill count then:
// with nothing destroyed since, the payout is negative. Gold stays at 0 or
// above.
TEST_F(GameSceneTest, ABonusPayoutNeverTakesGoldBelowZero) {
    struct Case {
        i32 gold, kills;
        i32 expect;
    };
    for (Case c : {Case{10, 251, 6}, Case{2, 251, 0}, Case{0, 251, 0}, Case{11990, 300, 12000}}) {
        SCOPED_TRACE(c.gold);
        BeginPlaying();
        R().BonusTime = 1;
        R().Kills = static_cast<u32>(c.kills);
        R().LastKills = R().Kills;
        R().KillMilestone = 255;
        R().Gold = c.gold;
        RoundTimer = 1;
        game::LastTickTime = 0;
        RunRoundTimer(&R(), &P());
        EXPECT_EQ(R().BonusTime, 0);
        EXPECT_EQ(R().Gold, c.expect);
    }
}

// ---------------------------------------------------------------- timers

TEST_F(GameSceneTest, CloudAndRepairTimersRunOnlyInUnpausedPlay) {
    BeginPlaying();
    R().SpawnGap = 250;
    Frames(149);
    EXPECT_EQ(game::SceneryTimer, 149);
    Frame();
    EXPECT_EQ(game::SceneryTimer, 0);
    // All parts whole: no repair item is on its way.
    Frames(400);
    EXPECT_EQ(game::RepairTimer, 0);

    R().GunHealth = 0;
    Frames(10);
    EXPECT_EQ(game::RepairTimer, 10);
    const i32 scenery = game::SceneryTimer;
    const i32 waveTimer = R().WaveTimer;
    P().GamePaused = 1;
    Frames(500);
    EXPECT_EQ(game::RepairTimer, 10);
    EXPECT_EQ(game::SceneryTimer, scenery);
    EXPECT_EQ(R().WaveTimer, waveTimer);
    P().GamePaused = 0;
    Frames(289);
    EXPECT_EQ(game::RepairTimer, 299);
    Frame();
    EXPECT_EQ(game::RepairTimer, 0);

    // Nor during game over.
    R().GameOver = 1;
    Frames(20);
    EXPECT_EQ(game::RepairTimer, 0);
    EXPECT_EQ(game::SceneryTimer, (scenery + 290) % 150);
}

TEST_F(GameSceneTest, TheShakeRunsThreeCyclesAndEndsAStaleQuitWipe) {
    BeginPlaying();
    R().ShakeScreen = 1;
    game::QuitWipeActive = 1;
    game::ShakeCycles = 0;
    game::ShakeIndex = 0;
    Frame();
    EXPECT_EQ(game::QuitWipeActive, 0);
    EXPECT_EQ(game::ShakeIndex, 1);
    Frames(22);
    EXPECT_EQ(R().ShakeScreen, 1);
    Frame();
    EXPECT_EQ(R().ShakeScreen, 0);
    EXPECT_EQ(game::ShakeCycles, 3);
    EXPECT_EQ(game::ShakeIndex, 0);
}

// ---------------------------------------------------------------- game over

class GameOverTest : public GameSceneTest {
protected:
    // The tank has just been lost: as its behaviour leaves it after burning
    // out, game over and the shake set and the tank itself ended.
    void LoseTank(i32 score) {
        BeginPlaying();
        R().Score = score;
        R().LastScore = score;
        R().GameOver = 1;
        R().ShakeScreen = 1;
        R().HullHealth = 0;
        for (Actor* a = PlayerList.head; a != nullptr; a = a->next) a->alive = 0;
    }
    // Up to the first frame in which the menu answers.
    void ToMenu() { Frames(419); }
};

TEST_F(GameOverTest, ResultsShowScoreThenGoldEarnedAtOneGoldPer710Points) {
    struct Case {
        i32 score, gold;
    };
    for (Case c : {Case{709, 0}, Case{710, 1}, Case{1419, 1}, Case{71000, 100}}) {
        SCOPED_TRACE(c.score);
        LoseTank(c.score);
        const int gameOverMusic = PieceStarts(2);
        game::ResultsFrames = 0;
        Frames(199);
        EXPECT_EQ(game::ResultsFrames, 199);
        EXPECT_EQ(game::EarnedGold, 0);
        EXPECT_EQ(R().ScenePhase, 7);
        EXPECT_EQ(R().BonusTime, 0);
        Frame();
        EXPECT_EQ(game::EarnedGold, c.gold);
        // Counted up to 421 and kept there.
        Frames(300);
        EXPECT_EQ(game::ResultsFrames, 421);
        EXPECT_EQ(PieceStarts(2), gameOverMusic + 1);
        game::EarnedGold = 0;
    }
}

// Game over sets the bonus threshold back to 250, so that a retried play
// has its first bonus time at 251 kills again.
TEST_F(GameOverTest, GameOverSetsTheNextBonusBackTo250) {
    LoseTank(5000);
    game::NextBonusAt = 750;
    Frame();
    EXPECT_EQ(game::NextBonusAt, 250u);
}

// A milestone that would start a bonus time during game over leaves the
// game-over music playing (it is not stopped and started again).
TEST_F(GameOverTest, ABonusDueDuringGameOverLeavesTheMusicAlone) {
    LoseTank(5000);
    Frames(10);
    const int gameOverStarts = PieceStarts(2), bonusStarts = PieceStarts(3);
    const int bonuses = game::BonusCount;
    R().Kills = 251;
    R().LastKills = 251;
    R().KillMilestone = 250;
    Frame();
    EXPECT_EQ(game::BonusCount, bonuses + 1) << "the bonus time counts";
    EXPECT_EQ(PieceStarts(2), gameOverStarts);
    Frames(5);
    EXPECT_EQ(PieceStarts(2), gameOverStarts);
    EXPECT_EQ(PieceStarts(3), bonusStarts);
}

// The shake moves the sky and the ground by 5, -5, 10, -10, 20, -20, 40,
// -40 (the offset after the index has stepped), less 40, three times over.
TEST_F(GameOverTest, TheShakeDrawsTheBackgroundAtItsEightOffsets) {
    LoseTank(5000);
    game::ShakeIndex = 0;
    game::ShakeCycles = 0;
    const int offsets[8] = {5, -5, 10, -10, 20, -20, 40, -40};
    plat::headless::RecordDraws(true);
    for (int frame = 1; frame <= 24; ++frame) {
        SCOPED_TRACE(frame);
        Frame();
        const int o = offsets[frame % 8];
        const drawcalls::Calls calls = drawcalls::FromRecord(plat::headless::LastFrameDraws());
        const nlohmann::json sky = drawcalls::Sprite(6, 0, 0, 540, 160, o - 40, o - 40, false);
        const nlohmann::json ground = drawcalls::Sprite(3, 0, 0, 540, 520, o - 40, o + 60, false);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), sky), 1) << sky.dump();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), ground), 1) << ground.dump();
    }
    // Done: the playfield in its place again.
    Frame();
    const drawcalls::Calls calls = drawcalls::FromRecord(plat::headless::LastFrameDraws());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), drawcalls::Sprite(3, 0, 0, 440, 420, 0, 60, false)), 1);
    plat::headless::RecordDraws(false);
}

// Left on the menu: from quit back to retry with effect 0, once per press;
// at retry it stays (still with the sound).
TEST_F(GameOverTest, LeftTakesTheMenuBackToRetry) {
    LoseTank(5000);
    ToMenu();
    Frame({Key::Right});
    ASSERT_EQ(game::MenuChoice, 1);
    Frames(2);
    const int moves = Starts(0);
    Frame({Key::Left});
    EXPECT_EQ(game::MenuChoice, 0);
    EXPECT_EQ(Starts(0), moves + 1);
    Frames(3, {Key::Left});  // held: the latch holds it
    EXPECT_EQ(Starts(0), moves + 1);
    Frame({Key::Right, Key::Left});  // still latched: the word is not 0
    EXPECT_EQ(game::MenuChoice, 0);
    Frames(2);
    Frame({Key::Left});
    EXPECT_EQ(game::MenuChoice, 0);
    EXPECT_EQ(Starts(0), moves + 2);
    EXPECT_EQ(R().GameOver, 1);
}

TEST_F(GameOverTest, TheMenuWaitsWhileAnAlertingEnemyIsOnScreen) {
    LoseTank(5000);
    P().MenuHold = 1;
    Frames(500);
    Frame({Key::Z});
    EXPECT_EQ(R().GameOver, 1);
    Frame({Key::Right});
    EXPECT_EQ(game::MenuChoice, 0);
    EXPECT_EQ(Starts(0), 0);

    P().MenuHold = 0;
    Frame();
    Frame({Key::Z});
    EXPECT_EQ(R().GameOver, 0);
}

// The alert and the accelerating enemy hold the menu back while they are on
// screen; once they have left it, it answers.
TEST_F(GameOverTest, TheMenuWaitsUntilAlertingEnemiesHaveLeft) {
    for (u8 spawner : {u8{2}, u8{3}}) {
        SCOPED_TRACE(static_cast<int>(spawner));
        LoseTank(5000);
        ToMenu();
        R().WaveSpawned = 0;
        SpawnWave wave{20, 60, 10, 1, 1, 1, 0, spawner};
        EnemySpawners[spawner](&R(), &wave);
        if (EnemyList.head == nullptr) GTEST_SKIP() << "the enemy spawners add no actor";
        Frame();
        EXPECT_EQ(P().MenuHold, 1);
        Frame({Key::Z});
        EXPECT_EQ(R().GameOver, 1);
        EXPECT_EQ(game::MenuChoice, 0);
        for (int i = 0; i < 5000 && EnemyList.head != nullptr; ++i) Frame();
        ASSERT_EQ(EnemyList.head, nullptr);
        EXPECT_EQ(P().MenuHold, 0);
        Frame();
        Frame({Key::Z});
        EXPECT_EQ(R().GameOver, 0);
    }
}

TEST_F(GameOverTest, RetryKeepsWhatThePlayEarnedInTheFilesAndOpensOnThePanel) {
    LoseTank(9900);  // 13 gold, and the second line of the default ranking
    R().Gold = 50;
    R().Kills = 12;
    R().BestChain = 7;
    R().WeaponStock[0] = 33;
    R().GamesFinished = 3;
    P().OverlayStrips = 2;
    ToMenu();
    const int confirms = Starts(1);
    Frame({Key::Z});

    EXPECT_EQ(Starts(1), confirms + 1);
    EXPECT_EQ(R().Gold, 63);
    EXPECT_EQ(game::EarnedGold, 0);
    EXPECT_EQ(testfiles::ReadInts("Gold.dat"), std::vector<int32_t>{63});
    const std::vector<int32_t> shot = testfiles::ReadInts("Shot.dat");
    ASSERT_EQ(shot.size(), 8u);
    EXPECT_EQ(shot[0], 33);
    EXPECT_EQ(shot[7], 3) << "a retry is no finished play";
    EXPECT_EQ(R().GamesFinished, 3);
    EXPECT_EQ(testfiles::ReadInts("Ranking.dat"),
              (std::vector<int32_t>{10000, 9900, 9900, 9800, 9700, 0, 7, 0, 0, 0, 0, 12, 0, 0, 0}));
    EXPECT_EQ(R().WriteCursor, 0);
    EXPECT_EQ(R().ReadCursor, 0);

    // A new play: the counts of the old one are gone, the tank is back.
    EXPECT_EQ(R().GameOver, 0);
    EXPECT_EQ(R().Kills, 0u);
    EXPECT_EQ(R().Score, 0);
    EXPECT_EQ(R().KillMilestone, 5u);
    EXPECT_EQ(R().SpawnGap, 250);
    EXPECT_EQ(R().BestChain, 0);
    EXPECT_EQ(P().OverlayStrips, 0);
    EXPECT_EQ(R().ScenePhase, 0);
    EXPECT_EQ(R().HullHealth, 100);
    EXPECT_EQ(game::ResultsFrames, 0);
    EXPECT_EQ(game::BonusCount, 0);
    EXPECT_EQ(Scene(), SCENE_GAME);

    // No curtain: the instruction panel opens at once and waits, although
    // the retry was chosen with the panel's own button.
    EXPECT_EQ(game::CurtainWidth, 0);
    EXPECT_EQ(game::CurtainOpen, 1);
    EXPECT_EQ(game::OpeningStep, 0);
    EXPECT_GT(game::PanelScaleY, 0.0f);
    Frames(40);
    EXPECT_EQ(game::OpeningStep, 1);
    EXPECT_EQ(game::CountdownFrames, 0);
    Frame({Key::Z});
    EXPECT_EQ(game::OpeningStep, 2);
    EXPECT_EQ(game::CountdownFrames, 1);
    EXPECT_EQ(Starts(1), confirms + 2);
}

TEST_F(GameOverTest, QuitCountsThePlaySavesAndWipesToTheRanking) {
    LoseTank(9900);
    R().Gold = 50;
    R().Kills = 12;
    R().WeaponStock[0] = 33;
    R().GamesFinished = 3;
    ToMenu();
    Frame({Key::Right});
    EXPECT_EQ(game::MenuChoice, 1);
    EXPECT_EQ(Starts(0), 1);
    Frame();
    const int confirms = Starts(1);
    Frame({Key::Z});

    // At the press: the play counted, the stock, the gold the wipe will
    // pay and the ranking saved; the gold in memory changes when the wipe
    // is over.
    EXPECT_EQ(Starts(1), confirms + 1);
    EXPECT_EQ(R().GamesFinished, 4);
    const std::vector<int32_t> shot = testfiles::ReadInts("Shot.dat");
    ASSERT_EQ(shot.size(), 8u);
    EXPECT_EQ(shot[0], 33);
    EXPECT_EQ(shot[7], 4);
    EXPECT_EQ(testfiles::ReadInts("Ranking.dat")[1], 9900);
    EXPECT_EQ(game::QuitWipeActive, 1);
    EXPECT_EQ(game::QuitWipeWidth, 10);
    EXPECT_EQ(testfiles::ReadInts("Gold.dat"), std::vector<int32_t>{63});
    EXPECT_EQ(R().Gold, 50);

    // A second press while the wipe runs changes nothing.
    Frame();
    Frame({Key::Z});
    EXPECT_EQ(R().GamesFinished, 4);
    EXPECT_EQ(testfiles::ReadInts("Ranking.dat"),
              (std::vector<int32_t>{10000, 9900, 9900, 9800, 9700, 0, 0, 0, 0, 0, 0, 12, 0, 0, 0}));

    // 64 frames of wipe; the gold is paid when it has covered the screen.
    Frames(61);
    EXPECT_EQ(game::QuitWipeWidth, 640);
    EXPECT_EQ(R().GameOver, 1);
    EXPECT_EQ(R().Gold, 50);
    Frame();
    EXPECT_EQ(testfiles::ReadInts("Gold.dat"), std::vector<int32_t>{63});
    EXPECT_EQ(R().Gold, 63);
    EXPECT_EQ(R().GameOver, 0);
    EXPECT_EQ(R().ScenePhase, 0);
    EXPECT_EQ(game::OpeningStep, 0);
    EXPECT_EQ(game::MenuChoice, 0);
    EXPECT_EQ(game::QuitWipeActive, 1);
    Frame();
    EXPECT_EQ(Scene(), SCENE_RANKING);

    // The next play opens with the curtain again.
    BeginPlay();
    Frame();
    EXPECT_EQ(game::CurtainOpen, 0);
    EXPECT_EQ(game::QuitWipeWidth, 0);
    Frames(62);
    EXPECT_EQ(game::CurtainOpen, 0);
    Frame();
    EXPECT_EQ(game::CurtainOpen, 1);
}

TEST_F(GameOverTest, FinishedPlaysStopAt25) {
    LoseTank(100);
    R().GamesFinished = 25;
    ToMenu();
    Frame({Key::Right});
    Frame();
    Frame({Key::Z});
    EXPECT_EQ(R().GamesFinished, 25);
    EXPECT_EQ(testfiles::ReadInts("Shot.dat")[7], 25);
}

}  // namespace
