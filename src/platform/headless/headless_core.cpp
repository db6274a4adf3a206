// The headless backend: tests and the replay runner. No window system, no
// devices: a virtual clock, a simulated desktop and window, keys and a
// joystick set by the caller, message boxes recorded, and failure points
// that make single steps fail on request.
#include <algorithm>
#include <array>
#include <bitset>
#include <deque>
#include <set>

#include "platform/common/assets.h"
#include "platform/common/common_internal.h"
#include "platform/common/demo_internal.h"
#include "platform/common/file_faults.h"
#include "platform/common/window_layout.h"
#include "platform/common/termination.h"
#include "platform/headless/headless_internal.h"

namespace plat {

namespace {

constexpr uint32_t kStartClock = 60000;
constexpr int kDesktopWidth = 1920;
constexpr int kDesktopHeight = 1080;
// The frame a typical window manager draws around a window.
constexpr int kBorderLeft = 4, kBorderTop = 28, kBorderRight = 4, kBorderBottom = 4;

struct SimulatedWindow {
    bool exists = false;
    bool shown = false;
    bool fullScreen = false;
    int outerLeft = 0, outerTop = 0;  // window style position of the real frame, kept across full screen
    int clientWidth = 0, clientHeight = 0;    // the real window-style client area
    int pictureWidth = 0, pictureHeight = 0;  // the area the game sees of it
    headless::WindowIcon icon;
};

struct State {
    uint32_t clock = kStartClock;
    std::bitset<kKeyCodeLimit> keys;  // by key code
    bool joystickPresent = false;
    JoystickReading joystick{};
    bool controllerPresent = false;
    ControllerState controller{};
    std::deque<EventType> events{EventType::FocusGained};  // a fresh process starts active
    std::vector<headless::Message> messages;
    std::bitset<static_cast<size_t>(headless::FailurePoint::Count)> failures;
    int desktopBits = 32;
    int desktopWidth = kDesktopWidth, desktopHeight = kDesktopHeight;
    Rect usable{0, 0, kDesktopWidth, kDesktopHeight};
    bool initialised = false;
    bool cursorVisible = true;
    SimulatedWindow window;
};

State& S() {
    static State state;
    return state;
}

std::vector<headless::ResetHook>& ResetHooks() {
    static std::vector<headless::ResetHook> hooks;
    return hooks;
}

}  // namespace

// ---------------------------------------------------------------- control

namespace headless {

void Reset() {
    State& s = S();
    s = State{};
    SetJoystickButtons(JoystickButtons{});
    SetWindowOptions(WindowOptions{});
    common::ClearQuitMessage();
    common::ResetDemoState();
    common::SetAssetFolder({});
    common::SetSaveStepObserver(nullptr);
    common::ClearTerminationRequest();
    common::ClearAssetReports();
    for (ResetHook hook : ResetHooks()) hook();
}

void AddResetHook(ResetHook hook) {
    if (hook == nullptr) return;
    auto& hooks = ResetHooks();
    if (std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

void SetClock(uint32_t ms) { S().clock = ms; }

void SetSaveStepObserver(common::SaveStepObserver observer) { common::SetSaveStepObserver(observer); }

void SetKeyDown(Key key, bool down) { SetKeyCodeDown(KeyCodeOf(key), down); }

void SetKeyCodeDown(KeyCode code, bool down) {
    if (code != kNoKeyCode && code < kKeyCodeLimit) S().keys[code] = down;
}

void ReleaseAllKeys() { S().keys.reset(); }

void SetJoystick(bool present, const JoystickReading& reading) {
    S().joystickPresent = present;
    S().controllerPresent = false;
    if (present) S().joystick = reading;
}

void SetGameController(bool present, const ControllerState& state) {
    S().controllerPresent = present;
    S().joystickPresent = false;
    if (present) S().controller = state;
}

void PushEvent(EventType type) { S().events.push_back(type); }

void SetDesktopBitsPerPixel(int bits) { S().desktopBits = bits; }

void SetDesktopSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    S().desktopWidth = width;
    S().desktopHeight = height;
    S().usable = Rect{0, 0, width, height};
}

void SetUsableDesktop(const Rect& usable) { S().usable = usable; }

bool ResizeWindow(int clientWidth, int clientHeight) {
    SimulatedWindow& w = S().window;
    if (!w.exists || w.fullScreen || clientWidth <= 0 || clientHeight <= 0) return false;
    const Rect before = GetClientScreenRect();
    // A window manager keeps the frame's corner where it is.
    w.clientWidth = clientWidth;
    w.clientHeight = clientHeight;
    const Rect after = GetClientScreenRect();
    if (before.left != after.left || before.top != after.top) S().events.push_back(EventType::WindowMoved);
    return true;
}

int WindowClientWidth() { return S().window.exists ? S().window.clientWidth : 0; }
int WindowClientHeight() { return S().window.exists ? S().window.clientHeight : 0; }
int DesktopBitsPerPixel() { return S().desktopBits; }

bool WindowExists() { return S().window.exists; }
bool WindowFullScreen() { return S().window.exists && S().window.fullScreen; }
bool WindowShown() { return S().window.exists && S().window.shown; }
bool MouseCursorVisible() { return S().cursorVisible; }

const std::vector<Message>& Messages() { return S().messages; }

WindowIcon MainWindowIcon() { return S().window.exists ? S().window.icon : WindowIcon{}; }

void SetAssetFolder(const std::string& dir) { common::SetAssetFolder(dir); }
std::string InstalledAssetFolder() { return common::InstalledAssetFolder(); }

const char* NameOf(FailurePoint point) {
    const auto index = static_cast<size_t>(point);
    return index < std::size(kFailurePointNames) ? kFailurePointNames[index].name : "?";
}

std::optional<FailurePoint> FindFailurePoint(std::string_view name) {
    for (const FailurePointName& entry : kFailurePointNames)
        if (name == entry.name) return entry.point;
    return std::nullopt;
}

namespace {
// A value outside the enumeration (a cast from a stray number) names no
// step, so it can be neither set nor asked for.
bool Known(FailurePoint point) { return static_cast<size_t>(point) < static_cast<size_t>(FailurePoint::Count); }
}  // namespace

void InjectFailure(FailurePoint point) {
    if (Known(point)) S().failures.set(static_cast<size_t>(point));
}
void ClearFailure(FailurePoint point) {
    if (Known(point)) S().failures.reset(static_cast<size_t>(point));
}
void ClearFailures() { S().failures.reset(); }
bool ShouldFail(FailurePoint point) { return Known(point) && S().failures.test(static_cast<size_t>(point)); }

namespace {
// The disk faults of the saves come from the failure points.
common::FileFault InjectedFileFault() {
    if (ShouldFail(FailurePoint::DiskFull)) return common::FileFault::DiskFull;
    if (ShouldFail(FailurePoint::FileWriteHalfway)) return common::FileFault::WriteHalfway;
    return common::FileFault::None;
}
const bool fileFaultsWired = (common::SetFileFaultSource(InjectedFileFault), true);
}  // namespace

}  // namespace headless

// ---------------------------------------------------------------- lifetime

bool Init() {
    if (headless::ShouldFail(headless::FailurePoint::NoDisplay)) {
        common::ReportNoDisplay(nullptr);
        return false;
    }
    // Init stands where the game registers its window class: that step
    // fails without a message.
    if (headless::ShouldFail(headless::FailurePoint::WindowClass)) return false;
    S().initialised = true;
    // The runner ends on SIGTERM, SIGINT and SIGHUP as the game does.
    common::CatchTerminationSignals();
    return true;
}

void Shutdown() {
    DestroyMainWindow();
    common::ReleaseTerminationSignals();
    S().initialised = false;
}

// ---------------------------------------------------------------- time

// The clock is always virtual here; a recording's readings, while queued,
// answer in its place and the virtual clock follows them.
uint32_t GetTicks() {
    if (common::DemoClockSource() == ClockSource::Recorded) {
        uint32_t reading = 0;
        if (common::TakeQueuedReading(&reading)) S().clock = reading;
    }
    return common::Observed(S().clock);
}
void SleepMs(uint32_t ms) { S().clock += ms; }

void UseClock(ClockSource source) {
    common::SetClockSource(source);
    if (source != ClockSource::System) S().clock = kVirtualClockStart;
}
void SleepUntil(uint32_t ticks) {
    if (static_cast<int32_t>(ticks - S().clock) > 0) S().clock = ticks;
}

// ---------------------------------------------------------------- events

bool PollEvent(Event* event) {
    State& s = S();
    if (common::TakeTerminationRequest()) {
        if (event != nullptr) event->type = EventType::CloseRequested;
        return true;
    }
    if (s.events.empty()) return false;
    if (event != nullptr) event->type = s.events.front();
    s.events.pop_front();
    return true;
}

void WaitEvent(Event* event) {
    // Nothing else could ever add an event while we waited, so never block.
    Event taken;
    if (!PollEvent(&taken)) taken.type = EventType::None;
    if (event != nullptr) *event = taken;
}

// ---------------------------------------------------------------- single instance

// The program's own guard, as in the real game: the lock lives in the game
// folder, so runs in different folders never meet. A second copy can also
// be simulated with the instance-lock failure point.
InstanceLock AcquireInstanceLock(const char* name) {
    if (headless::ShouldFail(headless::FailurePoint::InstanceLock)) return InstanceLock::HeldByAnotherCopy;
    return common::LockInstance(name);
}

// ---------------------------------------------------------------- message boxes

void ShowMessageBox(const char* caption, const char* text, const char* reason) {
    const char* c = caption != nullptr ? caption : "";
    const char* t = text != nullptr ? text : "";
    S().messages.push_back(headless::Message{c, t, reason != nullptr ? reason : ""});
    // The runner's and the tests' standard error keeps one plain line a box.
    common::PrintMessageToStderr(c, t);
}

// ---------------------------------------------------------------- window

namespace {

Rect Desktop() { return Rect{0, 0, S().desktopWidth, S().desktopHeight}; }

// The real window-style client area, in desktop coordinates.
Rect RealClient(const SimulatedWindow& w) {
    const int left = w.outerLeft + kBorderLeft, top = w.outerTop + kBorderTop;
    return Rect{left, top, left + w.clientWidth, top + w.clientHeight};
}

// The picture-sized client area the game sees: centred on the real one.
Rect ClientRect(const SimulatedWindow& w) {
    if (w.fullScreen) return Desktop();
    return common::CentredIn(RealClient(w), w.pictureWidth, w.pictureHeight);
}

Rect OuterRect(const SimulatedWindow& w) {
    if (w.fullScreen) return Desktop();
    const Rect c = ClientRect(w);
    return Rect{c.left - kBorderLeft, c.top - kBorderTop, c.right + kBorderRight, c.bottom + kBorderBottom};
}

}  // namespace

// Platform choice: as in the SDL backend, the window opens at the window
// scale's multiple of the picture and the game sees the picture-sized area
// centred in it.
bool CreateMainWindow(const char*, int clientWidth, int clientHeight, bool fullScreen) {
    State& s = S();
    if (headless::ShouldFail(headless::FailurePoint::NoDisplay) || headless::ShouldFail(headless::FailurePoint::Window) || s.window.exists) return false;
    if (clientWidth <= 0 || clientHeight <= 0) return false;
    s.window = SimulatedWindow{};
    s.window.exists = true;
    s.window.fullScreen = fullScreen;
    s.window.pictureWidth = clientWidth;
    s.window.pictureHeight = clientHeight;
    const int scale = common::OpeningWindowScale(
        common::CurrentWindowOptions().scale, clientWidth, clientHeight, s.usable.right - s.usable.left,
        s.usable.bottom - s.usable.top, kBorderLeft + kBorderRight, kBorderTop + kBorderBottom);
    s.window.clientWidth = scale * clientWidth;
    s.window.clientHeight = scale * clientHeight;
    return true;
}

int MainWindowScale() {
    const SimulatedWindow& w = S().window;
    if (!w.exists) return 0;
    return common::NearestWindowScale(w.pictureWidth, w.pictureHeight, w.clientWidth, w.clientHeight);
}

void ShowMainWindow() {
    if (S().window.exists) S().window.shown = true;
}

void DestroyMainWindow() { S().window = SimulatedWindow{}; }

bool HasMainWindow() { return S().window.exists; }

Rect GetDesktopRect() { return Desktop(); }

Rect GetWindowRect() { return S().window.exists ? OuterRect(S().window) : Rect{}; }

Rect GetClientScreenRect() { return S().window.exists ? ClientRect(S().window) : Rect{}; }

void MoveMainWindow(int x, int y) {
    SimulatedWindow& w = S().window;
    if (!w.exists || w.fullScreen) return;  // a full-screen window stays where it is
    const Rect outer = OuterRect(w);
    if (outer.left == x && outer.top == y) return;
    // The game places the area it sees; the real frame goes where that puts it.
    const Rect seen{x + kBorderLeft, y + kBorderTop, x + kBorderLeft + w.pictureWidth, y + kBorderTop + w.pictureHeight};
    const Rect real = common::AreaAround(seen, w.clientWidth, w.clientHeight);
    w.outerLeft = real.left - kBorderLeft;
    w.outerTop = real.top - kBorderTop;
    S().events.push_back(EventType::WindowMoved);
}

void SetMainWindowStyle(bool fullScreen, int clientWidth, int clientHeight) {
    SimulatedWindow& w = S().window;
    if (!w.exists) return;
    w.fullScreen = fullScreen;
    // Back in window style the window has the size it had there before.
    if (!fullScreen && clientWidth > 0 && clientHeight > 0) {
        w.pictureWidth = clientWidth;
        w.pictureHeight = clientHeight;
    }
}

void SetMouseCursorVisible(bool visible) { S().cursorVisible = visible; }

bool SetMainWindowIcon(const char* bitmapPath) {
    SimulatedWindow& w = S().window;
    if (!w.exists || bitmapPath == nullptr) return false;
    // Read as the SDL backend reads it, so that a file it could not use
    // fails here too.
    SDL_Surface* picture = common::LoadBitmapPicture(bitmapPath);
    if (picture == nullptr) return false;
    w.icon = headless::WindowIcon{true, bitmapPath, picture->w, picture->h};
    SDL_FreeSurface(picture);
    return true;
}

int GetDesktopBitsPerPixel() { return S().desktopBits; }

// ---------------------------------------------------------------- keyboard and joystick

bool IsKeyCodeDown(KeyCode code) {
    if (DemoInputOn()) return common::DemoKeyDown(code);
    return code != kNoKeyCode && code < kKeyCodeLimit && S().keys[code];
}

bool ReadJoystick(JoystickReading* out) {
    if (DemoInputOn()) return common::DemoJoystick(out);
    if (S().controllerPresent) {
        if (out != nullptr) *out = ControllerReading(S().controller, GetJoystickButtons());
        return true;
    }
    if (!S().joystickPresent) return false;
    if (out != nullptr) {
        *out = S().joystick;
        out->buttons = JoystickGameButtons(S().joystick.buttons, GetJoystickButtons());
    }
    return true;
}

}  // namespace plat
