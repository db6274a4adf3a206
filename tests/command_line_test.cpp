// The game program's command line: --help and --version answer and end,
// anything else is refused with the usage and status 2, and no arguments
// start the game.
#include "app/command_line.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/workdir.h"

namespace {

namespace fs = std::filesystem;

// Writing leaves the stream position at the end, so the text is only found after going back to the
// start. The caller still owns the file and closes it.
std::string ReadAll(std::FILE* file) {
    std::string text;
    std::rewind(file);
    // The character stays an int until it has been compared with EOF. Stored in a char first, a
    // byte of 0xFF could pass for the end, or EOF might never be seen.
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    return text;
}

// What one in-process call gave back: the returned status and the whole text written to each of
// the two streams.
struct Answer {
    int status;
    std::string out, err;
};

// Runs the parser inside the test process, with temporary files in place of standard output and
// standard error. The arguments come by value, so putting the program name in front as argv[0]
// leaves the caller's table as it was.
Answer Handle(std::vector<const char*> args) {
    args.insert(args.begin(), "zorumina");
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    Answer a;
    // Unlike the argv of main, this array has no null pointer after its last entry, so the count
    // passed here is what bounds it.
    a.status = HandleCommandLine(static_cast<int>(args.size()), args.data(), out, err);
    a.out = ReadAll(out);
    a.err = ReadAll(err);
    std::fclose(out);
    std::fclose(err);
    return a;
}

// A text shorter than the start compares unequal instead of throwing, as position 0 is always
// valid. An empty start matches any text, so a table row with "" checks nothing here.
bool StartsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

TEST(CommandLine, AnswersHelpAndVersionAndRefusesEverythingElse) {
    // Built from the program's own version function, so a new version number needs no change in
    // this test.
    const std::string version = std::string("zorumina ") + ProgramVersion() + "\n";
    struct Case {
        std::vector<const char*> args;
        int status;
        bool usageOut;  // the usage on standard output
        std::string out;  // otherwise exactly this on standard output
        std::string err;  // standard error starts with this (the usage follows)
    };
    // Status -1 means that nothing was answered and the game may start. The order of arguments
    // does not decide: --help wins over an earlier --version, and an unknown option wins over an
    // earlier --help. An empty argument counts as an unexpected argument, not as none.
    const Case cases[] = {
        {{}, -1, false, "", ""},
        {{"--help"}, 0, true, "", ""},
        {{"-h"}, 0, true, "", ""},
        {{"--version"}, 0, false, version, ""},
        {{"--version", "--help"}, 0, true, "", ""},
        {{"--frames"}, 2, false, "", "zorumina: unknown option '--frames'\n"},
        {{"--help=yes"}, 2, false, "", "zorumina: unknown option '--help=yes'\n"},
        {{"--help", "-x"}, 2, false, "", "zorumina: unknown option '-x'\n"},
        {{"play"}, 2, false, "", "zorumina: unexpected argument 'play'\n"},
        {{""}, 2, false, "", "zorumina: unexpected argument ''\n"},
    };
    for (const Case& c : cases) {
        std::string what;
        // Each argument is quoted in the trace, so a failing row reads like zorumina '--help'
        // '-x', and the row with one empty argument can be told from the row with none.
        for (const char* a : c.args) what += std::string(" '") + a + "'";
        SCOPED_TRACE("zorumina" + what);
        const Answer a = Handle(c.args);
        EXPECT_EQ(a.status, c.status);
        if (c.usageOut) {
            EXPECT_TRUE(StartsWith(a.out, "usage: zorumina [--record FILE]\n")) << a.out;
            EXPECT_NE(a.out.find("--version"), std::string::npos);
        } else {
            EXPECT_EQ(a.out, c.out);
        }
        EXPECT_TRUE(StartsWith(a.err, c.err)) << a.err;
        if (c.status == 2) {
            EXPECT_NE(a.err.find("usage: zorumina"), std::string::npos) << a.err;
        } else {
            // The prefix check above passes for any text when the expected one is empty, so
            // silence on standard error is checked here by an exact comparison.
            EXPECT_EQ(a.err, "");
        }
    }
}

TEST(CommandLine, TakesTheDemoOptionsAndRefusesThoseThatDoNotGoTogether) {
    struct Case {
        std::vector<const char*> args;
        int status;
        ProgramOptions options;  // when the game is to start
        std::string err;         // standard error starts with this
    };
    // Builds the options expected of a demo row. As the rows below show, screen is -1 when
    // --screen is not given, 0 for window and 1 for full.
    auto demo = [](const char* file, bool timed, int screen, const char* grab = "") {
        ProgramOptions o;
        o.demo = file;
        o.timed = timed;
        o.screenMode = screen;
        o.grabFolder = grab;
        return o;
    };
    ProgramOptions record;
    record.record = "play.rec";
    // Playing a demo and recording at once is allowed, but only with --playdemo: the same pair
    // with --timedemo is among the refused rows.
    ProgramOptions live = demo("d.txt", false, -1);
    live.record = "live.rec";
    const Case cases[] = {
        {{"--record", "play.rec"}, -1, record, ""},
        {{"--record=play.rec"}, -1, record, ""},
        {{"--playdemo", "d.txt"}, -1, demo("d.txt", false, -1), ""},
        {{"--playdemo", "d.txt", "--record", "live.rec"}, -1, live, ""},
        {{"--timedemo=d.txt", "--screen", "full"}, -1, demo("d.txt", true, 1), ""},
        {{"--screen=window", "--playdemo", "d.txt", "--grab-presented", "g"}, -1, demo("d.txt", false, 0, "g"), ""},
        {{"--record"}, 2, {}, "zorumina: option --record needs a value\n"},
        {{"--record="}, 2, {}, "zorumina: option --record needs a file name\n"},
        {{"--playdemo", "a", "--timedemo", "b"}, 2, {}, "zorumina: only one of --playdemo and --timedemo, once\n"},
        {{"--record", "a", "--record", "b"}, 2, {}, "zorumina: option --record given twice\n"},
        {{"--record", "a", "--timedemo", "b"}, 2, {}, "zorumina: --record does not go with --timedemo"},
        {{"--screen", "full"}, 2, {}, "zorumina: --screen goes with --playdemo or --timedemo only\n"},
        {{"--record", "a", "--grab-presented", "g"}, 2, {}, "zorumina: --grab-presented goes with"},
        {{"--playdemo", "a", "--screen", "big"}, 2, {}, "zorumina: option --screen takes full or window, not 'big'\n"},
        {{"--playdemo", "a", "--screen", "full", "--screen", "full"}, 2, {}, "zorumina: option --screen given twice\n"},
        {{"--playdemo", "a", "--help"}, 0, {}, ""},
    };
    for (const Case& c : cases) {
        std::string what;
        for (const char* a : c.args) what += std::string(" '") + a + "'";
        SCOPED_TRACE("zorumina" + what);
        std::vector<const char*> args = c.args;
        args.insert(args.begin(), "zorumina");
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        // Made anew for each row, so options set by one command line cannot make the next one
        // pass.
        ProgramOptions got;
        EXPECT_EQ(HandleCommandLine(static_cast<int>(args.size()), args.data(), out, err, &got), c.status);
        const std::string errText = ReadAll(err);
        EXPECT_TRUE(StartsWith(errText, c.err)) << errText;
        // The options are compared only when the game is to start. For help and refusals the row's
        // {} is a filler, and what the call left in them is not checked.
        if (c.status == -1) {
            EXPECT_EQ(got.record, c.options.record);
            EXPECT_EQ(got.demo, c.options.demo);
            EXPECT_EQ(got.timed, c.options.timed);
            EXPECT_EQ(got.screenMode, c.options.screenMode);
            EXPECT_EQ(got.grabFolder, c.options.grabFolder);
        }
        std::fclose(out);
        std::fclose(err);
    }
}

// A demo that is none, and a recording that cannot be written, are told
// before anything of the game starts: no display is needed.
TEST(CommandLine, TheGameProgramRefusesABadDemoAndAnUnwritableRecording) {
    ScopedWorkDir work("zor-cmdline");
    const fs::path runtime = work.Path() / "runtime";
    fs::create_directory(runtime);
    testfiles::WriteBytes("bad.txt", {'1', '0', ' ', 'J', 'u', 'm', 'p', '\n'});
    testfiles::WriteBytes("cut.rec", {'z', 'o', 'r', 'u', 'm', 'i', 'n', 'a', '-', 'r', 'e', 'c', 'o', 'r', 'd', 'i',
                                      'n', 'g', ' ', '1', '\n'});
    const std::string program = std::string(ZOR_GAME_DIR) + "/zorumina";
    struct Case {
        const char* args;
        int status;
        const char* err;
    };
    // An unwritable recording ends with 1, the other refusals with 2. The rows with "./" show that
    // files are not compared by spelling alone: ./Shot.dat is still Shot.dat, and ./bad.txt is the
    // same file as bad.txt.
    const Case cases[] = {
        {"--playdemo bad.txt", 2, "zorumina: bad.txt: script line 1: unknown key 'Jump'"},
        {"--timedemo cut.rec", 2, "zorumina: cut.rec: recording line 2: the recording ends without its version"},
        {"--playdemo missing.txt", 2, "zorumina: cannot read the demo 'missing.txt'"},
        {"--record no/such/folder/play.rec", 1, "zorumina: cannot write the recording 'no/such/folder/play.rec'"},
        {"--record ./Shot.dat", 2, "zorumina: --record names Shot.dat, one of the game's own files"},
        {"--record zorumina.cfg", 2, "zorumina: --record names zorumina.cfg, one of the game's own files"},
        {"--playdemo bad.txt --record ./bad.txt", 2, "zorumina: --record and --playdemo name the same file './bad.txt'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // The arguments stand unquoted so that the shell splits them into words, while both paths
        // are quoted. The redirections empty out.txt and err.txt on each run, so no text is left
        // over from the row before.
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR='" + runtime.string() + "' '" +
                                    program + "' " + c.args + " > out.txt 2> err.txt";
        const int raw = std::system(command.c_str());
        // system() returns a wait status, not the exit code, and WEXITSTATUS has a meaning only
        // after a normal exit. That is why this check ends the whole test when it fails.
        ASSERT_TRUE(WIFEXITED(raw));
        EXPECT_EQ(WEXITSTATUS(raw), c.status);
        EXPECT_TRUE(StartsWith(testfiles::ReadText("err.txt"), c.err)) << testfiles::ReadText("err.txt");
        EXPECT_FALSE(fs::exists("Config.dat"));
        EXPECT_TRUE(fs::is_empty(runtime));
    }
}

// The real program answers before anything of the game starts: no display
// is needed, and it neither takes the single-instance lock nor touches a
// file in its folder.
TEST(CommandLine, TheGameProgramAnswersWithoutStartingTheGame) {
    ScopedWorkDir work("zor-cmdline");
    const fs::path runtime = work.Path() / "runtime";
    fs::create_directory(runtime);
    const std::string program = std::string(ZOR_GAME_DIR) + "/zorumina";
    struct Case {
        const char* args;
        int status;
        const char* out;  // standard output starts with this
    };
    // The empty text for --fullscreen matches any standard output; that row is judged by its
    // status and by the usage on standard error.
    const Case cases[] = {
        {"--help", 0, "usage: zorumina"},
        {"--version", 0, "zorumina "},
        {"--fullscreen", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR='" + runtime.string() + "' '" +
                                    program + "' " + c.args + " > out.txt 2> err.txt";
        const int raw = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(raw));
        EXPECT_EQ(WEXITSTATUS(raw), c.status);
        EXPECT_TRUE(StartsWith(testfiles::ReadText("out.txt"), c.out)) << testfiles::ReadText("out.txt");
        if (c.status == 2) {
            EXPECT_NE(testfiles::ReadText("err.txt").find("usage: zorumina"), std::string::npos);
        }
        // A directory is listed in no fixed order, so the names are sorted before the comparison.
        // The shell's redirections make the two text files and the test makes runtime; one more
        // entry from the program fails the row.
        std::vector<std::string> entries;
        for (const auto& e : fs::directory_iterator(work.Path())) entries.push_back(e.path().filename());
        std::sort(entries.begin(), entries.end());
        EXPECT_EQ(entries, (std::vector<std::string>{"err.txt", "out.txt", "runtime"}));
        EXPECT_TRUE(fs::is_empty(runtime));
    }
}

}  // namespace
