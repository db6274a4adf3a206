// The demo machinery both backends share: the queue of recorded clock
// readings and the tap on every reading, the demo's own keys and joystick,
// the dialog answer, and the scratch folder of a demo's data files.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>

#include "platform/common/demo_internal.h"

namespace plat {

namespace {

// What the clock functions share. Choosing a source empties the queue and the missed count but
// leaves paced and observer alone; ResetDemoState puts back all five.
struct ClockState {
    ClockSource source = ClockSource::System;
    std::deque<uint32_t> queue;
    // Readings asked for while the queue was empty, since the count was last taken or the source
    // last set.
    uint32_t missed = 0;
    bool paced = false;
    ClockObserver observer = nullptr;
};
ClockState& Clock() {
    static ClockState state;
    return state;
}

struct InputState {
    bool on = false;
    std::array<bool, kKeyCodeLimit> keys{};
    bool joystickPresent = false;
    JoystickReading joystick{};
};
InputState& Input() {
    static InputState state;
    return state;
}

std::optional<DialogAnswer>& Answer() {
    static std::optional<DialogAnswer> answer;
    return answer;
}

struct Scratch {
    // Doubles as the in-use mark: EnterScratchFolder refuses while it is set, and
    // LeaveScratchFolder does nothing while it is empty.
    std::string origin;  // "" while none is entered
    std::string folder;
};
Scratch& TheScratch() {
    static Scratch scratch;
    return scratch;
}

}  // namespace

// ---------------------------------------------------------------- clock

ClockSource CurrentClock() { return Clock().source; }

// Appends behind what is still waiting, so a long recording can be handed over in pieces and is
// read in order.
void QueueClockReadings(const std::vector<uint32_t>& readings) {
    Clock().queue.insert(Clock().queue.end(), readings.begin(), readings.end());
}

size_t QueuedClockReadings() { return Clock().queue.size(); }

uint32_t TakeMissedClockReadings() {
    const uint32_t missed = Clock().missed;
    Clock().missed = 0;
    return missed;
}

void SetClockPaced(bool paced) { Clock().paced = paced; }

void SetClockObserver(ClockObserver observer) { Clock().observer = observer; }

// ---------------------------------------------------------------- input

void UseDemoInput(bool on) { Input().on = on; }
bool DemoInputOn() { return Input().on; }

void SetDemoKeys(const std::vector<KeyCode>& keys) {
    // The list replaces the whole keyboard: a key held before and not named now is up again. Codes
    // outside the array are ignored, and the cast turns a negative one into a huge index that the
    // same test catches.
    Input().keys.fill(false);
    for (KeyCode key : keys) {
        const auto index = static_cast<size_t>(key);
        if (index < Input().keys.size()) Input().keys[index] = true;
    }
}

void SetDemoJoystick(bool present, const JoystickReading& reading) {
    Input().joystickPresent = present;
    // Without a joystick the old reading stays stored, but DemoJoystick does not hand it out.
    if (present) Input().joystick = reading;
}

// ---------------------------------------------------------------- dialogs

void AnswerDialogs(const DialogAnswer* answer) {
    // Keeps a copy of the answer, which stays in force for later dialogs until it is replaced,
    // cleared with nullptr or reset.
    if (answer != nullptr)
        Answer() = *answer;
    else
        Answer().reset();
}

// ---------------------------------------------------------------- scratch folder

namespace {

std::string WorkingDirectory() {
    std::string path(4096, '\0');
    if (getcwd(path.data(), path.size()) == nullptr) return {};
    path.resize(std::strlen(path.c_str()));
    return path;
}

// Removes the folder's entries (links as links, never what they point to)
// and the folder. Only what the scratch folder itself holds: it has no
// subfolders of its own but the ones the game made (none so far).
void RemoveFolder(const std::string& folder) {
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..") continue;
            const std::string path = folder + "/" + name;
            struct stat st {};
            // lstat sees a link as a link, so a linked folder goes to unlink and not into the
            // recursion. With stat, the player's real files behind the links EnterScratchFolder
            // makes would be deleted.
            if (lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
                RemoveFolder(path);
            else
                unlink(path.c_str());
        }
        closedir(dir);
    }
    // Tried even when the folder could not be listed; rmdir takes away an empty folder only, so an
    // entry that could not be removed keeps its folder, without a message.
    rmdir(folder.c_str());
}

}  // namespace

bool EnterScratchFolder(const std::vector<std::string>& linked, std::string* error) {
    auto fail = [&](const std::string& what) {
        // Reads errno at the time of the call, which is why the failure paths below save it across
        // RemoveFolder.
        if (error != nullptr) *error = what + ": " + std::strerror(errno);
        return false;
    };
    Scratch& s = TheScratch();
    if (!s.origin.empty()) {
        if (error != nullptr) *error = "a scratch folder is in use already";
        return false;
    }
    const std::string origin = WorkingDirectory();
    if (origin.empty()) return fail("cannot tell the working directory");
    const char* tmp = std::getenv("TMPDIR");
    // An unset, empty or relative TMPDIR gives way to /tmp. The folder's path is thus absolute and
    // can be removed from whatever directory the process is in by then.
    std::string pattern = std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/zorumina-demo-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return fail("cannot make a temporary folder from " + pattern);
    for (const std::string& name : linked) {
        // The link targets are absolute because a relative one would be looked up from inside the
        // scratch folder.
        const std::string target = origin + "/" + name;
        struct stat st {};
        // A name that does not exist in the original folder is passed over without an error; the
        // game then starts without that file.
        if (lstat(target.c_str(), &st) != 0) continue;
        if (symlink(target.c_str(), (pattern + "/" + name).c_str()) != 0) {
            const int saved = errno;
            RemoveFolder(pattern);
            errno = saved;
            return fail("cannot link " + name + " into " + pattern);
        }
    }
    if (chdir(pattern.c_str()) != 0) {
        const int saved = errno;
        RemoveFolder(pattern);
        errno = saved;
        return fail("cannot enter " + pattern);
    }
    // Recorded after the last step that can fail, so a failed entry leaves nothing to undo and may
    // be tried again.
    s.origin = origin;
    s.folder = pattern;
    return true;
}

std::string ScratchFolderOrigin() { return TheScratch().origin; }

void LeaveScratchFolder() {
    Scratch& s = TheScratch();
    if (s.origin.empty()) return;
    // The process steps out before the folder is removed, so that it is not left in a deleted
    // working directory.
    if (chdir(s.origin.c_str()) != 0) {
        // The old folder went away meanwhile: leave from somewhere that stays.
        if (chdir("/") != 0) {
        }
    }
    RemoveFolder(s.folder);
    s = Scratch{};
}

// ---------------------------------------------------------------- for the backends

namespace common {

ClockSource DemoClockSource() { return Clock().source; }
// Drops waiting readings even when the source stays the same, so the source has to be set first
// and the readings queued after it.
void SetClockSource(ClockSource source) {
    ClockState& c = Clock();
    c.source = source;
    c.queue.clear();
    c.missed = 0;
}

// On an empty queue *reading is left untouched; the caller has to find a value of its own.
bool TakeQueuedReading(uint32_t* reading) {
    ClockState& c = Clock();
    if (c.queue.empty()) {
        ++c.missed;
        return false;
    }
    *reading = c.queue.front();
    c.queue.pop_front();
    return true;
}

bool ClockPaced() { return Clock().paced; }

// The observer runs before the caller gets the value and cannot change it.
uint32_t Observed(uint32_t reading) {
    if (Clock().observer != nullptr) Clock().observer(reading);
    return reading;
}

// Does not look at the switch set by UseDemoInput; callers ask DemoInputOn for that.
bool DemoKeyDown(KeyCode key) {
    const auto index = static_cast<size_t>(key);
    return index < Input().keys.size() && Input().keys[index];
}

bool DemoJoystick(JoystickReading* out) {
    if (!Input().joystickPresent) return false;
    // A null out turns the call into a plain question whether a joystick is present.
    if (out != nullptr) *out = Input().joystick;
    return true;
}

bool SaveSdlSurfaceAsBitmap(SDL_Surface* surface, const std::string& path, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error != nullptr) *error = what + ": " + SDL_GetError();
        return false;
    };
    if (surface == nullptr) return fail("no picture");
    // Works on a converted copy, so the caller's surface keeps its format and its ownership; the
    // copy is freed whether or not the write succeeds.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_BGR24, 0);
    if (rgb == nullptr) return fail("SDL_ConvertSurfaceFormat");
    const bool saved = SDL_SaveBMP(rgb, path.c_str()) == 0;
    SDL_FreeSurface(rgb);
    return saved || fail("cannot write " + path);
}

// Points into the stored answer, so the pointer must not be kept past a call that clears it, such
// as AnswerDialogs(nullptr) or ResetDemoState.
const DialogAnswer* CurrentDialogAnswer() { return Answer() ? &*Answer() : nullptr; }

// The scratch folder is not part of this: a process inside one stays there until
// LeaveScratchFolder.
void ResetDemoState() {
    Clock() = ClockState{};
    Input() = InputState{};
    Answer().reset();
}

}  // namespace common

}  // namespace plat
