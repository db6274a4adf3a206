// --playdemo and --timedemo on the headless backend: a demo plays in a
// temporary copy of the data folder from the right data files, leaves the
// player's own untouched, and a recording is checked against its digests.
#include "app/demo_program.h"
#include "app/recording.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/statedump.h"
#include "platform/headless.h"
#include "recording_fixture.h"
#include "support/scenario.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Played {
    int status = -1;
    std::string out, err;
    std::vector<std::string> left;  // what the player's folder holds afterwards
};

Played PlayIn(scenario::GameFolder& game, ProgramOptions options) {
    const fs::path before = fs::current_path();
    fs::current_path(game.Path());
    setenv("XDG_RUNTIME_DIR", game.RuntimeDir().c_str(), 1);
    plat::headless::Reset();
    ResetProcessState();
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    Played p;
    p.status = RunProgram(options, out, err);
    auto all = [](std::FILE* f) {
        std::string text;
        std::rewind(f);
        for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
        std::fclose(f);
        return text;
    };
    p.out = all(out);
    p.err = all(err);
    for (const auto& e : fs::directory_iterator(game.Path())) p.left.push_back(e.path().filename());
    std::sort(p.left.begin(), p.left.end());
    fs::current_path(before);
    plat::headless::Reset();
    return p;
}

TEST(DemoProgram, ADemoPlaysFromItsStartFilesInACopyAndLeavesThePlayersFilesAlone) {
    scenario::GameFolder game;
    game.WriteInts("Gold.dat", {5});
    ProgramOptions options;
    options.demo = std::string(ZOR_SOURCE_DIR) + "/demos/staff-roll.txt";  // starts from staff-roll.start/Shot.dat
    options.timed = true;
    const Played p = PlayIn(game, options);
    EXPECT_EQ(p.status, 0) << p.err;
    // The staff roll is offered only with the start file's 25 finished plays:
    // the demo's screenshots of the roll came out.
    EXPECT_EQ(p.out.rfind("frames ", 0), 0u) << p.out;
    EXPECT_NE(p.out.find(" seconds "), std::string::npos);
    EXPECT_NE(p.out.find(" fps "), std::string::npos);
    EXPECT_TRUE(game.Exists("Log_Shot/Dorvint.bmp"));
    EXPECT_EQ(game.ReadInts("Gold.dat"), (std::vector<int32_t>{5}));
    EXPECT_EQ(p.left, (std::vector<std::string>{"BitMap", "Gold.dat", "Log_Shot", "Mid", "Se"}));
}

TEST(DemoProgram, ARecordingIsCheckedAgainstItsDigests) {
    // 70 idle frames of the title and Escape.
    scenario::GameFolder maker;
    const std::string rec = maker.File("../short.rec");
    replay::Script script;
    std::string error;
    ASSERT_TRUE(replay::ParseScript("70 -\n1 Escape\n", &script, &error));
    RecordInProcess(maker, script, rec);
    std::string text = ReadFile(rec);
    scenario::GameFolder game;
    ProgramOptions options;
    options.demo = rec;
    options.timed = true;
    Played p = PlayIn(game, options);
    EXPECT_EQ(p.status, 0) << p.err;
    EXPECT_EQ(p.out.rfind("frames 71 seconds ", 0), 0u) << p.out;

    // Escape one frame early: the play quits before the recording's end.
    const size_t at = text.find("\n10 -\n1 Escape\n");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 15, "\n9 -\n1 Escape\n1 -\n");
    {
        std::ofstream(rec, std::ios::binary) << text;
    }
    p = PlayIn(game, options);
    EXPECT_EQ(p.status, 1);
    EXPECT_NE(p.err.find("the demo did not play as recorded: the game quit after frame 70, the recording goes on to "
                         "frame 71"),
              std::string::npos)
        << p.err;
}

}  // namespace

namespace {

TEST(DemoProgram, ADemoPlayedLiveIsRecordedAndReplaysIdentically) {
    // --playdemo with --record: the demo's keys on the machine's own clock
    // (the headless backend's is its virtual one), from the demo's start
    // files, written down as a recording of a play.
    scenario::GameFolder game;
    ProgramOptions options;
    options.demo = std::string(ZOR_SOURCE_DIR) + "/demos/staff-roll.txt";
    options.record = "../live.rec";
    const Played p = PlayIn(game, options);
    EXPECT_EQ(p.status, 0) << p.err;
    EXPECT_EQ(p.left, (std::vector<std::string>{"BitMap", "Log_Shot", "Mid", "Se"}));
    Recording r;
    std::string error;
    ASSERT_TRUE(ParseRecording(ReadFile(game.File("../live.rec")), &r, &error)) << error;
    EXPECT_EQ(r.files[1].bytes, ReadFile(std::string(ZOR_SOURCE_DIR) + "/demos/staff-roll.start/Shot.dat"));
    EXPECT_EQ(r.frames, r.input.TotalFrames());
    scenario::GameFolder fresh;
    const scenario::Run run = fresh.RunWithArgs({"--script", game.File("../live.rec")});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("the recording replayed identically"), std::string::npos) << run.out;
}

}  // namespace
