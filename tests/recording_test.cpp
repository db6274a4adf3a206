// Recordings: what the game writes with --record, read back by the runner,
// which plays it again exactly or names the first frame and object that
// differ; and every kind of bad recording refused with its line.
#include "app/recording.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "app/command_line.h"
#include "app/frame.h"
#include "app/main.h"
#include "app/recorder.h"
#include "base/digests.h"
#include "platform/headless.h"
#include "recording_fixture.h"
#include "support/scenario.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

replay::Script Script(const std::string& text) {
    replay::Script script;
    std::string error;
    EXPECT_TRUE(replay::ParseScript(text, &script, &error)) << error;
    return script;
}

scenario::Run Replay(const std::string& recordingPath, std::vector<std::string> extra = {}) {
    scenario::GameFolder fresh;
    std::vector<std::string> args = {"--script", recordingPath};
    args.insert(args.end(), extra.begin(), extra.end());
    return fresh.RunWithArgs(args);
}

bool ReplayedIdentically(const scenario::Run& run) {
    return run.status == 0 && run.out.find("the recording replayed identically: ") != std::string::npos;
}

std::string Demo(const std::string& name) { return ReadFile(std::string(ZOR_SOURCE_DIR) + "/demos/" + name); }

TEST(Recording, APlayRecordedReplaysIdenticallyFromItsOwnDataFilesAndChoices) {
    scenario::GameFolder game;
    game.WriteInts("Gold.dat", {777});
    game.WriteInts("Config.dat", {0, 1, 0});  // window, music off, effects on
    // The player confirms and fires with Space, and plays quieter.
    game.WriteBytes("zorumina.cfg", "key_button2 = Space\nmusic_volume = 30\n");
    std::string script = Demo("first-play.txt");
    for (size_t at; (at = script.find(" Z ")) != std::string::npos;) script.replace(at, 3, " Space ");
    const std::string path = game.File("../play.rec");
    RecordOptions options;
    options.screenMode = 1;  // the player picks full screen in the launcher
    // A joystick in part of the play, unplugged while it held a button.
    RecordInProcess(game, Script(script + "3 Joy1\n1 Joy2\n1 NoJoy\n2 NoJoy+Left\n5 JoyRight\n"), path, options);
    const std::string text = ReadFile(path);
    // Written under the default keys of the actions: Space's confirm is Z.
    EXPECT_EQ(text.find("Space"), std::string::npos);
    EXPECT_NE(text.find("\n1 Z\n"), std::string::npos);
    Recording r;
    std::string error;
    ASSERT_TRUE(ParseRecording(text, &r, &error)) << error;
    EXPECT_EQ(r.files[0].bytes, std::string("\0\0\0\0\1\0\0\0\0\0\0\0", 12));  // Config.dat before the launcher
    EXPECT_FALSE(r.files[1].present);
    EXPECT_EQ(r.files[2].bytes, std::string("\x09\x03\0\0", 4));
    EXPECT_TRUE(r.launcher.ok && r.launcher.fullScreen && !r.launcher.musicOn && r.launcher.effectsOn);
    EXPECT_NE(text.find(" Joy2\n"), std::string::npos);
    EXPECT_NE(text.find(" NoJoy\n"), std::string::npos);
    EXPECT_EQ(r.digests.size(), (r.frames + 59) / 60);

    scenario::GameFolder fresh;
    fresh.WriteInts("Shot.dat", {9, 9, 9, 9, 9, 9, 1, 3});  // not in the recording: removed
    const scenario::Run run = fresh.RunWithArgs({"--script", path, "--state", fresh.File("../end.json")});
    EXPECT_TRUE(ReplayedIdentically(run)) << run.out << run.err;
    EXPECT_EQ(run.frames, static_cast<int>(r.frames));
    const nlohmann::json end = nlohmann::json::parse(ReadFile(fresh.File("../end.json")));
    EXPECT_EQ(end["Settings"]["FullScreen"], 1);
    EXPECT_EQ(end["Settings"]["MusicOff"], 1);
    EXPECT_EQ(end["GameRecord"]["Gold"], 777);
}

TEST(Recording, ABonusTimeOnAClockOfItsOwnReplaysOnlyWithTheRecordedReadings) {
    // The arsenal's play reaches a bonus time at about frame 7660 and is
    // paid at about 8780. The machine's clock runs on while each frame
    // works (0 to 16 ms before the countdown reads it) and now and then a
    // frame comes late (up to 45 ms): the countdown sees the clock move
    // less than 17 ms from one frame to the next and more.
    scenario::GameFolder game;
    game.WriteBytes("Gold.dat", ReadFile(std::string(ZOR_SOURCE_DIR) + "/demos/arsenal.start/Gold.dat"));
    const std::string path = game.File("../bonus.rec");
    RecordOptions options;
    options.bend = [](uint64_t frame) -> uint32_t { return frame % 7 == 0 ? 45 : static_cast<uint32_t>(frame * 5 % 17); };
    options.stopAfter = 9000;
    RecordInProcess(game, Script(Demo("arsenal.txt")), path, options);
    // Stopped without finishing, as a killed game: the file holds the
    // play up to its last write (every 300 frames), whole.
    Recording r;
    std::string error;
    ASSERT_TRUE(ParseRecording(ReadFile(path), &r, &error)) << error;
    EXPECT_EQ(r.frames, 9000u);
    bool slower = false, faster = false;
    for (size_t f = 7700; f < 8700; ++f) {
        ASSERT_FALSE(r.clock[f].empty());
        const int32_t step = static_cast<int32_t>(r.clock[f].front() - r.clock[f - 1].front());
        slower = slower || step < 17;
        faster = faster || step > 17;
    }
    EXPECT_TRUE(slower && faster);

    scenario::GameFolder fresh;
    scenario::Run run = fresh.RunWithArgs({"--script", path, "--trace", fresh.File("../trace.jsonl")});
    EXPECT_TRUE(ReplayedIdentically(run)) << run.out << run.err;
    // A bonus time started and was paid in the replay.
    bool started = false, paid = false;
    std::ifstream trace(fresh.File("../trace.jsonl"));
    int previous = 0;
    for (std::string line; std::getline(trace, line);) {
        if (line.empty() || line[0] != '{') continue;
        const int bonus = nlohmann::json::parse(line)["GameRecord"]["BonusTime"];
        started = started || (previous == 0 && bonus == 1);
        paid = paid || (previous == 1 && bonus == 0);
        previous = bonus;
    }
    EXPECT_TRUE(started && paid);

    // On the virtual clock instead the same input plays otherwise.
    scenario::Run asScript = fresh.RunWithArgs({"--script", std::string(ZOR_SOURCE_DIR) + "/demos/arsenal.txt",
                                                "--frames", "9000", "--state", fresh.File("../virtual.json")});
    ASSERT_TRUE(asScript.Ok()) << asScript.err;
    const nlohmann::json onVirtual = nlohmann::json::parse(ReadFile(fresh.File("../virtual.json")));
    run = fresh.RunWithArgs({"--script", path, "--state", fresh.File("../recorded.json")});
    const nlohmann::json onRecorded = nlohmann::json::parse(ReadFile(fresh.File("../recorded.json")));
    EXPECT_NE(onVirtual["Frame"]["LastFrameTime"], onRecorded["Frame"]["LastFrameTime"]);
    EXPECT_NE(onVirtual["GameRecord"], onRecorded["GameRecord"]);
}

TEST(Recording, FramesWhileTheWindowIsInactiveRecordNothing) {
    // The window loses the focus in the middle of the countdown for five
    // seconds: the game stands still, and its next frame reads the clock
    // five seconds on.
    scenario::GameFolder game;
    const std::string path = game.File("../away.rec");
    RecordOptions options;
    options.inactiveBefore = 400;
    options.inactiveMs = 5000;
    RecordInProcess(game, Script("227\n1 Z\n150\n1 Z\n300\n"), path, options);
    Recording r;
    std::string error;
    ASSERT_TRUE(ParseRecording(ReadFile(path), &r, &error)) << error;
    EXPECT_EQ(r.frames, 679u);
    ASSERT_EQ(r.clock.size(), 679u);
    EXPECT_EQ(r.clock[399].front() - r.clock[398].back(), 5000u);
    const scenario::Run run = Replay(path);
    EXPECT_TRUE(ReplayedIdentically(run)) << run.out << run.err;
}

TEST(Recording, AReplayThatGoesAstrayNamesTheFrameAndTheObject) {
    scenario::GameFolder game;
    const std::string path = game.File("../play.rec");
    RecordInProcess(game, Script(Demo("first-play.txt")), path);
    const std::string text = ReadFile(path);
    // 227 frames of the intro (in steps of 60 and 47 frames), then START:
    // without the Z the title stays.
    std::string input = text;
    const size_t at = input.find("\n47 -\n1 Z\n");
    ASSERT_NE(at, std::string::npos);
    input.replace(at, 10, "\n47 -\n1 -\n");
    WriteFile(path + ".input", input);
    scenario::Run run = Replay(path + ".input");
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_NE(run.out.find("the recording did not replay identically: frame 240 differs in "), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("(the digests of frame 180 agreed)"), std::string::npos) << run.out;

    // A clock that read once more in the first frame than the game does.
    std::string clock = text;
    const size_t c = clock.find("\nclock ");
    const size_t word = clock.find(' ', c + 7);
    clock.insert(word, ",0");
    WriteFile(path + ".clock", clock);
    run = Replay(path + ".clock");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("frame 1 differs: the game read the clock 1 times, the recording 2"), std::string::npos)
        << run.out;
}

TEST(Recording, BadRecordingsAreRefusedWithTheLineAndTheReason) {
    scenario::GameFolder game;
    const std::string path = game.File("../good.rec");
    RecordInProcess(game, Script("70 -\n1 Escape\n"), path);
    const std::string good = ReadFile(path);
    Recording r;
    std::string error;
    ASSERT_TRUE(ParseRecording(good, &r, &error)) << error;
    ASSERT_EQ(r.frames, 71u);
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        const size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) t.replace(at, from.size(), to);
        return t;
    };
    const size_t endAt = good.rfind("end 71");
    const struct {
        const char* what;
        std::string text;
        std::string error;  // what the runner says after "FILE: "
    } cases[] = {
        {"binary garbage", std::string("\x7f" "ELF\x02\x01\x01\0\0\xff\xfe", 12), "script line 1: bad count"},
        {"the marker alone", "zorumina-recording 1\n", "recording line 2: the recording ends without its version"},
        {"no version", replace("version ", "versio "), "recording line 3: expected 'version VERSION'"},
        {"another version", replace("version " + std::string(ProgramVersion()), "version 0.0.1"),
         "recording line 3: a recording of zorumina 0.0.1, and this is zorumina"},
        {"a file out of order", replace("file Shot.dat", "file Gold.dat"),
         "recording line 5: expected the file Shot.dat, not 'Gold.dat'"},
        {"a file of another name", replace("file Shot.dat -", "file ../../x -"),
         "recording line 5: expected the file Shot.dat, not '../../x'"},
        {"bad bytes", replace("file Shot.dat -", "file Shot.dat 0g"), "recording line 5: the bytes of Shot.dat"},
        {"a broken launcher line", replace("launcher window", "launcher sideways"), "recording line 8: expected 'launcher"},
        {"a bad step", replace("\n60 -\n", "\n60 Jump\n"), "recording line 10: unknown key 'Jump'"},
        {"a bad clock word", replace("\nclock ", "\nclock x"), "recording line 11: bad clock word"},
        {"a hash too few", replace(" 00", "00"), "hashes, one per object"},
        {"an unknown line", replace("\nclock ", "\nclack "), "recording line 11: unknown line 'clack'"},
        {"cut short", good.substr(0, endAt), "the recording ends without its end line: cut short?"},
        {"cut in its header", good.substr(0, good.find("launcher")), "ends without the launcher's choices"},
        {"an end that counts otherwise", replace("end 71", "end 72"), "the recording ends at frame 72 but holds"},
        {"more after the end", good + "1 Z\n", "more after the end line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(path + ".bad", c.text);
        scenario::GameFolder fresh;
        const scenario::Run run = fresh.RunWithArgs({"--script", path + ".bad"});
        EXPECT_EQ(run.status, 2) << run.out << run.err;
        EXPECT_EQ(run.err.find("zorumina-replay: " + path + ".bad: "), 0u) << run.err;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");  // nothing played
        EXPECT_FALSE(fresh.Exists("Config.dat"));
    }
}

TEST(Recording, WritesTheClockAsDifferencesAcrossTheWrapAndReadsThemBack) {
    RecordingWriter w("9.9", {{"Config.dat", true, ""}, {"Shot.dat", false, ""}, {"Gold.dat", true, "\x01"},
                              {"Ranking.dat", false, ""}});
    w.SetLauncher(LauncherChoice{}, {"Run", "Input"});
    replay::Held left;
    left.keys = {plat::KeyCodeOf(plat::Key::Left)};
    const std::vector<std::vector<uint32_t>> clock = {{4294967290u}, {}, {6u, 1u}, {1u}, {4294967295u}};
    for (size_t i = 0; i < clock.size(); ++i) w.AddFrame(i < 2 ? left : replay::Held{}, clock[i]);
    const std::vector<ObjectDigest> last = {{"Run", 0x1234567800000000ull}, {"Input", 0xabcdef0100000000ull}};
    const std::string text = w.Text(last);
    EXPECT_NE(text.find("\n2 Left\n3 -\nclock 4294967290 - 12,-5 0 -2\ndigest 5 12345678 abcdef01\nend 5\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("file Config.dat empty\n"), std::string::npos);
    Recording r;
    std::string error;
    ASSERT_TRUE(ParseRecording(text, &r, &error)) << error;
    EXPECT_EQ(r.clock, clock);
    EXPECT_TRUE(r.files[0].present && r.files[0].bytes.empty());
    EXPECT_EQ(r.files[2].bytes, "\x01");
    EXPECT_EQ(r.input.TotalFrames(), 5u);
    ASSERT_EQ(r.digests.size(), 1u);
    EXPECT_EQ(r.digests[0].hashes, (std::vector<uint32_t>{0x12345678u, 0xabcdef01u}));
}

}  // namespace
