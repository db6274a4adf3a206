// Scenario tests: the real game, driven by the replay runner in a temporary
// game folder of its own.
//
//     #include "support/scenario.h"
//
//     TEST(Title, EscapeQuits) {
//         scenario::GameFolder game;                     // assets linked, empty Log_Shot/
//         game.WriteInts("Gold.dat", {500});             // optional data files
//         scenario::Run run = game.Play("5\n1 Escape\n"); // script text, --state always
//         ASSERT_TRUE(run.Ok()) << run.err;             // exit 0 and a closing line
//         EXPECT_TRUE(run.quit);
//         EXPECT_EQ(run.state["SceneSequence"]["scene"][1], 0);
//         EXPECT_EQ(game.ReadInts("Config.dat").size(), 3u);
//     }
//
//     // One object per frame, and further options:
//     scenario::Options options;
//     options.trace = true;
//     options.frames = 40;
//     options.screen = "full";
//     scenario::Run run = game.Play("100 Right\n", options);
//     EXPECT_EQ(run.trace.size(), 40u);
//     EXPECT_EQ(run.trace[0]["frame"], 1);
//
//     // The last frame's drawing calls (see Run::draws):
//     options.draws = true;
//     run = game.Play("300\n", options);
//     EXPECT_EQ(run.draws[1]["colour"], "0xFFFFFF");
//
// Inside a TEST body write scenario::Run in full: a bare Run names gtest's
// Test::Run there.
//
// Every folder has its own runtime directory, so runs in different folders
// (and test executables run side by side) never meet each other's
// single-instance lock. The folder is removed when the GameFolder goes out
// of scope (set ZOR_KEEP_SCENARIO=1 to keep it and print its path).
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace scenario {

// How Play calls the runner beyond --script and --state.
struct Options {
    std::optional<int> frames;        // --frames N
    std::string screen;               // --screen full|window; empty: not passed
    bool trace = false;               // --trace, parsed into Run::trace
    bool draws = false;               // --draws, parsed into Run::draws
    std::vector<std::string> extra;   // further arguments, appended as they are
    int timeoutSeconds = 300;         // the runner is killed (SIGALRM) after this
    // The runner is killed (SIGKILL, as a crash or a power cut would end it)
    // this long after it was started, when it is still running then.
    std::optional<long> killAfterMicroseconds;
    // The runner runs as this user and group (only where the tests run as
    // root; see GameFolder::GiveTo).
    std::optional<unsigned> asUser;
    // A signal sent to the runner this long after it was started (see
    // killAfterMicroseconds), when it is still running then.
    std::optional<long> signalAfterMicroseconds;
    int signal = 0;
};

// What one run of the runner left behind.
struct Run {
    int status = -1;         // exit status; 128 + signal number when killed
    std::string out, err;    // standard output and standard error
    nlohmann::json state;    // the --state object; null when none was written
    std::vector<nlohmann::json> trace;  // the --trace objects, one per frame
    // The --draws array: the last frame's drawing calls, each
    // {"op": "blit"|"scaled"|"fill"|"screen", "surface": SLOT, "src": [l, t, r, b],
    //  "dst": [l, t, r, b], "mode": "keyed"|"opaque", "colour": "0xRRGGBB"}
    // with the fields that apply; null when none was written.
    nlohmann::json draws;

    // The closing line "frames N quit yes|no exit C wall S.SSS s fps F".
    bool closed = false;     // the line was found in `out`
    int frames = 0;
    bool quit = false;
    int exitCode = 0;
    double wall = 0, fps = 0;

    // Exit status 0 and a closing line.
    bool Ok() const { return status == 0 && closed; }
};

class GameFolder {
public:
    GameFolder();   // a new folder with BitMap/, Se/, Mid/ linked and Log_Shot/
    ~GameFolder();  // removes it again
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    // The game folder (the runner's working directory).
    const std::string& Path() const { return game_; }
    // A path inside the game folder: Path() + "/" + name.
    std::string File(const std::string& name) const;
    bool Exists(const std::string& name) const;

    // Data files as runs of little-endian 32-bit integers (Config.dat,
    // Shot.dat, Gold.dat, Ranking.dat). ReadInts of a missing file is empty;
    // trailing bytes that make no whole integer are dropped.
    void WriteInts(const std::string& name, const std::vector<int32_t>& values);
    std::vector<int32_t> ReadInts(const std::string& name) const;
    void WriteBytes(const std::string& name, const std::string& bytes);
    std::string ReadBytes(const std::string& name) const;  // empty when missing

    // Runs the runner on this script text with --script and --state (and the
    // options), in the game folder, and reads everything back. An empty
    // script passes no --script: the run then lasts options.frames frames
    // with no key held (1 frame without them).
    Run Play(const std::string& script, const Options& options = {});
    // Runs the runner with exactly these arguments (no --script, no --state
    // added), in the game folder. For tests of the runner's own options.
    Run RunWithArgs(const std::vector<std::string>& args, int timeoutSeconds = 300,
                    std::optional<long> killAfterMicroseconds = std::nullopt);
    Run RunWithArgs(const std::vector<std::string>& args, const Options& options);

    // Makes everything in the folder (and its runtime folder and the runs'
    // outputs) belong to that user, for runs with Options::asUser. Root only.
    void GiveTo(unsigned uid);

    // The XDG_RUNTIME_DIR every run in this folder gets (where the
    // single-instance lock lives).
    std::string RuntimeDir() const { return root_ + "/runtime"; }

    // The path of the runner program.
    static std::string Runner();

private:
    std::string root_;  // holds game/, run/ (scripts, outputs) and runtime/
    std::string game_;
    int runs_ = 0;
};

// The parts of a closing line; false when the text holds none.
bool ParseClosingLine(const std::string& text, Run* run);

// ---- pieces of scripts

// One step of a key, then the frames without input it needs to count again;
// `times` such taps.
std::string Taps(const std::string& key, int times = 1);

// From start-up: the title's intro, its menu, "SHOP", and the panel open.
// Keys given here are held from the moment the title's menu has let go of
// the cursor (it slides out) until the panel is open.
std::string IntoShop(const std::string& heldWhileOpening = "-");

// In the open shop: one shell (2 gold) ordered on the units digit and
// bought, the cursor back on row 0.
std::string BuyOneShell();

}  // namespace scenario
