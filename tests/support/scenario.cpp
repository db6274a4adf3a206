/*
 * Runs the replay runner as a child process in a temporary folder and collects what it leaves
 * behind. Play writes the script, builds the arguments and passes them to RunWithArgs, which
 * forks, sends any timed signals, waits and parses the closing line; Play then reads the state,
 * draws and trace files back. Both return a default Run when the constructor could not make the
 * folder, which an empty root_ marks. Trouble in the harness itself is reported with ADD_FAILURE,
 * so the test goes on and still gets a Run.
 */
#include "support/scenario.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <grp.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

extern char** environ;

namespace scenario {

namespace fs = std::filesystem;

namespace {

// A missing file and an empty one both give an empty string; Play takes that as nothing written.
std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state, so this also reports a path that cannot
    // be created.
    if (!out) ADD_FAILURE() << "cannot write " << path;
}

}  // namespace

// ZOR_GAME_DIR is a string macro from the build; the runner is looked for in the same folder as
// the assets linked below.
std::string GameFolder::Runner() { return std::string(ZOR_GAME_DIR) + "/zorumina-replay"; }

GameFolder::GameFolder() {
    std::string pattern = (fs::temp_directory_path() / "zor-scenario-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer with its own terminator.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        ADD_FAILURE() << "mkdtemp: " << std::strerror(errno);
        return;
    }
    root_ = buffer.data();
    game_ = root_ + "/game";
    std::error_code ec;
    fs::create_directory(game_, ec);
    fs::create_directory(game_ + "/Log_Shot", ec);
    fs::create_directory(root_ + "/run", ec);
    fs::create_directory(root_ + "/runtime", ec);
    // This sets the mode to exactly 0700, as the XDG rules require of a runtime directory.
    fs::permissions(root_ + "/runtime", fs::perms::owner_all, ec);
    for (const char* assets : {"BitMap", "Se", "Mid"}) {
        // Links spare a copy of the assets, and remove_all later deletes the link itself, never
        // what it points to.
        fs::create_directory_symlink(std::string(ZOR_GAME_DIR) + "/" + assets, game_ + "/" + assets, ec);
        if (ec) ADD_FAILURE() << "cannot link " << assets << ": " << ec.message();
    }
}

GameFolder::~GameFolder() {
    if (root_.empty()) return;
    const char* keep = std::getenv("ZOR_KEEP_SCENARIO");
    // Unset, empty and "0" all mean remove; any other value keeps the folder.
    if (keep != nullptr && *keep != '\0' && std::strcmp(keep, "0") != 0) {
        std::fprintf(stderr, "scenario folder kept: %s\n", game_.c_str());
        return;
    }
    std::error_code ec;
    // A test may have taken the write permission away from a file or folder.
    for (auto it = fs::recursive_directory_iterator(root_, fs::directory_options::none, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Changing permissions follows links, so without this test the real asset folders would be
        // altered. The bits are added before the iterator steps into a folder, so one made
        // unreadable can still be walked and emptied.
        if (!it->is_symlink()) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(root_, ec);
}

std::string GameFolder::File(const std::string& name) const { return game_ + "/" + name; }

bool GameFolder::Exists(const std::string& name) const {
    std::error_code ec;
    // Looks at the link itself, so a link whose target is gone still counts as existing.
    return fs::exists(fs::symlink_status(File(name), ec));
}

void GameFolder::WriteBytes(const std::string& name, const std::string& bytes) { WriteWholeFile(File(name), bytes); }

std::string GameFolder::ReadBytes(const std::string& name) const { return ReadWholeFile(File(name)); }

void GameFolder::WriteInts(const std::string& name, const std::vector<int32_t>& values) {
    std::string bytes;
    for (int32_t v : values) {
        // The bytes are written lowest first whatever the machine's own order: 500 is 0x1F4 and
        // becomes F4 01 00 00.
        uint32_t u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>((u >> (8 * i)) & 0xFF);
    }
    WriteBytes(name, bytes);
}

std::vector<int32_t> GameFolder::ReadInts(const std::string& name) const {
    std::string bytes = ReadBytes(name);
    std::vector<int32_t> values;
    // Ten bytes give two integers and the last two bytes are dropped. Adding to i avoids size() -
    // 4, which would wrap around for a file shorter than four bytes.
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        uint32_t u = 0;
        // Without the step through unsigned char, a byte such as 0xF4 could be sign-extended and
        // set all the higher bits.
        for (int b = 0; b < 4; ++b) u |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + b])) << (8 * b);
        values.push_back(static_cast<int32_t>(u));
    }
    return values;
}

void GameFolder::GiveTo(unsigned uid) {
    std::error_code ec;
    // The iterator below visits only what is inside root_, so the folder itself is handled first.
    // The uid serves as group too, matching the setgid in RunWithArgs.
    if (lchown(root_.c_str(), uid, uid) != 0) ADD_FAILURE() << "lchown " << root_;
    for (auto it = fs::recursive_directory_iterator(root_, fs::directory_options::none, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // lchown changes the link and not its target, so the shared assets keep their owner.
        if (lchown(it->path().c_str(), uid, uid) != 0) ADD_FAILURE() << "lchown " << it->path();
    }
}

Run GameFolder::RunWithArgs(const std::vector<std::string>& args, int timeoutSeconds,
                            std::optional<long> killAfterMicroseconds) {
    Options options;
    options.timeoutSeconds = timeoutSeconds;
    options.killAfterMicroseconds = killAfterMicroseconds;
    return RunWithArgs(args, options);
}

Run GameFolder::RunWithArgs(const std::vector<std::string>& args, const Options& options) {
    const int timeoutSeconds = options.timeoutSeconds;
    const std::optional<long> killAfterMicroseconds = options.killAfterMicroseconds;
    Run run;
    if (root_.empty()) return run;
    // Play names its files from runs_ + 1 before this increment, so play3.txt belongs with 3.out
    // and 3.err.
    const std::string stem = root_ + "/run/" + std::to_string(++runs_);
    const std::string outPath = stem + ".out", errPath = stem + ".err";

    // Everything the child needs is prepared before the fork: after it only
    // async-signal-safe calls are allowed.
    std::string runner = Runner();
    std::vector<std::string> argStrings;
    argStrings.push_back(runner);
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into argStrings, so they are taken only once it is complete; a later
    // push_back could move the strings.
    for (std::string& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> envStrings;
    // The inherited value is left out, since with two entries of one name the runner might find
    // the wrong one. 16 is the length of the name with its equals sign.
    for (char** e = environ; *e != nullptr; ++e)
        if (std::strncmp(*e, "XDG_RUNTIME_DIR=", 16) != 0) envStrings.emplace_back(*e);
    envStrings.push_back("XDG_RUNTIME_DIR=" + root_ + "/runtime");
    std::vector<char*> envp;
    for (std::string& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        return run;
    }
    if (pid == 0) {
        // Opened while the child still has the tests' own rights; the descriptors stay usable
        // after the change of user.
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int in = open("/dev/null", O_RDONLY);
        // The order matters: once setuid has given up root, changing the groups would be refused.
        if (options.asUser && (setgroups(0, nullptr) != 0 || setgid(*options.asUser) != 0 || setuid(*options.asUser) != 0))
            _exit(125);
        // _exit skips the exit handlers and stream buffers copied from the test process. 125, 126
        // and 127 tell apart a failed change of user, failed files or folder, and a failed start.
        if (out < 0 || err < 0 || in < 0 || chdir(game_.c_str()) != 0) _exit(126);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        // The alarm outlives exec: a runner that never ends is stopped.
        if (timeoutSeconds > 0) alarm(static_cast<unsigned>(timeoutSeconds));
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    for (auto [after, signal] : {std::pair{options.signalAfterMicroseconds, options.signal},
                                 std::pair{killAfterMicroseconds, static_cast<int>(SIGKILL)}}) {
        if (!after) continue;
        // tv_nsec has to stay below one second, hence the split: 1500000 microseconds become 1 s
        // and 500000000 ns.
        struct timespec delay {
            *after / 1000000, (*after % 1000000) * 1000
        };
        // When interrupted, nanosleep stores the time left in its second argument, so the loop
        // sleeps only the remainder.
        while (nanosleep(&delay, &delay) != 0 && errno == EINTR) {
        }
        // The child has not been waited for yet, so its pid cannot have passed to another process.
        kill(pid, signal);  // too late when it has ended: nothing happens
    }
    int wstatus = 0;
    while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
    }
    // A normal exit keeps its code; a signal is added to 128, so SIGKILL (9) gives 137 and the
    // alarm's SIGALRM (14) gives 142.
    if (WIFEXITED(wstatus))
        run.status = WEXITSTATUS(wstatus);
    else if (WIFSIGNALED(wstatus))
        run.status = 128 + WTERMSIG(wstatus);
    run.out = ReadWholeFile(outPath);
    run.err = ReadWholeFile(errPath);
    if (run.status == 127 && run.out.empty()) ADD_FAILURE() << "cannot start " << runner;
    ParseClosingLine(run.out, &run);
    return run;
}

Run GameFolder::Play(const std::string& script, const Options& options) {
    if (root_.empty()) return Run{};
    const std::string stem = root_ + "/run/play" + std::to_string(runs_ + 1);
    const std::string scriptPath = stem + ".txt", statePath = stem + ".json", tracePath = stem + ".trace",
                      drawsPath = stem + ".draws.json";
    // With old files of these names gone, whatever is read afterwards comes from this run.
    std::remove(statePath.c_str());
    std::remove(tracePath.c_str());
    std::remove(drawsPath.c_str());

    std::vector<std::string> args = {"--state", statePath};
    if (!script.empty()) {
        WriteWholeFile(scriptPath, script);
        args.insert(args.end(), {"--script", scriptPath});
    }
    if (options.frames) {
        args.push_back("--frames");
        args.push_back(std::to_string(*options.frames));
    }
    if (!options.screen.empty()) {
        args.push_back("--screen");
        args.push_back(options.screen);
    }
    if (options.trace) {
        args.push_back("--trace");
        args.push_back(tracePath);
    }
    if (options.draws) {
        args.push_back("--draws");
        args.push_back(drawsPath);
    }
    args.insert(args.end(), options.extra.begin(), options.extra.end());

    Run run = RunWithArgs(args, options);

    std::string state = ReadWholeFile(statePath);
    if (!state.empty()) {
        // With exceptions off, bad JSON comes back as a discarded value. It is reported and reset
        // to null, so tests see the same as when no file was written.
        run.state = nlohmann::json::parse(state, nullptr, false);
        if (run.state.is_discarded()) {
            ADD_FAILURE() << "the state file is no JSON object:\n" << state.substr(0, 2000);
            run.state = nullptr;
        }
    }
    if (options.draws) {
        std::string draws = ReadWholeFile(drawsPath);
        if (!draws.empty()) {
            run.draws = nlohmann::json::parse(draws, nullptr, false);
            if (run.draws.is_discarded() || !run.draws.is_array()) {
                ADD_FAILURE() << "the draws file is no JSON array:\n" << draws.substr(0, 2000);
                run.draws = nullptr;
            }
        }
    }
    if (options.trace) {
        std::istringstream lines(ReadWholeFile(tracePath));
        std::string line;
        // Blank lines are counted though skipped, so the number reported is the line's place in
        // the file.
        for (int number = 1; std::getline(lines, line); ++number) {
            if (line.empty()) continue;
            nlohmann::json object = nlohmann::json::parse(line, nullptr, false);
            if (object.is_discarded()) {
                ADD_FAILURE() << "trace line " << number << " is no JSON object";
                // Stopping here keeps the frames before the bad line at their right indexes;
                // skipping it would shift all later ones.
                break;
            }
            run.trace.push_back(std::move(object));
        }
    }
    return run;
}

// Fills the closing fields of run only from a line that matches in full and leaves them alone
// otherwise; if several lines match, the last one wins.
bool ParseClosingLine(const std::string& text, Run* run) {
    std::istringstream lines(text);
    std::string line;
    bool found = false;
    while (std::getline(lines, line)) {
        int frames = 0, exitCode = 0;
        char quit[8] = {};
        double wall = 0, fps = 0;
        int consumed = 0;
        // %n does not count towards the five conversions; it stores how many characters were read,
        // so a line with anything after the fps value is refused. %7s leaves room for the
        // terminator in quit.
        if (std::sscanf(line.c_str(), "frames %d quit %7s exit %d wall %lf s fps %lf%n", &frames, quit, &exitCode,
                        &wall, &fps, &consumed) == 5 &&
            static_cast<size_t>(consumed) == line.size() &&
            (std::strcmp(quit, "yes") == 0 || std::strcmp(quit, "no") == 0)) {
            run->closed = true;
            run->frames = frames;
            run->quit = std::strcmp(quit, "yes") == 0;
            run->exitCode = exitCode;
            run->wall = wall;
            run->fps = fps;
            found = true;
        }
    }
    return found;
}

std::string Taps(const std::string& key, int times) {
    std::string script;
    // A tap lasts three frames, one with the key and two without, so Taps("Up", 7) takes 21.
    for (int i = 0; i < times; ++i) script += "1 " + key + "\n2 -\n";
    return script;
}

std::string IntoShop(const std::string& heldWhileOpening) {
    // The steps add up to 381 frames, 130 of them with the given keys held.
    return "235 -\n1 Down\n1 -\n1 Z\n10 -\n130 " + heldWhileOpening + "\n3 -\n";
}

std::string BuyOneShell() {
    // The two Lefts undo the two Rights and the last seven Ups undo the seven Downs, so the cursor
    // ends where it began. The 20 taps take 60 frames.
    return Taps("Right", 2) + Taps("Up") + Taps("Left", 2) + Taps("Down", 7) + Taps("Z") + Taps("Up", 7);
}

}  // namespace scenario
