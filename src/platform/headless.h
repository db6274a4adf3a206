// Control of the headless backend, for tests and the replay runner only.
// Game code never includes this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/file_faults.h"
#include "platform/controller.h"
#include "platform/drawcall.h"
#include "platform/platform.h"

namespace plat::headless {

// Back to the state of a fresh process: clock at 60000 ms, no key held, no
// joystick, no message recorded, no failure injected, a 32-bit desktop, one
// FocusGained event waiting, no window, the asset folders read from the
// working directory.
void Reset();

void SetClock(uint32_t ms);

void SetKeyDown(Key key, bool down);
// Any key by its code (FindKeyCode); SetKeyDown(key) is SetKeyCodeDown(KeyCodeOf(key)).
void SetKeyCodeDown(KeyCode code, bool down);
void ReleaseAllKeys();

// Joystick 0 is one device at a time: a plain joystick (its reading's
// buttons are the device's own, bit n = button n, and reach the game through
// the joystick layout, SetJoystickButtons), or a game controller, read
// through ControllerReading with that layout. Setting either plugs that
// device in (in place of the other); present false unplugs whichever is
// there, so that ReadJoystick fails (no joystick, or it stopped answering).
void SetJoystick(bool present, const JoystickReading& reading = {});
void SetGameController(bool present, const ControllerState& state = {});

void PushEvent(EventType type);

void SetDesktopBitsPerPixel(int bits);
// The simulated desktop: 1920 x 1080 after Reset, all of it usable. A new
// size makes all of it usable; SetUsableDesktop leaves room for panels.
void SetDesktopSize(int width, int height);
void SetUsableDesktop(const Rect& usable);
// The player resizes (or maximises) the window in window style: its real
// client area becomes that size, the frame's corner stays. False without a
// window or in full screen.
bool ResizeWindow(int clientWidth, int clientHeight);
// The real client area of the window in window style (0 without a window).
int WindowClientWidth();
int WindowClientHeight();

// Whether the mouse cursor is shown over the game window (true after Reset).
bool MouseCursorVisible();

// The icon the game window was last given (SetMainWindowIcon): whether one
// was, from which file and its picture size. Cleared with the window.
struct WindowIcon {
    bool set = false;
    std::string path;
    int width = 0, height = 0;
};
WindowIcon MainWindowIcon();

// Reads of files inside BitMap/, Se/ and Mid/ go to those folders under dir
// instead of the working directory; every other file stays relative to the
// working directory. Empty: the working directory again (as after Reset).
void SetAssetFolder(const std::string& dir);
// share/zorumina of the installation this program belongs to (beside the
// bin/ folder that holds it) when it holds BitMap/, Se/ and Mid/; empty for
// a program of the build tree.
std::string InstalledAssetFolder();

// The screen mode the launcher reports as chosen: -1 keeps what Config.dat
// says, 0 window, 1 full screen (the runner's --screen).
void SetLauncherScreenMode(int mode);

struct Message {
    std::string caption;
    std::string text;
    std::string reason;  // "" when none was given
};
// Every message box shown since Reset, in order.
const std::vector<Message>& Messages();

// The drawing of a frame: every blit and fill into the back buffer, in call
// order, as the platform layer received it (see drawcall.h). A frame's
// drawing is everything from one present of the back buffer to the next:
// it opens with the clear to black that follows the previous present (the
// frame driver's last step; the first frame has none) and ends with the
// last call before its own present. Sources are named by their tags, which
// the game sets to their slot numbers.
// Off (and empty) after Reset; switching it on or off empties both lists.
void RecordDraws(bool on);
// The drawing of the last frame presented since recording began; empty
// before the first present.
const std::vector<DrawCall>& LastFrameDraws();

// The volumes last set (SetEffectsVolume, SetMusicVolume), 100 after Reset.
int EffectsVolume();
int MusicVolume();

// The last present that reached the (simulated) screen: the screen it was
// shown on (the window's real client area, or the desktop in full screen)
// and the rectangle the picture covers there, as the SDL backend lays it out.
struct PresentedPicture {
    bool shown = false;  // false before the first present since Reset
    bool fullScreen = false;
    int screenWidth = 0, screenHeight = 0;
    Rect picture;
};
PresentedPicture LastPresent();

// Failure injection. A point names one step that the backend makes fail
// while the point is set.
enum class FailurePoint : uint8_t {
    NoDisplay,           // no display at all (window system unreachable)
    InstanceLock,        // another copy holds the single-instance lock
    WindowClass,         // the window class cannot be registered
    Window,              // the game window cannot be created
    DisplayDevice,       // the display device cannot be created
    DisplayCooperative,  // the window/full-screen switch fails
    DisplayNoMode,       // no 640 x 480 16-bit picture can be shown
    DisplaySetMode,      // setting the full-screen mode fails
    DisplayPrimary,      // the primary surface cannot be created
    DisplayBackBuffer,   // the back buffer cannot be created
    DisplayLost,         // the display is lost (until restored)
    AudioDevice,         // the four steps of the sound device set-up:
    AudioCooperative,    //   device, cooperative level,
    AudioPrimary,        //   primary buffer,
    AudioFormat,         //   primary format
    EffectBuffer,        // an effect buffer cannot be created
    EffectLock,          // an effect buffer cannot be locked
    MusicInit,           // the music player cannot start
    LauncherCancel,      // the launcher dialog is cancelled
    LauncherClose,       // the launcher dialog is closed from its title bar
    FileWriteHalfway,    // a save's write stops half-way with an input/output error
    DiskFull,            // no byte of a save's write fits on the disk
    Count
};

// The one table of the points' names, in the order of the enumeration.
struct FailurePointName {
    FailurePoint point;
    const char* name;
};
inline constexpr FailurePointName kFailurePointNames[] = {
    {FailurePoint::NoDisplay, "no-display"},
    {FailurePoint::InstanceLock, "instance-lock"},
    {FailurePoint::WindowClass, "window-class"},
    {FailurePoint::Window, "window"},
    {FailurePoint::DisplayDevice, "display-device"},
    {FailurePoint::DisplayCooperative, "display-cooperative"},
    {FailurePoint::DisplayNoMode, "display-no-mode"},
    {FailurePoint::DisplaySetMode, "display-set-mode"},
    {FailurePoint::DisplayPrimary, "display-primary"},
    {FailurePoint::DisplayBackBuffer, "display-backbuffer"},
    {FailurePoint::DisplayLost, "display-lost"},
    {FailurePoint::AudioDevice, "audio-device"},
    {FailurePoint::AudioCooperative, "audio-cooperative"},
    {FailurePoint::AudioPrimary, "audio-primary"},
    {FailurePoint::AudioFormat, "audio-format"},
    {FailurePoint::EffectBuffer, "effect-buffer"},
    {FailurePoint::EffectLock, "effect-lock"},
    {FailurePoint::MusicInit, "music-init"},
    {FailurePoint::LauncherCancel, "launcher-cancel"},
    {FailurePoint::LauncherClose, "launcher-close"},
    {FailurePoint::FileWriteHalfway, "file-write-halfway"},
    {FailurePoint::DiskFull, "disk-full"},
};
static_assert(std::size(kFailurePointNames) == static_cast<size_t>(FailurePoint::Count),
              "every failure point has a name");
static_assert(
    [] {
        for (size_t i = 0; i < std::size(kFailurePointNames); ++i)
            if (static_cast<size_t>(kFailurePointNames[i].point) != i) return false;
        return true;
    }(),
    "the name table follows the enumeration");

// The point's name, as in the table ("display-lost", ...).
const char* NameOf(FailurePoint point);
// The point of that name. An unknown name is an error, never a point that
// is silently not set: nullopt, and the caller must say so.
[[nodiscard]] std::optional<FailurePoint> FindFailurePoint(std::string_view name);

// Called at each step of every whole-file save, before the step is taken:
// the temporary flushed, renamed over the file, the folder flushed (see
// SaveStep), with the path concerned. Tests stop a process there to see
// what a crash at that moment leaves. nullptr (as after Reset) for none.
using SaveStep = common::SaveStep;
void SetSaveStepObserver(common::SaveStepObserver observer);

void InjectFailure(FailurePoint point);
void ClearFailure(FailurePoint point);
void ClearFailures();
bool ShouldFail(FailurePoint point);

}  // namespace plat::headless
