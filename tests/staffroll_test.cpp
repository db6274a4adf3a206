// The staff roll: its rules frame by frame on the scene alone (tank, curtain,
// clouds, credits, what it draws), the generated credits sheet, and the
// whole roll in the real game, reached from the title with 25 finished
// plays.
#include <sys/wait.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "actors/effects.h"
#include "gfx_fixture.h"
#include "menus/staffroll.h"
#include "sound/music.h"
#include "support/drawcalls.h"
#include "support/scenario.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// ---------------------------------------------------------------- the scene alone

class StaffRoll : public GfxTest {
protected:
    void SetUp() override {
        GfxTest::SetUp();
        RequestScene(&TheSceneSequence, SCENE_TITLE, SCENE_STAFFROLL, 1, 1);
        TheSceneSequence.phase = 1;
    }
    void TearDown() override {
        FreeAllActors();
        GfxTest::TearDown();
    }

    // One staff frame; confirm pressed in it or not.
    void Frame(bool confirm = false) {
        plat::headless::ReleaseAllKeys();
        if (confirm) plat::headless::SetKeyDown(plat::Key::Z, true);
        SampleInput();
        StaffRollScene(&TheSceneSequence, &TheGameRecord, &ThePlayState);
    }
    // Frames until the scene asks for the title; returns that frame's number
    // (counted from 1), or 0 when it has not asked within `limit` frames.
    int RunToTitle(const std::set<int>& confirms, int limit = 8000) {
        for (int n = 1; n <= limit; ++n) {
            Frame(confirms.count(n) != 0);
            if (TheSceneSequence.scene[1] == SCENE_TITLE) return n;
        }
        return 0;
    }

    static int DecorCount() {
        int n = 0;
        for (Actor* a = DecorList.head; a != nullptr; a = a->next) ++n;
        return n;
    }
};

TEST_F(StaffRoll, TheTankDrivesTwentySixPassesAndArrivesAtFrame7345) {
    int turns = 0;
    f32 lastX = StaffTankX;
    for (int n = 1; n <= 7345; ++n) {
        const f32 y = StaffTankY;
        const f32 scale = StaffTankScaleX;
        Frame();
        ASSERT_EQ(StaffTankScaleX, StaffTankScaleY) << "frame " << n;
        if (StaffTankY != y) {
            // A turn: one row lower, a little larger, beyond the turning point.
            ++turns;
            SCOPED_TRACE("turn " + std::to_string(turns));
            EXPECT_EQ(n, 233 + 276 * (turns - 1));
            EXPECT_EQ(StaffTankY, 60.0f + 15.0f * turns);
            EXPECT_EQ(StaffTankLeg, turns % 2);
            if (turns % 2 == 1)
                EXPECT_GT(StaffTankX, 720.0f);
            else
                EXPECT_LT(StaffTankX, 200.0f);
            if (turns < 18) {
                EXPECT_NEAR(StaffTankScaleX, 0.1f + 0.05f * turns, 1e-5f);
                EXPECT_LT(StaffTankScaleX, 1.0f);
                EXPECT_NEAR(StaffTankScaleX - scale, 0.05f, 1e-6f);
            } else {
                EXPECT_EQ(StaffTankScaleX, 1.0f);  // capped, not 1.0000001
            }
        } else if (n < 7345) {
            // Between turns it drives 1.9 pixels a frame at its scale.
            EXPECT_NEAR(std::fabs(StaffTankX - lastX), 1.9f, 1e-3f) << "frame " << n;
            EXPECT_EQ(StaffTankScaleX, scale) << "frame " << n;
        }
        lastX = StaffTankX;
        if (n < 7345) {
            ASSERT_EQ(StaffState, 0) << "frame " << n;
        }
    }
    EXPECT_EQ(turns, 26);
    // On its lowest row, past x 600: arrived, and the curtain starts to close.
    EXPECT_EQ(StaffTankLeg, 2);
    EXPECT_EQ(StaffState, 1);
    EXPECT_GE(StaffTankX, 600.0f);
    EXPECT_LT(StaffTankX - 1.9f, 600.0f);
    EXPECT_EQ(StaffCurtainX, 282);

    // Arrived, it stands still while the curtain closes.
    const f32 x = StaffTankX;
    for (int n = 0; n < 20; ++n) Frame();
    EXPECT_EQ(StaffTankX, x);
    EXPECT_EQ(StaffCurtainX, 322);
}

TEST_F(StaffRoll, ConfirmCountsOnlyInFramesThatBeginWithTheCurtainAt280) {
    struct Case {
        const char* name;
        std::set<int> confirms;
        int titleFrame;  // the frame that asks for the title
    };
    // Closing takes 180 frames from 280 and one more to turn into the wipe,
    // which takes 128 frames and one more to finish.
    const Case cases[] = {
        {"still opening", {1, 90, 180}, 7654},
        {"fully open", {181}, 181 + 180 + 1 + 128},
        {"later while open", {1000}, 1000 + 309},
        {"again while closing", {181, 182, 300, 361}, 490},
        // The wipe passes 280 in its 73rd frame: confirm closes it again.
        {"as the wipe passes 280", {181, 362 + 72}, 434 + 309},
        {"a frame before the wipe passes 280", {181, 362 + 71}, 490},
        {"a frame after the wipe has passed 280", {181, 362 + 73}, 490},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::headless::Reset();
        ResetProcessState();
        RequestScene(&TheSceneSequence, SCENE_TITLE, SCENE_STAFFROLL, 1, 1);
        TheSceneSequence.phase = 1;
        EXPECT_EQ(RunToTitle(c.confirms), c.titleFrame);
        FreeAllActors();
    }
}

TEST_F(StaffRoll, TheCurtainOpensClosesAndWipesAway) {
    // Open from the right in 180 frames.
    for (int n = 1; n <= 180; ++n) {
        Frame();
        ASSERT_EQ(StaffCurtainX, 640 - 2 * n);
    }
    Frame();
    EXPECT_EQ(StaffCurtainX, 280);
    // Closed again 180 frames after the confirm.
    Frame(true);
    EXPECT_EQ(StaffState, 1);
    for (int n = 2; n <= 180; ++n) Frame();
    EXPECT_EQ(StaffCurtainX, 640);
    EXPECT_EQ(StaffState, 1);
    Frame();
    EXPECT_EQ(StaffState, 2);
    EXPECT_EQ(StaffCurtainX, 640);
    // Then wiped away to the left, 5 pixels a frame.
    for (int n = 1; n <= 128; ++n) {
        Frame();
        ASSERT_EQ(StaffCurtainX, 640 - 5 * n);
    }
    EXPECT_EQ(TheSceneSequence.scene[1], SCENE_STAFFROLL);
}

TEST_F(StaffRoll, TheEndResetsEverythingButTheCloudsAndAsksForTheTitle) {
    TheGameRecord.ScenePhase = 6;
    ASSERT_EQ(RunToTitle({181}), 490);
    EXPECT_EQ(StaffState, 0);
    EXPECT_EQ(StaffCurtainX, 640);
    EXPECT_EQ(StaffTankLeg, 0);
    EXPECT_EQ(StaffTankX, 280.0f);
    EXPECT_EQ(StaffTankY, 60.0f);
    EXPECT_EQ(StaffTankScaleX, 0.1f);
    EXPECT_EQ(StaffTankScaleY, 0.1f);
    EXPECT_EQ(TheGameRecord.ScenePhase, 0);
    EXPECT_EQ(MusicPlaying, 0);
    // The credits are back at block 0; the ending frame already ran its
    // first step, so the block stands one step above the start.
    EXPECT_EQ(siLoop, 0);
    EXPECT_EQ(siPos, 0);
    EXPECT_EQ(nHeight, 50);
    EXPECT_EQ(siYMin, -50);
    EXPECT_EQ(siYMax, 50);
    EXPECT_EQ(CreditY, 505.0f - 0.613f);
    // The cloud count goes on: 361 frames drew the scenery (the wipe's 129
    // do not).
    EXPECT_EQ(StaffCloudFrames, 361 % 50);
    // Staff roll first, the title next, both phases left at once.
    EXPECT_EQ(TheSceneSequence.phase, 0);
    EXPECT_EQ(TheSceneSequence.scene[0], SCENE_STAFFROLL);
    EXPECT_EQ(TheSceneSequence.hold[0], 1);
    EXPECT_EQ(TheSceneSequence.hold[2], 1);
}

// What one SpawnCloud adds: actors in the decor list and numbers drawn.
struct CloudCost {
    int actors;
    int draws;
};

CloudCost MeasureSpawnCloud() {
    const u32 before = GameRandState;
    int decorBefore = 0;
    for (Actor* a = DecorList.head; a != nullptr; a = a->next) ++decorBefore;
    SpawnCloud(&TheGameRecord);
    int decorAfter = 0;
    for (Actor* a = DecorList.head; a != nullptr; a = a->next) ++decorAfter;
    // Count generator steps from the old state to the new one.
    int draws = 0;
    for (u32 s = before; s != GameRandState && draws < 16; ++draws) s = s * 214013u + 2531011u;
    return {decorAfter - decorBefore, draws};
}

TEST_F(StaffRoll, ACloudEveryFiftyFramesOfScenery) {
    const CloudCost cloud = MeasureSpawnCloud();
    FreeAllActors();
    ResetProcessState();
    RequestScene(&TheSceneSequence, SCENE_TITLE, SCENE_STAFFROLL, 1, 1);
    TheSceneSequence.phase = 1;

    u32 expectedRand = GameRandState;
    int clouds = 0;
    for (int n = 1; n <= 200; ++n) {
        Frame();
        if (n % 50 == 0) {
            ++clouds;
            for (int d = 0; d < cloud.draws; ++d) expectedRand = expectedRand * 214013u + 2531011u;
        }
        ASSERT_EQ(StaffCloudFrames, n % 50) << "frame " << n;
        ASSERT_EQ(GameRandState, expectedRand) << "frame " << n;
        ASSERT_EQ(DecorCount(), clouds * cloud.actors) << "frame " << n;
    }
    // The wipe draws no scenery and spawns nothing; the count waits.
    StaffState = 2;
    StaffCurtainX = 640;
    StaffCloudFrames = 49;
    Frame();
    EXPECT_EQ(StaffCloudFrames, 49);
    EXPECT_EQ(GameRandState, expectedRand);
}

// ---------------------------------------------------------------- the credit scroll

TEST(Credits, BlocksFollowTheTableAt0613PixelsAFrame) {
    plat::headless::Reset();
    ResetProcessState();
    struct Block {
        int startFrame;  // the call in which it is set below the screen
        int pos, height;
    };
    const Block blocks[] = {
        {907, 50, 25},  {1773, 75, 50},  {2680, 125, 75}, {3628, 200, 50},
        {4535, 250, 125}, {5564, 375, 25}, {6430, 400, 50}, {7337, 450, 50},
    };
    int call = 0;
    f32 y = 505.0f;
    for (int k = 1; k <= 8; ++k) {
        const Block& b = blocks[k - 1];
        SCOPED_TRACE("block " + std::to_string(k));
        while (call < b.startFrame - 1) {
            RunCredits(&TheGameRecord, 0);
            ++call;
            y -= 0.613f;
            ASSERT_EQ(CreditY, y) << "call " << call;
            ASSERT_EQ(siLoop, k - 1) << "call " << call;
        }
        // The previous block is finished once it is at or above minus its height.
        const int previousHeight = k == 1 ? 50 : blocks[k - 2].height;
        EXPECT_LE(CreditY, static_cast<f32>(-previousHeight));
        RunCredits(&TheGameRecord, 0);
        ++call;
        EXPECT_EQ(siLoop, k);
        EXPECT_EQ(siPos, b.pos);
        EXPECT_EQ(nHeight, b.height);
        EXPECT_EQ(CreditY, 505.0f);
        y = 505.0f;
        // Its limits follow one call later, with the first step.
        RunCredits(&TheGameRecord, 0);
        ++call;
        y -= 0.613f;
        EXPECT_EQ(siYMin, -b.height);
        EXPECT_EQ(siYMax, b.height);
    }

    // Closing or wiping sets the scroll back to block 0 and draws nothing.
    for (u8 running : {1, 2}) {
        RunCredits(&TheGameRecord, running);
        EXPECT_EQ(CreditY, 505.0f);
        EXPECT_EQ(siPos, 0);
        EXPECT_EQ(nHeight, 50);
        EXPECT_EQ(siLoop, 0);
        EXPECT_EQ(siYMin, -50);
        EXPECT_EQ(siYMax, 50);
    }
}

// ---------------------------------------------------------------- what is drawn

// A surface whose every pixel names its slot tag and source position, in a
// 32-bit back buffer: tag in bits 20..23 (never 0, so never the key), y in
// bits 10..19, x in bits 0..9.
uint32_t Tagged(int tag, int x, int y) { return (uint32_t(tag) << 20) | (uint32_t(y) << 10) | uint32_t(x); }

struct Source {
    int tag = 0, x = -1, y = -1;
    bool operator==(const Source&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Source& s) {
    return out << "{tag " << s.tag << " at " << s.x << "," << s.y << "}";
}

class StaffRollDrawing : public StaffRoll {
protected:
    void SetUp() override {
        StaffRoll::SetUp();
        StartDisplay(false);
        MakeTagged(SLOT_SKY_2, 540, 160, 1);
        MakeTagged(SLOT_GAME_BACK, 540, 520, 2);
        MakeTagged(SLOT_PLAYER, 160, 165, 3);
        MakeTagged(SLOT_STAFF, 250, 500, 4);
    }
    void MakeTagged(int slot, int w, int h, int tag) {
        plat::Surface* s = plat::CreateSurface(w, h, DisplayPixelLayout());
        ASSERT_NE(s, nullptr);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) SetPixel(s, x, y, Tagged(tag, x, y));
        plat::SetSurfaceColorKey(s, 0);
        Surfaces[slot] = s;
    }
    static Source At(int x, int y) {
        const uint32_t v = Back(x, y);
        if (v == 0) return {0, -1, -1};
        if (v == 0xFFFFFF) return {15, -1, -1};  // white
        return {int(v >> 20) & 0xF, int(v & 0x3FF), int((v >> 10) & 0x3FF)};
    }
};

TEST_F(StaffRollDrawing, SceneryRightOf280CreditsOnTheBlackBand) {
    // Curtain open, the tank at full size in the middle of the scenery,
    // block 3 of the credits at y 100.5.
    StaffCurtainX = 280;
    StaffTankLeg = 2;
    StaffTankX = 400.0f;
    StaffTankY = 300.0f;
    StaffTankScaleX = StaffTankScaleY = 1.0f;
    siLoop = 3;
    siPos = 125;
    nHeight = 75;
    siYMin = -75;
    CreditY = 100.5f;  // one step: 99.887, drawn at 99
    Frame();

    // Sky at (100, 0), ground at (220, 60) over it, both opaque.
    EXPECT_EQ(At(300, 10), (Source{1, 200, 10}));
    EXPECT_EQ(At(639, 59), (Source{1, 539, 59}));
    EXPECT_EQ(At(300, 60), (Source{2, 80, 0}));
    EXPECT_EQ(At(639, 479), (Source{2, 419, 419}));
    // The tank's 80 x 55 cell centred on (400, 300).
    EXPECT_EQ(At(360, 273), (Source{3, 0, 0}));
    EXPECT_EQ(At(439, 327), (Source{3, 79, 54}));
    EXPECT_EQ(At(440, 300), (Source{2, 220, 240}));
    // Left of 280 the curtain, with the block's 250 x 75 cell at (15, 99).
    EXPECT_EQ(At(279, 10), (Source{}));
    EXPECT_EQ(At(14, 120), (Source{}));
    EXPECT_EQ(At(15, 99), (Source{4, 0, 125}));
    EXPECT_EQ(At(264, 173), (Source{4, 249, 199}));
    EXPECT_EQ(At(265, 120), (Source{}));
    EXPECT_EQ(At(100, 98), (Source{}));
    EXPECT_EQ(At(100, 174), (Source{}));
    EXPECT_EQ(At(280, 200), (Source{2, 60, 140}));
}

TEST_F(StaffRollDrawing, TheWipeUncoversTheWhiteScreen) {
    StaffState = 2;
    StaffCurtainX = 400;
    Frame();
    EXPECT_EQ(At(394, 240), (Source{}));
    EXPECT_EQ(At(395, 240), (Source{15}));
    EXPECT_EQ(At(639, 0), (Source{15}));
    EXPECT_EQ(At(639, 479), (Source{15}));
}

TEST_F(StaffRollDrawing, TheDebugReadOutShowsOnlyWhenSwitchedOn) {
    for (int enabled : {0, 1}) {
        SCOPED_TRACE(enabled);
        DebugTextEnabled = enabled;
        FillScreen(COLOUR_BLACK);
        RunCredits(&TheGameRecord, 1);
        // Five green lines, 20 pixels apart from y 150.
        for (int line = 0; line < 5; ++line) {
            int green = 0;
            for (int y = 150 + 20 * line; y < 170 + 20 * line; ++y)
                for (int x = 0; x < 200; ++x) green += Back(x, y) == 0x00FF00;
            if (enabled)
                EXPECT_GT(green, 0) << "line " << line;
            else
                EXPECT_EQ(green, 0) << "line " << line;
        }
        EXPECT_EQ(DrawnCount() > 0, enabled == 1);
    }
}

// The generated credits sheet: 250 pixels wide, with something in every block
// the roll shows, kept off the block's first and last rows so that nothing is
// cut where one block ends and the next begins.
TEST_F(StaffRollDrawing, TheCreditsSheetHoldsEveryBlockOfTheTable) {
    for (const char* d : {"BitMap"}) fs::create_directory_symlink(fs::path(ZOR_GAME_DIR) / d, d);
    LoadBitmapSurface(SLOT_STAFF, "BitMap/Font/Staff.bmp", 0);
    plat::Surface* sheet = Surfaces[SLOT_STAFF];
    ASSERT_NE(sheet, nullptr);
    plat::SurfaceInfo info;
    ASSERT_NE(plat::LockSurface(sheet, &info), nullptr);
    plat::UnlockSurface(sheet);
    EXPECT_EQ(info.width, 250);
    ASSERT_GE(info.height, 450);

    auto rowInk = [&](int y) {
        int n = 0;
        for (int x = 0; x < 250; ++x) n += GetPixel(sheet, x, y) != 0;
        return n;
    };
    const int tops[9] = {0, 50, 75, 125, 200, 250, 375, 400, 450};
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE("block " + std::to_string(k));
        int ink = 0;
        for (int y = tops[k]; y < tops[k + 1]; ++y) ink += rowInk(y);
        EXPECT_GT(ink, 200);
        EXPECT_EQ(rowInk(tops[k]), 0);
        EXPECT_EQ(rowInk(tops[k + 1] - 1), 0);
    }
}

// ---------------------------------------------------------------- the real game

// From start-up to "STAFF" confirmed in the title's menu: the menu answers
// from frame 228, five steps down, confirm.
const std::string kChooseStaff =
    "227 -\n1 Down\n1 -\n1 Down\n1 -\n1 Down\n1 -\n1 Down\n1 -\n1 Down\n1 -\n1 Z\n";
constexpr int kChooseStaffFrames = 238;

class StaffRollGame : public ::testing::Test {
protected:
    void SetUp() override { game_.WriteInts("Shot.dat", {50, 10, 5, 2, 0, 0, 0, 25}); }

    // The runner frame in which the staff roll runs for the first time.
    int FirstStaffFrame() {
        if (first_ != 0) return first_;
        scenario::Options options;
        options.trace = true;
        options.frames = kChooseStaffFrames + 80;
        scenario::Run probe = game_.Play(kChooseStaff + "100 -\n", options);
        EXPECT_TRUE(probe.Ok()) << probe.err;
        for (const json& frame : probe.trace)
            if (frame["SceneSequence"]["scene"][1] == SCENE_STAFFROLL) {
                first_ = static_cast<int>(frame["frame"]) + 1;
                return first_;
            }
        ADD_FAILURE() << "the staff roll was not reached";
        return 0;
    }

    // Into the staff roll, confirm in the listed staff frames (in order),
    // and stop after staff frame `last`: the state then is that frame's end.
    scenario::Run RunTo(int last, const std::vector<int>& confirms = {}, bool draws = false) {
        const int first = FirstStaffFrame();
        std::string script = kChooseStaff;
        int done = kChooseStaffFrames;  // runner frames scripted so far
        for (int c : confirms) {
            const int at = first + c - 1;
            if (at - 1 > done) script += std::to_string(at - 1 - done) + " -\n";
            script += "1 Z\n";
            done = at;
        }
        script += "20000 -\n";
        scenario::Options options;
        options.frames = first + last - 1;
        options.draws = draws;
        scenario::Run run = game_.Play(script, options);
        EXPECT_TRUE(run.Ok()) << run.err;
        EXPECT_EQ(run.frames, first + last - 1);
        return run;
    }
    json StateAfter(int last, const std::vector<int>& confirms = {}) { return RunTo(last, confirms).state; }

    scenario::GameFolder game_;
    int first_ = 0;
};

TEST_F(StaffRollGame, ConfirmIsIgnoredAtStaffFrame180AndTakenAt181) {
    ASSERT_GT(FirstStaffFrame(), kChooseStaffFrames);
    json early = StateAfter(181, {180});
    EXPECT_EQ(early["SceneSequence"]["scene"][1], SCENE_STAFFROLL);
    EXPECT_EQ(early["StaffRoll"]["StaffState"], 0);
    EXPECT_EQ(early["StaffRoll"]["StaffCurtainX"], 280);

    json taken = StateAfter(181, {181});
    EXPECT_EQ(taken["StaffRoll"]["StaffState"], 1);
    EXPECT_EQ(taken["StaffRoll"]["StaffCurtainX"], 282);
    // The credits are put back at once.
    EXPECT_EQ(taken["StaffRoll"]["CreditY"], 505.0);
    EXPECT_EQ(taken["StaffRoll"]["siLoop"], 0);
}

TEST_F(StaffRollGame, TheRollEndsByItselfAndItsPiecePlaysOnce) {
    struct Case {
        int staffFrame;
        int scene;       // scene[1] after that frame
        int staffState;  // -1: not checked
        int curtainX;
    };
    const Case cases[] = {
        {7344, SCENE_STAFFROLL, 0, 280},
        {7345, SCENE_STAFFROLL, 1, 282},  // the tank has arrived
        {7524, SCENE_STAFFROLL, 1, 640},
        {7525, SCENE_STAFFROLL, 2, 640},
        {7653, SCENE_STAFFROLL, 2, 0},
        {7654, SCENE_TITLE, 0, 640},      // the title is asked for
        {7655, SCENE_TITLE, 0, 640},      // and runs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("staff frame " + std::to_string(c.staffFrame));
        json state = StateAfter(c.staffFrame);
        const json& staff = state["StaffRoll"];
        EXPECT_EQ(state["SceneSequence"]["scene"][1], c.scene);
        EXPECT_EQ(staff["StaffState"], c.staffState);
        EXPECT_EQ(staff["StaffCurtainX"], c.curtainX);
        if (c.staffFrame == 7344) {
            EXPECT_EQ(staff["siLoop"], 8);  // block 8 started at frame 7337, below the screen
            EXPECT_EQ(staff["StaffTankLeg"], 0);
            EXPECT_EQ(staff["StaffTankY"], 450.0);
        }
        if (c.staffFrame == 7345) {
            EXPECT_EQ(staff["StaffTankLeg"], 2);
            EXPECT_EQ(staff["siLoop"], 0);
        }
        // The staff-roll piece started once, after the title's was stopped.
        const json& music = state["Music"];
        EXPECT_EQ(music["PieceStarts"][4], 1);
        if (c.staffFrame < 7654) {
            EXPECT_EQ(music["MusicPlaying"], 1);
            EXPECT_EQ(music["PieceStarts"][0], 1);
        } else if (c.staffFrame == 7654) {
            EXPECT_EQ(music["MusicPlaying"], 0);
            EXPECT_EQ(state["SceneSequence"]["phase"], 1);
            EXPECT_EQ(staff["StaffTankX"], 280.0);
            EXPECT_EQ(staff["StaffTankY"], 60.0);
            EXPECT_EQ(state["GameRecord"]["ScenePhase"], 0);
        } else {
            // The title plays its own piece again and slides its logo in.
            EXPECT_EQ(music["PieceStarts"][0], 2);
            EXPECT_EQ(state["Title"]["TitleLogoX"], 725);
        }
    }
}

TEST_F(StaffRollGame, TheTanksScaleIsCappedFromThe18thPass) {
    struct Case {
        int staffFrame;
        double scale;
        int turns;
    };
    // The 17th turn is at staff frame 4649, the 18th at 4925.
    const Case cases[] = {{4649, 0.95, 17}, {4924, 0.95, 17}, {4925, 1.0, 18}, {7344, 1.0, 26}};
    for (const Case& c : cases) {
        SCOPED_TRACE("staff frame " + std::to_string(c.staffFrame));
        const json staff = StateAfter(c.staffFrame)["StaffRoll"];
        if (c.scale < 1.0) {
            EXPECT_NEAR(staff["StaffTankScaleX"].get<double>(), c.scale, 1e-6);
            EXPECT_LT(staff["StaffTankScaleX"].get<double>(), 1.0);
        } else {
            EXPECT_EQ(staff["StaffTankScaleX"], 1.0);
            EXPECT_EQ(staff["StaffTankScaleY"], 1.0);
        }
        EXPECT_EQ(staff["StaffTankY"], 60.0 + 15.0 * c.turns);
    }
}

TEST_F(StaffRollGame, ASecondVisitStartsAgainAtBlock0WithTheTankAt280_60) {
    // Confirm at staff frame 181: the title is asked for at 490 and runs from
    // 491; the remembered STAFF entry, confirmed at once, wipes for 65 frames.
    // The second visit's first frame is the first visit's 491 + 65 = 556th.
    json end = StateAfter(490, {181});
    EXPECT_EQ(end["SceneSequence"]["scene"][1], SCENE_TITLE);
    EXPECT_EQ(end["StaffRoll"]["StaffTankX"], 280.0);
    EXPECT_EQ(end["StaffRoll"]["StaffTankY"], 60.0);

    json before = StateAfter(555, {181, 491});
    EXPECT_EQ(before["SceneSequence"]["scene"][1], SCENE_STAFFROLL);
    EXPECT_EQ(before["Title"]["MenuCursor"], 5);
    EXPECT_EQ(before["StaffRoll"]["StaffTankX"], 280.0);

    json second = StateAfter(556, {181, 491});
    const json& staff = second["StaffRoll"];
    EXPECT_EQ(staff["StaffState"], 0);
    EXPECT_EQ(staff["StaffCurtainX"], 638);
    EXPECT_EQ(staff["StaffTankLeg"], 0);
    EXPECT_NEAR(staff["StaffTankX"].get<double>(), 281.9, 1e-4);
    EXPECT_EQ(staff["StaffTankY"], 60.0);
    EXPECT_NEAR(staff["StaffTankScaleX"].get<double>(), 0.1, 1e-7);
    EXPECT_EQ(staff["siLoop"], 0);
    EXPECT_EQ(staff["siPos"], 0);
    EXPECT_EQ(staff["nHeight"], 50);
    EXPECT_LT(staff["CreditY"].get<double>(), 505.0);
    EXPECT_GT(staff["CreditY"].get<double>(), 503.0);
    // The piece is started again for the new visit.
    EXPECT_EQ(second["Music"]["PieceStarts"][4], 2);
}

// The whole frame as drawn, in order: the white screen, sky and ground
// opaque, the clouds, the tank scaled about its centre, the curtain, the
// credit block.
TEST_F(StaffRollGame, AFrameDrawsTheSceneryTheTankTheCurtainAndTheCredits) {
    using namespace drawcalls;
    struct Case {
        const char* name;
        int staffFrame;
        std::vector<int> confirms;
        int curtainX;
        bool scenery, credits;
    };
    const Case cases[] = {
        {"opening", 90, {}, 460, true, true},
        {"open", 300, {}, 280, true, true},
        {"closing", 300, {200}, 482, true, false},
        {"wiping", 400, {181}, 445, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scenario::Run run = RunTo(c.staffFrame, c.confirms, true);
        const json& staff = run.state["StaffRoll"];
        ASSERT_EQ(staff["StaffCurtainX"], c.curtainX);
        ASSERT_TRUE(run.draws.is_array());
        Calls actual(run.draws.begin(), run.draws.end());
        Calls expected = {Screen(0x000000), Screen(0xFFFFFF)};
        if (c.scenery) {
            Add(expected, Sprite(SLOT_SKY_2, 0, 0, 540, 160, 100, 0, false));
            Add(expected, Sprite(SLOT_GAME_BACK, 0, 0, 440, 420, 220, 60, false));
            // The clouds of the decor list come next (each drawn by its
            // behaviour, then given the list pass's blit of an empty cell).
            size_t clouds = 0;
            while (4 + clouds < actual.size() && actual[4 + clouds]["surface"] == 25) ++clouds;
            actual.erase(actual.begin() + 4, actual.begin() + 4 + static_cast<long>(clouds));
            // The tank's 80 x 55 cell about its centre, wholly on the screen here.
            const f32 kx = staff["StaffTankScaleX"].get<f32>(), ky = staff["StaffTankScaleY"].get<f32>();
            const f32 x = staff["StaffTankX"].get<f32>() - 40.0f * kx;
            const f32 y = staff["StaffTankY"].get<f32>() - 27.0f * ky;
            Add(expected, json{{"op", "scaled"},
                               {"surface", SLOT_PLAYER},
                               {"src", {0, 0, 80, 55}},
                               {"dst", {int(x), int(y), int(x + 80.0f * kx), int(y + 55.0f * ky)}},
                               {"mode", "keyed"}});
        }
        Add(expected, drawcalls::FillRect(0, 0, c.curtainX, 480, 0));
        if (c.credits)
            Add(expected, Sprite(SLOT_STAFF, 0, staff["siPos"], 250, staff["nHeight"], 15,
                                 int(staff["CreditY"].get<f32>()), true));
        ExpectCalls(actual, expected);
    }
}

TEST_F(StaffRollGame, TheDumpHoldsEveryStateVariable) {
    const json staff = StateAfter(1)["StaffRoll"];
    for (const char* name : {"StaffState", "StaffCurtainX", "StaffCloudFrames", "StaffTankLeg", "StaffTankX",
                             "StaffTankY", "StaffTankScaleX", "StaffTankScaleY", "CreditY", "siPos", "nHeight",
                             "siLoop", "siYMin", "siYMax"})
        EXPECT_TRUE(staff.contains(name)) << name;
    EXPECT_EQ(staff.size(), 14u);
    EXPECT_EQ(staff["StaffCurtainX"], 638);
    EXPECT_EQ(staff["StaffCloudFrames"], 1);
}

// ---------------------------------------------------------------- the demo

// A screenshot as the game writes it: 16-bit 5-5-5 or 32-bit pixels (the
// back buffer's depth), bottom-up rows.
struct Shot {
    int w = 0, h = 0, bits = 0;
    std::vector<uint8_t> bytes;
    // 0xRRGGBB; 5-bit channels are scaled to 0..248.
    uint32_t At(int x, int y) const {
        const size_t row = (size_t(w) * size_t(bits / 8) + 3) & ~size_t(3);
        const size_t at = 54 + row * size_t(h - 1 - y) + size_t(x) * size_t(bits / 8);
        if (bits == 32) return uint32_t(bytes[at + 2]) << 16 | uint32_t(bytes[at + 1]) << 8 | bytes[at];
        const uint32_t v = bytes[at] | (bytes[at + 1] << 8);
        return ((v >> 10) & 31) << 19 | ((v >> 5) & 31) << 11 | (v & 31) << 3;
    }
    uint32_t White() const { return bits == 32 ? 0xFFFFFFu : 0xF8F8F8u; }
};

Shot ReadShot(const fs::path& path) {
    Shot shot;
    std::ifstream in(path, std::ios::binary);
    shot.bytes.assign(std::istreambuf_iterator<char>(in), {});
    if (shot.bytes.size() < 54) return shot;
    auto u32 = [&](size_t at) {
        return uint32_t(shot.bytes[at]) | uint32_t(shot.bytes[at + 1]) << 8 | uint32_t(shot.bytes[at + 2]) << 16 |
               uint32_t(shot.bytes[at + 3]) << 24;
    };
    shot.w = int(u32(18));
    shot.h = int(u32(22));
    shot.bits = shot.bytes[28];
    const size_t row = (size_t(shot.w) * size_t(shot.bits / 8) + 3) & ~size_t(3);
    if ((shot.bits != 16 && shot.bits != 32) || shot.bytes.size() < 54 + row * size_t(shot.h)) shot.w = shot.h = 0;
    return shot;
}

TEST(StaffRollDemo, PreparesTwentyFiveFinishedPlaysAndWatchesTheRollToTheEnd) {
    // A clone whose build/ holds the game folder under test, and a folder for
    // the demo to prepare.
    ScopedWorkDir work("zor-staff-demo");
    const fs::path clone = work.Path() / "clone", demo = work.Path() / "demo";
    fs::create_directories(clone / "build");
    fs::create_directory_symlink(ZOR_GAME_DIR, clone / "build" / "game");
    fs::create_directory_symlink(fs::path(ZOR_SOURCE_DIR) / "demos", clone / "demos");
    const fs::path out = work.Path() / "out.txt";
    const std::string command = "sh '" + (clone / "demos" / "staff-roll.sh").string() + "' '" + demo.string() +
                                "' >'" + out.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream outFile(out);
    const std::string printed{std::istreambuf_iterator<char>(outFile), {}};
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << printed;

    // Back on the title, quit there, the roll played to its end once.
    std::ifstream stateFile(demo / "end.json");
    const json state = json::parse(stateFile, nullptr, false);
    ASSERT_TRUE(state.is_object()) << printed;
    EXPECT_EQ(state["quit"], true);
    EXPECT_EQ(state["GameRecord"]["GamesFinished"], 25);
    EXPECT_EQ(state["SceneSequence"]["scene"][1], SCENE_TITLE);
    EXPECT_EQ(state["StaffRoll"]["StaffState"], 0);
    EXPECT_EQ(state["StaffRoll"]["StaffTankX"], 280.0);
    EXPECT_EQ(state["Music"]["PieceStarts"][4], 1);
    EXPECT_EQ(state["Messages"], json::array());

    const char* names[] = {"Dorvint.bmp", "Dorvint1.bmp", "Dorvint2.bmp", "Dorvint3.bmp", "Dorvint4.bmp", "Dorvint5.bmp"};
    std::vector<Shot> shots;
    for (const char* name : names) {
        shots.push_back(ReadShot(demo / "Log_Shot" / name));
        ASSERT_EQ(shots.back().w, 640) << name;
        ASSERT_EQ(shots.back().h, 480) << name;
    }
    // The roll running: black left of 280 but for the credits, the scenery
    // right of it.
    for (int y = 0; y < 480; y += 7) {
        EXPECT_EQ(shots[0].At(5, y), 0u) << y;
        EXPECT_EQ(shots[0].At(279, y), 0u) << y;
        EXPECT_NE(shots[0].At(280, y), 0u) << y;
        EXPECT_NE(shots[0].At(280, y), shots[0].White()) << y;
    }
    // The closing curtain half way (x 452), then the wipe (x 265) uncovering
    // the white screen.
    EXPECT_EQ(shots[3].At(451, 240), 0u);
    EXPECT_NE(shots[3].At(452, 240), 0u);
    EXPECT_EQ(shots[4].At(264, 240), 0u);
    EXPECT_EQ(shots[4].At(265, 240), shots[4].White());
    EXPECT_EQ(shots[4].At(639, 0), shots[4].White());
}

}  // namespace
