// The ranking, frame by frame: the lines sliding in, when confirm counts,
// what closing writes and clears.
#include <initializer_list>

#include "game/record.h"
#include "input/input.h"
#include "menus/ranking.h"
#include "platform/headless.h"
#include "shell_fixture.h"

namespace {

using plat::Key;

class Ranking : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ResetRankingState();
        ResetInput();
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

TEST_F(Ranking, ConfirmCountsFromThe63rdFrameAndSavesEverything) {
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

TEST_F(Ranking, ClosingTakes41FramesAndLeavesTheLinesReady) {
    for (int frame = 1; frame <= 62; ++frame) Frame();
    Frame({Key::Z});
    int frames = 1;
    while (TheSceneSequence.scene[1] == SCENE_RANKING && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 41);
    EXPECT_EQ(TheSceneSequence.scene[0], SCENE_RANKING);
    EXPECT_EQ(TheSceneSequence.scene[1], SCENE_TITLE);
    EXPECT_EQ(RankLeaving, 0);
    EXPECT_EQ(RankLogoX, 740);
    EXPECT_EQ((std::vector<int>(RankRowX, RankRowX + 5)), (std::vector<int>{-200, -300, -400, -500, -600}));
}

}  // namespace
