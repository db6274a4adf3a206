// The frame driver: the scene sequencer's phases and requests, the frame
// pacing on the virtual clock, and what every scene call finds.
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/frame.h"
#include "core/datafiles.h"
#include "gfx/display.h"
#include "gfx/surfaces.h"
#include "shell_fixture.h"

namespace {

struct Call {
    u8 scene;
    u8 phase;
    bool operator==(const Call&) const = default;
};

std::vector<Call> calls;
// What the scene of a given id does on its next call (nothing by default).
std::function<void(SceneSequence*, GameRecord*)> onCall[6];

// Being a template gives each scene id a plain function of its own, so the log shows which
// SceneTable entry was called.
template <u8 Id>
void RecordingScene(SceneSequence* sequence, GameRecord* record, PlayState*) {
    // The phase is logged before the action runs, so a scene that requests another one still
    // appears with the phase it was called in.
    calls.push_back({Id, sequence->phase});
    if (onCall[Id]) {
        // The action is copied out and its slot emptied before it runs: it fires once, and it may
        // fill the slot again without destroying itself while running.
        auto action = onCall[Id];
        onCall[Id] = nullptr;
        action(sequence, record);
    }
}

class FrameTest : public ShellFixture {
protected:
    // The log and the actions are globals that outlive a test. A leftover action could hold
    // references to locals of a test that has ended, so both are cleared before the first frame.
    void SetUp() override {
        ShellFixture::SetUp();
        calls.clear();
        for (auto& action : onCall) action = nullptr;
        SceneTable[0] = RecordingScene<0>;
        SceneTable[1] = RecordingScene<1>;
        SceneTable[2] = RecordingScene<2>;
        SceneTable[3] = RecordingScene<3>;
        SceneTable[4] = RecordingScene<4>;
        SceneTable[5] = RecordingScene<5>;
        SetInitialSceneSequence(&TheSceneSequence);
    }
    void Frame() { RunFrame(&TheSceneSequence, &TheGameRecord, &ThePlayState); }
};

TEST_F(FrameTest, TitleRunsInPhasesZeroOneTwoThenStays) {
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(calls, (std::vector<Call>{{0, 0}, {0, 1}, {0, 2}, {0, 2}, {0, 2}}));
    EXPECT_EQ(TheSceneSequence.phase, 2);
    EXPECT_EQ(FrameCounter, 5u);
}

TEST_F(FrameTest, RequestSceneWritesTheWholeScript) {
    // The nines are markers: whatever still reads 9 afterwards was not written by RequestScene.
    SceneSequence s{3, {9, 9, 9, 9}, {9, 9, 9, 9}};
    RequestScene(&s, 2, 0, 1, 1);
    EXPECT_EQ(s.phase, 0);
    EXPECT_EQ((std::vector<u8>(s.scene, s.scene + 4)), (std::vector<u8>{2, 0, 0, 0}));
    EXPECT_EQ((std::vector<u8>(s.hold, s.hold + 3)), (std::vector<u8>{1, 2, 1}));
    EXPECT_EQ(s.hold[3], 9);  // phase 3 is never reached; its hold is left alone
}

// The expected list holds three opening title calls, the call that makes the request (still in
// phase 2), three shop calls in phase 1, the last of them asking for the title, and then the title
// in phase 1: its phase 0 is not repeated.
TEST_F(FrameTest, RequestedSceneRunsFromTheNextFrameInPhaseOne) {
    for (int i = 0; i < 3; ++i) Frame();
    onCall[0] = [](SceneSequence* s, GameRecord*) { RequestScene(s, SCENE_TITLE, SCENE_SHOP, 1, 1); };
    Frame();  // the title asks for the shop
    Frame();
    Frame();
    onCall[1] = [](SceneSequence* s, GameRecord*) { RequestScene(s, SCENE_SHOP, SCENE_TITLE, 1, 1); };
    Frame();  // the shop hands back
    Frame();
    EXPECT_EQ(calls, (std::vector<Call>{{0, 0}, {0, 1}, {0, 2}, {0, 2}, {1, 1}, {1, 1}, {1, 1}, {0, 1}}));
}

// The scene must read 500 as 100, so one clamp comes before the call; the 50000 it writes must be
// 12000 once the frame returns, so another comes after.
TEST_F(FrameTest, SceneSeesTheRecordClampedAndItsChangesAreClampedAfterwards) {
    TheGameRecord.HullHealth = 500;
    bool sawClamped = false;
    onCall[0] = [&](SceneSequence*, GameRecord* r) {
        sawClamped = r->HullHealth == 100;
        r->Gold = 50000;
    };
    Frame();
    EXPECT_TRUE(sawClamped);
    EXPECT_EQ(TheGameRecord.Gold, 12000);
}

// ---------------------------------------------------------------- pacing

TEST_F(FrameTest, PacingPointsAreExactly17MsApartOnTheVirtualClock) {
    std::vector<u32> points;
    for (int i = 0; i < 4; ++i) {
        Frame();
        points.push_back(LastFrameTime);
        EXPECT_EQ(plat::GetTicks(), LastFrameTime);
    }
    // The first frame does not wait.
    EXPECT_EQ(points, (std::vector<u32>{60000, 60017, 60034, 60051}));
}

// The scene ends at 60040, past the deadline of 60017, so the frame does not wait and 60040
// becomes the new base. The next point is 60057, not the 60034 of a fixed grid. With 10 ms then
// spent in the scene (60067), 7 ms of waiting remain until 60074.
TEST_F(FrameTest, SlowFrameIsNotFollowedByACatchUpFrame) {
    Frame();
    onCall[0] = [](SceneSequence*, GameRecord*) { plat::headless::SetClock(plat::GetTicks() + 40); };
    Frame();
    EXPECT_EQ(LastFrameTime, 60040u);
    Frame();
    EXPECT_EQ(LastFrameTime, 60057u);
    // Time spent in the scene counts towards the 17 ms.
    onCall[0] = [](SceneSequence*, GameRecord*) { plat::headless::SetClock(plat::GetTicks() + 10); };
    Frame();
    EXPECT_EQ(LastFrameTime, 60074u);
}

TEST_F(FrameTest, PacingHoldsAcrossTheWrapOfTheMillisecondCount) {
    struct Case {
        u32 last, now, expected;
    };
    // Elapsed time has to be an unsigned difference. In the second case 0x2 - 0xFFFFFFFA is 8, so
    // 9 ms remain until 0xB; in the third it is 32, more than 17. In the last it is 0xFFFFFFFA,
    // which a signed comparison would take for -6 and wait on.
    const Case cases[] = {
        {0xFFFFFFF0u, 0xFFFFFFF0u, 0x00000001u},  // deadline past the wrap
        {0xFFFFFFFAu, 0x00000002u, 0x0000000Bu},  // clock already wrapped
        {0xFFFFFFF0u, 0x00000010u, 0x00000010u},  // already late: no wait
        {0x00000005u, 0xFFFFFFFFu, 0xFFFFFFFFu},  // far apart (not "negative")
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        LastFrameTime = c.last;
        plat::headless::SetClock(c.now);
        WaitFrameTime();
        EXPECT_EQ(LastFrameTime, c.expected);
        EXPECT_EQ(plat::GetTicks(), c.expected);
    }
}

// ---------------------------------------------------------------- the back buffer

TEST_F(FrameTest, EverySceneCallStartsOnABlackBackBuffer) {
    ASSERT_TRUE(SetupWindowedDisplay(640, 480, 16));
    plat::Surface* back = GetBackBuffer();
    ASSERT_NE(back, nullptr);
    // No count can give -1, so a scene that never ran fails the check for 0.
    int nonBlackSeen = -1;
    auto paintAndCheck = [&](SceneSequence*, GameRecord*) {
        plat::SurfaceInfo info;
        void* pixels = plat::LockSurface(back, &info);
        ASSERT_NE(pixels, nullptr);
        int nonBlack = 0;
        for (int y = 0; y < info.height; ++y) {
            const auto* row = static_cast<const uint8_t*>(pixels) + static_cast<size_t>(y) * info.pitch;
            // Only the bytes of the row's width are counted, 1280 for 640 pixels of 16 bits; the
            // pitch may be larger, and padding is not picture.
            for (int x = 0; x < info.width * info.bitsPerPixel / 8; ++x) nonBlack += row[x] != 0;
        }
        plat::UnlockSurface(back);
        nonBlackSeen = nonBlack;
        plat::FillSurface(back, 0xFFFFFF);
    };
    onCall[0] = paintAndCheck;
    Frame();
    EXPECT_EQ(nonBlackSeen, 0);
    onCall[0] = paintAndCheck;
    Frame();  // the previous frame painted everything white
    EXPECT_EQ(nonBlackSeen, 0);
    ReleaseDisplay();
}

TEST_F(FrameTest, LostDisplayIsRestoredAtTheStartOfTheNextFrame) {
    ASSERT_TRUE(SetupWindowedDisplay(640, 480, 16));
    Frame();
    plat::headless::InjectFailure(plat::headless::FailurePoint::DisplayLost);
    ASSERT_TRUE(PrimarySurfaceLost());
    // Starts as true, so the test fails if the scene is not called as well as if the display is
    // still lost when it is.
    bool lostDuringScene = true;
    onCall[0] = [&](SceneSequence*, GameRecord*) { lostDuringScene = PrimarySurfaceLost(); };
    Frame();
    EXPECT_FALSE(lostDuringScene);
    ReleaseDisplay();
}

// After a loss of the display the running scene's pictures come back at the
// start of the next frame: the title reloads its two sets, the game its
// three, the other scenes none (they reload what they need themselves).
TEST_F(FrameTest, ALostDisplayReloadsTheSetsOfTheRunningScene) {
    std::filesystem::create_directory_symlink(std::string(ZOR_GAME_DIR) + "/BitMap", "BitMap");
    ASSERT_TRUE(SetupWindowedDisplay(640, 480, 16));
    // The slots each set fills, as its own loader fills them.
    auto slotsOf = [](std::initializer_list<void (*)()> loaders) {
        ReleaseSurfaces();
        for (auto load : loaders) load();
        std::vector<int> slots;
        for (int i = 0; i < SURFACE_SLOT_COUNT; ++i)
            if (Surfaces[i] != nullptr) slots.push_back(i);
        ReleaseSurfaces();
        return slots;
    };
    const std::vector<int> titleSets = slotsOf({LoadMenuSurfaces, LoadCommonSurfaces});
    const std::vector<int> gameSets = slotsOf({LoadStageSurfaces, LoadCommonSurfaces, LoadEnemySurfaces});
    // A slot filled by two loaders would be listed once, so these sums also prove that the sets do
    // not overlap.
    ASSERT_EQ(titleSets.size(), 12u + 28u);
    ASSERT_EQ(gameSets.size(), 5u + 28u + 5u);
    struct Case {
        u8 scene;
        const std::vector<int>* reloaded;  // nullptr: none
    };
    const Case cases[] = {{SCENE_TITLE, &titleSets},    {SCENE_SHOP, nullptr},      {SCENE_OPTION, nullptr},
                          {SCENE_RANKING, nullptr},     {SCENE_STAFFROLL, nullptr}, {SCENE_GAME, &gameSets}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "scene " << int{c.scene});
        RequestScene(&TheSceneSequence, SCENE_TITLE, c.scene, 1, 1);
        // Setting phase 1 directly makes the next frame call the requested scene without first
        // running the title in phase 0.
        TheSceneSequence.phase = 1;
        // With every slot empty, what the scene finds was loaded earlier in the same frame. It
        // scans the slots in ascending order, as slotsOf does, so the two lists compare directly.
        ReleaseSurfaces();
        plat::headless::InjectFailure(plat::headless::FailurePoint::DisplayLost);
        std::vector<int> loadedDuringScene;
        onCall[c.scene] = [&](SceneSequence*, GameRecord*) {
            for (int i = 0; i < SURFACE_SLOT_COUNT; ++i)
                if (Surfaces[i] != nullptr) loadedDuringScene.push_back(i);
        };
        Frame();
        EXPECT_EQ(loadedDuringScene, c.reloaded != nullptr ? *c.reloaded : std::vector<int>{});
        EXPECT_FALSE(PrimarySurfaceLost());
    }
    ReleaseSurfaces();
    ReleaseDisplay();
}

}  // namespace
