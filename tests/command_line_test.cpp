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

// Rewinding is needed twice over: the writer left the position at the end, and a stream open for
// update must be repositioned between writing and reading. The character is kept as an int so that
// a byte of 0xFF is not taken for EOF.
std::string ReadAll(std::FILE* file) {
    std::string text;
    std::rewind(file);
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    return text;
}

// What one call gave back. A status of 0 or 2 ends the program with that status, while -1 tells
// the caller to go on and start the game.
struct Answer {
    int status;
    std::string out, err;
};

// The arguments come by value because the program name is put in front of them, as in a real argv.
// The array has no null pointer at its end, so the count alone bounds it. Both streams must be
// read before they are closed, since closing a temporary file deletes it.
Answer Handle(std::vector<const char*> args) {
    args.insert(args.begin(), "zorumina");
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    Answer a;
    a.status = HandleCommandLine(static_cast<int>(args.size()), args.data(), out, err);
    a.out = ReadAll(out);
    a.err = ReadAll(err);
    std::fclose(out);
    std::fclose(err);
    return a;
}

// A text shorter than the start compares as unequal, without reading past its end. An empty start
// matches any text, so a row that expects silence needs a separate check.
bool StartsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

TEST(CommandLine, AnswersHelpAndVersionAndRefusesEverythingElse) {
    const std::string version = std::string("zorumina ") + ProgramVersion() + "\n";
    struct Case {
        std::vector<const char*> args;
        int status;
        bool usageOut;  // the usage on standard output
        std::string out;  // otherwise exactly this on standard output
        std::string err;  // standard error starts with this (the usage follows)
    };
    // Two rows fix the precedence. Help wins over version even when it comes second, and '--help'
    // followed by '-x' is still refused, so the answer may not be given before the later arguments
    // have been looked at.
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
        for (const char* a : c.args) what += std::string(" '") + a + "'";
        SCOPED_TRACE("zorumina" + what);
        const Answer a = Handle(c.args);
        EXPECT_EQ(a.status, c.status);
        if (c.usageOut) {
            EXPECT_TRUE(StartsWith(a.out, "usage: zorumina [--help | --version]\n")) << a.out;
            EXPECT_NE(a.out.find("--version"), std::string::npos);
        } else {
            EXPECT_EQ(a.out, c.out);
        }
        EXPECT_TRUE(StartsWith(a.err, c.err)) << a.err;
        // A refusal must carry the usage after its message. For the other rows the expected start
        // is empty and proves nothing, so standard error is compared whole.
        if (c.status == 2) {
            EXPECT_NE(a.err.find("usage: zorumina"), std::string::npos) << a.err;
        } else {
            EXPECT_EQ(a.err, "");
        }
    }
}

// The real program answers before anything of the game starts: no display
// is needed, and it neither takes the single-instance lock nor touches a
// file in its folder.
TEST(CommandLine, TheGameProgramAnswersWithoutStartingTheGame) {
    ScopedWorkDir work("zor-cmdline");
    // The program gets a runtime folder of its own, so that a lock file made there would show up
    // in the emptiness check below.
    const fs::path runtime = work.Path() / "runtime";
    fs::create_directory(runtime);
    const std::string program = std::string(ZOR_GAME_DIR) + "/zorumina";
    struct Case {
        const char* args;
        int status;
        const char* out;  // standard output starts with this
    };
    const Case cases[] = {
        {"--help", 0, "usage: zorumina"},
        {"--version", 0, "zorumina "},
        {"--fullscreen", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // The display variables are removed for this one command only, and the output goes to
        // files in the current folder, which is the work folder listed below.
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR='" + runtime.string() + "' '" +
                                    program + "' " + c.args + " > out.txt 2> err.txt";
        // The result is a wait status, not an exit code, so it must be known to be a normal exit
        // before the code is taken out of it.
        const int raw = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(raw));
        EXPECT_EQ(WEXITSTATUS(raw), c.status);
        EXPECT_TRUE(StartsWith(testfiles::ReadText("out.txt"), c.out)) << testfiles::ReadText("out.txt");
        if (c.status == 2) {
            EXPECT_NE(testfiles::ReadText("err.txt").find("usage: zorumina"), std::string::npos);
        }
        // A folder is listed in no set order, hence the sort. The shell's redirections made the
        // two text files and the test made the runtime folder, so a further name could only come
        // from the program.
        std::vector<std::string> entries;
        for (const auto& e : fs::directory_iterator(work.Path())) entries.push_back(e.path().filename());
        std::sort(entries.begin(), entries.end());
        EXPECT_EQ(entries, (std::vector<std::string>{"err.txt", "out.txt", "runtime"}));
        EXPECT_TRUE(fs::is_empty(runtime));
    }
}

}  // namespace
