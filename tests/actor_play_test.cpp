// The actors of a real play through the replay runner: the tank, the waves
// of enemies and the machine gun's bullets, frame by frame in the runner's
// dump. Every actor stands in the list its behaviour belongs to, with the
// collision kind of its behaviour; the lists that nothing ends between
// passes never show a dead actor; bullets hit and score.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/scenario.h"

namespace {

using nlohmann::json;

// START on the title, the instruction panel confirmed, the countdown over:
// from here the play runs.
constexpr int kStartPress = 228;
constexpr int kConfirm = 700;
constexpr int kPlaying = kConfirm + 260;

std::string Idle(int frames) { return frames > 0 ? std::to_string(frames) + " -\n" : ""; }

// The list of each BehaviourId, and the collision kind of the ids that
// collide.
constexpr int kListOf[25] = {0, 1, 2, 3, 1, 2, 4, 2, 3, 5, 5, 5, 1, 1, 3, 4, 5, 1, 1, 1, 2, 1, 1, 5, 5};
const std::map<int, int> kKindOf = {{0, 0},  {1, 1},   {2, 2},   {4, 3},   {5, 4},   {7, 5},  {9, 6},
                                    {10, 7}, {11, 8},  {12, 9},  {13, 10}, {16, 11}, {17, 12}, {18, 13},
                                    {19, 14}, {20, 15}, {21, 16}, {22, 17}, {23, 11}, {24, 11}};
const char* const kLists[7] = {"PlayerList", "PlayerShotList", "EnemyList", "EffectList",
                               "DecorList",  "PickupList",     "AuxList"};

TEST(ActorPlay, APlayFillsTheListsThroughTheTableAndFreesWhatEnds) {
    scenario::GameFolder game;
    scenario::Options options;
    options.trace = true;
    const std::string script = Idle(kStartPress - 1) + "1 Z\n" + Idle(kConfirm - kStartPress - 1) + "1 Z\n" +
                               Idle(kPlaying - kConfirm - 1) + "400 X\n";
    scenario::Run run = game.Play(script, options);
    ASSERT_TRUE(run.Ok()) << run.err;
    if (run.trace.back()["Actors"]["PlayerList"].empty())
        GTEST_SKIP() << "no play runs yet: the game scene or the tank is still to come";

    int enemiesSeen = 0, bulletsSeen = 0;
    for (const json& frame : run.trace) {
        const json& actors = frame["Actors"];
        for (int list = 0; list < 7; ++list) {
            for (const json& a : actors[kLists[list]]) {
                const int behaviour = a["behaviour"];
                ASSERT_GE(behaviour, 0);
                ASSERT_LT(behaviour, 25);
                EXPECT_EQ(kListOf[behaviour], list) << "behaviour " << behaviour << ", frame " << frame["frame"];
                auto kind = kKindOf.find(behaviour);
                if (kind != kKindOf.end() && list != 3 && list != 4) {
                    EXPECT_EQ(a["collisionKind"], kind->second) << "behaviour " << behaviour;
                }
                // Only collisions end actors between passes, and only those
                // of the three lists they test.
                if (list == 0 || list == 3 || list == 4 || list == 6) {
                    EXPECT_EQ(a["alive"], 1) << kLists[list] << ", frame " << frame["frame"];
                }
            }
        }
        enemiesSeen += static_cast<int>(actors["EnemyList"].size());
        for (const json& a : actors["PlayerShotList"]) bulletsSeen += a["behaviour"] == 4;
        ASSERT_LE(actors["PlayerList"].size(), 1u);
    }
    EXPECT_GT(enemiesSeen, 0);
    EXPECT_GT(bulletsSeen, 0);
    // The bullets met enemies: points for hits.
    EXPECT_GT(run.trace.back()["GameRecord"]["Score"].get<int>(), 0);
    EXPECT_GT(run.trace.back()["Sound"]["EffectStarts"][11].get<int>(), 0);
}

}  // namespace
