// The replay runner from the outside: its options, scripts, outputs and
// closing line, and a few short plays through the title.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/frame.h"
#include "base/digests.h"
#include "input/input.h"
#include "support/scenario.h"

namespace {

using scenario::GameFolder;
using scenario::Options;

// Nothing of the game may have run: the launcher writes Config.dat as the
// very first thing that touches the folder.
void ExpectNothingRan(const GameFolder& game, const scenario::Run& run) {
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_FALSE(run.closed) << run.out;
    EXPECT_FALSE(game.Exists("Config.dat"));
    EXPECT_TRUE(run.state.is_null());
}

TEST(ReplayUsage, BadOptionsAreNamedAndNothingRuns) {
    struct Case {
        std::vector<std::string> args;
        std::string named;
    };
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--frames"}, "--frames"},
        {{"--frames", "abc"}, "--frames"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames", "12x"}, "--frames"},
        {{"--frames", "99999999999"}, "--frames"},
        {{"--frames=", "5"}, "--frames"},
        {{"--screen", "tv"}, "--screen"},
        {{"--screen"}, "--screen"},
        {{"--state"}, "--state"},
        {{"stray"}, "stray"},
        {{"--script", "no-such-script.txt"}, "no-such-script.txt"},
        {{"--trace", "no-such-dir/trace.txt"}, "no-such-dir/trace.txt"},
        {{"--draws"}, "--draws"},
        {{"--state", "state.json", "--draws", "no-such-dir/draws.json"}, "no-such-dir/draws.json"},
        {{"--digests"}, "--digests"},
        {{"--state", "state.json", "--digests", "no-such-dir/run.digests"}, "no-such-dir/run.digests"},
        // A folder, an endless file, one file for two options.
        {{"--script", "/"}, "'/' is a folder"},
        {{"--script", "/dev/zero"}, "'/dev/zero' is longer than"},
        {{"--state", "a", "--trace", "a"}, "--state and --trace name the same file"},
        {{"--trace", "t.json", "--draws", "./t.json"}, "--trace and --draws name the same file"},
        {{"--state", "s.json", "--digests", "s.json"}, "--state and --digests name the same file"},
        {{"--script", "Log_Shot/../s.txt", "--state", "s.txt"}, "--script and --state name the same file"},
    };
    for (const Case& c : cases) {
        GameFolder game;
        scenario::Run run = game.RunWithArgs(c.args);
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
        ExpectNothingRan(game, run);
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
        EXPECT_FALSE(game.Exists("state.json")) << "an output opened before the bad one is removed again";
        EXPECT_FALSE(game.Exists("a") || game.Exists("t.json") || game.Exists("s.txt"));
    }
}

TEST(ReplayUsage, BadScriptLinesAreNamedAndNothingRuns) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"5\n\n# wait\n3 Foo\n", "script line 4: unknown key 'Foo'"},
        {"2 Left+Jump\n", "script line 1: unknown key 'Jump'"},
        {"1 left\n", "script line 1: unknown key 'left'"},
        {"1 Joy5\n", "script line 1: unknown key 'Joy5'"},
        {"1\nx Left\n", "script line 2: bad count 'x'"},
        {"0 Left\n", "script line 1: bad count '0'"},
        {"-4\n", "script line 1: bad count '-4'"},
        {"2.5 Z\n", "script line 1: bad count '2.5'"},
        {"1 Left+\n", "script line 1: empty key name"},
        {"1 +Z\n", "script line 1: empty key name"},
        {"1 Left Right\n", "script line 1: unexpected 'Right'"},
        // The whole script is read first: a fault at the end stops the start.
        {"100 Z\n100 Z\n100 Down+Bogus\n", "script line 3: unknown key 'Bogus'"},
    };
    for (const Case& c : cases) {
        GameFolder game;
        scenario::Run run = game.Play(c.script);
        SCOPED_TRACE(c.script);
        ExpectNothingRan(game, run);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

TEST(ReplayUsage, HelpPrintsTheUsage) {
    GameFolder game;
    scenario::Run run = game.RunWithArgs({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("usage: zorumina-replay"), std::string::npos);
    EXPECT_FALSE(game.Exists("Config.dat"));
}

TEST(ReplayScript, EveryKeyNameCommentsAndBlankLinesAreAccepted) {
    GameFolder game;
    scenario::Run run = game.Play(
        "# a demo\n"
        "\n"
        "   2   \n"
        "1 -          # nothing held\n"
        "1 Left+Right+Up+Down+X+Z+C+V+Enter\n"
        "1 F1+F2+F3+F4+F5+F6+F7+F8+F9+F10+F11+F12\n"
        "1 KP1+KP3+KP7+KP9\n"
        "1 JoyLeft+JoyRight+JoyUp+JoyDown+Joy1+Joy2+Joy3+Joy4\n"
        "\t2\tZ\t# tabs\n");
    ASSERT_TRUE(run.Ok()) << run.err;
    EXPECT_EQ(run.frames, 9);
    EXPECT_EQ(run.state["frame"], 9);
}

// What a step holds reaches the game in every frame of the step, and only
// there: the input word of each frame shows it.
TEST(ReplayScript, HeldKeysReachTheGameFrameByFrame) {
    struct Case {
        const char* script;
        std::vector<u32> words;  // the input word of frames 1, 2, ...
    };
    const Case cases[] = {
        {"2 X\n2\n", {INPUT_B1_PRESS, INPUT_B1_HOLD, INPUT_B1_RELEASE, 0}},
        {"1 Left+Right\n1 Up+Down\n1 KP7+Down\n", {INPUT_LEFT, INPUT_DOWN, INPUT_UP | INPUT_LEFT}},
        {"1 JoyLeft\n1 JoyRight+JoyDown\n1 JoyUp\n1\n", {INPUT_LEFT, INPUT_RIGHT | INPUT_DOWN, INPUT_UP, 0}},
        {"1 Joy1+Joy4\n1 Joy2+Joy3\n",
         {INPUT_B1_PRESS | INPUT_B4_PRESS, INPUT_B1_RELEASE | INPUT_B4_RELEASE | INPUT_B2_PRESS | INPUT_B3_PRESS}},
        {"1 X\n1 Joy1\n", {INPUT_B1_PRESS, INPUT_B1_RELEASE | INPUT_B1_PRESS}},
    };
    for (const Case& c : cases) {
        GameFolder game;
        Options options;
        options.trace = true;
        scenario::Run run = game.Play(c.script, options);
        SCOPED_TRACE(c.script);
        ASSERT_TRUE(run.Ok()) << run.err;
        ASSERT_EQ(run.trace.size(), c.words.size());
        for (size_t i = 0; i < c.words.size(); ++i)
            EXPECT_EQ(run.trace[i]["Input"]["word"], c.words[i]) << "frame " << i + 1;
    }
}

TEST(ReplayScript, SystemKeysArePressedOncePerStep) {
    GameFolder game;
    Options options;
    options.trace = true;
    scenario::Run run = game.Play("3 F5\n1\n1 F5+Enter\n", options);
    ASSERT_TRUE(run.Ok()) << run.err;
    ASSERT_EQ(run.trace.size(), 5u);
    const u32 f5 = SYSKEY_F1 << 4;
    const u32 expected[] = {f5, 0, 0, 0, f5 | SYSKEY_ENTER};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(run.trace[i]["Input"]["SystemKeys"], expected[i]) << "frame " << i + 1;
}

TEST(ReplayRun, TraceHasOneObjectPerFrameAndTheStateIsTheLastOfThem) {
    GameFolder game;
    Options options;
    options.trace = true;
    scenario::Run run = game.Play("4\n3 Down\n5\n", options);
    ASSERT_TRUE(run.Ok()) << run.err;
    ASSERT_EQ(run.trace.size(), 12u);
    for (size_t i = 0; i < run.trace.size(); ++i) {
        EXPECT_EQ(run.trace[i]["frame"], i + 1);
        EXPECT_EQ(run.trace[i]["quit"], false);
    }
    EXPECT_EQ(run.state, run.trace.back());
    // The sequencer's own start: phases 0, 1, then 2 for good.
    EXPECT_EQ(run.trace[0]["SceneSequence"]["phase"], 1);
    EXPECT_EQ(run.trace[1]["SceneSequence"]["phase"], 2);
    EXPECT_EQ(run.trace[11]["SceneSequence"]["phase"], 2);
}

// --digests: the file's header and one line per frame, the first listing
// every object, a quit frame's Run changed, as the trace's frames go.
TEST(ReplayRun, DigestsHaveALineForEveryFrame) {
    GameFolder game;
    Options options;
    options.extra = {"--digests", "run.digests"};
    scenario::Run run = game.Play("300\n1 Escape\n5\n", options);
    ASSERT_TRUE(run.Ok()) << run.err;
    ASSERT_TRUE(run.quit);
    DigestFile file;
    std::string error;
    ASSERT_TRUE(ParseDigestFile(game.ReadBytes("run.digests"), &file, &error)) << error;
    ASSERT_EQ(file.frames.size(), static_cast<size_t>(run.frames));
    ASSERT_EQ(file.frames.size(), 301u);
    EXPECT_EQ(file.objects.front(), "Run");
    EXPECT_EQ(file.objects.back(), "Actors");
    // Only the last frame posted the quit.
    EXPECT_NE(file.frames[300][0], file.frames[299][0]);
    EXPECT_EQ(file.frames[299][0], file.frames[0][0]);
}

// The drawing of the last frame only, from the clear that closed the frame
// before: the title's second frame is that clear, the white screen, the
// backdrop's tiles and the intro logo opening at the centre.
TEST(ReplayRun, DrawsHoldTheLastFramesCallsFromThePreviousClear) {
    GameFolder game;
    Options options;
    options.draws = true;
    scenario::Run first = game.Play("1\n", options);
    ASSERT_TRUE(first.Ok()) << first.err;
    ASSERT_TRUE(first.draws.is_array());
    ASSERT_FALSE(first.draws.empty());
    EXPECT_EQ(first.draws[0], nlohmann::json::parse(R"({"op": "screen", "colour": "0xFFFFFF"})"))
        << "nothing was drawn before the first frame";

    scenario::Run run = game.Play("2\n", options);
    ASSERT_TRUE(run.Ok()) << run.err;
    const nlohmann::json& d = run.draws;
    ASSERT_EQ(d.size(), 2u + 100u + 1u) << d.dump(1);
    EXPECT_EQ(d[0], nlohmann::json::parse(R"({"op": "screen", "colour": "0x000000"})"));
    EXPECT_EQ(d[1], nlohmann::json::parse(R"({"op": "screen", "colour": "0xFFFFFF"})"));
    for (size_t i = 2; i < 102; ++i) {
        EXPECT_EQ(d[i]["op"], "blit") << i;
        EXPECT_EQ(d[i]["surface"], 49) << i;
        EXPECT_EQ(d[i]["mode"], "keyed") << i;
        // A plain blit's destination has its source's size.
        EXPECT_EQ(d[i]["dst"][2].get<int>() - d[i]["dst"][0].get<int>(),
                  d[i]["src"][2].get<int>() - d[i]["src"][0].get<int>()) << i;
        EXPECT_EQ(d[i]["dst"][3].get<int>() - d[i]["dst"][1].get<int>(),
                  d[i]["src"][3].get<int>() - d[i]["src"][1].get<int>()) << i;
    }
    // Second frame of the intro: scales 0.01 across and 0.2 down about (320, 240).
    EXPECT_EQ(d[102], nlohmann::json::parse(
                          R"({"op": "scaled", "surface": 20, "src": [0, 0, 200, 30], "dst": [319, 237, 321, 243],
                              "mode": "keyed"})"));

    // The usage names the option and where a frame's drawing begins.
    scenario::Run help = game.RunWithArgs({"--help"});
    EXPECT_NE(help.out.find("[--trace FILE] [--draws FILE]"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("clear to black"), std::string::npos) << help.out;
}

bool AllDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

TEST(ReplayRun, ClosingLineHasItsExactForm) {
    GameFolder game;
    scenario::Run run = game.Play("7\n");
    ASSERT_TRUE(run.Ok()) << run.err;
    ASSERT_FALSE(run.out.empty());
    EXPECT_EQ(run.out.back(), '\n');
    std::istringstream words(run.out);
    std::vector<std::string> w{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
    ASSERT_EQ(w.size(), 11u) << run.out;
    const std::vector<std::string> fixed = {w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[8], w[9]};
    EXPECT_EQ(fixed, (std::vector<std::string>{"frames", "7", "quit", "no", "exit", "0", "wall", "s", "fps"}));
    // Seconds with three decimals; fps a plain decimal number.
    const std::string& wall = w[7];
    ASSERT_GE(wall.size(), 5u);
    EXPECT_TRUE(AllDigits(wall.substr(0, wall.size() - 4)) && wall[wall.size() - 4] == '.' &&
                AllDigits(wall.substr(wall.size() - 3)))
        << wall;
    const std::string& fps = w[10];
    const size_t dot = fps.find('.');
    EXPECT_TRUE(AllDigits(fps.substr(0, dot)) && (dot == std::string::npos || AllDigits(fps.substr(dot + 1)))) << fps;
}

TEST(ReplayRun, TheRunEndsAtTheScriptTheFrameLimitOrOneFrame) {
    struct Case {
        const char* script;  // nullptr: no --script
        int frames;          // -1: no --frames
        int ran;
    };
    const Case cases[] = {
        {"10\n", 4, 4},
        {"10\n", 25, 10},
        {"3\n2 Down\n", -1, 5},
        {nullptr, -1, 1},
        {nullptr, 6, 6},
        {"# nothing but a comment\n", -1, 0},
        {"10\n", 0, 0},
    };
    for (const Case& c : cases) {
        GameFolder game;
        std::vector<std::string> args = {"--state", game.File("../run/state.json")};
        if (c.script != nullptr) {
            game.WriteBytes("../run/script.txt", c.script);
            args.insert(args.end(), {"--script", game.File("../run/script.txt")});
        }
        if (c.frames >= 0) args.insert(args.end(), {"--frames", std::to_string(c.frames)});
        scenario::Run run = game.RunWithArgs(args);
        SCOPED_TRACE(std::string(c.script ? c.script : "(no script)") + " frames " + std::to_string(c.frames));
        ASSERT_TRUE(run.Ok()) << run.err;
        EXPECT_EQ(run.frames, c.ran);
        EXPECT_FALSE(run.quit);
        // Start-up ran even for no frame at all: the launcher wrote the settings.
        EXPECT_EQ(game.ReadInts("Config.dat").size(), 3u);
    }
}

TEST(ReplayRun, StateHoldsTheRunAndEveryModule) {
    GameFolder game;
    scenario::Run run = game.Play("3\n");
    ASSERT_TRUE(run.Ok()) << run.err;
    const nlohmann::json& s = run.state;
    ASSERT_TRUE(s.is_object());
    EXPECT_EQ(s["frame"], 3);
    EXPECT_EQ(s["quit"], false);
    EXPECT_EQ(s["exitCode"], 0);
    for (const char* name : {"SceneSequence", "GameRecord", "PlayState", "Settings", "Globals", "Input", "Sound",
                             "Music", "Title"})
        EXPECT_TRUE(s.contains(name) && s[name].is_object()) << name;
    EXPECT_TRUE(s["Messages"].is_array());
    EXPECT_TRUE(s["Surfaces"].is_array() && s["Surfaces"].size() == 55u);
    EXPECT_EQ(s["SceneSequence"]["scene"].size(), 4u);
    EXPECT_EQ(s["SceneSequence"]["hold"].size(), 4u);
    for (const char* field : {"FullScreen", "MusicOff", "EffectsOff", "DebugTextEnabled", "DisplayFullScreen"})
        EXPECT_TRUE(s["Settings"].contains(field)) << field;
    EXPECT_TRUE(s["Input"].contains("word"));
    EXPECT_TRUE(s["Input"].contains("SystemKeys"));
}

TEST(ReplayRun, ScreenOptionPicksTheModeAsTheLauncherWould) {
    struct Case {
        const char* screen;
        int fullScreen;
    };
    for (const Case& c : {Case{"full", 1}, Case{"window", 0}}) {
        GameFolder game;
        game.WriteInts("Config.dat", {c.fullScreen ? 0 : 1, 0, 0});  // the other mode stored
        Options options;
        options.screen = c.screen;
        scenario::Run run = game.Play("2\n", options);
        SCOPED_TRACE(c.screen);
        ASSERT_TRUE(run.Ok()) << run.err;
        EXPECT_EQ(run.state["Settings"]["FullScreen"], c.fullScreen);
    }
}

// Every run of the same script gives the same game, and runs in different
// folders go on side by side.
TEST(ReplayRun, TwoRunnersSideBySideAgree) {
    const std::string script = "120\n2 Down\n30 X\n20 Up+Z\n";
    GameFolder first, second;
    scenario::Run a, b;
    std::thread t1([&] { a = first.Play(script); });
    std::thread t2([&] { b = second.Play(script); });
    t1.join();
    t2.join();
    ASSERT_TRUE(a.Ok()) << a.err;
    ASSERT_TRUE(b.Ok()) << b.err;
    EXPECT_EQ(a.frames, 172);
    EXPECT_EQ(a.state, b.state);
    EXPECT_EQ(first.ReadBytes("Config.dat"), second.ReadBytes("Config.dat"));
}

// Time is virtual: every frame meets its 17 ms pacing point, however fast
// the machine runs it.
TEST(ReplayRun, FramesArePacedSeventeenMillisecondsApart) {
    GameFolder game;
    Options options;
    options.trace = true;
    scenario::Run run = game.Play("6\n", options);
    ASSERT_TRUE(run.Ok()) << run.err;
    ASSERT_EQ(run.trace.size(), 6u);
    for (size_t i = 1; i < run.trace.size(); ++i) {
        long now = run.trace[i]["Frame"]["LastFrameTime"];
        long before = run.trace[i - 1]["Frame"]["LastFrameTime"];
        EXPECT_EQ(now - before, 17) << "frame " << i + 1;
    }
}

// A start-up that ends the program early runs no frame: the runner says
// why on stderr and ends with status 3, so that no script takes it for a
// demo that played; the state shows why.
TEST(ReplayRun, AnEarlyExitRunsNoFrameAndEndsWithStatusThree) {
    GameFolder game;
    const std::string lock = game.File("ゾルミナ.lock");
    int fd = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);  // another copy is running
    scenario::Run run = game.Play("10\n");
    close(fd);
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.err.find("zorumina-replay: the game ended before its first frame: すでに起動しています。"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(run.closed);
    EXPECT_EQ(run.frames, 0);
    EXPECT_FALSE(run.quit);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.state["frame"], 0);
    EXPECT_EQ(run.state["Messages"],
              nlohmann::json::parse(R"([{"caption": " ゾルミナ ", "text": "すでに起動しています。"}])"));
    EXPECT_FALSE(game.Exists("Config.dat"));

    // A lock that cannot be used ends the start the same way, with its reason.
    ASSERT_EQ(unlink(lock.c_str()), 0);
    ASSERT_EQ(symlink("Shot.dat", lock.c_str()), 0);
    run = game.Play("10\n");
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.err.find("is a symbolic link"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("the game ended before its first frame"), std::string::npos) << run.err;
    EXPECT_FALSE(game.Exists("Shot.dat"));
    EXPECT_FALSE(game.Exists("Config.dat"));
}

// A byte-order mark an editor put at the start is no part of the script.
TEST(ReplayScript, AByteOrderMarkIsSkipped) {
    GameFolder game;
    scenario::Run run = game.Play("\xEF\xBB\xBF" "3\n2 Down\n");
    ASSERT_TRUE(run.Ok()) << run.err;
    EXPECT_EQ(run.frames, 5);
}

TEST(ReplayTitle, WaitMoveTheCursorAndEscapeQuits) {
    GameFolder game;
    Options options;
    options.trace = true;
    // Escape ends the run in the frame it is pressed; the rest never runs.
    scenario::Run run = game.Play("400\n1 Down\n20\n1 Down\n20\n1 Escape\n100\n", options);
    ASSERT_TRUE(run.Ok()) << run.err;
    EXPECT_TRUE(run.quit);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.frames, 443);
    ASSERT_EQ(run.trace.size(), 443u);
    EXPECT_EQ(run.state["quit"], true);
    EXPECT_EQ(run.trace[441]["quit"], false);
    EXPECT_EQ(run.trace[442]["quit"], true);
    EXPECT_EQ(run.state["SceneSequence"]["scene"][1], SCENE_TITLE);

    // The menu is usable once the intro is over, and each Down moves its
    // cursor one entry.
    const nlohmann::json& waited = run.trace[399]["Title"];
    const nlohmann::json& moved = run.trace[420]["Title"];
    const nlohmann::json& movedTwice = run.trace[441]["Title"];
    ASSERT_TRUE(waited.contains("MenuCursor"));
    EXPECT_EQ(waited["IntroDone"], 1);
    EXPECT_EQ(waited["MenuCursor"], 0);
    EXPECT_EQ(moved["MenuCursor"], 1);
    EXPECT_EQ(movedTwice["MenuCursor"], 2);
}

}  // namespace
