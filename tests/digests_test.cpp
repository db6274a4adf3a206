// Frame digests and their file: what one frame's digest covers, the file's
// text, reading it back, the first difference of two runs, and the corpus
// check that reports one.
#include "base/digests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "actor_fixture.h"
#include "support/workdir.h"

namespace {

namespace fs = std::filesystem;

std::vector<ObjectDigest> Frame(std::initializer_list<uint64_t> hashes) {
    static const char* const names[] = {"Run", "Game", "Actors"};
    std::vector<ObjectDigest> d;
    size_t i = 0;
    for (uint64_t h : hashes) d.push_back({names[i++], h});
    return d;
}

DigestFile Parsed(const std::string& text) {
    DigestFile file;
    std::string error;
    EXPECT_TRUE(ParseDigestFile(text, &file, &error)) << error;
    return file;
}

// The numbers and hashes of the digest file and the recording, read back:
// only what the writer writes, and nothing past the limit (the largest
// limit included, where a careless reader would wrap around).
TEST(DigestFileText, NumbersAndHashesReadOnlyAsWritten) {
    struct Case { const char* text; uint64_t limit; bool ok; uint64_t value; };
    const Case numbers[] = {
        {"0", 10, true, 0}, {"10", 10, true, 10}, {"11", 10, false, 0}, {"007", 10, true, 7},
        {"4294967295", UINT32_MAX, true, UINT32_MAX}, {"4294967296", UINT32_MAX, false, 0},
        {"18446744073709551615", UINT64_MAX, true, UINT64_MAX}, {"18446744073709551616", UINT64_MAX, false, 0},
        {"99999999999999999999", UINT64_MAX, false, 0}, {"000000000000000000001", UINT64_MAX, false, 0},
        {"", 10, false, 0}, {"-1", 10, false, 0}, {"+1", 10, false, 0}, {" 1", 10, false, 0}, {"1a", 10, false, 0},
    };
    for (const Case& c : numbers) {
        uint64_t v = 12345;
        EXPECT_EQ(ParseDecimal(c.text, c.limit, &v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    std::string out;
    AppendFileHash(out, 0x00abcdefu);
    EXPECT_EQ(out, "00abcdef");
    uint32_t h = 0;
    EXPECT_TRUE(ParseFileHash(out, &h));
    EXPECT_EQ(h, 0x00abcdefu);
    for (const char* bad : {"00ABCDEF", "abcdef", "0abcdef01", "0000000g", ""}) EXPECT_FALSE(ParseFileHash(bad, &h)) << bad;
}

TEST(DigestFile, ListsEveryObjectFirstThenOnlyTheChangedOnesAndReadsBackWhole) {
    DigestFileWriter writer;
    std::string text = writer.Next(Frame({0x1111111100000000ull, 0x22222222ffffffffull, 0xabcdef0123456789ull}));
    text += writer.Next(Frame({0x1111111100000000ull, 0x3333333300000000ull, 0xabcdef01ffffffffull}));
    text += writer.Next(Frame({0x1111111100000000ull, 0x3333333300000000ull, 0x0000000500000000ull}));
    // The low 32 bits are not kept: frame 2's Actors is the same as frame 1's.
    EXPECT_EQ(text,
              "zorumina-digests 1\n"
              "objects Run Game Actors\n"
              "1 0:11111111 1:22222222 2:abcdef01\n"
              "2 1:33333333\n"
              "3 2:00000005\n");
    const DigestFile file = Parsed(text);
    EXPECT_EQ(file.objects, (std::vector<std::string>{"Run", "Game", "Actors"}));
    ASSERT_EQ(file.frames.size(), 3u);
    EXPECT_EQ(file.frames[0], (std::vector<uint32_t>{0x11111111, 0x22222222, 0xabcdef01}));
    EXPECT_EQ(file.frames[1], (std::vector<uint32_t>{0x11111111, 0x33333333, 0xabcdef01}));
    EXPECT_EQ(file.frames[2], (std::vector<uint32_t>{0x11111111, 0x33333333, 0x00000005}));
    // A header alone is a run of no frames.
    EXPECT_TRUE(Parsed("zorumina-digests 1\nobjects Run\n").frames.empty());
}

TEST(DigestFile, TextThatIsNoDigestFileIsRefusedByLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"", "digest line 1: the header is incomplete"},
        {"zorumina-digests 2\nobjects Run\n", "digest line 1: not a digest file"},
        {"zorumina-digests 1\n", "digest line 2: the header is incomplete"},
        {"zorumina-digests 1\nobject Run\n", "digest line 2: the objects line is missing"},
        {"zorumina-digests 1\nobjects Run Game\n1 0:00000000\n", "digest line 3: the first frame lacks Game"},
        {"zorumina-digests 1\nobjects Run\n1 0:00000000\n3\n", "digest line 4: expected frame 2"},
        {"zorumina-digests 1\nobjects Run\n1 1:00000000\n", "digest line 3: bad entry '1:00000000'"},
        {"zorumina-digests 1\nobjects Run\n1 0:0000000\n", "digest line 3: bad entry '0:0000000'"},
        {"zorumina-digests 1\nobjects Run\n1 0:0000000G\n", "digest line 3: bad entry '0:0000000G'"},
        {"zorumina-digests 1\nobjects Run\n1 0:00000000 0:00000001\n", "digest line 3: object 0 twice"},
    };
    for (const Case& c : cases) {
        DigestFile file;
        std::string error;
        EXPECT_FALSE(ParseDigestFile(c.text, &file, &error)) << c.text;
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

TEST(DigestFile, TheFirstDifferenceNamesItsFrameAndObjects) {
    DigestFile recorded;
    recorded.objects = {"Run", "Game", "Actors"};
    recorded.frames = {{1, 2, 3}, {1, 2, 4}, {1, 5, 6}, {1, 5, 7}};
    EXPECT_FALSE(FirstDifference(recorded, recorded));

    DigestFile run = recorded;
    run.frames[2][2] = 0x60;  // one object of frame 3, and every frame after it
    run.frames[3][1] = 0x50;
    run.frames[3][2] = 0x70;
    auto d = FirstDifference(recorded, run);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->frame, 3u);
    EXPECT_EQ(d->objects, std::vector<std::string>{"Actors"});
    EXPECT_EQ(d->what, "frame 3 differs in Actors (recorded 00000006, run 00000060)");

    run = recorded;
    run.frames.pop_back();  // the run ended a frame early
    d = FirstDifference(recorded, run);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->frame, 4u);
    EXPECT_EQ(d->what, "the run has 3 frames, the record 4");
    d = FirstDifference(run, recorded);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->frame, 4u);

    run = recorded;
    run.objects[1] = "Shop";
    d = FirstDifference(recorded, run);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->frame, 1u);
    EXPECT_NE(d->what.find("other objects"), std::string::npos);
}

class FrameDigestTest : public ActorTest {};

// The digest of a frame covers the run's own fields and every object, and
// one field of one actor changes the actors' hash alone.
TEST_F(FrameDigestTest, OneFieldOfOneActorChangesOnlyTheActorsHash) {
    Actor t = MakeActor(BEHAVIOUR_SLOW_ENEMY, KindSlowEnemy, 100, 50);
    Spawn(t, LIST_ENEMY);
    Actor* second = Spawn(t, LIST_ENEMY);
    std::vector<ObjectDigest> before, after;
    DigestFrame(false, 0, &before);
    ASSERT_GE(before.size(), 3u);
    EXPECT_STREQ(before[0].object, "Run");
    std::vector<ObjectDigest> registered;
    DigestRegisteredState(&registered);
    ASSERT_EQ(before.size(), registered.size() + 1);
    for (size_t i = 0; i < registered.size(); ++i) EXPECT_STREQ(before[i + 1].object, registered[i].object);

    second->tick = 1;
    DigestFrame(false, 0, &after);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        if (std::string(before[i].object) == "Actors")
            EXPECT_NE(FileHash(after[i].hash), FileHash(before[i].hash));
        else
            EXPECT_EQ(after[i].hash, before[i].hash) << before[i].object;
    }
    // The quit and the exit code are the run's own.
    DigestFrame(true, 0, &after);
    EXPECT_NE(after[0].hash, before[0].hash);
    DigestFrame(false, 3, &after);
    EXPECT_NE(after[0].hash, before[0].hash);
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs a shell command; its standard output and error together.
std::string Output(const std::string& command, int* status) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    std::string out;
    char buf[4096];
    size_t n;
    while (pipe != nullptr && (n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    *status = pipe != nullptr ? pclose(pipe) : -1;
    return out;
}

// The corpus check on a record that differs from the play in one object of
// one frame: it fails and names the demo, that frame and that object, and
// the command it names shows the states.
TEST(DemoCorpusCheck, ADifferentFrameIsReportedByDemoFrameAndObject) {
    ScopedWorkDir work("zor-corpus-check");
    const fs::path demos = work.Path() / "demos";
    fs::create_directory(demos);
    const fs::path source = fs::path(ZOR_SOURCE_DIR) / "demos";
    fs::copy_file(source / "first-play.txt", demos / "first-play.txt");
    // Frame 1000 of the record with another hash for the actors.
    std::string record = ReadText(source / "first-play.digests");
    const DigestFile file = Parsed(record);
    const size_t actors = static_cast<size_t>(
        std::find(file.objects.begin(), file.objects.end(), "Actors") - file.objects.begin());
    ASSERT_LT(actors, file.objects.size());
    const size_t line = record.find("\n1000 ");
    ASSERT_NE(line, std::string::npos);
    const std::string key = " " + std::to_string(actors) + ":";
    const size_t entry = record.find(key, line);
    ASSERT_LT(entry, record.find('\n', line + 1)) << "frame 1000 lists the actors";
    char& digit = record[entry + key.size()];
    digit = digit == '0' ? '1' : '0';
    std::ofstream(demos / "first-play.digests", std::ios::binary) << record;

    const std::string script = std::string(ZOR_SOURCE_DIR) + "/tools/replay/demo_corpus.py";
    const std::string runner = std::string(ZOR_GAME_DIR) + "/zorumina-replay";
    int status = 0;
    const std::string out =
        Output("python3 '" + script + "' check --demos '" + demos.string() + "' --runner '" + runner + "'", &status);
    EXPECT_NE(status, 0) << out;
    EXPECT_NE(out.find("demos/first-play.txt: frame 1000 differs in Actors (recorded "), std::string::npos) << out;
    const size_t show = out.find("to see the states: ");
    ASSERT_NE(show, std::string::npos) << out;
    const std::string command = out.substr(show + 19, out.find('\n', show) - show - 19);
    EXPECT_NE(command.find("show first-play 1000 Actors"), std::string::npos) << command;

    // The command it names prints the actors of frames 999 and 1000.
    const std::string shown = Output(command, &status);
    EXPECT_EQ(status, 0) << shown;
    EXPECT_NE(shown.find("== Actors"), std::string::npos) << shown;
    EXPECT_NE(shown.find("--- frame 999"), std::string::npos) << shown;
    EXPECT_NE(shown.find("+++ frame 1000"), std::string::npos) << shown;
}

// The events check reads the demos' traces: a corpus of the title tour
// alone reaches none of the events of play and fails, naming them.
TEST(DemoCorpusCheck, EventsNoDemoReachesAreNamed) {
    ScopedWorkDir work("zor-corpus-events");
    const fs::path demos = work.Path() / "demos";
    fs::create_directory(demos);
    const fs::path source = fs::path(ZOR_SOURCE_DIR) / "demos";
    for (const char* f : {"title-tour.txt", "title-tour.digests"}) fs::copy_file(source / f, demos / f);
    const std::string script = std::string(ZOR_SOURCE_DIR) + "/tools/replay/demo_corpus.py";
    const std::string runner = std::string(ZOR_GAME_DIR) + "/zorumina-replay";
    int status = 0;
    const std::string out = Output(
        "python3 '" + script + "' check --events --demos '" + demos.string() + "' --runner '" + runner + "'", &status);
    EXPECT_NE(status, 0) << out;
    EXPECT_NE(out.find("demos/title-tour.txt: 494 frames agree"), std::string::npos) << out;
    for (const char* event : {"the slow enemy", "the orb volley", "a bonus time's payout", "a purchase in the shop",
                              "the end of the staff roll"})
        EXPECT_NE(out.find(std::string("not reached by any demo: ") + event), std::string::npos) << event;
    EXPECT_NE(out.find("18 events not reached"), std::string::npos) << out;
}

}  // namespace
