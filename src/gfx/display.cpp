#include "gfx/display.h"

#include "core/window.h"
#include "gfx/surfaces.h"
#include "platform/display.h"

ZOR_DEFINE_GLOBALS(DISPLAY_SETTINGS)
ZOR_REGISTER_GLOBALS("Settings", DISPLAY_SETTINGS);

namespace {

// The back buffer every frame is drawn into (the device and the primary are
// held by the platform layer), and its layout in the current (or last) set-up.
#define DISPLAY_STATE(F)                \
    F(plat::Surface*, BackBuffer)       \
    F(plat::PixelLayout, BackBufferLayout, plat::PixelLayout::XRGB8888)
ZOR_DEFINE_GLOBALS(DISPLAY_STATE)

bool ModeSearchCallback(const plat::DisplayMode& mode, void* context) {
    return FindDisplayMode(&mode, static_cast<int*>(context)) == DDENUMRET_OK;
}

void RefreshClientScreenRect() {
    if (plat::HasMainWindow()) ClientScreenRect = plat::GetClientScreenRect();
}

// A fresh process has no display: whatever is held goes first.
const ResetRegistration displayReset([] {
    ReleaseDisplay();
    DISPLAY_STATE(ZOR_RESET_GLOBAL)
});

}  // namespace

int FindDisplayMode(const plat::DisplayMode* mode, int* found) {
    if (mode != nullptr && mode->width == SCREEN_WIDTH && mode->height == SCREEN_HEIGHT && mode->bitsPerPixel == 16) {
        if (found != nullptr) *found = 1;
        return DDENUMRET_CANCEL;
    }
    return DDENUMRET_OK;
}

bool SetupWindowedDisplay(int width, int height, int /*bitsPerPixel: the desktop's format is used*/) {
    DisplayFullScreen = FullScreen;
    RefreshClientScreenRect();
    if (!plat::CreateDisplayDevice()) return false;
    if (!plat::SetDisplayPresentation(false)) return false;
    BackBufferLayout = plat::DesktopPixelLayout();
    if (!plat::CreateDisplayPrimary(width, height, BackBufferLayout)) return false;
    BackBuffer = plat::CreateDisplayBackBuffer(width, height, BackBufferLayout);
    // Platform choice: the window system keeps the picture inside the
    // window, so there is no clipper to set up.
    return BackBuffer != nullptr;
}

bool SetupFullScreenDisplay(int width, int height, int bitsPerPixel) {
    int found = 0;
    DisplayFullScreen = FullScreen;
    plat::SetMouseCursorVisible(false);
    if (!plat::CreateDisplayDevice()) return false;
    if (!plat::SetDisplayPresentation(true)) return false;
    plat::EnumerateDisplayModes(ModeSearchCallback, &found);
    if (found == 0) {
        plat::ShowMessageBox(GAME_CAPTION, "ビデオカードが画面モードに非対応");
        return false;
    }
    if (!plat::SetDisplayMode(width, height, bitsPerPixel)) {
        plat::ShowMessageBox(GAME_CAPTION, "ディスプレイモード設定に失敗");
        return false;
    }
    // Platform choice: the 16-bit back buffer stays; the platform scales it
    // onto the desktop's full screen instead of changing the display's mode.
    BackBufferLayout = plat::PixelLayout::RGB565;
    if (!plat::CreateDisplayPrimary(width, height, BackBufferLayout)) return false;
    BackBuffer = plat::CreateDisplayBackBuffer(width, height, BackBufferLayout);
    return BackBuffer != nullptr;
}

void ReleaseDisplay() {
    if (BackBuffer != nullptr) {
        plat::FreeSurface(BackBuffer);
        BackBuffer = nullptr;
    }
    plat::ReleaseDisplayPrimary();
    plat::ReleaseDisplayDevice();
}

namespace {

// Rebuilds the display and every surface set in the given mode; false when
// the set-up fails (everything then stays released).
bool SwitchDisplayMode(u8 fullScreen) {
    ReleaseSurfaces();
    ReleaseDisplay();
    FullScreen = fullScreen;
    // Platform choice: the cursor never shows over the game window: full
    // screen hides it, and in a window the shell keeps it hidden while it is
    // over the window.
    if (FullScreen == 1) {
        plat::SetMainWindowStyle(true, SCREEN_WIDTH, SCREEN_HEIGHT);
        if (!SetupFullScreenDisplay(SCREEN_WIDTH, SCREEN_HEIGHT, 16)) return false;
        plat::SetMouseCursorVisible(false);
    } else {
        plat::SetMainWindowStyle(false, SCREEN_WIDTH, SCREEN_HEIGHT);
        if (!SetupWindowedDisplay(SCREEN_WIDTH, SCREEN_HEIGHT, 16)) return false;
        plat::SetMouseCursorVisible(false);
    }
    CentreWindow();
    // The window has moved: the windowed present follows it.
    RefreshClientScreenRect();
    DisplayFullScreen = FullScreen;
    LoadMenuSurfaces();
    LoadCommonSurfaces();
    LoadEnemySurfaces();
    LoadStageSurfaces();
    return true;
}

}  // namespace

int ToggleDisplayMode() {
    const u8 before = FullScreen;
    if (SwitchDisplayMode(before == 1 ? 0 : 1)) return 1;
    // Mended: a failed switch would leave the game running with nothing to
    // draw on: the mode that worked comes back, and the failure is what the
    // set-up has already shown.
    SwitchDisplayMode(before);
    return 0;
}

// Platform choice: 0 and 0, since nothing here can ask the card honestly.
VideoMemoryCaps* QueryVideoMemory(VideoMemoryCaps* out) {
    if (out == nullptr) return out;
    plat::VideoMemoryFigures figures{};
    if (plat::DisplayDeviceExists()) figures = plat::GetVideoMemory();
    out->dwVidMemTotal = figures.total;
    out->dwVidMemFree = figures.free;
    return out;
}

bool GetDirectDraw() { return plat::DisplayDeviceExists(); }

// Platform choice: the layer shows the back buffer itself, so the primary has
// no pixels of its own: while it exists it stands for the picture on the
// screen, which is the back buffer's.
plat::Surface* GetPrimarySurface() { return plat::DisplayPrimaryExists() ? BackBuffer : nullptr; }

plat::Surface* GetBackBuffer() { return BackBuffer; }

bool PrimarySurfaceLost() { return plat::DisplayLost(); }

void RestorePrimarySurface() { plat::RestoreDisplay(); }

plat::PixelLayout DisplayPixelLayout() {
    if (BackBuffer != nullptr) return BackBufferLayout;
    return FullScreen == 1 ? plat::PixelLayout::RGB565 : plat::DesktopPixelLayout();
}
