// Control of the headless backend, for tests and the replay runner only.
// Game code never includes this.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/controller.h"
#include "platform/platform.h"

namespace plat::headless {

// Back to the state of a fresh process: clock at 60000 ms, no key held, no
// joystick, no message recorded, no failure injected, a 32-bit desktop, one
// FocusGained event waiting, no window, the asset folders read from the
// working directory.
void Reset();

void SetClock(uint32_t ms);

void SetKeyDown(Key key, bool down);
void ReleaseAllKeys();

// Joystick 0 is one device at a time: a plain joystick, read as it is, or a
// game controller, read through ControllerReading. Setting either plugs that
// device in (in place of the other); present false unplugs whichever is
// there, so that ReadJoystick fails (no joystick, or it stopped answering).
void SetJoystick(bool present, const JoystickReading& reading = {});
void SetGameController(bool present, const ControllerState& state = {});

void PushEvent(EventType type);

void SetDesktopBitsPerPixel(int bits);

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
};
// Every message box shown since Reset, in order.
const std::vector<Message>& Messages();

// Failure injection. A point names one step that the backend makes fail
// while the point is set. The points in use:
//   "no-display"            no display at all (window system unreachable)
//   "instance-lock"         another copy holds the single-instance lock
//   "window-class"          the window class cannot be registered
//   "window"                the game window cannot be created
//   "display-device"        the display device cannot be created
//   "display-cooperative"   the window/full-screen switch fails
//   "display-no-mode"       no 640 x 480 16-bit picture can be shown
//   "display-set-mode"      setting the full-screen mode fails
//   "display-primary"       the primary surface cannot be created
//   "display-backbuffer"    the back buffer cannot be created
//   "display-lost"          the display is lost (until restored)
//   "audio-device", "audio-cooperative", "audio-primary", "audio-format"
//                           the four steps of the sound device set-up
//   "effect-buffer"         an effect buffer cannot be created
//   "music-init"            the music player cannot start
//   "launcher-cancel"       the launcher dialog is cancelled
// Backends may define further points next to the code that checks them.
void InjectFailure(const std::string& point);
void ClearFailure(const std::string& point);
void ClearFailures();
bool ShouldFail(const std::string& point);

}  // namespace plat::headless
