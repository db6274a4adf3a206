#include "app/recorder.h"

#include <iterator>
#include <memory>
#include <vector>

#include "app/command_line.h"
#include "app/recording.h"
#include "base/digests.h"
#include "core/window.h"
#include "input/bindings.h"
#include "input/input.h"
#include "platform/demo.h"
#include "platform/platform.h"
#include "sound/effects.h"
#include "sound/music.h"

namespace {

// About five seconds of play at the game's pace: a killed game loses at
// most that much of its recording.
constexpr uint64_t kWriteEveryFrames = 300;

struct Recorder {
    std::string path;
    std::unique_ptr<RecordingWriter> writer;
    std::vector<uint32_t> readings;  // since the last frame
    std::vector<ObjectDigest> latest;  // the digests after the latest frame
    bool joystickSeen = false;
    bool writeFailed = false;
};
Recorder* active = nullptr;

// Platform choice: every reading of the millisecond clock is written down, as
// the bonus countdown and the frame pacing read it, so that the runner, whose
// own clock moves 17 ms a frame, gives the game the very same readings.
void Observe(uint32_t reading) {
    if (active != nullptr) active->readings.push_back(reading);
}

}  // namespace

RecordedFile ReadStartFile(const std::string& path, const char* name, bool own) {
    RecordedFile f;
    f.name = name;
    const plat::FileHandle file = own ? plat::OpenOwnFileForReading(path.c_str()) : plat::OpenFileForReading(path.c_str());
    if (file == plat::kNoFile) return f;
    f.present = true;
    char buffer[kMaxRecordedFileBytes];
    const long got = plat::ReadFileAt(file, 0, buffer, sizeof buffer);
    if (got > 0) f.bytes.assign(buffer, static_cast<size_t>(got));
    plat::CloseFile(file);
    return f;
}

namespace {

// The keyboard's raw sample under the default keys of its actions (the
// bindings' defaults, whatever the player bound), the joystick's under the
// Joy names.
replay::Held HeldOf(const InputSample& sample, bool joystickSeen) {
    using plat::Key;
    replay::Held held;
    const u32 k = sample.keyboard;
    const struct {
        u32 bit;
        KeyList action;
    } actions[] = {{0x1, KEYS_RIGHT},   {0x2, KEYS_LEFT},    {0x4, KEYS_DOWN},    {0x8, KEYS_UP},
                   {0x10, KEYS_BUTTON1}, {0x20, KEYS_BUTTON2}, {0x40, KEYS_BUTTON3}, {0x80, KEYS_BUTTON4}};
    for (const auto& a : actions)
        if ((k & a.bit) != 0) held.keys.push_back(DefaultKeyFor(KeyActionBit(a.action)));
    const Key systemKeys[] = {Key::Escape, Key::Enter, Key::F1, Key::F2, Key::F3,  Key::F4,  Key::F5,
                              Key::F6,     Key::F7,    Key::F8, Key::F9, Key::F10, Key::F11, Key::F12};
    for (size_t i = 0; i < std::size(systemKeys); ++i)
        if ((k & (0x100u << i)) != 0) held.keys.push_back(plat::KeyCodeOf(systemKeys[i]));
    if ((k & 0x400000) != 0) held.keys.push_back(plat::KeyCodeOf(Key::PrintScreen));
    if (!sample.joystickAnswered) {
        // Before the joystick first answered, none at all plays as one
        // held at rest; afterwards its word stays as it last was.
        held.noJoystick = joystickSeen;
        return held;
    }
    const u8 j = sample.joystick;
    held.joyRight = (j & 0x1) != 0;
    held.joyLeft = (j & 0x2) != 0;
    held.joyDown = (j & 0x4) != 0;
    held.joyUp = (j & 0x8) != 0;
    held.joyButtons = (j >> 4) & 0xF;
    return held;
}

bool Write(std::string* error) {
    const std::string text = active->writer->Text(active->latest);
    if (plat::ReplaceFileContents(active->path.c_str(), text.data(), text.size())) return true;
    if (error != nullptr) *error = "cannot write the recording '" + active->path + "'";
    return false;
}

std::vector<std::string> ObjectNames() {
    std::vector<ObjectDigest> digests;
    DigestPlayFrame(false, 0, &digests);
    std::vector<std::string> names;
    for (const ObjectDigest& d : digests) names.push_back(d.object);
    return names;
}

}  // namespace

bool StartRecording(const std::string& path, std::string* error) {
    static Recorder recorder;
    recorder = Recorder{};
    recorder.path = path;
    std::vector<RecordedFile> files;
    // Read as the game reads its data files: a link or anything but a
    // regular file of that name is none.
    for (const char* name : kRecordedFiles) files.push_back(ReadStartFile(name, name, true));
    recorder.writer = std::make_unique<RecordingWriter>(ProgramVersion(), files);
    active = &recorder;
    if (!Write(error)) {
        active = nullptr;
        return false;
    }
    plat::SetClockObserver(Observe);
    return true;
}

bool RecordingActive() { return active != nullptr; }

void RecordLauncher(bool confirmed) {
    if (active == nullptr) return;
    LauncherChoice choice;
    choice.ok = confirmed;
    choice.fullScreen = FullScreen == 1;
    choice.musicOn = MusicOff == 0;
    choice.effectsOn = EffectsOff == 0;
    active->writer->SetLauncher(choice, ObjectNames());
    Write(nullptr);
}

void RecordFrame() {
    if (active == nullptr || !active->writer->LauncherDone()) return;
    const InputSample sample = LatestInputSample();
    active->writer->AddFrame(HeldOf(sample, active->joystickSeen), active->readings);
    if (sample.joystickAnswered) active->joystickSeen = true;
    active->readings.clear();
    // Every frame's digests: the last frame of a play is only known once
    // it is over (the window closed, a signal), and by then the shutdown
    // has begun to change the state.
    int exitCode = 0;
    const bool quit = plat::QuitMessagePosted(&exitCode);
    DigestPlayFrame(quit, exitCode, &active->latest);
    const uint64_t frames = active->writer->Frames();
    if (frames % kRecordingDigestEvery == 0) active->writer->AddDigest(active->latest);
    // Platform choice: the whole recording so far replaces the file every
    // few seconds of play, so that a game killed in between leaves a
    // complete recording of its play up to then.
    if (frames % kWriteEveryFrames == 0 && !active->writeFailed) active->writeFailed = !Write(nullptr);
}

bool FinishRecording(std::string* error) {
    if (active == nullptr) return true;
    plat::SetClockObserver(nullptr);
    const bool ok = Write(error);
    active = nullptr;
    return ok;
}
