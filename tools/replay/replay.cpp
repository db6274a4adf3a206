// zorumina-replay: runs the game's own start-up and frame loop on the
// headless backend, as fast as the machine allows, fed by a key script, and
// reports the game's state.
//
//   zorumina-replay [--script FILE] [--frames N] [--screen full|window]
//                   [--state FILE] [--trace FILE] [--draws FILE] [--digests FILE]
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/frame.h"
#include "app/launcher.h"
#include "app/main.h"
#include "app/recording.h"
#include "base/digests.h"
#include "base/statedump.h"
#include "platform/demo.h"
#include "platform/headless.h"
#include "app/demo_script.h"

namespace {

constexpr int kUsageError = 2;
// The game ended before its first frame (another copy running, a start-up
// failure): nothing was played.
constexpr int kNotStarted = 3;
// No script comes near this; a longer one (an endless device, a wrong
// file) is refused before it fills the memory.
constexpr size_t kMaxScriptBytes = 16u << 20;

const char kUsage[] =
    "usage: zorumina-replay [--script FILE] [--frames N] [--screen full|window] [--state FILE] [--trace FILE] "
    "[--draws FILE] [--digests FILE]\n"
    "  --draws FILE  the last frame's drawing into the back buffer, a JSON array of one object per call:\n"
    "                every call since the present of the frame before (beginning with the clear to black\n"
    "                that follows that present) up to this frame's present; colours as \"0xRRGGBB\" strings\n"
    "  --digests FILE  the state digests of every frame: one line a frame, naming the objects that changed\n";

struct Options {
    std::optional<std::string> script;
    std::optional<uint64_t> frames;
    int screenMode = -1;  // -1: as Config.dat says
    std::string statePath, tracePath, drawsPath, digestsPath;
};

int UsageError(const std::string& message) {
    std::fprintf(stderr, "zorumina-replay: %s\n%s", message.c_str(), kUsage);
    return kUsageError;
}

bool ParseFrames(const std::string& text, uint64_t* frames) {
    if (text.empty() || text.size() > 10) return false;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    if (value > 0x7FFFFFFFu) return false;
    *frames = value;
    return true;
}

// Returns -1 when the options are fine, else the exit status to end with.
int ParseOptions(int argc, char** argv, Options* options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        std::string name = arg, value;
        bool hasValue = false;
        size_t equals = arg.find('=');
        if (arg.compare(0, 2, "--") == 0 && equals != std::string::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
            hasValue = true;
        }
        if (name != "--script" && name != "--frames" && name != "--screen" && name != "--state" && name != "--trace" &&
            name != "--draws" && name != "--digests")
            return UsageError(arg.compare(0, 1, "-") == 0 ? "unknown option '" + arg + "'"
                                                          : "unexpected argument '" + arg + "'");
        if (!hasValue) {
            if (i + 1 >= argc) return UsageError("option " + name + " needs a value");
            value = argv[++i];
        }
        if (name == "--frames") {
            uint64_t frames = 0;
            if (!ParseFrames(value, &frames))
                return UsageError("option --frames needs a whole number of frames, not '" + value + "'");
            options->frames = frames;
        } else if (name == "--screen") {
            if (value == "full") options->screenMode = 1;
            else if (value == "window") options->screenMode = 0;
            else return UsageError("option --screen takes full or window, not '" + value + "'");
        } else if (value.empty()) {
            return UsageError("option " + name + " needs a file name");
        } else if (name == "--script") {
            options->script = value;
        } else if (name == "--state") {
            options->statePath = value;
        } else if (name == "--draws") {
            options->drawsPath = value;
        } else if (name == "--digests") {
            options->digestsPath = value;
        } else {
            options->tracePath = value;
        }
    }
    return -1;
}

// Mended: a folder given as the script ended the runner with an uncaught
// exception and an endless file (/dev/zero) with one for the memory. The
// script is read as a file of at most kMaxScriptBytes; anything else is a
// usage error.
bool ReadScriptFile(const std::string& path, std::string* text, std::string* error) {
    int fd;
    do {
        fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        *error = "cannot read the script '" + path + "': " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        close(fd);
        *error = "the script '" + path + "' is a folder";
        return false;
    }
    text->clear();
    char chunk[65536];
    for (;;) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            *error = "cannot read the script '" + path + "': " + std::strerror(errno);
            close(fd);
            return false;
        }
        if (got == 0) break;
        if (text->size() + static_cast<size_t>(got) > kMaxScriptBytes) {
            *error = "the script '" + path + "' is longer than " + std::to_string(kMaxScriptBytes >> 20) +
                     " MiB: no script of key presses is";
            close(fd);
            return false;
        }
        text->append(chunk, static_cast<size_t>(got));
    }
    close(fd);
    return true;
}

// Whether two paths name one file: the same path, or the same file by
// another name.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ignored;
    const std::filesystem::path x = std::filesystem::weakly_canonical(std::filesystem::absolute(a, ignored), ignored);
    const std::filesystem::path y = std::filesystem::weakly_canonical(std::filesystem::absolute(b, ignored), ignored);
    if (!x.empty() && x == y) return true;
    struct stat sa {}, sb {};
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Mended: one file given to two options (--state a --trace a) got both
// writers' lines mixed into invalid JSON; it is a usage error now.
std::string SharedPath(const Options& options) {
    struct Named {
        const char* option;
        std::string path;
    };
    const Named named[] = {{"--script", options.script.value_or("")},
                           {"--state", options.statePath},
                           {"--trace", options.tracePath},
                           {"--draws", options.drawsPath},
                           {"--digests", options.digestsPath}};
    for (size_t i = 0; i < std::size(named); ++i)
        for (size_t j = i + 1; j < std::size(named); ++j)
            if (!named[i].path.empty() && !named[j].path.empty() && SameFile(named[i].path, named[j].path))
                return std::string(named[i].option) + " and " + named[j].option + " name the same file '" +
                       named[j].path + "'";
    return {};
}

// The message boxes the headless backend recorded, in order: headless
// state, so the runner registers it.
void DumpMessages(StateWriter& w) {
    w.BeginArray(nullptr);
    for (const plat::headless::Message& m : plat::headless::Messages()) {
        w.BeginObject(nullptr);
        w.Field("caption", m.caption);
        w.Field("text", m.text);
        w.EndObject();
    }
    w.EndArray();
}
const StateRegistration messagesState("Messages", DumpMessages, StateShape::Value);

// The whole game as one JSON object: the run's own fields, then every
// registered module.
void WriteState(StateWriter& w, uint64_t frames, int exitCode) {
    w.Clear();
    w.BeginObject(nullptr);
    w.Field("frame", static_cast<uint32_t>(frames));
    w.Field("quit", plat::QuitMessagePosted());
    w.Field("exitCode", static_cast<int32_t>(exitCode));
    WriteRegisteredState(w);
    w.EndObject();
}

void PutRect(FILE* out, const char* name, const plat::DrawRect& r) {
    std::fprintf(out, ", \"%s\": [%lld, %lld, %lld, %lld]", name, static_cast<long long>(r.left),
                 static_cast<long long>(r.top), static_cast<long long>(r.right), static_cast<long long>(r.bottom));
}

// The drawing calls as a JSON array, one object a line, with the fields
// that apply to each kind of call.
void WriteDraws(FILE* out, const std::vector<plat::DrawCall>& calls) {
    std::fputs("[", out);
    bool first = true;
    for (const plat::DrawCall& c : calls) {
        std::fputs(first ? "\n" : ",\n", out);
        first = false;
        switch (c.op) {
        case plat::DrawOp::Blit:
        case plat::DrawOp::Scaled:
            std::fprintf(out, "{\"op\": \"%s\", \"surface\": ", c.op == plat::DrawOp::Blit ? "blit" : "scaled");
            if (c.surface >= 0)
                std::fprintf(out, "%d", static_cast<int>(c.surface));
            else
                std::fputs("null", out);
            PutRect(out, "src", c.source);
            PutRect(out, "dst", c.target);
            std::fprintf(out, ", \"mode\": \"%s\"}", c.keyed ? "keyed" : "opaque");
            break;
        case plat::DrawOp::Fill:
            std::fputs("{\"op\": \"fill\"", out);
            PutRect(out, "dst", c.target);
            std::fprintf(out, ", \"colour\": \"0x%06X\"}", static_cast<unsigned>(c.colour));
            break;
        case plat::DrawOp::Screen:
            std::fprintf(out, "{\"op\": \"screen\", \"colour\": \"0x%06X\"}", static_cast<unsigned>(c.colour));
            break;
        }
    }
    std::fputs(first ? "]\n" : "\n]\n", out);
}

int QuitExitCode() {
    int code = 0;
    plat::QuitMessagePosted(&code);
    return code;
}

// An installed runner plays in any folder: where the folder holds none of
// the asset folders, it reads those of its installation (every other file
// stays in the folder). A folder with any of them, and a runner of the build
// tree, read only the folder's own.
void UseInstalledAssetsWhenNoneAreHere() {
    if (plat::PathExists("BitMap") || plat::PathExists("Se") || plat::PathExists("Mid")) return;
    const std::string installed = plat::headless::InstalledAssetFolder();
    if (!installed.empty()) plat::headless::SetAssetFolder(installed);
}

void ApplyHeld(const replay::Held& held, bool joystick) {
    plat::headless::ReleaseAllKeys();
    for (plat::KeyCode key : held.keys) plat::headless::SetKeyCodeDown(key, true);
    if (joystick) plat::headless::SetJoystick(!held.noJoystick, held.Joystick());
}

// A recording starts from the data files it names, in this folder: those
// it had are written, those it had not are removed.
bool PutRecordedFiles(const Recording& recording) {
    for (const RecordedFile& f : recording.files) {
        if (!f.present) {
            if (plat::PathExists(f.name.c_str()) && std::remove(f.name.c_str()) != 0) {
                std::fprintf(stderr, "zorumina-replay: cannot remove %s, which the recording had not\n", f.name.c_str());
                return false;
            }
            continue;
        }
        if (!plat::ReplaceFileContents(f.name.c_str(), f.bytes.data(), f.bytes.size())) {
            std::fprintf(stderr, "zorumina-replay: cannot write the recording's %s\n", f.name.c_str());
            return false;
        }
    }
    return true;
}

// The launcher's choices of a recording, as a dialog answer; --screen, when
// given, has the last word on the screen mode.
plat::DialogAnswer AnswerOf(const LauncherChoice& choice, int screenMode) {
    plat::DialogAnswer answer;
    answer.cancel = !choice.ok;
    if (screenMode < 0) screenMode = choice.fullScreen ? 1 : 0;
    answer.settings.push_back({screenMode == 1 ? IDC_SCREEN_FULL : IDC_SCREEN_WINDOW, true});
    answer.settings.push_back({IDC_MUSIC_ON, choice.musicOn});
    answer.settings.push_back({IDC_EFFECTS_ON, choice.effectsOn});
    return answer;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    int status = ParseOptions(argc, argv, &options);
    if (status >= 0) return status;

    if (const std::string shared = SharedPath(options); !shared.empty()) return UsageError(shared);

    replay::Script script;
    Recording recording;
    bool isRecording = false;
    if (options.script) {
        std::string text, error;
        if (!ReadScriptFile(*options.script, &text, &error)) return UsageError(error);
        isRecording = IsRecording(text);
        if (isRecording) {
            if (!ParseRecording(text, &recording, &error)) {
                std::fprintf(stderr, "zorumina-replay: %s: %s\n", options.script->c_str(), error.c_str());
                return kUsageError;
            }
            if (recording.version != ProgramVersion()) {
                std::fprintf(stderr,
                             "zorumina-replay: %s: recording line %d: a recording of zorumina %s, and this is "
                             "zorumina %s: it would not play the same\n",
                             options.script->c_str(), recording.versionLine, recording.version.c_str(),
                             ProgramVersion());
                return kUsageError;
            }
            script = recording.input;
        } else if (!replay::ParseScript(text, &script, &error)) {
            std::fprintf(stderr, "zorumina-replay: %s: %s\n", options.script->c_str(), error.c_str());
            return kUsageError;
        }
    }
    // The output files are opened before the game starts, so that a bad
    // path ends the run before anything has been touched.
    struct Output {
        const std::string& path;
        const char* what;
        FILE* file = nullptr;
    };
    Output outputs[] = {{options.statePath, "state"},
                        {options.tracePath, "trace"},
                        {options.drawsPath, "draws"},
                        {options.digestsPath, "digests"}};
    for (Output& o : outputs) {
        if (o.path.empty() || (o.file = std::fopen(o.path.c_str(), "w")) != nullptr) continue;
        for (Output& opened : outputs) {
            if (opened.file == nullptr) continue;
            std::fclose(opened.file);
            std::remove(opened.path.c_str());
        }
        return UsageError(std::string("cannot write the ") + o.what + " file '" + o.path + "'");
    }
    FILE* const stateFile = outputs[0].file;
    FILE* const traceFile = outputs[1].file;
    FILE* const drawsFile = outputs[2].file;
    FILE* const digestsFile = outputs[3].file;

    uint64_t limit = 1;
    if (options.script) limit = script.TotalFrames();
    if (options.frames) limit = options.script ? std::min(limit, *options.frames) : *options.frames;

    const auto started = std::chrono::steady_clock::now();
    plat::headless::Reset();
    UseInstalledAssetsWhenNoneAreHere();
    if (script.usesJoystick) plat::headless::SetJoystick(true);
    plat::headless::SetLauncherScreenMode(options.screenMode);
    if (drawsFile != nullptr) plat::headless::RecordDraws(true);
    // A recording plays on the clock it recorded, from its own data files
    // and with its launcher's choices; a script on the virtual clock.
    RecordingReplay replay(recording);
    std::string difference;
    if (isRecording) {
        if (!PutRecordedFiles(recording)) return 1;
        const plat::DialogAnswer answer = AnswerOf(recording.launcher, options.screenMode);
        plat::AnswerDialogs(&answer);
        plat::UseClock(plat::ClockSource::Recorded);
        plat::QueueClockReadings(replay.ClockOf(1));
    }

    StateWriter writer;
    DigestFileWriter digestWriter;
    std::vector<ObjectDigest> digests;
    uint64_t frames = 0;
    int exitCode = 0;
    int result = 0;
    if (StartProgram(&exitCode)) {
        size_t step = 0;
        uint64_t leftInStep = script.steps.empty() ? 0 : script.steps[0].count;
        const replay::Held none;
        bool running = true;
        while (running && frames < limit && !plat::QuitMessagePosted()) {
            while (leftInStep == 0 && step + 1 < script.steps.size()) leftInStep = script.steps[++step].count;
            ApplyHeld(leftInStep > 0 ? script.steps[step].held : none, script.usesJoystick);
            if (leftInStep > 0) --leftInStep;
            if (isRecording && frames > 0) plat::QueueClockReadings(replay.ClockOf(frames + 1));

            // Events are handled one per pass; the frame runs once none waits.
            const u32 before = FrameCounter;
            int idlePasses = 0;
            while (FrameCounter == before) {
                if (!MessageLoopStep()) {
                    running = false;
                    break;
                }
                // The runner's game is always active; a loop that runs no
                // frame for this long would never run one.
                if (++idlePasses > 100000) {
                    std::fprintf(stderr, "zorumina-replay: the game stopped running frames after frame %llu\n",
                                 static_cast<unsigned long long>(frames));
                    running = false;
                    result = 1;
                    break;
                }
            }
            if (FrameCounter == before) break;
            ++frames;
            if (traceFile != nullptr) {
                WriteState(writer, frames, QuitExitCode());
                std::fputs(writer.Text().c_str(), traceFile);
                std::fputc('\n', traceFile);
            }
            if (digestsFile != nullptr) {
                DigestFrame(plat::QuitMessagePosted(), QuitExitCode(), &digests);
                std::fputs(digestWriter.Next(digests).c_str(), digestsFile);
            }
            if (isRecording) {
                const size_t unread = plat::QueuedClockReadings();
                const uint32_t missed = plat::TakeMissedClockReadings();
                auto digest = [](std::vector<ObjectDigest>* d) {
                    DigestPlayFrame(plat::QuitMessagePosted(), QuitExitCode(), d);
                };
                if (!replay.CheckFrame(frames, unread, missed, digest, &difference)) {
                    result = 1;
                    break;
                }
            }
        }
        if (isRecording && difference.empty() && frames < limit)
            difference = "the game quit after frame " + std::to_string(frames) + ", the recording goes on to frame " +
                         std::to_string(recording.frames);
        if (!difference.empty()) result = 1;
        // The state is taken before the shutdown frees the actors and the
        // surfaces: it shows the game as its last frame left it.
        if (stateFile != nullptr) WriteState(writer, frames, QuitExitCode());
        exitCode = EndProgram();
        if (frames == 0 && limit > 0 && result == 0) {
            std::fprintf(stderr, "zorumina-replay: the game ended before its first frame\n");
            result = kNotStarted;
        }
    } else {
        if (stateFile != nullptr) WriteState(writer, frames, exitCode);
        // Mended: a game that never started (another copy running, a failed
        // start-up) was reported as a run of 0 frames with status 0, so a
        // script checking the status believed its demo had played.
        const std::vector<plat::headless::Message>& shown = plat::headless::Messages();
        std::string reason = "the game ended before its first frame";
        if (!shown.empty()) reason += ": " + shown.back().text;
        std::fprintf(stderr, "zorumina-replay: %s\n", reason.c_str());
        result = kNotStarted;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    if (traceFile != nullptr && std::fclose(traceFile) != 0) {
        std::fprintf(stderr, "zorumina-replay: cannot write the trace file '%s'\n", options.tracePath.c_str());
        result = 1;
    }
    if (digestsFile != nullptr && std::fclose(digestsFile) != 0) {
        std::fprintf(stderr, "zorumina-replay: cannot write the digests file '%s'\n", options.digestsPath.c_str());
        result = 1;
    }
    if (drawsFile != nullptr) {
        WriteDraws(drawsFile, plat::headless::LastFrameDraws());
        if (std::fclose(drawsFile) != 0) {
            std::fprintf(stderr, "zorumina-replay: cannot write the draws file '%s'\n", options.drawsPath.c_str());
            result = 1;
        }
    }
    if (stateFile != nullptr) {
        std::fputs(writer.Text().c_str(), stateFile);
        std::fputc('\n', stateFile);
        if (std::fclose(stateFile) != 0) {
            std::fprintf(stderr, "zorumina-replay: cannot write the state file '%s'\n", options.statePath.c_str());
            result = 1;
        }
    }
    if (isRecording) {
        if (!difference.empty())
            std::printf("the recording did not replay identically: %s\n", difference.c_str());
        else if (frames < recording.frames)
            std::printf("the recording replayed identically up to frame %llu of %llu (%zu digests agreed)\n",
                        static_cast<unsigned long long>(frames), static_cast<unsigned long long>(recording.frames),
                        replay.DigestsChecked());
        else
            std::printf("the recording replayed identically: %llu frames, %zu digests agreed\n",
                        static_cast<unsigned long long>(frames), replay.DigestsChecked());
    }
    const double fps = wall > 0 ? static_cast<double>(frames) / wall : 0.0;
    std::printf("frames %llu quit %s exit %d wall %.3f s fps %.1f\n", static_cast<unsigned long long>(frames),
                plat::QuitMessagePosted() ? "yes" : "no", exitCode, wall, fps);
    return result;
}
