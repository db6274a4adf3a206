// The ranking: its rules frame by frame on the scene alone, and what it
// saves in the real game driven from the title.
#include <initializer_list>
#include <string>

#include "game/record.h"
#include "input/input.h"
#include "menus/ranking.h"
#include "platform/headless.h"
#include "shell_fixture.h"
#include "support/scenario.h"

namespace {

using plat::Key;

class Ranking : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        RequestScene(&TheSceneSequence, SCENE_GAME, SCENE_RANKING, 1, 1);
        TheSceneSequence.phase = 1;
        const i32 scores[5] = {50000, 20000, 20000, 9700, 9600};
        const i32 chains[5] = {12, 7, 3, 0, 0};
        const i32 kills[5] = {300, 120, 80, 0, 0};
        for (int i = 0; i < 5; ++i) {
            TheGameRecord.RankScore[i] = scores[i];
            TheGameRecord.RankChain[i] = chains[i];
            TheGameRecord.RankKills[i] = kills[i];
        }
        TheGameRecord.Score = 20000;
        TheGameRecord.Kills = 120;
    }

    void Frame(std::initializer_list<Key> keys = {}) {
        plat::headless::ReleaseAllKeys();
        for (Key k : keys) plat::headless::SetKeyDown(k, true);
        SampleInput();
        RankingScene(&TheSceneSequence, &TheGameRecord, &ThePlayState);
    }
};

TEST_F(Ranking, LinesArriveOneAfterAnother) {
    const int arrival[5] = {22, 32, 42, 52, 62};
    for (int frame = 1; frame <= 62; ++frame) {
        Frame();
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(RankRowX[i] >= 20, frame >= arrival[i]) << "frame " << frame << " line " << i;
    }
    for (int x : RankRowX) EXPECT_EQ(x, 20);
    EXPECT_EQ(RankLogoX, 140);
}

TEST_F(Ranking, ConfirmSavesTheTableAndClearsThePlay) {
    for (int frame = 1; frame <= 62; ++frame) Frame(frame % 2 ? std::initializer_list<Key>{Key::Z} : std::initializer_list<Key>{});
    EXPECT_EQ(RankLeaving, 0);
    EXPECT_TRUE(ReadBytes("Ranking.dat").empty());

    Frame({Key::Z});
    EXPECT_EQ(RankLeaving, 1);
    EXPECT_EQ(ReadInts("Ranking.dat"),
              (std::vector<int32_t>{50000, 20000, 20000, 9700, 9600, 12, 7, 3, 0, 0, 300, 120, 80, 0, 0}));
    EXPECT_EQ(TheGameRecord.Score, 0);
    EXPECT_EQ(TheGameRecord.Kills, 0u);
    EXPECT_EQ(TheGameRecord.WriteCursor, 0);
    EXPECT_EQ(TheGameRecord.ReadCursor, 0);
}

// ---------------------------------------------------------------- the real game

// From start-up to "RANKING" confirmed in the title's menu, in 245 frames.
const std::string kChooseRanking = "235 -\n1 Down\n2 -\n1 Down\n2 -\n1 Down\n2 -\n1 Z\n";
constexpr int kChooseRankingFrames = 245;

class RankingGame : public ::testing::Test {
protected:
    void SetUp() override {
        // Scores, chains and all kills but the last: closing writes the
        // whole table back, in the file's order.
        game_.WriteInts("Ranking.dat", {50000, 20000, 20000, 9700, 9600, 12, 7, 3, 1, 0, 300, 120, 80, 5});
    }
    scenario::Run Play(const std::string& script, bool trace = false) {
        scenario::Options options;
        options.trace = trace;
        scenario::Run run = game_.Play(script, options);
        EXPECT_TRUE(run.Ok()) << run.out << run.err;
        return run;
    }
    // The run's frame in which the ranking runs for the first time.
    int FirstRankingFrame() {
        scenario::Run probe = Play(kChooseRanking + "80 -\n", true);
        for (const auto& frame : probe.trace)
            if (frame["SceneSequence"]["scene"][1] == SCENE_RANKING) return static_cast<int>(frame["frame"]) + 1;
        ADD_FAILURE() << "the ranking was not reached";
        return 0;
    }
    // Into the ranking and confirm in its n-th frame, then idle.
    static std::string ConfirmInFrame(int first, int n, int idleAfter) {
        const int idleBefore = first + n - 1 - 1 - kChooseRankingFrames;
        std::string script = kChooseRanking + std::to_string(idleBefore) + " -\n1 Z\n";
        if (idleAfter > 0) script += std::to_string(idleAfter) + " -\n";
        return script;
    }
    scenario::GameFolder game_;
};

TEST_F(RankingGame, ConfirmIsIgnoredUntilThe63rdFrame) {
    const int first = FirstRankingFrame();
    ASSERT_GT(first, kChooseRankingFrames);

    scenario::Run early = Play(ConfirmInFrame(first, 62, 5));
    EXPECT_EQ(early.state["SceneSequence"]["scene"][1], SCENE_RANKING);
    EXPECT_EQ(early.state["Ranking"]["RankLeaving"], 0);
    EXPECT_EQ(early.state["Sound"]["EffectStarts"][1], 1);  // the title's confirm only
    EXPECT_EQ(game_.ReadInts("Ranking.dat").size(), 14u);

    scenario::Run accepted = Play(ConfirmInFrame(first, 63, 0));
    EXPECT_EQ(accepted.state["Ranking"]["RankLeaving"], 1);
    EXPECT_EQ(accepted.state["Sound"]["EffectStarts"][1], 2);
}

TEST_F(RankingGame, ClosingWritesAllFifteenAndReturnsToTheTitle) {
    const int first = FirstRankingFrame();
    scenario::Run run = Play(ConfirmInFrame(first, 70, 45), true);
    EXPECT_EQ(game_.ReadInts("Ranking.dat"),
              (std::vector<int32_t>{50000, 20000, 20000, 9700, 9600, 12, 7, 3, 1, 0, 300, 120, 80, 5, 0}));
    const auto& record = run.state["GameRecord"];
    EXPECT_EQ(record["Score"], 0);
    EXPECT_EQ(record["Kills"], 0);
    EXPECT_EQ(record["WriteCursor"], 0);
    EXPECT_EQ(record["ReadCursor"], 0);
    EXPECT_EQ(run.state["SceneSequence"]["scene"][1], SCENE_TITLE);
    EXPECT_EQ(run.state["Ranking"]["RankLeaving"], 0);
    EXPECT_EQ(run.state["Ranking"]["RankRowX"], (std::vector<int>{-200, -300, -400, -500, -600}));

    // The title is asked for in the 41st frame counted from the confirm.
    const int confirmFrame = first + 69;
    int titleFrame = 0;
    for (const auto& frame : run.trace)
        if (frame["frame"] > confirmFrame && frame["SceneSequence"]["scene"][1] == SCENE_TITLE) {
            titleFrame = frame["frame"];
            break;
        }
    EXPECT_EQ(titleFrame - confirmFrame + 1, 41);
}

}  // namespace
