// The ranking: its rules frame by frame on the scene alone, and what it
// saves in the real game driven from the title.
#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/frame.h"
#include "core/record.h"
#include "gfx/display.h"
#include "gfx/surfaces.h"
#include "input/input.h"
#include "menus/ranking.h"
#include "platform/headless.h"
#include "shell_fixture.h"
#include "support/drawcalls.h"
#include "support/scenario.h"

namespace {

using plat::Key;

// A ranking frame once all five lines are in, as drawn: after the backdrop,
// the caption and the title logo at rest; then for each line its values,
// slanting right going down, with the mark on exactly the lines whose score
// is the play's, followed by its rank label. Within a line the order of the
// values is no part of the layout.
void ExpectTableLayout(const nlohmann::json& draws, const std::vector<int32_t>& scores,
                       const std::vector<int32_t>& chains, const std::vector<int32_t>& kills, int32_t score) {
    using namespace drawcalls;
    Calls expected;
    Add(expected, Text("RANKING", 440, 50, 52));
    Add(expected, Sprite(27, 0, 0, 500, 100, 140, 380));
    std::vector<std::pair<size_t, size_t>> lines;  // each line's values
    for (int i = 0; i < 5; ++i) {
        const int top = 110 + 50 * i, bottom = 134 + 50 * i, indent = 16 * i;
        const size_t first = expected.size();
        Add(expected, Number("%011d", scores[i], 154 + indent, top, 28));
        Add(expected, Number("%05d", kills[i], 154 + indent, bottom, 28));
        Add(expected, Sprite(46, 0, 32, 38, 16, 240 + indent, bottom));
        Add(expected, Number("%04d", chains[i], 284 + indent, bottom, 28));
        Add(expected, Sprite(46, 0, 16, 38, 16, 350 + indent, bottom));
        if (scores[i] == score) Add(expected, Sprite(33, 0, 100, 200, 20, 400, top));
        lines.emplace_back(first, expected.size());
        Add(expected, Sprite(33, 0, 20 * i, 75, 20, 20 + 20 * i, top));
    }
    Calls actual = MenuSceneCalls(draws);
    ASSERT_EQ(actual.size(), expected.size());
    for (auto [first, end] : lines) {
        for (Calls* calls : {&actual, &expected}) {
            Calls group = Sorted(Calls(calls->begin() + first, calls->begin() + end));
            std::copy(group.begin(), group.end(), calls->begin() + first);
        }
    }
    ExpectCalls(actual, expected);
}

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

// Two lines hold the play's score: both carry the mark, the others none.
// The frame the frame driver runs, recorded as the runner's --draws records
// it (a play's own score cannot reach the ranking through the runner yet).
TEST_F(Ranking, MarksExactlyTheLinesOfThePlaysScore) {
    std::filesystem::create_directory_symlink(std::string(ZOR_GAME_DIR) + "/BitMap", "BitMap");
    ASSERT_TRUE(SetupWindowedDisplay(640, 480, 16));
    LoadMenuSurfaces();
    LoadCommonSurfaces();
    plat::headless::RecordDraws(true);
    for (int frame = 1; frame <= 63; ++frame) RunFrame(&TheSceneSequence, &TheGameRecord, &ThePlayState);
    ASSERT_EQ(RankRowX[4], 20);
    ExpectTableLayout(drawcalls::FromRecord(plat::headless::LastFrameDraws()), {50000, 20000, 20000, 9700, 9600},
                      {12, 7, 3, 0, 0}, {300, 120, 80, 0, 0}, 20000);
    ReleaseSurfaces();
    ReleaseDisplay();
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

// The table in the real game, opened from the title: the play's score is 0,
// which no line holds (a line loaded as 0 takes its default), so no mark.
TEST_F(RankingGame, TableLayout) {
    const std::vector<int32_t> scores = {9000, 7000, 3000, 800, 20}, chains = {12, 7, 3, 0, 1},
                               kills = {321, 200, 99, 0, 5};
    std::vector<int32_t> file = scores;
    file.insert(file.end(), chains.begin(), chains.end());
    file.insert(file.end(), kills.begin(), kills.end());
    game_.WriteInts("Ranking.dat", file);
    scenario::Options options;
    options.draws = true;
    scenario::Run run = game_.Play(kChooseRanking + "150 -\n", options);
    ASSERT_TRUE(run.Ok()) << run.err;
    ASSERT_EQ(run.state["SceneSequence"]["scene"][1], SCENE_RANKING);
    ASSERT_EQ(run.state["GameRecord"]["Score"], 0);
    ExpectTableLayout(run.draws, scores, chains, kills, 0);
}

}  // namespace
