// Start-up in its order with its message boxes and exit codes, the message
// loop's frame and idle modes, the window events and shutdown.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/main.h"
#include "sound/music.h"
#include "shell_fixture.h"
#include "support/scenario.h"

namespace {

using Messages = std::vector<std::pair<std::string, std::string>>;

// Drives the application shell on the headless backend, one call at a time: StartProgram, then
// MessageLoopStep repeatedly, then EndProgram, with WinMain used where the whole run matters.
// Tests inject failures or push events first, take a step, and then read globals such as
// FrameCounter, AppActive and TheSceneSequence. One step either handles a waiting event or runs a
// frame, so the number of steps between checks matters. The scenario tests at the end go through
// the replay runner instead and judge the dumped state and the data files left behind.
Messages Shown() {
    Messages out;
    for (const auto& m : plat::headless::Messages()) out.emplace_back(m.caption, m.text);
    return out;
}

class ShellTest : public ShellFixture {
protected:
    // Remembers the result so that TearDown knows whether there is a running program to shut down.
    bool Start() {
        started_ = StartProgram(&exitCode_);
        return started_;
    }
    int End() {
        // Cleared before the call so that TearDown does not shut the program down a second time.
        started_ = false;
        return EndProgram();
    }
    void TearDown() override {
        if (started_) EndProgram();  // a started program is always shut down
        // Comes last because EndProgram should still find the game folder in place.
        ShellFixture::TearDown();
    }
    // Takes the events start-up left waiting until the first frame has run;
    // from then on the queue is empty and every step is one frame.
    void RunFirstFrame() {
        // The limit of 20 steps turns a loop that never reaches a frame into a failure instead of
        // a hang. A failed ASSERT here returns from this helper only; the calling test carries on.
        for (int i = 0; i < 20 && FrameCounter == 0; ++i) ASSERT_TRUE(MessageLoopStep());
        ASSERT_EQ(FrameCounter, 1u);
    }
    // Starts at -1 so that a 0 seen later must have been written by StartProgram.
    int exitCode_ = -1;
    bool started_ = false;
};

TEST_F(ShellTest, SecondCopyOnlyTellsItIsAlreadyRunning) {
    plat::headless::InjectFailure(plat::headless::FailurePoint::InstanceLock);
    EXPECT_FALSE(Start());
    EXPECT_EQ(exitCode_, 0);
    EXPECT_EQ(Shown(), (Messages{{" ゾルミナ ", "すでに起動しています。"}}));
    EXPECT_FALSE(plat::HasMainWindow());
    EXPECT_TRUE(Entries().empty());  // not even Config.dat is read or written

    // Only the process state is reset here, not the headless backend, before the same start is
    // tried through WinMain.
    ResetProcessState();
    EXPECT_EQ(WinMain(), 0);
}

// What a crash in the middle of a save left beside the data files goes at
// the next start, once the lock is taken: only regular files of the data
// files' temporary names. A copy that finds another running leaves them.
TEST_F(ShellTest, TheLeftoversOfACrashedSaveGoOnceTheLockIsTaken) {
    namespace fs = std::filesystem;
    for (const char* name : {"Config.dat.new", "Shot.dat.new", "Ranking.dat.new"}) WriteBytes(name, {1, 2, 3});
    fs::create_directory("Gold.dat.new");
    fs::create_symlink("Shot.dat", "Other.dat.new");
    plat::headless::InjectFailure(plat::headless::FailurePoint::InstanceLock);
    EXPECT_FALSE(Start());
    EXPECT_TRUE(fs::exists("Shot.dat.new")) << "another copy may be saving it";
    plat::headless::ClearFailures();

    ASSERT_TRUE(Start());
    for (const char* name : {"Config.dat.new", "Shot.dat.new", "Ranking.dat.new"}) EXPECT_FALSE(fs::exists(name)) << name;
    EXPECT_TRUE(fs::is_directory("Gold.dat.new")) << "not a leftover of ours";
    EXPECT_TRUE(fs::is_symlink("Other.dat.new"));
}

// Walks start-up's failure points in order and checks how far each one got. Up to the window's own
// creation no window may exist; from the desktop depth check onwards one does. A refused start is
// still exit code 0, so only the false result tells it from success.
TEST_F(ShellTest, EarlyFailuresEndWithExitCodeZero) {
    struct Case {
        const char* what;
        std::optional<plat::headless::FailurePoint> failure;  // none injected when empty
        int desktopBits;
        int screenMode;  // as chosen in the launcher
        Messages shown;
        bool checkMessages;  // false: another part's message may show
        bool windowBefore;  // whether a window had been made by then
    };
    const Case cases[] = {
        {"window class", plat::headless::FailurePoint::WindowClass, 32, 0, {}, true, false},
        {"launcher cancelled", plat::headless::FailurePoint::LauncherCancel, 32, 0, {}, true, false},
        {"window", plat::headless::FailurePoint::Window, 32, 0, {}, true, false},
        {"desktop below 16 bits", std::nullopt, 8, 0, {{"ゾルミナ", "16Bitに設定し再度起動してください。"}}, true, true},
        {"15-bit desktop", std::nullopt, 15, 0, {{"ゾルミナ", "16Bitに設定し再度起動してください。"}}, true, true},
        // The display's own message, if any, is its business.
        {"windowed display", plat::headless::FailurePoint::DisplayDevice, 32, 0, {}, false, true},
        {"full-screen display", plat::headless::FailurePoint::DisplayDevice, 32, 1, {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one folder, so it is emptied to keep a file left by one case from
        // deciding the Ranking.dat check of the next.
        for (const std::string& name : Entries()) std::filesystem::remove_all(name);
        plat::headless::Reset();
        ResetProcessState();
        if (c.failure) plat::headless::InjectFailure(*c.failure);
        plat::headless::SetDesktopBitsPerPixel(c.desktopBits);
        plat::headless::SetLauncherScreenMode(c.screenMode);
        // Set back to -1 because the previous case left a 0 that would hide a start-up that never
        // wrote the code.
        exitCode_ = -1;
        const bool started = Start();
        // Read before End, which clears MainWindow.
        const bool windowMade = MainWindow;
        End();  // frees whatever start-up made before it stopped
        EXPECT_FALSE(started);
        EXPECT_EQ(exitCode_, 0);
        if (c.checkMessages) {
            EXPECT_EQ(Shown(), c.shown);
        }
        EXPECT_EQ(windowMade, c.windowBefore);
        // Nothing of the data load has happened.
        EXPECT_FALSE(std::filesystem::exists("Ranking.dat"));
    }
}

// The lower boundary of the depth check: 15 bits is refused above, 16 is accepted here. Other
// messages are allowed, since this folder holds no music and the pieces may report that, so only
// the text about 16Bit is searched for.
TEST_F(ShellTest, SixteenBitDesktopIsEnoughForWindowMode) {
    plat::headless::SetDesktopBitsPerPixel(16);
    plat::headless::SetLauncherScreenMode(0);
    EXPECT_TRUE(Start());
    for (const auto& [caption, text] : Shown()) EXPECT_EQ(text.find("16Bit"), std::string::npos);
}

TEST_F(ShellTest, MusicFailureIsToldAndTheGameRunsSilently) {
    plat::headless::InjectFailure(plat::headless::FailurePoint::MusicInit);
    ASSERT_TRUE(Start());
    // The pieces' own load failures may follow (this folder has no music).
    Messages shown = Shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0], (std::pair<std::string, std::string>{"ゾルミナ", "DirectMusicの初期化に失敗"}));
    EXPECT_EQ(std::count(shown.begin(), shown.end(), shown[0]), 1);
    // Told beside it (where the platform prints reasons): why, and what follows.
    EXPECT_EQ(plat::headless::Messages()[0].reason, "the music player cannot start: music is off for this run");
    RunFirstFrame();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(MessageLoopStep());
    EXPECT_EQ(FrameCounter, 4u);
}

TEST_F(ShellTest, WindowIsCentredWithA640By480ClientArea) {
    plat::headless::SetLauncherScreenMode(0);
    ASSERT_TRUE(Start());
    EXPECT_TRUE(MainWindow);
    ASSERT_TRUE(plat::HasMainWindow());
    plat::Rect desktop = plat::GetDesktopRect();
    plat::Rect window = plat::GetWindowRect();
    plat::Rect client = plat::GetClientScreenRect();
    EXPECT_EQ(client.right - client.left, 640);
    EXPECT_EQ(client.bottom - client.top, 480);
    int width = window.right - window.left, height = window.bottom - window.top;
    // Centring uses the outer window, borders included, and not the 640 by 480 client area. With a
    // desktop 1024 wide and a window 646 wide, left would be (1024 - 646) / 2 = 189. Using
    // desktop.right as the width relies on the desktop starting at 0.
    EXPECT_EQ(window.left, (desktop.right - width) / 2);
    EXPECT_EQ(window.top, (desktop.bottom - height) / 2);
    // The data load ran last: the title's script and the default ranking.
    EXPECT_EQ(TheSceneSequence.hold[1], 0);
    EXPECT_TRUE(std::filesystem::exists("Ranking.dat"));
    EXPECT_EQ(TheGameRecord.StartedWindowed, 1);
}

TEST_F(ShellTest, FramesRunOnlyWhileTheGameHasFocus) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(AppActive, 0);  // no frame before the first activation
    RunFirstFrame();
    EXPECT_EQ(AppActive, 1);
    EXPECT_TRUE(MessageLoopStep());
    EXPECT_EQ(FrameCounter, 2u);

    plat::headless::PushEvent(plat::EventType::FocusLost);
    // This step is spent on the focus event, so the counter stays at 2 and idling begins with the
    // next step.
    EXPECT_TRUE(MessageLoopStep());
    EXPECT_EQ(AppActive, 0);
    // Taken after the event was handled, so the comparison below covers idle steps only.
    const uint32_t clock = plat::GetTicks();
    const SceneSequence before = TheSceneSequence;
    // Idle steps still return true, because false means quit. They must leave the frame counter,
    // the clock and the scene's phase untouched, or the game would run on in the background.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(MessageLoopStep());
    EXPECT_EQ(FrameCounter, 2u);
    EXPECT_EQ(plat::GetTicks(), clock);
    EXPECT_EQ(TheSceneSequence.phase, before.phase);

    plat::headless::PushEvent(plat::EventType::FocusGained);
    // The first step takes the focus event and the second runs a frame, which is why two steps
    // raise the counter by only one, from 2 to 3.
    EXPECT_TRUE(MessageLoopStep());
    EXPECT_TRUE(MessageLoopStep());
    EXPECT_EQ(FrameCounter, 3u);
}

TEST_F(ShellTest, MovingTheWindowRefreshesTheClientRectangle) {
    ASSERT_TRUE(Start());
    RunFirstFrame();
    plat::MoveMainWindow(37, 91);
    EXPECT_TRUE(MessageLoopStep());
    EXPECT_EQ(FrameCounter, 1u);  // the move was handled, no frame
    // Asked from the platform rather than worked out from 37 and 91, since the client area need
    // not begin at the window's corner.
    plat::Rect expected = plat::GetClientScreenRect();
    EXPECT_EQ(ClientScreenRect.left, expected.left);
    EXPECT_EQ(ClientScreenRect.top, expected.top);
    EXPECT_EQ(ClientScreenRect.right, expected.right);
    EXPECT_EQ(ClientScreenRect.bottom, expected.bottom);
    EXPECT_EQ(ClientScreenRect.right - ClientScreenRect.left, 640);
}

TEST_F(ShellTest, ClosingTheWindowQuitsWithZeroAndShutsDown) {
    ASSERT_TRUE(Start());
    RunFirstFrame();
    plat::headless::PushEvent(plat::EventType::CloseRequested);
    // The step that handles the close request still returns true; it only posts the quit message,
    // which the next step finds.
    EXPECT_TRUE(MessageLoopStep());
    EXPECT_TRUE(plat::QuitMessagePosted());
    // Taken between the two steps to show that the one that finds the quit message runs no further
    // frame.
    const uint32_t frames = FrameCounter;
    EXPECT_FALSE(MessageLoopStep());
    EXPECT_EQ(FrameCounter, frames);
    EXPECT_EQ(End(), 0);
    EXPECT_FALSE(MainWindow);
    EXPECT_FALSE(plat::HasMainWindow());
}

// Closing the window is a quit path like the others: the music is stopped
// and its player shut down before the loop ends.
TEST_F(ShellTest, ClosingTheWindowStopsAndShutsDownTheMusic) {
    // The link must exist before Start, because the pieces are loaded during start-up from the Mid
    // folder in the working directory.
    std::filesystem::create_directory_symlink(std::string(ZOR_GAME_DIR) + "/Mid", "Mid");
    ASSERT_TRUE(Start());
    RunFirstFrame();  // the title starts its piece
    // These checks make sure there is music to stop; without them the zeros and nulls expected
    // after the close would prove nothing.
    ASSERT_EQ(MusicPlaying, 1);
    ASSERT_TRUE(MusicPerformance);
    ASSERT_EQ(MusicPieceCount, 5);
    plat::headless::PushEvent(plat::EventType::CloseRequested);
    EXPECT_TRUE(MessageLoopStep());
    EXPECT_EQ(MusicPlaying, 0);
    EXPECT_FALSE(MusicPerformance);
    EXPECT_EQ(MusicPieceCount, 0);
    EXPECT_EQ(MusicSegments, nullptr);
    EXPECT_FALSE(MessageLoopStep());
}

TEST_F(ShellTest, QuitPostedInAFrameEndsTheLoopAfterThatFrame) {
    ASSERT_TRUE(Start());
    // Replaces the title's function after Start, so the first frame calls this one. It leaves the
    // sequence alone, so the phase of 1 checked below comes from the frame's own work around the
    // scene call.
    SceneTable[SCENE_TITLE] = [](SceneSequence*, GameRecord*, PlayState*) { plat::PostQuitMessage(0); };
    RunFirstFrame();  // the frame that posts the quit ran to its end
    EXPECT_EQ(TheSceneSequence.phase, 1);
    EXPECT_FALSE(MessageLoopStep());
    EXPECT_EQ(End(), 0);
}

TEST_F(ShellTest, WholeProgramRunsAndEndsThroughTheCloseRequest) {
    // Pushed beforehand because WinMain returns only when its loop ends, leaving the test no later
    // chance to send the event.
    plat::headless::PushEvent(plat::EventType::CloseRequested);
    EXPECT_EQ(WinMain(), 0);
    EXPECT_FALSE(plat::HasMainWindow());
}

}  // namespace

// ---------------------------------------------------------------- through the replay runner

namespace {

// Converts a dumped array for comparison as a whole; the JSON library throws if the value is
// missing or not an array, which fails the test.
std::vector<int32_t> Ints(const nlohmann::json& array) { return array.get<std::vector<int32_t>>(); }

TEST(ShellScenario, FirstRunStartsTheTitleWithDefaultsAndPacesAt17Ms) {
    scenario::GameFolder game;
    scenario::Options options;
    options.trace = true;
    // The script is a single line asking for four frames with no keys.
    scenario::Run run = game.Play("4\n", options);
    ASSERT_TRUE(run.Ok()) << run.err;
    EXPECT_EQ(run.frames, 4);
    EXPECT_FALSE(run.quit);

    const nlohmann::json& s = run.state;
    EXPECT_EQ(s["SceneSequence"]["phase"], 2);
    EXPECT_EQ(Ints(s["SceneSequence"]["scene"]), (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(Ints(s["GameRecord"]["WeaponStock"]), (std::vector<int32_t>{50, 10, 5, 2, 0, 0}));
    EXPECT_EQ(Ints(s["GameRecord"]["RankScore"]), (std::vector<int32_t>{10000, 9900, 9800, 9700, 9600}));
    EXPECT_EQ(s["GameRecord"]["Gold"], 0);
    EXPECT_EQ(s["GameRecord"]["StartedWindowed"], 1);
    EXPECT_EQ(s["Settings"]["FullScreen"], 0);
    EXPECT_EQ(s["Frame"]["FrameCounter"], 4);

    // Phases 0, 1, 2 in the first three frames; pacing points 17 ms apart,
    // the first one without a wait.
    ASSERT_EQ(run.trace.size(), 4u);
    const int phases[] = {1, 2, 2, 2};  // the phase after each frame
    for (size_t i = 0; i < run.trace.size(); ++i) {
        EXPECT_EQ(run.trace[i]["SceneSequence"]["phase"], phases[i]) << i;
        // Expected times are 60000, 60017, 60034 and 60051: the first frame does not wait, and
        // each later one lands exactly 17 ms after the one before.
        EXPECT_EQ(run.trace[i]["Frame"]["LastFrameTime"], 60000 + 17 * static_cast<int>(i)) << i;
    }

    EXPECT_EQ(game.ReadInts("Ranking.dat"), (std::vector<int32_t>{10000, 9900, 9800, 9700, 9600}));
    // Only the ranking is written on a first run; the default stock and gold stay in memory.
    EXPECT_FALSE(game.Exists("Shot.dat"));
    EXPECT_FALSE(game.Exists("Gold.dat"));
}

// Each case plants one file, leaves the other two missing and plays a single frame. A missing
// Shot.dat gives the default stock, while one that is present but empty gives zeros, so the two
// must not be treated alike.
TEST(ShellScenario, BadDataFilesStillStartTheGameWithKeptOrClampedValues) {
    struct Case {
        const char* what;
        const char* file;
        std::string bytes;
        std::vector<int32_t> stock;   // WeaponStock after the first frame
        int32_t gold;
        std::vector<int32_t> ranking;  // RankScore
    };
    // Packs values as 32-bit little-endian, the layout of the data files. The cast to unsigned
    // keeps the shifts well defined for negatives: -20 becomes the bytes EC FF FF FF.
    auto ints = [](std::vector<int32_t> values) {
        std::string bytes;
        for (int32_t v : values)
            for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(static_cast<uint32_t>(v) >> (8 * i)));
        return bytes;
    };
    const std::vector<int32_t> defaults = {50, 10, 5, 2, 0, 0};
    const std::vector<int32_t> ranking = {10000, 9900, 9800, 9700, 9600};
    // The stock row exceeds each of its six limits, so 120, 60, 50, 11, 31, 120 come back as 99,
    // 50, 45, 10, 30, 20. In the cut file the ninth byte is the low byte of an incomplete third
    // value, and its missing bytes count as zero, giving 1. A short ranking replaces only the
    // places it holds, and a long one is read for its first five.
    const Case cases[] = {
        {"huge stock", "Shot.dat", ints({120, 60, 50, 11, 31, 120, 1, 25}), {99, 50, 45, 10, 30, 20}, 0, ranking},
        {"empty Shot.dat", "Shot.dat", "", {0, 0, 0, 0, 0, 0}, 0, ranking},
        {"cut Shot.dat", "Shot.dat", ints({7, 8}) + "\x01", {7, 8, 1, 0, 0, 0}, 0, ranking},
        {"negative gold", "Gold.dat", ints({-20}), defaults, 0, ranking},
        {"huge gold", "Gold.dat", ints({99999999}), defaults, 12000, ranking},
        {"two scores", "Ranking.dat", ints({20000, 15000}), defaults, 0, {20000, 15000, 9800, 9700, 9600}},
        {"long ranking", "Ranking.dat", ints({5, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 99, 99}), defaults, 0,
         {5, 4, 3, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case so that files from an earlier run cannot supply the values.
        scenario::GameFolder game;
        game.WriteBytes(c.file, c.bytes);
        scenario::Run run = game.Play("1\n");
        ASSERT_TRUE(run.Ok()) << run.err;
        EXPECT_EQ(Ints(run.state["GameRecord"]["WeaponStock"]), c.stock);
        EXPECT_EQ(run.state["GameRecord"]["Gold"], c.gold);
        EXPECT_EQ(Ints(run.state["GameRecord"]["RankScore"]), c.ranking);
        // The ranking is left out because this check covers only the stock and gold files.
        if (std::string(c.file) != "Ranking.dat") {
            EXPECT_EQ(game.ReadBytes(c.file), c.bytes);  // loading never rewrites it
        }
    }
}

}  // namespace
