// The headless display: no device and no screen. Every set-up step only
// checks its failure point, so tests can make each one fail; the back buffer
// is an ordinary surface that the tests can read.
#include "platform/common/demo_internal.h"
#include "platform/common/window_layout.h"
#include "platform/display.h"
#include "platform/headless/headless_internal.h"

namespace plat {

namespace {

bool deviceExists = false;
bool primaryExists = false;
bool fullScreenPresentation = false;
Surface* lastPresented = nullptr;  // the back buffer of the last present that showed
int primaryWidth = 0, primaryHeight = 0;
headless::PresentedPicture lastPresent;

void ResetDisplay() {
    lastPresented = nullptr;
    deviceExists = false;
    primaryExists = false;
    fullScreenPresentation = false;
    primaryWidth = primaryHeight = 0;
    lastPresent = {};
}

struct RegisterReset {
    RegisterReset() { headless::AddResetHook(ResetDisplay); }
} registerReset;

}  // namespace

bool CreateDisplayDevice() {
    if (headless::ShouldFail(headless::FailurePoint::DisplayDevice)) return false;
    deviceExists = true;
    return true;
}

bool DisplayDeviceExists() { return deviceExists; }

bool SetDisplayPresentation(bool fullScreen) {
    if (!deviceExists || headless::ShouldFail(headless::FailurePoint::DisplayCooperative)) return false;
    fullScreenPresentation = fullScreen;
    return true;
}

void EnumerateDisplayModes(DisplayModeCallback callback, void* context) {
    if (!deviceExists || callback == nullptr) return;
    // The simulated desktop itself, then the picture the game wants.
    const DisplayMode desktop{1024, 768, headless::DesktopBitsPerPixel(), 60};
    if (!callback(desktop, context)) return;
    if (headless::ShouldFail(headless::FailurePoint::DisplayNoMode)) return;
    callback(DisplayMode{640, 480, 16, 60}, context);
}

bool SetDisplayMode(int width, int height, int bitsPerPixel) {
    if (!deviceExists || !fullScreenPresentation || headless::ShouldFail(headless::FailurePoint::DisplaySetMode)) return false;
    return width > 0 && height > 0 && bitsPerPixel > 0;
}

PixelLayout DesktopPixelLayout() {
    return headless::DesktopBitsPerPixel() <= 16 ? PixelLayout::RGB565 : PixelLayout::XRGB8888;
}

bool CreateDisplayPrimary(int width, int height, PixelLayout) {
    if (!deviceExists || width <= 0 || height <= 0 || headless::ShouldFail(headless::FailurePoint::DisplayPrimary)) return false;
    primaryExists = true;
    primaryWidth = width;
    primaryHeight = height;
    return true;
}

bool DisplayPrimaryExists() { return primaryExists; }

Surface* CreateDisplayBackBuffer(int width, int height, PixelLayout layout) {
    if (!deviceExists || headless::ShouldFail(headless::FailurePoint::DisplayBackBuffer)) return nullptr;
    Surface* backBuffer = CreateSurface(width, height, layout);
    // What is drawn into it is what a recorded frame holds.
    if (backBuffer != nullptr) backBuffer->observed = true;
    return backBuffer;
}

bool PresentBackBuffer(Surface* backBuffer) {
    // A present ends the frame's drawing whether or not it is shown.
    headless::EndDrawnFrame();
    if (!primaryExists || backBuffer == nullptr || DisplayLost()) return false;
    // Where the SDL backend would put the picture: on the whole desktop in
    // full screen, in the window's real client area otherwise.
    headless::PresentedPicture p;
    p.shown = true;
    p.fullScreen = headless::WindowFullScreen();
    const Rect desktop = GetDesktopRect();
    p.screenWidth = p.fullScreen ? desktop.right - desktop.left : headless::WindowClientWidth();
    p.screenHeight = p.fullScreen ? desktop.bottom - desktop.top : headless::WindowClientHeight();
    p.picture = common::PictureRect(primaryWidth, primaryHeight, p.screenWidth, p.screenHeight,
                                    common::CurrentWindowOptions().scaling);
    lastPresent = p;
    lastPresented = backBuffer;
    return true;
}

bool SavePresentedPicture(const std::string& path, std::string* error) {
    if (lastPresented == nullptr || !primaryExists) {
        if (error != nullptr) *error = "nothing has been presented";
        return false;
    }
    return common::SaveSdlSurfaceAsBitmap(SdlSurfaceOf(lastPresented), path, error);
}

namespace headless {
PresentedPicture LastPresent() { return lastPresent; }
}  // namespace headless

bool DisplayLost() { return primaryExists && headless::ShouldFail(headless::FailurePoint::DisplayLost); }

bool RestoreDisplay() {
    headless::ClearFailure(headless::FailurePoint::DisplayLost);
    return primaryExists;
}

bool DisplayPresentsThroughWindowSurface() { return false; }

VideoMemoryFigures GetVideoMemory() { return {}; }

void ReleaseDisplayPrimary() {
    primaryExists = false;
    lastPresented = nullptr;
}

void ReleaseDisplayDevice() {
    primaryExists = false;
    lastPresented = nullptr;
    deviceExists = false;
    fullScreenPresentation = false;
}

}  // namespace plat
