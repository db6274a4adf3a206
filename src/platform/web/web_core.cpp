// The browser's backend: the game as WebAssembly in a page. Lifetime,
// clock, events, the window (the page's canvas), keyboard, message boxes and
// the single-instance guard. Underneath it is SDL (compiled for the browser)
// for the keyboard, the gamepads and the sound, sharing those parts with the
// desktop backend; the page's own script (page/page.js) draws the panels the
// desktop shows as dialogs.
#include <dirent.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/common/assets.h"
#include "platform/common/common_internal.h"
#include "platform/common/demo_internal.h"
#include "platform/common/window_layout.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/web.h"
#include "platform/web/web_internal.h"

namespace plat {

namespace {

// The data folder, kept in the browser's storage; the game plays in it as
// the desktop game plays in its data folder.
constexpr const char* kDataFolder = "/zorumina";
// The asset folders (BitMap/, Se/, Mid/) as the page's package unpacks
// them: read from there, never copied into the browser's storage.
constexpr const char* kAssetFolder = "/game";
// Where the game writes its screenshots, in the data folder.
constexpr const char* kShotFolder = "Log_Shot";

bool videoReady = false;
bool testMode = false;
bool dataMounted = false;
SDL_Window* window = nullptr;
// The scale the page opened the canvas at in window style.
int openedScale = 0;
// The key codes the game has asked about, so far: the page keeps their
// default actions from them while the game runs.
bool keyPolled[kKeyCodeLimit] = {};
// The demo clock (platform/demo.h): the virtual clock, which recorded
// readings move as they are taken.
uint32_t virtualClock = kVirtualClockStart;
// Whether the game was last told it is active (the page shown and focused).
bool reportedActive = false;
bool activityReported = false;
// Print Screen was seen down since the last pacing point: a new screenshot
// may be waiting to be offered as a download.
bool screenshotKeySeen = false;
std::vector<std::string> offeredShots;
web::FrameGateObserver gateObserver = nullptr;

double NowMs() { return emscripten_get_now(); }

// The page's activity as an event, when it changed since it was last told.
bool TakeActivityChange(Event* event) {
    const bool active = zor_page_active() != 0;
    if (activityReported && active == reportedActive) return false;
    activityReported = true;
    reportedActive = active;
    if (event != nullptr) event->type = active ? EventType::FocusGained : EventType::FocusLost;
    return true;
}

// The next event for the game, without waiting: the page's activity, then
// SDL's queue. Platform choice: SDL's own focus events say where the
// keyboard went; whether the game runs is the page's to tell (shown and its
// window focused), so they are not passed on.
bool TakeEvent(Event* event) {
    if (TakeActivityChange(event)) return true;
    SDL_Event e;
    while (videoReady && SDL_PollEvent(&e)) {
        const EventType type = sdl::DispatchEvent(e);
        if (type == EventType::None || type == EventType::FocusGained || type == EventType::FocusLost) continue;
        if (event != nullptr) event->type = type;
        return true;
    }
    return false;
}

// The files in the screenshots' folder, by name.
std::vector<std::string> ScreenshotFiles() {
    std::vector<std::string> names;
    if (DIR* dir = opendir(kShotFolder)) {
        while (const dirent* entry = readdir(dir)) {
            if (entry->d_name[0] != '.') names.push_back(entry->d_name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Every screenshot the game wrote since the last look, offered as a
// download under its own name.
void OfferNewScreenshots() {
    if (!screenshotKeySeen) return;
    screenshotKeySeen = false;
    for (const std::string& name : ScreenshotFiles()) {
        if (std::find(offeredShots.begin(), offeredShots.end(), name) != offeredShots.end()) continue;
        offeredShots.push_back(name);
        zor_page_offer_download((std::string(kShotFolder) + "/" + name).c_str());
        // Kept in the data folder as on the desktop, across reloads too.
        zor_page_persist();
    }
}

// The data folder comes in from the browser's storage before anything reads
// or removes a file in it, and the game plays in it from then on; a storage
// that cannot be read leaves it empty, as a first start would.
void MountDataFolder() {
    if (dataMounted) return;
    dataMounted = true;
    zor_page_mount_data(kDataFolder);
    while (zor_page_data_ready() < 0) emscripten_sleep(5);
    if (zor_page_data_ready() == 0) common::ReportFailure("IDBFS", "the browser's storage cannot be read");
    // The screenshots already there were taken on earlier visits: only new
    // ones are offered.
    offeredShots = ScreenshotFiles();
}

}  // namespace

// ---------------------------------------------------------------- internal

namespace sdl {

SDL_Window* MainWindow() { return window; }
bool VideoReady() { return videoReady; }
void CoverDisplay() {}

// Platform choice: SDL's browser audio asks for each block of samples from
// an event handler of the page's audio node, and closing the device only
// disconnects that node: an event the browser had already queued still
// arrives, and SDL hands it the closed device (freed memory; with a device
// opened right after it, even past SDL's own check). Taking the handler off
// before the device closes means a queued event finds none.
void BeforeMixerCloses() {
    EM_ASM({
        var audio = Module['SDL2'] && Module['SDL2'].audio;
        if (audio && audio.scriptProcessorNode) audio.scriptProcessorNode['onaudioprocess'] = null;
    });
}
// The canvas keeps its size; the page lays out where it shows.
EventType WindowSizeChanged(int, int) { return EventType::None; }

}  // namespace sdl

namespace web {

void HoldWhilePageBusy() {
    while (zor_page_busy() != 0) emscripten_sleep(5);
}

std::string TakePageString(char* text) {
    std::string s = text != nullptr ? text : "";
    std::free(text);
    return s;
}

void SetFrameGateObserver(FrameGateObserver observer) { gateObserver = observer; }

std::vector<ShownMessage> ShownMessages() {
    std::vector<ShownMessage> shown;
    const int count = zor_page_message_count();
    for (int i = 0; i < count; ++i)
        shown.push_back({TakePageString(zor_page_message(i, 0)), TakePageString(zor_page_message(i, 1)),
                         TakePageString(zor_page_message(i, 2))});
    return shown;
}

}  // namespace web

// ---------------------------------------------------------------- lifetime

bool Init() {
    if (videoReady) return true;
    testMode = zor_page_test_mode() != 0;
    // Platform choice: the page's test mode runs on the replay runner's
    // clock, the demo clock's virtual source (17 ms a frame from 60000).
    UseClock(testMode ? ClockSource::Virtual : ClockSource::System);
    MountDataFolder();
    common::SetAssetFolder(kAssetFolder);

    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER | SDL_INIT_VIDEO) != 0) {
        common::ReportFailure("SDL_Init", SDL_GetError());
        return false;
    }
    videoReady = true;
    sdl::InitJoysticks();
    return true;
}

void Shutdown() {
    sdl::CloseJoysticks();
    DestroyMainWindow();
    SDL_Quit();
    videoReady = false;
    // Nothing the game saved is left half way to the browser's storage.
    web::HoldWhilePageBusy();
}

// ---------------------------------------------------------------- time

// The clock is the page's (performance.now()) in whole milliseconds, or the
// demo clock the game chose (the test mode: the virtual clock), which moves
// only where the game sleeps, to the deadline. Platform choice: a demo clock
// is never paced against the page's here: the page plays no demo (it has no
// command line), and a wait inside a clock reading could not hand the
// thread to the browser.
void UseClock(ClockSource source) {
    common::SetClockSource(source);
    virtualClock = kVirtualClockStart;
}

uint32_t GetTicks() {
    const ClockSource source = common::DemoClockSource();
    if (source == ClockSource::System)
        return common::Observed(static_cast<uint32_t>(static_cast<int64_t>(std::floor(NowMs()))));
    uint32_t reading = 0;
    if (source == ClockSource::Recorded && common::TakeQueuedReading(&reading)) virtualClock = reading;
    return common::Observed(virtualClock);
}

void SleepMs(uint32_t ms) {
    if (common::DemoClockSource() != ClockSource::System) {
        virtualClock += ms;
        return;
    }
    zor_page_sleep_until(std::floor(NowMs()) + ms);
}

// The pacing point, where every frame hands the thread to the browser.
// Platform choice: the wait is the browser's timer, not a sleep of the
// thread; whatever a frame left for the page to answer (a message box, a
// save on its way to the browser's storage) holds the game here first.
void SleepUntil(uint32_t ticks) {
    OfferNewScreenshots();
    web::HoldWhilePageBusy();
    if (common::DemoClockSource() != ClockSource::System) {
        if (static_cast<int32_t>(ticks - virtualClock) > 0) virtualClock = ticks;
        zor_page_yield();
        return;
    }
    const double now = NowMs();
    const uint32_t nowTicks = static_cast<uint32_t>(static_cast<int64_t>(std::floor(now)));
    const int32_t ahead = static_cast<int32_t>(ticks - nowTicks);
    if (ahead <= 0) return;
    // Wakes inside the deadline's millisecond, so that the game's clock
    // reads the deadline itself and frames keep their 17 ms grid.
    zor_page_sleep_until(std::floor(now) + ahead);
}

// ---------------------------------------------------------------- events

bool PollEvent(Event* event) {
    if (TakeEvent(event)) return true;
    // The test mode runs a frame only when the test lets it: it waits here,
    // before the frame samples the keys, while the game is active and goes
    // on (an inactive game waits for events instead, and runs no frame; a
    // game that has quit runs none either).
    if (testMode && window != nullptr && reportedActive && !QuitMessagePosted()) {
        if (gateObserver != nullptr) gateObserver();
        while (zor_page_take_frame() == 0) {
            emscripten_sleep(2);
            if (TakeEvent(event)) return true;
        }
    }
    return false;
}

void WaitEvent(Event* event) {
    if (event != nullptr) event->type = EventType::None;
    // The page is hidden or has lost the focus: nothing runs, and the
    // browser's timers come by now and then to look.
    while (!TakeEvent(event)) emscripten_sleep(16);
}

// ---------------------------------------------------------------- single instance

// Platform choice: the guard is a Web Lock of the page's origin, held for as
// long as the page runs the game; another tab of the game is refused and
// never opens the data folder. A browser that gives the page no Web Locks
// (a page that is not secure: plain http from another machine) cannot keep
// a second tab out, and the game does not start, as on the desktop without
// a usable lock file; the page says why. The data folder comes in once the
// lock is ours, so that what a crash left there can go before anything else.
InstanceLock AcquireInstanceLock(const char* name) {
    zor_page_request_lock(name != nullptr ? name : "");
    while (zor_page_lock_state() < 0) emscripten_sleep(5);
    switch (zor_page_lock_state()) {
    case 1:
        MountDataFolder();
        return InstanceLock::Taken;
    case 0:
        return InstanceLock::HeldByAnotherCopy;
    default:
        return InstanceLock::Unusable;
    }
}

// ---------------------------------------------------------------- message boxes

// Platform choice: a panel in the page, in the middle of the game's area.
// The game is held at its next wait until the panel's OK is pressed, which
// is what a modal box does to it. The panel shows the text alone; the
// console tells "caption: text (reason)", as the desktop tells standard
// error.
void ShowMessageBox(const char* caption, const char* text, const char* reason) {
    zor_page_message_box(caption != nullptr ? caption : "", text != nullptr ? text : "",
                         reason != nullptr ? reason : "");
}

// ---------------------------------------------------------------- window

// Platform choice: the window is the page's canvas, of the picture's size;
// the page shows it at the window options' scale (0: the largest whole
// multiple that fits the browser's window, following it as it changes) and,
// in the browser's full screen, by their scaling (as large as fits, or the
// largest whole multiple).
bool CreateMainWindow(const char* title, int clientWidth, int clientHeight, bool /*fullScreen: the display set-up asks for it*/) {
    if (!videoReady || window != nullptr || clientWidth <= 0 || clientHeight <= 0) return false;
    window = SDL_CreateWindow(title != nullptr ? title : "", 0, 0, clientWidth, clientHeight, 0);
    if (window == nullptr) {
        common::ReportFailure("SDL_CreateWindow", SDL_GetError());
        return false;
    }
    // No text events: every key the game uses is its own.
    SDL_StopTextInput();
    const WindowOptions& options = common::CurrentWindowOptions();
    zor_page_game_started(options.scale, options.scaling == PictureScaling::Integer ? 1 : 0);
    openedScale = std::clamp(zor_page_window_scale(), 1, common::kMostWindowScale);
    return true;
}

// Platform choice: the page's size follows the browser's window, which is
// not the game's to remember: the scale stays the one the canvas opened at,
// so that nothing is written for it when the game ends.
int MainWindowScale() { return window != nullptr ? openedScale : 0; }

void ShowMainWindow() {}

void DestroyMainWindow() {
    if (window == nullptr) return;
    SDL_DestroyWindow(window);
    window = nullptr;
}

bool HasMainWindow() { return window != nullptr; }

// The desktop is the screen the browser reports; the window is the canvas,
// which the page places itself.
Rect GetDesktopRect() {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) return Rect{0, 0, 640, 480};
    return Rect{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
}

Rect GetWindowRect() { return GetClientScreenRect(); }

Rect GetClientScreenRect() {
    if (window == nullptr) return Rect{};
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return Rect{0, 0, w, h};
}

void MoveMainWindow(int, int) {}

// Full screen in the browser is the display set-up's (SetDisplayPresentation).
void SetMainWindowStyle(bool, int, int) {}

void SetMouseCursorVisible(bool visible) {
    if (!videoReady) return;
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool SetMainWindowIcon(const char* bitmapPath) {
    if (window == nullptr || bitmapPath == nullptr) return false;
    Surface* picture = LoadBitmapFile(bitmapPath, PixelLayout::XRGB8888);
    if (picture == nullptr) return false;
    SurfaceInfo info;
    const auto* pixels = static_cast<const uint8_t*>(LockSurface(picture, &info));
    bool set = false;
    if (pixels != nullptr) {
        // The page's icon: RGBA, opaque.
        std::vector<uint8_t> rgba(static_cast<size_t>(info.width) * static_cast<size_t>(info.height) * 4);
        for (int y = 0; y < info.height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * info.pitch);
            for (int x = 0; x < info.width; ++x) {
                const uint32_t p = row[x];
                uint8_t* out = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(info.width) + x) * 4];
                out[0] = static_cast<uint8_t>(p >> 16);
                out[1] = static_cast<uint8_t>(p >> 8);
                out[2] = static_cast<uint8_t>(p);
                out[3] = 255;
            }
        }
        zor_page_set_icon(rgba.data(), info.width, info.height);
        UnlockSurface(picture);
        set = true;
    }
    FreeSurface(picture);
    return set;
}

// The page's canvas takes 32-bit pixels.
int GetDesktopBitsPerPixel() { return 32; }

// ---------------------------------------------------------------- keyboard

// Platform choice: browsers and desktops keep Print Screen for themselves
// more often than not, so F9 (which the game leaves unused) takes its place.
// Every key the game asks about is told to the page once, which keeps the
// browser's default actions from it from then on.
bool IsKeyCodeDown(KeyCode code) {
    if (DemoInputOn()) return common::DemoKeyDown(code);
    if (code == kNoKeyCode || code >= kKeyCodeLimit) return false;
    if (!keyPolled[code]) {
        keyPolled[code] = true;
        zor_page_game_key(code);
    }
    const KeyCode printScreen = KeyCodeOf(Key::PrintScreen), f9 = KeyCodeOf(Key::F9);
    if (code == f9) return false;
    bool down = sdl::KeyCodeHeld(code);
    if (code == printScreen) {
        if (!keyPolled[f9]) {
            keyPolled[f9] = true;
            zor_page_game_key(f9);
        }
        down = down || sdl::KeyCodeHeld(f9);
        screenshotKeySeen = screenshotKeySeen || down;
    }
    return down;
}

}  // namespace plat
