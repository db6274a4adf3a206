// The game record's own operations: the clamp, scoring, kill counting, the
// spawn-schedule reset and the program-wide random generator.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>

#include "actors/actor.h"
#include "core/record.h"

namespace {

// Checks the operations on a GameRecord by calling them directly on records built in each test,
// with no scene or frame loop running. The clamp is tested by table: a row pairs a function that
// puts values into a record with one that checks them after ClampGameRecord. The other tests also
// check the fields that a call must leave alone, not just those it changes. The fixture resets the
// process state before each test, because the random generator and the globals of the last test
// outlive a single test.
struct ClampCase {
    const char* what;
    std::function<void(GameRecord&)> set;
    std::function<void(const GameRecord&)> check;
};

class RecordTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProcessState(); }
};

TEST_F(RecordTest, ClampBringsEveryCounterIntoItsLimits) {
    const ClampCase cases[] = {
        {"stock 0 above 99", [](GameRecord& r) { r.WeaponStock[0] = 120; },
         [](const GameRecord& r) { EXPECT_EQ(r.WeaponStock[0], 99); }},
        {"stocks 1-4 at their limits",
         [](GameRecord& r) {
             r.WeaponStock[1] = 51;
             r.WeaponStock[2] = 46;
             r.WeaponStock[3] = 11;
             // The largest 16-bit value: read as signed it would be -1 and slip under the limit of
             // 30.
             r.WeaponStock[4] = 65535;
         },
         [](const GameRecord& r) {
             EXPECT_EQ(r.WeaponStock[1], 50);
             EXPECT_EQ(r.WeaponStock[2], 45);
             EXPECT_EQ(r.WeaponStock[3], 10);
             EXPECT_EQ(r.WeaponStock[4], 30);
         }},
        {"stocks at their limits stay",
         [](GameRecord& r) {
             const u16 limits[5] = {99, 50, 45, 10, 30};
             // Copies ten bytes, so it relies on 16-bit stock elements; stock 5 keeps its 0.
             std::memcpy(r.WeaponStock, limits, sizeof limits);
         },
         [](const GameRecord& r) {
             EXPECT_EQ(r.WeaponStock[0], 99);
             EXPECT_EQ(r.WeaponStock[4], 30);
         }},
        {"stock 5 is not limited", [](GameRecord& r) { r.WeaponStock[5] = 120; },
         [](const GameRecord& r) { EXPECT_EQ(r.WeaponStock[5], 120); }},
        {"health below 0 and above 100",
         [](GameRecord& r) {
             r.HullHealth = -7;
             r.CannonHealth = 130;
             r.GunHealth = INT_MIN;
         },
         [](const GameRecord& r) {
             EXPECT_EQ(r.HullHealth, 0);
             EXPECT_EQ(r.CannonHealth, 100);
             EXPECT_EQ(r.GunHealth, 0);
         }},
        {"kills and milestone above 99999 (unsigned)",
         [](GameRecord& r) {
             r.Kills = 100000;
             // As a signed number this is -1, which an upper limit would let through, so the
             // comparison has to be unsigned.
             r.KillMilestone = 0xFFFFFFFFu;
         },
         [](const GameRecord& r) {
             EXPECT_EQ(r.Kills, 99999u);
             EXPECT_EQ(r.KillMilestone, 99999u);
         }},
        {"hit chain and gold above their limits",
         [](GameRecord& r) {
             r.HitChain = 10000;
             r.Gold = 12001;
         },
         [](const GameRecord& r) {
             EXPECT_EQ(r.HitChain, 9999);
             EXPECT_EQ(r.Gold, 12000);
         }},
        // Gold never goes below 0, whatever a file or a payout did to it.
        {"negative gold", [](GameRecord& r) { r.Gold = -250; },
         [](const GameRecord& r) { EXPECT_EQ(r.Gold, 0); }},
        {"unclamped counters",
         [](GameRecord& r) {
             r.Score = 5000000;
             r.BestChain = 123456;
             r.GamesFinished = 200;
             r.SpawnGap = 255;
             // The chain is limited only from above: 10000 becomes 9999 in the row before, but -3
             // stays.
             r.HitChain = -3;
         },
         [](const GameRecord& r) {
             EXPECT_EQ(r.Score, 5000000);
             EXPECT_EQ(r.BestChain, 123456);
             EXPECT_EQ(r.GamesFinished, 200);
             EXPECT_EQ(r.SpawnGap, 255);
             EXPECT_EQ(r.HitChain, -3);
         }},
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameRecord record{};
        // Healths start mid-range, so a row that doesn't set them gives the clamp nothing to
        // change there.
        record.HullHealth = record.CannonHealth = record.GunHealth = 50;
        c.set(record);
        ClampGameRecord(&record);
        c.check(record);
    }
}

TEST_F(RecordTest, AddScoreKeepsThePreviousScoreAndWraps) {
    GameRecord record{};
    record.Score = 1234;
    record.LastScore = 7;
    // Adding nothing still copies the score over the previous one, so LastScore goes from 7 to
    // 1234.
    AddScore(&record, 0);
    EXPECT_EQ(record.Score, 1234);
    EXPECT_EQ(record.LastScore, 1234);

    // 1234 - 1300 = -66: a score has no floor at 0.
    AddScore(&record, -1300);
    EXPECT_EQ(record.Score, -66);
    EXPECT_EQ(record.LastScore, 1234);

    // One point past INT_MAX lands on INT_MIN, and the other nine lead to INT_MIN + 9.
    record.Score = INT_MAX;
    AddScore(&record, 10);
    EXPECT_EQ(record.Score, INT_MIN + 9);
    EXPECT_EQ(record.LastScore, INT_MAX);
}

TEST_F(RecordTest, CountKillCountsOnlyAnEnemyStillAlive) {
    GameRecord record{};
    record.Kills = 4;
    record.HitChain = 2;
    record.ChainTimer = 0.5f;
    Actor enemy{};

    enemy.alive = 0;
    CountKill(&enemy, &record);
    EXPECT_EQ(record.Kills, 4u);
    EXPECT_EQ(record.HitChain, 2);
    EXPECT_FLOAT_EQ(record.ChainTimer, 0.5f);

    enemy.alive = 1;
    CountKill(&enemy, &record);
    EXPECT_EQ(record.Kills, 5u);
    EXPECT_EQ(record.HitChain, 3);
    // The kill adds 3 to the time left, 0.5 + 3 = 3.5; restarting the timer would give 3.
    EXPECT_EQ(record.ChainTimer, 3.5f);
}

TEST_F(RecordTest, ResetSpawnScheduleKeepsWaveSpawned) {
    GameRecord record{};
    // All five fields start at values other than 0, so a cleared field can be told from an
    // untouched one.
    record.WaveTimer = 9;
    record.SpawnDelay = -4;
    record.WaveIndex = 3;
    record.WaveSpawned = 6;
    record.PatternIndex = 2;
    ResetSpawnSchedule(&record);
    EXPECT_EQ(record.WaveTimer, 0);
    EXPECT_EQ(record.SpawnDelay, 0);
    EXPECT_EQ(record.WaveIndex, 0);
    EXPECT_EQ(record.WaveSpawned, 6);
    EXPECT_EQ(record.PatternIndex, 2);
}

TEST_F(RecordTest, RandomGeneratorFollowsTheLinearCongruentialSequence) {
    // State 1, x 214013 + 2531011, bits 16 to 30.
    const i32 expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    // First step: 1 x 214013 + 2531011 = 2745024, and shifted right by 16 bits that is 41.
    for (i32 value : expected) EXPECT_EQ(GameRand(), value);
    for (int i = 0; i < 10000; ++i) {
        // Fifteen bits are kept, so a value lies between 0 and 32767.
        i32 v = GameRand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 32767);
    }
}

TEST_F(RecordTest, ProcessResetRestoresTheGameRecordAndItsGlobals) {
    TheGameRecord.Score = 5;
    ThePlayState.GamePaused = 1;
    RoundTimer = 3;
    BonusSeconds = 10;
    GunHeat = 150.0f;
    WeaponCueDone = 1;
    std::strcpy(MissingDataFile, "Shot.dat");
    // Moves the generator on by one; without the reset the next number would be 18467, not 41.
    GameRand();
    ResetProcessState();
    EXPECT_EQ(TheGameRecord.Score, 0);
    EXPECT_EQ(ThePlayState.GamePaused, 0);
    // The round timer starts at 20, so clearing everything to zero would not be a correct reset.
    EXPECT_EQ(RoundTimer, 20);
    EXPECT_EQ(BonusSeconds, 0);
    EXPECT_EQ(GunHeat, 0.0f);
    EXPECT_EQ(WeaponCueDone, 0);
    EXPECT_STREQ(MissingDataFile, "");
    EXPECT_EQ(GameRand(), 41);
}

}  // namespace
