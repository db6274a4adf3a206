// The game window on today's screens: the scale it opens at, the picture's
// place in a window of any size and on the full screen in both scaling
// modes, the 640 x 480 window the game itself sees, and the scale
// remembered in zorumina.cfg when the player has resized the window.
#include <gtest/gtest.h>

#include <string>

#include "app/frame.h"
#include "app/main.h"
#include "core/settings.h"
#include "core/window.h"
#include "gfx/display.h"
#include "platform/common/window_layout.h"
#include "platform/headless.h"
#include "shell_fixture.h"

namespace {

namespace hl = plat::headless;
using plat::PictureScaling;
using plat::Rect;

::testing::AssertionResult SameRect(const Rect& got, const Rect& want) {
    if (got.left == want.left && got.top == want.top && got.right == want.right && got.bottom == want.bottom)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got [" << got.left << ", " << got.top << ", " << got.right << ", "
                                         << got.bottom << "], want [" << want.left << ", " << want.top << ", "
                                         << want.right << ", " << want.bottom << "]";
}

TEST(WindowLayout, TheOpeningScaleIsTheLargestWholeMultipleThatFitsTheUsableArea) {
    struct Case {
        int asked, usableW, usableH, frameW, frameH, scale;
    };
    const Case cases[] = {
        {0, 1920, 1080, 0, 0, 2},     // 1280 x 960
        {0, 1920, 1040, 8, 32, 2},    // a panel and a frame still leave room for 960 + 32
        {0, 1920, 990, 8, 32, 1},     // ... but not 2 pixels less than that
        {0, 1280, 1024, 0, 0, 2},     // exactly the width
        {0, 1280, 1024, 2, 30, 1},    // the frame would stick out
        {0, 2560, 1440, 8, 32, 2},    // 1920 x 1440 is too tall
        {0, 3840, 2160, 8, 32, 4},
        {0, 7680, 4320, 0, 0, 8},
        {0, 15360, 8640, 0, 0, 8},    // never more than 8
        {0, 800, 600, 8, 32, 1},
        {0, 600, 400, 8, 32, 1},      // at least 1, whatever the desktop
        {3, 3840, 2160, 8, 32, 3},    // the player's scale
        {3, 1920, 1080, 8, 32, 2},    // ... as far as the desktop allows
        {8, 1024, 768, 0, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::common::OpeningWindowScale(c.asked, 640, 480, c.usableW, c.usableH, c.frameW, c.frameH),
                  c.scale)
            << c.asked << " on " << c.usableW << "x" << c.usableH << " frame " << c.frameW << "x" << c.frameH;
}

TEST(WindowLayout, TheRememberedScaleIsTheNearestWholeMultiple) {
    struct Case {
        int w, h, scale;
    };
    const Case cases[] = {
        {640, 480, 1},  {320, 240, 1},   {959, 719, 1},   {960, 720, 2},   {1280, 960, 2},
        {1500, 900, 2}, {1920, 1080, 2}, {1920, 1200, 3}, {2560, 1920, 4}, {9000, 9000, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::common::NearestWindowScale(640, 480, c.w, c.h), c.scale) << c.w << "x" << c.h;
}

// The game window in window style, as the shell opens it.
class GameWindowTest : public ShellFixture {
protected:
    bool Start(const std::string& settings = "", int screenMode = 0) {
        if (!settings.empty()) WriteBytes(SETTINGS_FILE, std::vector<uint8_t>(settings.begin(), settings.end()));
        hl::SetLauncherScreenMode(screenMode);
        int exitCode = 0;
        started_ = StartProgram(&exitCode);
        return started_;
    }
    // One frame, presented.
    hl::PresentedPicture Frame() {
        const u32 before = FrameCounter;
        for (int i = 0; i < 50 && FrameCounter == before; ++i) EXPECT_TRUE(MessageLoopStep());
        return hl::LastPresent();
    }
    void TearDown() override {
        if (started_) EndProgram();
        ShellFixture::TearDown();
    }
    bool started_ = false;
};

TEST_F(GameWindowTest, OnA1920By1080ScreenItOpensAt2xAndTheGameStillSeesA640By480WindowCentred) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(hl::WindowClientWidth(), 1280);
    EXPECT_EQ(hl::WindowClientHeight(), 960);
    EXPECT_EQ(plat::MainWindowScale(), 2);
    // The game's own idea of its window does not change: 640 x 480 on the
    // desktop's centre, as a window of that size would be.
    EXPECT_TRUE(SameRect(ClientScreenRect, Rect{640, 312, 1280, 792}));
    const hl::PresentedPicture p = Frame();
    ASSERT_TRUE(p.shown);
    EXPECT_FALSE(p.fullScreen);
    EXPECT_TRUE(SameRect(p.picture, Rect{0, 0, 1280, 960}));
}

TEST_F(GameWindowTest, ASmallerDesktopOrTheSettingChoosesTheScale) {
    hl::SetDesktopSize(1280, 1024);
    ASSERT_TRUE(Start());
    EXPECT_EQ(hl::WindowClientWidth(), 640) << "a 2x window's frame would not fit";
    EndProgram();

    ResetProcessState();
    hl::Reset();
    hl::SetDesktopSize(3840, 2160);
    hl::SetUsableDesktop(Rect{0, 0, 3840, 2100});
    ASSERT_TRUE(Start("window_scale = 3\n"));
    EXPECT_EQ(hl::WindowClientWidth(), 1920);
    EXPECT_EQ(hl::WindowClientHeight(), 1440);
}

// The picture at several window sizes and on the full screen: always 4:3
// and centred; with `scaling = integer` at the largest whole multiple.
TEST_F(GameWindowTest, ThePictureKeeps4To3CentredAtEverySizeInBothModes) {
    struct Case {
        int w, h;
        Rect fit, integer;
    };
    const Case cases[] = {
        {640, 480, {0, 0, 640, 480}, {0, 0, 640, 480}},
        {1280, 960, {0, 0, 1280, 960}, {0, 0, 1280, 960}},
        {1500, 900, {150, 0, 1350, 900}, {430, 210, 1070, 690}},
        {1000, 1000, {0, 125, 1000, 875}, {180, 260, 820, 740}},
        {1920, 1000, {293, 0, 1626, 1000}, {320, 20, 1600, 980}},
        {2000, 1500, {0, 0, 2000, 1500}, {40, 30, 1960, 1470}},
        {500, 300, {50, 0, 450, 300}, {50, 0, 450, 300}},  // below 1x: fit either way
    };
    for (PictureScaling scaling : {PictureScaling::Fit, PictureScaling::Integer}) {
        SCOPED_TRACE(scaling == PictureScaling::Fit ? "fit" : "integer");
        ResetProcessState();
        hl::Reset();
        ASSERT_TRUE(Start(scaling == PictureScaling::Fit ? "scaling = fit\n" : "scaling = integer\n"));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
            ASSERT_TRUE(hl::ResizeWindow(c.w, c.h));
            const hl::PresentedPicture p = Frame();
            EXPECT_EQ(p.screenWidth, c.w);
            EXPECT_EQ(p.screenHeight, c.h);
            EXPECT_TRUE(SameRect(p.picture, scaling == PictureScaling::Fit ? c.fit : c.integer));
            // The game still sees its 640 x 480 window, centred on the real one.
            EXPECT_EQ(ClientScreenRect.right - ClientScreenRect.left, 640);
            EXPECT_EQ(ClientScreenRect.bottom - ClientScreenRect.top, 480);
        }
        EndProgram();
        started_ = false;

        // Full screen on the 1920 x 1080 desktop, without a mode change.
        ResetProcessState();
        hl::Reset();
        ASSERT_TRUE(Start(scaling == PictureScaling::Fit ? "scaling = fit\n" : "scaling = integer\n", 1));
        const hl::PresentedPicture full = Frame();
        EXPECT_TRUE(full.fullScreen);
        EXPECT_EQ(full.screenWidth, 1920);
        EXPECT_EQ(full.screenHeight, 1080);
        EXPECT_TRUE(SameRect(full.picture, scaling == PictureScaling::Fit ? Rect{240, 0, 1680, 1080}
                                                                           : Rect{320, 60, 1600, 1020}));
        EndProgram();
        started_ = false;
    }
}

TEST_F(GameWindowTest, AResizedWindowIsRememberedAtExitKeepingThePlayersFile) {
    const std::string mine = "# mine\nmusic_volume = 60\n";
    ASSERT_TRUE(Start(mine));
    Frame();
    ASSERT_TRUE(hl::ResizeWindow(1900, 1400));  // nearest: 3
    Frame();
    EndProgram();
    started_ = false;
    EXPECT_EQ(ReadText(SETTINGS_FILE), WithWindowScale(mine, 3));

    // It opens at that scale next time (on a desktop it fits), and a window
    // left as it opened rewrites nothing.
    ResetProcessState();
    hl::Reset();
    hl::SetDesktopSize(2560, 1600);
    ASSERT_TRUE(Start());
    EXPECT_EQ(hl::WindowClientWidth(), 1920);
    Frame();
    EndProgram();
    started_ = false;
    EXPECT_EQ(ReadText(SETTINGS_FILE), WithWindowScale(mine, 3));
}

TEST_F(GameWindowTest, BackFromFullScreenTheWindowHasItsSizeAgain) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(hl::ResizeWindow(1000, 750));
    Frame();
    ASSERT_EQ(ToggleDisplayMode(), 1);
    EXPECT_TRUE(Frame().fullScreen);
    ASSERT_EQ(ToggleDisplayMode(), 1);
    const hl::PresentedPicture p = Frame();
    EXPECT_FALSE(p.fullScreen);
    EXPECT_EQ(p.screenWidth, 1000);
    EXPECT_EQ(p.screenHeight, 750);
    EXPECT_EQ(plat::MainWindowScale(), 2);
}

}  // namespace
