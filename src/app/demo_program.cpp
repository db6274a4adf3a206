#include "app/demo_program.h"

#include <chrono>
#include <filesystem>

#include "app/frame.h"
#include "app/launcher.h"
#include "app/main.h"
#include "app/recorder.h"
#include "base/digests.h"
#include "input/input.h"
#include "platform/demo.h"
#include "platform/platform.h"
#include "sound/music.h"

namespace {

// Larger than any demo anyone writes or records in a day of play.
constexpr size_t kMaxDemoBytes = 256u << 20;

bool ReadWholeFile(const std::string& path, size_t limit, std::string* text) {
    const plat::FileHandle file = plat::OpenFileForReading(path.c_str());
    if (file == plat::kNoFile) return false;
    text->clear();
    char buffer[65536];
    bool ok = true;
    while (true) {
        const long got = plat::ReadFileAt(file, static_cast<long>(text->size()), buffer, sizeof buffer);
        if (got < 0 || text->size() + static_cast<size_t>(got) > limit) {
            ok = false;
            break;
        }
        if (got == 0) break;
        text->append(buffer, static_cast<size_t>(got));
    }
    plat::CloseFile(file);
    return ok;
}

std::string Absolute(const std::string& path, const std::string& origin) {
    if (path.empty() || path[0] == '/') return path;
    return origin + "/" + path;
}

// A script's start files: demos/NAME.txt starts from demos/NAME.start/.
std::string StartFolderOf(const std::string& demoPath) {
    std::string base = demoPath;
    const size_t slash = base.rfind('/');
    const size_t dot = base.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) base.erase(dot);
    return base + ".start";
}

// Runs message loop passes until one frame has run; false when the loop
// ended instead (the quit message was taken).
bool RunOneFrame() {
    const u32 before = FrameCounter;
    while (FrameCounter == before)
        if (!MessageLoopStep()) return false;
    return true;
}

// The end of a demo, as closing the window ends the game.
void QuitAtDemoEnd() {
    StopMusic();
    ShutdownMusic();
    plat::PostQuitMessage(0);
    while (MessageLoopStep()) {
    }
}

int RunRecorded(const ProgramOptions& options, std::FILE* err) {
    std::string error;
    if (!StartRecording(options.record, &error)) {
        std::fprintf(err, "zorumina: %s\n", error.c_str());
        return 1;
    }
    SetAfterLauncherHook(RecordLauncher);
    int exitCode = 0;
    if (StartProgram(&exitCode)) {
        while (true) {
            const u32 before = FrameCounter;
            if (!MessageLoopStep()) break;
            if (FrameCounter != before) RecordFrame();
        }
        // Written before the shutdown, which has nothing left to record.
        const bool written = FinishRecording(&error);
        exitCode = EndProgram();
        if (!written) {
            std::fprintf(err, "zorumina: %s\n", error.c_str());
            return 1;
        }
        return exitCode;
    }
    // An early end (the launcher cancelled, no display): the recording
    // says so and holds no frame.
    if (!FinishRecording(&error)) std::fprintf(err, "zorumina: %s\n", error.c_str());
    return exitCode;
}

void ApplyHeld(const replay::Held& held, bool joystick) {
    plat::SetDemoKeys(held.keys);
    if (!joystick) return;
    if (held.noJoystick)
        plat::SetDemoJoystick(false);
    else
        plat::SetDemoJoystick(true, held.Joystick());
}

int RunDemo(const ProgramOptions& options, std::FILE* out, std::FILE* err) {
    Demo demo;
    std::string error;
    if (!LoadDemo(options.demo, &demo, &error)) {
        std::fprintf(err, "zorumina: %s\n", error.c_str());
        return 2;
    }
    // The data files the demo starts from: a recording's own; for a script
    // the player's, with the script's start files over them.
    std::vector<RecordedFile> files;
    const std::string startFolder = StartFolderOf(options.demo);
    for (size_t i = 0; i < 4; ++i) {
        if (demo.isRecording) {
            files.push_back(demo.recording.files[i]);
            continue;
        }
        RecordedFile f = ReadStartFile(startFolder + "/" + kRecordedFiles[i], kRecordedFiles[i], false);
        if (!f.present) f = ReadStartFile(kRecordedFiles[i], kRecordedFiles[i], true);
        files.push_back(f);
    }
    // Platform choice: a demo plays in a temporary copy of the data folder,
    // so that the player's progress is never touched; the pictures, sounds
    // and the screenshot folder are the player's own, linked in.
    if (!plat::EnterScratchFolder({"BitMap", "Se", "Mid", "Log_Shot"}, &error)) {
        std::fprintf(err, "zorumina: %s\n", error.c_str());
        return 1;
    }
    const std::string origin = plat::ScratchFolderOrigin();
    const std::string grabFolder = Absolute(options.grabFolder, origin);
    // --record with --playdemo: the demo's keys played on the machine's own
    // clock, as a player would have pressed them, and written down.
    const bool live = !options.record.empty();
    for (const RecordedFile& f : files) {
        if (f.present && !plat::ReplaceFileContents(f.name.c_str(), f.bytes.data(), f.bytes.size())) {
            std::fprintf(err, "zorumina: cannot copy %s for the demo\n", f.name.c_str());
            plat::LeaveScratchFolder();
            return 1;
        }
    }

    plat::DialogAnswer answer;
    int screenMode = options.screenMode;
    if (demo.isRecording) {
        const LauncherChoice& l = demo.recording.launcher;
        answer.cancel = !l.ok;
        if (screenMode < 0) screenMode = l.fullScreen ? 1 : 0;
        answer.settings.push_back({IDC_MUSIC_ON, l.musicOn});
        answer.settings.push_back({IDC_EFFECTS_ON, l.effectsOn});
    }
    if (screenMode >= 0) answer.settings.push_back({screenMode == 1 ? IDC_SCREEN_FULL : IDC_SCREEN_WINDOW, true});
    plat::AnswerDialogs(&answer);
    if (live) {
        // Started in the scratch folder: the data files it writes down are
        // those the demo starts from.
        if (!StartRecording(Absolute(options.record, origin), &error)) {
            std::fprintf(err, "zorumina: %s\n", error.c_str());
            plat::AnswerDialogs(nullptr);
            plat::LeaveScratchFolder();
            return 1;
        }
        SetAfterLauncherHook(RecordLauncher);
    } else {
        plat::UseClock(demo.isRecording ? plat::ClockSource::Recorded : plat::ClockSource::Virtual);
        plat::SetClockPaced(!options.timed);
    }
    plat::UseDemoInput(true);
    const replay::Script& script = demo.script;
    const replay::Held none;
    ApplyHeld(none, script.usesJoystick);
    RecordingReplay replay(demo.recording);
    const bool checked = demo.isRecording && !live;
    if (checked) plat::QueueClockReadings(replay.ClockOf(1));

    int exitCode = 0;
    uint64_t frames = 0;
    double seconds = 0;
    std::string difference;
    if (StartProgram(&exitCode)) {
        const auto started = std::chrono::steady_clock::now();
        bool running = true;
        for (const replay::Step& step : script.steps) {
            for (uint64_t i = 0; i < step.count && running; ++i) {
                ApplyHeld(step.held, script.usesJoystick);
                // After a difference the recorded clock no longer fits the
                // play: the clock runs on from its last reading.
                if (checked && frames > 0 && difference.empty())
                    plat::QueueClockReadings(replay.ClockOf(frames + 1));
                if (!RunOneFrame()) {
                    running = false;
                    break;
                }
                ++frames;
                if (live) RecordFrame();
                if (!grabFolder.empty() && (SystemKeys & SYSKEY_PRINTSCREEN) != 0) {
                    char name[32];
                    std::snprintf(name, sizeof name, "/frame-%06llu.bmp", static_cast<unsigned long long>(frames));
                    if (!plat::SavePresentedPicture(grabFolder + name, &error))
                        std::fprintf(err, "zorumina: frame %llu: %s\n", static_cast<unsigned long long>(frames),
                                     error.c_str());
                }
                if (checked && difference.empty()) {
                    const size_t unread = plat::QueuedClockReadings();
                    const uint32_t missed = plat::TakeMissedClockReadings();
                    auto digest = [](std::vector<ObjectDigest>* d) {
                        int code = 0;
                        const bool quit = plat::QuitMessagePosted(&code);
                        DigestPlayFrame(quit, code, d);
                    };
                    replay.CheckFrame(frames, unread, missed, digest, &difference);
                }
                if (plat::QuitMessagePosted()) running = false;
            }
            if (!running) break;
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (checked && difference.empty() && frames < demo.recording.frames)
            difference = "the game quit after frame " + std::to_string(frames) + ", the recording goes on to frame " +
                         std::to_string(demo.recording.frames);
        if (running) QuitAtDemoEnd();
        else
            while (MessageLoopStep()) {
            }
        if (live && !FinishRecording(&error)) {
            std::fprintf(err, "zorumina: %s\n", error.c_str());
            difference = "its recording could not be written";
        }
        exitCode = EndProgram();
    } else if (live) {
        FinishRecording(nullptr);
    }
    if (live) SetAfterLauncherHook(nullptr);
    plat::AnswerDialogs(nullptr);
    plat::UseDemoInput(false);
    plat::UseClock(plat::ClockSource::System);
    plat::LeaveScratchFolder();
    if (checked && !difference.empty())
        std::fprintf(err, "zorumina: %s: the demo did not play as recorded: %s\n", options.demo.c_str(),
                     difference.c_str());
    if (options.timed) {
        std::fprintf(out, "frames %llu seconds %.3f fps %.1f\n", static_cast<unsigned long long>(frames), seconds,
                     seconds > 0 ? static_cast<double>(frames) / seconds : 0.0);
        std::fflush(out);
    }
    return difference.empty() ? exitCode : 1;
}

}  // namespace

bool LoadDemo(const std::string& path, Demo* demo, std::string* error) {
    *demo = Demo{};
    std::string text;
    if (!ReadWholeFile(path, kMaxDemoBytes, &text)) {
        *error = "cannot read the demo '" + path + "'";
        return false;
    }
    std::string what;
    if (IsRecording(text)) {
        demo->isRecording = true;
        if (!ParseRecording(text, &demo->recording, &what)) {
            *error = path + ": " + what;
            return false;
        }
        if (demo->recording.version != ProgramVersion()) {
            *error = path + ": recording line " + std::to_string(demo->recording.versionLine) +
                     ": a recording of zorumina " + demo->recording.version + ", and this is zorumina " +
                     ProgramVersion() + ": it would not play the same";
            return false;
        }
        demo->script = demo->recording.input;
        return true;
    }
    if (!replay::ParseScript(text, &demo->script, &what)) {
        *error = path + ": " + what;
        return false;
    }
    return true;
}

namespace {

std::filesystem::path Resolved(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::weakly_canonical(std::filesystem::absolute(path, ignored), ignored);
}

// Mended: a recording written over one of the game's own files in the
// folder it plays in (--record Shot.dat), or over the demo being played,
// would destroy it, and the game's saves would tear the recording apart.
std::string RecordingClash(const ProgramOptions& options) {
    if (options.record.empty()) return {};
    const std::filesystem::path record = Resolved(options.record);
    if (!options.demo.empty() && record == Resolved(options.demo))
        return "--record and --playdemo name the same file '" + options.record + "'";
    static const char* const kOwnFiles[] = {"Config.dat", "Shot.dat", "Gold.dat", "Ranking.dat", "ErrorLog.txt",
                                            "zorumina.cfg"};
    if (record.parent_path() != Resolved(".")) return {};
    for (const char* own : kOwnFiles)
        if (record.filename() == own) return "--record names " + std::string(own) + ", one of the game's own files";
    return {};
}

}  // namespace

int RunProgram(const ProgramOptions& options, std::FILE* out, std::FILE* err) {
    if (const std::string clash = RecordingClash(options); !clash.empty()) {
        std::fprintf(err, "zorumina: %s\n", clash.c_str());
        return 2;
    }
    if (!options.demo.empty()) return RunDemo(options, out, err);
    if (!options.record.empty()) return RunRecorded(options, err);
    return WinMain();
}
