// The headless backend: virtual clock, event queue, recorded messages,
// simulated window and failure points, and Reset back to a fresh process.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/common/common_internal.h"
#include "platform/display.h"
#include "platform/headless.h"
#include "platform/headless/headless_internal.h"
#include "platform/platform.h"
#include "support/workdir.h"

namespace {

using plat::EventType;
namespace hl = plat::headless;

// Drives the simulated machine from one side and watches it from the other: hl sets keys, events,
// clock and failures, while plat is what the game calls. This state belongs to the process and not
// to the fixture, so it is reset before each test, to start from known values, and again after it,
// to leave nothing for the next.
class PlatformHeadless : public ::testing::Test {
protected:
    void SetUp() override { hl::Reset(); }
    void TearDown() override { hl::Reset(); }
};

TEST_F(PlatformHeadless, ClockMovesOnlyWhenWaitedOn) {
    // The virtual clock starts at 60000, and two readings in a row are equal because reading does
    // not advance it.
    EXPECT_EQ(plat::GetTicks(), 60000u);
    EXPECT_EQ(plat::GetTicks(), 60000u);
    plat::SleepMs(16);
    EXPECT_EQ(plat::GetTicks(), 60016u);
    plat::SleepUntil(60018);
    EXPECT_EQ(plat::GetTicks(), 60018u);
    // The clock stands at 60018, so one deadline is 8 behind and the next is exactly now; neither
    // may move it, least of all backwards.
    plat::SleepUntil(60010);
    plat::SleepUntil(60018);
    EXPECT_EQ(plat::GetTicks(), 60018u) << "a deadline not ahead returns at once";
    // From the largest 32-bit value, 0 is one tick ahead: the unsigned difference 0 - 0xFFFFFFFF
    // is 1. A plain "less than" comparison would take the deadline as long past and leave the
    // clock unmoved.
    hl::SetClock(0xFFFFFFFFu);
    plat::SleepUntil(0);
    EXPECT_EQ(plat::GetTicks(), 0u) << "the count wraps like the real one";
    plat::SleepMs(5);
    EXPECT_EQ(plat::GetTicks(), 5u);
}

TEST_F(PlatformHeadless, EventsQueueInOrderAndWaitNeverBlocks) {
    plat::Event e;
    ASSERT_TRUE(plat::PollEvent(&e));
    EXPECT_EQ(e.type, EventType::FocusGained) << "a fresh process starts with the focus";
    EXPECT_FALSE(plat::PollEvent(&e));
    // With the queue empty, the wait comes back with None; nothing else could add an event here,
    // so a real wait would hang the test.
    plat::WaitEvent(&e);
    EXPECT_EQ(e.type, EventType::None);

    hl::PushEvent(EventType::FocusLost);
    hl::PushEvent(EventType::CloseRequested);
    // Waiting and polling take from the same queue, oldest first, so the two calls can be mixed.
    plat::WaitEvent(&e);
    EXPECT_EQ(e.type, EventType::FocusLost);
    ASSERT_TRUE(plat::PollEvent(&e));
    EXPECT_EQ(e.type, EventType::CloseRequested);
    EXPECT_FALSE(plat::PollEvent(&e));
}

TEST_F(PlatformHeadless, MessagesAreRecordedAndPrinted) {
    testing::internal::CaptureStderr();
    plat::ShowMessageBox("ゾルミナ", "16Bitに設定し再度起動してください。");
    plat::ShowMessageBox(" ゾルミナ ", "すでに起動しています。");
    std::string printed = testing::internal::GetCapturedStderr();
    // Each message is one line, caption, colon and text, and the spaces around the second caption
    // are kept as given.
    EXPECT_EQ(printed, "ゾルミナ: 16Bitに設定し再度起動してください。\n ゾルミナ : すでに起動しています。\n");
    ASSERT_EQ(hl::Messages().size(), 2u);
    EXPECT_EQ(hl::Messages()[1].caption, " ゾルミナ ");
    EXPECT_EQ(hl::Messages()[1].text, "すでに起動しています。");
}

// The line the SDL backend prints beside the game's own message when a call
// of SDL or SDL_mixer fails.
TEST_F(PlatformHeadless, AFailedCallIsToldInOneLineWithItsReason) {
    testing::internal::CaptureStderr();
    plat::common::ReportFailure("SDL_CreateWindow", "Couldn't find matching GLX visual");
    // An empty reason and a null one must both print as "unknown error", so callers can pass on
    // whatever text they have.
    plat::common::ReportFailure("Mix_OpenAudioDevice", "");
    plat::common::ReportFailure("SDL_CreateRenderer", nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ゾルミナ: SDL_CreateWindow: Couldn't find matching GLX visual\n"
              "ゾルミナ: Mix_OpenAudioDevice: unknown error\n"
              "ゾルミナ: SDL_CreateRenderer: unknown error\n");
}

TEST_F(PlatformHeadless, FailurePointsMakeTheirStepFail) {
    EXPECT_TRUE(plat::Init());
    {
        // The guard is the real one, in the game folder: a folder of its own.
        ScopedWorkDir work("zor-headless");
        EXPECT_EQ(plat::AcquireInstanceLock("ゾルミナ"), plat::InstanceLock::Taken);
        EXPECT_EQ(plat::AcquireInstanceLock("ゾルミナ"), plat::InstanceLock::Taken)
            << "the lock this process holds is its own";
        EXPECT_TRUE(std::filesystem::is_regular_file("ゾルミナ.lock"));
        // Injected while this process really holds the lock, so the simulated failure has to win
        // over the "already mine" answer checked above.
        hl::InjectFailure(hl::FailurePoint::InstanceLock);
        EXPECT_EQ(plat::AcquireInstanceLock("ゾルミナ"), plat::InstanceLock::HeldByAnotherCopy);
        hl::ClearFailure(hl::FailurePoint::InstanceLock);
    }

    // This point acts on Init, which succeeded at the top of the test, so the failure comes from
    // the injection alone.
    hl::InjectFailure(hl::FailurePoint::WindowClass);
    EXPECT_FALSE(plat::Init());
    hl::ClearFailures();

    hl::InjectFailure(hl::FailurePoint::Window);
    // Asking does not use a failure up: the creation on the next line still fails, and goes on
    // failing until the point is cleared.
    EXPECT_TRUE(hl::ShouldFail(hl::FailurePoint::Window));
    EXPECT_FALSE(plat::CreateMainWindow("ゾルミナ", 640, 480, false));
    EXPECT_FALSE(plat::HasMainWindow());
    hl::ClearFailure(hl::FailurePoint::Window);
    EXPECT_TRUE(plat::CreateMainWindow("ゾルミナ", 640, 480, false));

    hl::InjectFailure(hl::FailurePoint::NoDisplay);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(plat::Init());
    std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("no display"), std::string::npos) << printed;
    EXPECT_EQ(printed.back(), '\n');
    // The first line break found is also the last character, so there is exactly one.
    EXPECT_EQ(printed.find('\n'), printed.size() - 1) << "one line";
}

TEST_F(PlatformHeadless, FailurePointsAreFoundByTheirNamesAndOnlyByThem) {
    std::set<std::string> names;
    // Count ends the enumeration and bounds the loop, so a point added before it is checked here
    // without touching the test.
    for (size_t i = 0; i < static_cast<size_t>(hl::FailurePoint::Count); ++i) {
        const auto point = static_cast<hl::FailurePoint>(i);
        const std::string name = hl::NameOf(point);
        // The insertion reports false for a name already in the set, which is how a duplicate
        // shows.
        EXPECT_TRUE(names.insert(name).second) << "two points named " << name;
        EXPECT_EQ(hl::FindFailurePoint(name), point) << name;
    }
    // Names are spelled out here because the round trip above would still pass if a point were
    // renamed.
    EXPECT_EQ(hl::FindFailurePoint("display-lost"), hl::FailurePoint::DisplayLost);
    EXPECT_EQ(hl::FindFailurePoint("launcher-close"), hl::FailurePoint::LauncherClose);
    // A misspelt point is an error, not a point that is never checked.
    for (const char* wrong : {"display-lst", "Display-Lost", "display-lost ", "", "Count", "?"})
        EXPECT_EQ(hl::FindFailurePoint(wrong), std::nullopt) << "'" << wrong << "'";

    // Setting one point sets no other; a value outside the enumeration is no point.
    hl::InjectFailure(hl::FailurePoint::AudioFormat);
    for (size_t i = 0; i < static_cast<size_t>(hl::FailurePoint::Count); ++i) {
        const auto point = static_cast<hl::FailurePoint>(i);
        EXPECT_EQ(hl::ShouldFail(point), point == hl::FailurePoint::AudioFormat) << hl::NameOf(point);
    }
    // Count is one past the last point, so injecting it must be ignored and not stored.
    hl::InjectFailure(hl::FailurePoint::Count);
    EXPECT_FALSE(hl::ShouldFail(hl::FailurePoint::Count));
    hl::ClearFailures();
    EXPECT_FALSE(hl::ShouldFail(hl::FailurePoint::AudioFormat));
}

TEST_F(PlatformHeadless, WindowRectanglesFollowMovesAndStyles) {
    // A window of the picture's own size: its real client area is the one the game sees.
    plat::SetWindowOptions(plat::WindowOptions{1});
    ASSERT_TRUE(plat::CreateMainWindow("ゾルミナ", 640, 480, false));
    EXPECT_FALSE(hl::WindowShown());
    plat::Rect desktop = plat::GetDesktopRect();
    EXPECT_EQ(desktop.right - desktop.left, 1920);
    EXPECT_EQ(desktop.bottom - desktop.top, 1080);

    // Checks a framed window: the outer corner is where it was asked to be, the client area is
    // exactly 640 by 480, and it lies within the outer rectangle. The sides and bottom may have no
    // border, but the top must differ.
    auto check = [](int outerX, int outerY) {
        plat::Rect outer = plat::GetWindowRect();
        plat::Rect client = plat::GetClientScreenRect();
        EXPECT_EQ(outer.left, outerX);
        EXPECT_EQ(outer.top, outerY);
        EXPECT_EQ(client.right - client.left, 640);
        EXPECT_EQ(client.bottom - client.top, 480);
        EXPECT_GE(client.left, outer.left);
        EXPECT_GT(client.top, outer.top) << "a title bar above the client area";
        EXPECT_LE(client.right, outer.right);
        EXPECT_LE(client.bottom, outer.bottom);
    };
    check(0, 0);
    plat::Rect before = plat::GetClientScreenRect();

    plat::Event e;
    // Empties the queue, which holds at least the focus event of the reset, so that the next event
    // polled comes from the move.
    while (plat::PollEvent(&e)) {
    }
    plat::MoveMainWindow(300, 200);
    check(300, 200);
    plat::Rect after = plat::GetClientScreenRect();
    // The frame keeps its thickness, so the client area shifts by the same 300 and 200 as the
    // outer corner.
    EXPECT_EQ(after.left - before.left, 300);
    EXPECT_EQ(after.top - before.top, 200);
    ASSERT_TRUE(plat::PollEvent(&e));
    EXPECT_EQ(e.type, EventType::WindowMoved);

    // Full screen takes the whole 1920 by 1080 desktop, although 640 by 480 is passed along.
    plat::SetMainWindowStyle(true, 640, 480);
    EXPECT_TRUE(hl::WindowFullScreen());
    plat::Rect full = plat::GetWindowRect();
    EXPECT_EQ(full.right - full.left, 1920);
    EXPECT_EQ(full.bottom - full.top, 1080);

    plat::SetMainWindowStyle(false, 640, 480);
    // Leaving full screen brings the window back to 300, 200, so its place must be remembered
    // while the desktop is covered.
    check(300, 200);

    plat::ShowMainWindow();
    EXPECT_TRUE(hl::WindowShown());
    plat::DestroyMainWindow();
    EXPECT_FALSE(plat::HasMainWindow());
}

TEST_F(PlatformHeadless, KeysAndJoystick) {
    EXPECT_FALSE(plat::IsKeyDown(plat::Key::X));
    hl::SetKeyDown(plat::Key::X, true);
    hl::SetKeyDown(plat::Key::PrintScreen, true);
    EXPECT_TRUE(plat::IsKeyDown(plat::Key::X));
    EXPECT_TRUE(plat::IsKeyDown(plat::Key::PrintScreen));
    EXPECT_FALSE(plat::IsKeyDown(plat::Key::Z));
    // The end marker is not a key and has to read as up, even while other keys are held.
    EXPECT_FALSE(plat::IsKeyDown(plat::Key::Count));
    hl::ReleaseAllKeys();
    EXPECT_FALSE(plat::IsKeyDown(plat::Key::X));

    plat::JoystickReading r;
    EXPECT_FALSE(plat::ReadJoystick(&r));
    // Both ends of the axis range, and buttons 0x5 (bits 0 and 2), must come through unchanged.
    hl::SetJoystick(true, plat::JoystickReading{0, 65535, 0x5});
    ASSERT_TRUE(plat::ReadJoystick(&r));
    EXPECT_EQ(r.x, 0u);
    EXPECT_EQ(r.y, 65535u);
    EXPECT_EQ(r.buttons, 0x5u);
    hl::SetJoystick(false);
    EXPECT_FALSE(plat::ReadJoystick(&r));
}

// Kept outside the test because a hook could still run in TearDown's reset, when the test's locals
// are gone.
int resetHookCalls = 0;

// Moves each piece of state away from its starting value first, then resets once and compares. New
// backend state belongs in both halves; without the change beforehand, its check would pass for
// nothing.
TEST_F(PlatformHeadless, ResetReturnsEverythingToAFreshProcess) {
    hl::SetClock(123);
    hl::SetKeyDown(plat::Key::Escape, true);
    hl::SetJoystick(true, {});
    hl::SetDesktopBitsPerPixel(8);
    hl::InjectFailure(hl::FailurePoint::DisplayLost);
    testing::internal::CaptureStderr();
    plat::ShowMessageBox("a", "b");
    testing::internal::GetCapturedStderr();
    plat::Event e;
    // Clears the starting focus event, so that Exposed is the one event known to have been pushed
    // before the reset.
    while (plat::PollEvent(&e)) {
    }
    hl::PushEvent(EventType::Exposed);
    ASSERT_TRUE(plat::CreateMainWindow("ゾルミナ", 640, 480, true));
    plat::SetMouseCursorVisible(false);
    hl::AddResetHook([] { ++resetHookCalls; });

    // Set to zero right before the reset, so the count covers this one call.
    resetHookCalls = 0;
    hl::Reset();
    EXPECT_EQ(resetHookCalls, 1);
    EXPECT_EQ(plat::GetTicks(), 60000u);
    EXPECT_FALSE(plat::IsKeyDown(plat::Key::Escape));
    plat::JoystickReading r;
    EXPECT_FALSE(plat::ReadJoystick(&r));
    EXPECT_EQ(plat::GetDesktopBitsPerPixel(), 32);
    EXPECT_FALSE(hl::ShouldFail(hl::FailurePoint::DisplayLost));
    EXPECT_TRUE(hl::Messages().empty());
    EXPECT_FALSE(plat::HasMainWindow());
    EXPECT_TRUE(hl::MouseCursorVisible());
    ASSERT_TRUE(plat::PollEvent(&e));
    EXPECT_EQ(e.type, EventType::FocusGained);
    // One focus event and then nothing: the queued Exposed was dropped, not merely placed behind
    // it.
    EXPECT_FALSE(plat::PollEvent(&e));
}

}  // namespace

namespace {

// What the backend records of the drawing into its back buffer: every call
// as it was made, refused or not, and only into the back buffer.
TEST_F(PlatformHeadless, DrawsIntoTheBackBufferAreRecordedFramePerFrame) {
    ASSERT_TRUE(plat::CreateDisplayDevice());
    ASSERT_TRUE(plat::CreateDisplayPrimary(640, 480, plat::PixelLayout::XRGB8888));
    plat::Surface* back = plat::CreateDisplayBackBuffer(640, 480, plat::PixelLayout::XRGB8888);
    ASSERT_NE(back, nullptr);
    plat::Surface* sprite = plat::CreateSurface(40, 20, plat::PixelLayout::XRGB8888);
    plat::Surface* other = plat::CreateSurface(40, 20, plat::PixelLayout::XRGB8888);
    // The tag is how the record names a source surface; one without a tag shows up as -1.
    plat::SetSurfaceTag(sprite, 31);
    EXPECT_EQ(plat::GetSurfaceTag(sprite), 31);
    EXPECT_EQ(plat::GetSurfaceTag(other), -1);

    // Eight calls, of which six draw into the back buffer. The last two draw into another surface
    // and must leave no trace, even where the back buffer is the source.
    auto drawFrame = [&] {
        plat::FillSurface(back, 0xFFFFFF);
        plat::BlitSurface(sprite, plat::Rect{0, 0, 25, 20}, back, 10, 45, true);
        plat::BlitSurface(sprite, plat::Rect{-256, 0, -240, 16}, back, 388, 56, false);  // refused: outside its source
        plat::BlitSurface(other, plat::Rect{0, 0, 40, 20}, back, 630, 0, true);           // refused: past the edge
        plat::BlitSurfaceScaled(sprite, plat::Rect{0, 0, 40, 20}, back, plat::Rect{80, 90, 160, 130});
        plat::FillSurfaceRect(back, plat::Rect{0, 0, 430, 480}, 0);
        plat::BlitSurface(back, plat::Rect{0, 0, 10, 10}, other, 0, 0, false);  // into another surface
        plat::FillSurface(other, 0);
    };
    using plat::DrawCall;
    using plat::DrawOp;
    // A blit's target is its position plus the size of its source: 10, 45 with 25 by 20 gives 35,
    // 65. The refused ones are worked out the same way and not clipped, so 630 + 40 stays 670. A
    // scaled draw is recorded with the flag true, though its call passes none.
    const std::vector<DrawCall> frame = {
        {DrawOp::Screen, -1, {}, {}, false, 0xFFFFFF},
        {DrawOp::Blit, 31, {0, 0, 25, 20}, {10, 45, 35, 65}, true, 0},
        {DrawOp::Blit, 31, {-256, 0, -240, 16}, {388, 56, 404, 72}, false, 0},
        {DrawOp::Blit, -1, {0, 0, 40, 20}, {630, 0, 670, 20}, true, 0},
        {DrawOp::Scaled, 31, {0, 0, 40, 20}, {80, 90, 160, 130}, true, 0},
        {DrawOp::Fill, -1, {}, {0, 0, 430, 480}, false, 0},
    };

    drawFrame();
    plat::PresentBackBuffer(back);
    EXPECT_TRUE(hl::LastFrameDraws().empty()) << "nothing is recorded until asked for";

    hl::RecordDraws(true);
    drawFrame();
    EXPECT_TRUE(hl::LastFrameDraws().empty()) << "a frame counts once it is presented";
    plat::PresentBackBuffer(back);
    // The undrawn-for-record frame before RecordDraws must not appear here; the list holds just
    // the six calls made since.
    EXPECT_EQ(hl::LastFrameDraws(), frame);
    plat::FillSurface(back, 0);  // the clear after the present opens the next frame
    hl::InjectFailure(hl::FailurePoint::DisplayLost);
    plat::PresentBackBuffer(back);  // not shown, but the frame is over
    // Holds the single clear and none of the six earlier draws, so a present that fails still
    // closes its frame and replaces the list.
    EXPECT_EQ(hl::LastFrameDraws(), (std::vector<DrawCall>{{DrawOp::Screen, -1, {}, {}, false, 0}}));
    plat::PresentBackBuffer(back);
    // Nothing was drawn since the last present, so the finished frame is empty; the old list must
    // not linger.
    EXPECT_TRUE(hl::LastFrameDraws().empty());

    drawFrame();
    // Resets in the middle of a frame, so draws not yet presented have to go as well as the
    // finished list.
    hl::Reset();
    EXPECT_TRUE(hl::LastFrameDraws().empty());
    drawFrame();
    plat::PresentBackBuffer(back);
    EXPECT_TRUE(hl::LastFrameDraws().empty()) << "a reset switches the record off";

    // The surfaces outlive the reset, which is why drawing with them above still works and the
    // test frees them itself.
    plat::FreeSurface(sprite);
    plat::FreeSurface(other);
    plat::FreeSurface(back);
    plat::ReleaseDisplayDevice();
}

}  // namespace
