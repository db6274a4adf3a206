// The SDL backend: the real game. Lifetime, clock, events and window (the
// event translation, the keyboard, the joystick and the message boxes have
// files of their own; the browser's backend shares the first three).
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/common/assets.h"
#include "platform/common/common_internal.h"
#include "platform/common/demo_internal.h"
#include "platform/common/window_layout.h"
#include "platform/common/termination.h"
#include "platform/sdl/sdl_internal.h"

namespace plat {

namespace {

bool videoReady = false;
SDL_Window* window = nullptr;
// An outer position asked for while the window was hidden: the window
// manager's frame is only known once the window is shown.
bool moveAfterShow = false;
int pendingOuterX = 0, pendingOuterY = 0;
// The picture's size (the client area the game sees) and the real client
// area in window style, kept while the window is in full screen.
int pictureWidth = 0, pictureHeight = 0;
int windowedWidth = 0, windowedHeight = 0;
// Whether the window's size in window style was checked against the
// desktop with the frame the window manager gave it.
bool frameChecked = false;

// The smallest client area the player can shrink the window to.
constexpr int kSmallestWidth = 320, kSmallestHeight = 240;

// The border widths the window manager puts around the client area (all 0
// without one, and in the borderless full-screen style).
struct Borders {
    int top = 0, left = 0, bottom = 0, right = 0;
};

// Not told when it fails: without a window manager there are no borders to
// ask for, and none is the right answer.
Borders WindowBorders() {
    Borders b;
    if (window == nullptr) return b;
    if (SDL_GetWindowBordersSize(window, &b.top, &b.left, &b.bottom, &b.right) != 0) b = Borders{};
    return b;
}

}  // namespace

// ---------------------------------------------------------------- internal

namespace sdl {

SDL_Window* MainWindow() { return window; }
bool VideoReady() { return videoReady; }
// SDL stops its audio thread itself as the device closes.
void BeforeMixerCloses() {}

EventType WindowSizeChanged(int width, int height) {
    // In window style that is the player's size; the area the game sees
    // stays centred in it, so it has moved.
    if (window == nullptr || (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_BORDERLESS)) != 0)
        return EventType::None;
    windowedWidth = width;
    windowedHeight = height;
    return EventType::WindowMoved;
}

}  // namespace sdl

// ---------------------------------------------------------------- lifetime

bool Init() {
    if (videoReady) return true;
    // Closing the window is the game's own close request; SDL must not add
    // a second, generic quit event for the same click.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The game draws with its own picture and keeps the desktop's mode.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // A window surface is the window's own memory, not an OpenGL texture
    // that costs a processor without a graphics card several times the
    // drawing itself (the display code takes the renderer where one helps).
    // SDL reads this once, at the first window surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The termination signals are the game's own (see termination.h): SDL's
    // handlers would turn only two of them into a quit event, and none while
    // the launcher is open.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    common::CatchTerminationSignals();
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        common::ReportFailure("SDL_Init", SDL_GetError());
        common::ReportNoDisplay(nullptr);
        return false;
    }
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool driverChosen = requested != nullptr && requested[0] != '\0';
    // Without a Wayland socket only X (or, without that too, the console's
    // own display) can work; asking the other drivers first only fills
    // standard error with their complaints.
    const bool noWayland = !driverChosen && std::getenv("WAYLAND_DISPLAY") == nullptr;
    const bool consoleOnly = noWayland && std::getenv("DISPLAY") == nullptr;
    if (noWayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, consoleOnly ? "KMSDRM" : "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        common::ReportFailure("SDL_InitSubSystem(SDL_INIT_VIDEO)", SDL_GetError());
        common::ReportNoDisplay(nullptr);
        SDL_Quit();
        return false;
    }
    // Platform choice: SDL falls back to drawing into memory when no display
    // answers; a game nobody can see must not run unless that was asked for.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driverChosen && driver != nullptr &&
        (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0)) {
        common::ReportNoDisplay(nullptr);
        SDL_Quit();
        return false;
    }
    videoReady = true;
    sdl::InitJoysticks();
    return true;
}

void Shutdown() {
    sdl::CloseJoysticks();
    DestroyMainWindow();
    // Last call of the program: whatever other parts opened on SDL (sound,
    // renderer) goes down with it.
    SDL_Quit();
    videoReady = false;
    common::ReleaseTerminationSignals();
}

// ---------------------------------------------------------------- time

// Platform choice: the millisecond clock is the monotonic clock's
// milliseconds (time since the system started), so that a sleep to an
// absolute deadline on that same clock ends on the very tick it was set for.
namespace {

int64_t MonotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

uint32_t SystemTicks() { return static_cast<uint32_t>(MonotonicNs() / 1000000); }

// Sleeps to an absolute point of the monotonic clock, in nanoseconds.
void SleepToNs(int64_t deadline) {
    timespec at{};
    at.tv_sec = static_cast<time_t>(deadline / 1000000000);
    at.tv_nsec = static_cast<long>(deadline % 1000000000);
    // A signal ends the sleep early; the deadline stays where it was.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
}

// The demo clock (platform/demo.h): the virtual clock, which the recorded
// readings move as they are taken, and where a paced demo's clock stands
// against the system's.
uint32_t virtualClock = kVirtualClockStart;
bool paceAnchored = false;
int64_t paceSystemNs = 0;
uint32_t paceDemo = 0;

// Platform choice: a demo watched in the window plays on its own clock, so
// that it plays as the runner plays it, and that clock waits until the
// system's has caught up with it.
void PaceTo(uint32_t demoTicks) {
    const int64_t now = MonotonicNs();
    if (paceAnchored) {
        const int64_t target = paceSystemNs + static_cast<int64_t>(static_cast<int32_t>(demoTicks - paceDemo)) * 1000000;
        const int64_t wait = target - now;
        constexpr int64_t kLongest = static_cast<int64_t>(kLongestPacedWait) * 1000000;
        if (wait > 0 && wait <= kLongest) {
            SleepToNs(target);
            return;
        }
        if (wait > -kLongest && wait <= 0) return;
    }
    // The first reading, a jump ahead or a machine far behind: the demo
    // clock and the system's are compared from here on.
    paceAnchored = true;
    paceSystemNs = now;
    paceDemo = demoTicks;
}

}  // namespace

void UseClock(ClockSource source) {
    common::SetClockSource(source);
    virtualClock = kVirtualClockStart;
    paceAnchored = false;
}

uint32_t GetTicks() {
    const ClockSource source = common::DemoClockSource();
    if (source == ClockSource::System) return common::Observed(SystemTicks());
    if (source == ClockSource::Recorded) {
        uint32_t reading = 0;
        if (common::TakeQueuedReading(&reading)) virtualClock = reading;
    }
    if (common::ClockPaced()) PaceTo(virtualClock);
    return common::Observed(virtualClock);
}

void SleepMs(uint32_t ms) {
    if (common::DemoClockSource() != ClockSource::System) {
        virtualClock += ms;
        return;
    }
    SDL_Delay(ms);
}

void SleepUntil(uint32_t ticks) {
    if (common::DemoClockSource() != ClockSource::System) {
        if (static_cast<int32_t>(ticks - virtualClock) > 0) virtualClock = ticks;
        return;
    }
    const int64_t nowMs = MonotonicNs() / 1000000;
    const int32_t ahead = static_cast<int32_t>(ticks - static_cast<uint32_t>(nowMs));
    if (ahead <= 0) return;
    SleepToNs((nowMs + ahead) * 1000000);
}

// ---------------------------------------------------------------- events

bool PollEvent(Event* event) {
    if (common::TakeTerminationRequest()) {
        if (event != nullptr) event->type = EventType::CloseRequested;
        return true;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        EventType type = sdl::DispatchEvent(e);
        if (type != EventType::None) {
            if (event != nullptr) event->type = type;
            return true;
        }
    }
    return false;
}

void WaitEvent(Event* event) {
    if (event != nullptr) event->type = EventType::None;
    if (!videoReady) return;
    SDL_Event e;
    // Sleeps in SDL until something arrives; events the game does not see
    // (key presses, mouse motion) only wake the loop up to wait again. A
    // termination signal does not wake SDL: the wait looks for one a few
    // times a second.
    for (;;) {
        if (common::TakeTerminationRequest()) {
            if (event != nullptr) event->type = EventType::CloseRequested;
            return;
        }
        if (SDL_WaitEventTimeout(&e, 250) == 0) {
            if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
            continue;
        }
        EventType type = sdl::DispatchEvent(e);
        if (type != EventType::None) {
            if (event != nullptr) event->type = type;
            return;
        }
    }
}

// ---------------------------------------------------------------- single instance

InstanceLock AcquireInstanceLock(const char* name) { return common::LockInstance(name); }

// ---------------------------------------------------------------- window

// Platform choice: full screen is a request to the window manager; an X
// server without one leaves the window as it was. A borderless window over the
// whole display looks the same either way, so it is put there first.
void sdl::CoverDisplay() {
    int display = SDL_GetWindowDisplayIndex(window);
    SDL_Rect bounds;
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) {
        common::ReportFailure(display < 0 ? "SDL_GetWindowDisplayIndex" : "SDL_GetDisplayBounds", SDL_GetError());
        return;
    }
    SDL_SetWindowPosition(window, bounds.x, bounds.y);
    SDL_SetWindowSize(window, bounds.w, bounds.h);
}

namespace {

// The usable area (what panels and docks leave) of the display the window
// is on, or of the first display before there is a window.
SDL_Rect UsableArea() {
    const int display = window != nullptr ? std::max(SDL_GetWindowDisplayIndex(window), 0) : 0;
    SDL_Rect area{0, 0, 640, 480};
    if (SDL_GetDisplayUsableBounds(display, &area) != 0 && SDL_GetDisplayBounds(display, &area) != 0)
        common::ReportFailure("SDL_GetDisplayUsableBounds", SDL_GetError());
    return area;
}

int OpeningScale(const Borders& frame) {
    const SDL_Rect usable = UsableArea();
    return common::OpeningWindowScale(common::CurrentWindowOptions().scale, pictureWidth, pictureHeight, usable.w,
                                      usable.h, frame.left + frame.right, frame.top + frame.bottom);
}

bool InWindowStyle() {
    return window != nullptr && (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_BORDERLESS)) == 0;
}

// The real client area in window style, in desktop coordinates.
Rect RealClientRect() {
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    return Rect{x, y, x + w, y + h};
}

// Puts the real client area where the game's picture-sized area, with its
// outer corner at (x, y), has it centred.
void PlaceSeenArea(int x, int y) {
    Borders b = WindowBorders();
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const Rect seen{x + b.left, y + b.top, x + b.left + pictureWidth, y + b.top + pictureHeight};
    const Rect real = common::AreaAround(seen, w, h);
    SDL_SetWindowPosition(window, real.left, real.top);
}

}  // namespace

// Platform choice: the window opens at a whole multiple of the picture that
// fits the usable desktop and can be resized; the game keeps seeing a
// picture-sized client area centred in it (platform.h).
bool CreateMainWindow(const char* title, int clientWidth, int clientHeight, bool fullScreen) {
    if (!videoReady || window != nullptr || clientWidth <= 0 || clientHeight <= 0) return false;
    pictureWidth = clientWidth;
    pictureHeight = clientHeight;
    // The frame is not known before the window manager has shown the window:
    // the first size leaves it out, ShowMainWindow checks again with it.
    const int scale = OpeningScale(Borders{});
    windowedWidth = scale * clientWidth;
    windowedHeight = scale * clientHeight;
    frameChecked = false;
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
    if (fullScreen) flags |= SDL_WINDOW_BORDERLESS;
    window = SDL_CreateWindow(title != nullptr ? title : "", 0, 0, windowedWidth, windowedHeight, flags);
    if (window == nullptr) {
        common::ReportFailure("SDL_CreateWindow", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window, kSmallestWidth, kSmallestHeight);
    if (fullScreen) {
        sdl::CoverDisplay();
        if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            common::ReportFailure("SDL_SetWindowFullscreen", SDL_GetError());
    }
    return true;
}

int MainWindowScale() {
    if (window == nullptr) return 0;
    if (InWindowStyle()) SDL_GetWindowSize(window, &windowedWidth, &windowedHeight);
    return common::NearestWindowScale(pictureWidth, pictureHeight, windowedWidth, windowedHeight);
}

void ShowMainWindow() {
    if (window == nullptr) return;
    SDL_ShowWindow(window);
    if (InWindowStyle() && !frameChecked) {
        // Now that the frame is known: a window whose frame would stick out
        // of the usable area opens a size smaller.
        frameChecked = true;
        const Borders b = WindowBorders();
        const int scale = OpeningScale(b);
        if (scale * pictureWidth < windowedWidth) {
            const Rect before = GetWindowRect();
            windowedWidth = scale * pictureWidth;
            windowedHeight = scale * pictureHeight;
            SDL_SetWindowSize(window, windowedWidth, windowedHeight);
            if (!moveAfterShow) {
                moveAfterShow = true;
                pendingOuterX = before.left;
                pendingOuterY = before.top;
            }
        }
    }
    if (moveAfterShow) {
        moveAfterShow = false;
        Borders b = WindowBorders();
        if (InWindowStyle() && (b.left != 0 || b.top != 0)) PlaceSeenArea(pendingOuterX, pendingOuterY);
    }
    SDL_RaiseWindow(window);
    // Keyboard focus is what makes the game run; ask for it outright, as
    // window managers do not always hand it to a newly mapped window.
    if (SDL_SetWindowInputFocus(window) != 0) common::ReportFailure("SDL_SetWindowInputFocus", SDL_GetError());
}

void DestroyMainWindow() {
    if (window == nullptr) return;
    SDL_DestroyWindow(window);
    window = nullptr;
    moveAfterShow = false;
}

bool HasMainWindow() { return window != nullptr; }

Rect GetDesktopRect() {
    int display = window != nullptr ? SDL_GetWindowDisplayIndex(window) : 0;
    SDL_Rect bounds{};
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) {
        if (SDL_GetDisplayBounds(0, &bounds) != 0) {
            common::ReportFailure("SDL_GetDisplayBounds", SDL_GetError());
            return Rect{0, 0, 640, 480};
        }
    }
    return Rect{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
}

Rect GetClientScreenRect() {
    if (window == nullptr) return Rect{};
    const Rect real = RealClientRect();
    // In window style the game sees its picture-sized area, centred.
    return InWindowStyle() ? common::CentredIn(real, pictureWidth, pictureHeight) : real;
}

Rect GetWindowRect() {
    if (window == nullptr) return Rect{};
    const Rect client = GetClientScreenRect();
    Borders b = WindowBorders();
    return Rect{client.left - b.left, client.top - b.top, client.right + b.right, client.bottom + b.bottom};
}

void MoveMainWindow(int x, int y) {
    if (window == nullptr) return;
    if (InWindowStyle()) {
        // The caller gives the outer corner of the area it sees.
        PlaceSeenArea(x, y);
        if ((SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) == 0) {
            moveAfterShow = true;
            pendingOuterX = x;
            pendingOuterY = y;
        }
    }
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) != 0) SDL_RaiseWindow(window);
}

void SetMainWindowStyle(bool fullScreen, int clientWidth, int clientHeight) {
    if (window == nullptr) return;
    if (fullScreen) {
        if (InWindowStyle()) SDL_GetWindowSize(window, &windowedWidth, &windowedHeight);
        SDL_SetWindowBordered(window, SDL_FALSE);
        sdl::CoverDisplay();
        if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            common::ReportFailure("SDL_SetWindowFullscreen", SDL_GetError());
    } else {
        if (clientWidth > 0 && clientHeight > 0) {
            pictureWidth = clientWidth;
            pictureHeight = clientHeight;
        }
        if (SDL_SetWindowFullscreen(window, 0) != 0) common::ReportFailure("SDL_SetWindowFullscreen", SDL_GetError());
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowResizable(window, SDL_TRUE);
        SDL_SetWindowSize(window, windowedWidth, windowedHeight);
    }
}

bool SetMainWindowIcon(const char* bitmapPath) {
    if (window == nullptr || bitmapPath == nullptr) return false;
    // Loaded as every picture of the game is, within the same cap; what
    // keeps it from loading is told by the loader.
    SDL_Surface* picture = common::LoadBitmapPicture(bitmapPath);
    if (picture == nullptr) {
        return false;
    }
    SDL_SetWindowIcon(window, picture);  // SDL keeps a copy of its own
    SDL_FreeSurface(picture);
    return true;
}

void SetMouseCursorVisible(bool visible) {
    if (!videoReady) return;
    if (SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE) < 0) common::ReportFailure("SDL_ShowCursor", SDL_GetError());
}

int GetDesktopBitsPerPixel() {
    if (!videoReady) return 0;
    int display = window != nullptr ? SDL_GetWindowDisplayIndex(window) : 0;
    SDL_DisplayMode mode{};
    if (display < 0 || SDL_GetDesktopDisplayMode(display, &mode) != 0) {
        if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
            common::ReportFailure("SDL_GetDesktopDisplayMode", SDL_GetError());
            return 0;
        }
    }
    return static_cast<int>(SDL_BITSPERPIXEL(mode.format));
}

// ---------------------------------------------------------------- keyboard

bool IsKeyCodeDown(KeyCode code) {
    if (DemoInputOn()) return common::DemoKeyDown(code);
    return sdl::KeyCodeHeld(code);
}

}  // namespace plat
