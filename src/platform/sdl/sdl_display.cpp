// The SDL display: a renderer on the game window and one streaming texture
// that the back buffer is uploaded into at every present.
//
// Full screen is borderless desktop full screen. The renderer's logical size
// keeps the 640 x 480 picture at the largest 4:3 size the desktop allows,
// centred on black bars, scaled nearest-neighbour so that pixels stay sharp.
// Full screen presents with vertical sync, as a full-screen flip waited for
// the display; a window presents at once, as the blit into the window did.
#include <SDL.h>

#include "platform/display.h"
#include "platform/sdl/sdl_internal.h"

namespace plat {

namespace {

SDL_Renderer* renderer = nullptr;
SDL_Texture* primary = nullptr;
int primaryWidth = 0, primaryHeight = 0;
PixelLayout primaryLayout = PixelLayout::XRGB8888;
bool lost = false;
bool textureInvalid = false;  // the device reset destroyed the texture's contents and handle

// The calls of every present: a failure is told when it starts.
sdl::RepeatedCall updateTexture("SDL_UpdateTexture");
sdl::RepeatedCall renderClear("SDL_RenderClear");
sdl::RepeatedCall renderCopy("SDL_RenderCopy");

Uint32 TextureFormat(PixelLayout layout) {
    return layout == PixelLayout::RGB565 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
}

void WatchRenderResets(const SDL_Event& event) {
    if (event.type == SDL_RENDER_TARGETS_RESET) lost = true;
    if (event.type == SDL_RENDER_DEVICE_RESET) {
        lost = true;
        textureInvalid = true;
    }
}

bool MakePrimaryTexture() {
    // Nearest-neighbour scaling is a property of the texture, taken from the
    // hint at creation time.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    primary = SDL_CreateTexture(renderer, TextureFormat(primaryLayout), SDL_TEXTUREACCESS_STREAMING,
                                primaryWidth, primaryHeight);
    if (primary == nullptr) common::ReportFailure("SDL_CreateTexture", SDL_GetError());
    return primary != nullptr;
}

}  // namespace

bool CreateDisplayDevice() {
    SDL_Window* window = sdl::MainWindow();
    if (window == nullptr || !sdl::VideoReady()) return false;
    if (renderer == nullptr) {
        // An accelerated renderer may re-create the window underneath; keep
        // it where it was placed (centred), which not every window system
        // does by itself.
        int x = 0, y = 0;
        SDL_GetWindowPosition(window, &x, &y);
        renderer = SDL_CreateRenderer(window, -1, 0);
        if (renderer == nullptr) {
            common::ReportFailure("SDL_CreateRenderer", SDL_GetError());
            return false;
        }
        if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) == 0) SDL_SetWindowPosition(window, x, y);
    }
    lost = false;
    textureInvalid = false;
    sdl::AddEventWatcher(WatchRenderResets);
    return true;
}

bool DisplayDeviceExists() { return renderer != nullptr; }

bool SetDisplayPresentation(bool fullScreen) {
    SDL_Window* window = sdl::MainWindow();
    if (renderer == nullptr || window == nullptr) return false;
    if (SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        common::ReportFailure("SDL_SetWindowFullscreen", SDL_GetError());
        return false;
    }
    // Vertical sync is a wish: a driver that cannot change it still shows
    // the picture, only paced by the frame timing alone.
    if (SDL_RenderSetVSync(renderer, fullScreen ? 1 : 0) != 0) common::ReportFailure("SDL_RenderSetVSync", SDL_GetError());
    if (fullScreen) SDL_StopTextInput();
    return true;
}

void EnumerateDisplayModes(DisplayModeCallback callback, void* context) {
    SDL_Window* window = sdl::MainWindow();
    if (callback == nullptr || window == nullptr || renderer == nullptr) return;
    int display = SDL_GetWindowDisplayIndex(window);
    SDL_DisplayMode desktop;
    if (display < 0 || SDL_GetDesktopDisplayMode(display, &desktop) != 0) {
        common::ReportFailure(display < 0 ? "SDL_GetWindowDisplayIndex" : "SDL_GetDesktopDisplayMode", SDL_GetError());
        return;
    }
    DisplayMode mode{desktop.w, desktop.h, static_cast<int>(SDL_BITSPERPIXEL(desktop.format)), desktop.refresh_rate};
    if (!callback(mode, context)) return;
    // Desktop full screen scales the game's own picture, so a 640 x 480
    // 16-bit picture can be shown on any display that has a desktop mode.
    callback(DisplayMode{640, 480, 16, desktop.refresh_rate}, context);
}

bool SetDisplayMode(int width, int height, int bitsPerPixel) {
    if (renderer == nullptr || width <= 0 || height <= 0 || bitsPerPixel <= 0) return false;
    if (SDL_RenderSetLogicalSize(renderer, width, height) != 0) {
        common::ReportFailure("SDL_RenderSetLogicalSize", SDL_GetError());
        return false;
    }
    return true;
}

PixelLayout DesktopPixelLayout() {
    return GetDesktopBitsPerPixel() <= 16 ? PixelLayout::RGB565 : PixelLayout::XRGB8888;
}

bool CreateDisplayPrimary(int width, int height, PixelLayout layout) {
    if (renderer == nullptr || width <= 0 || height <= 0) return false;
    if (primary != nullptr) SDL_DestroyTexture(primary);
    primary = nullptr;
    primaryWidth = width;
    primaryHeight = height;
    primaryLayout = layout;
    return MakePrimaryTexture();
}

bool DisplayPrimaryExists() { return primary != nullptr; }

Surface* CreateDisplayBackBuffer(int width, int height, PixelLayout layout) {
    if (renderer == nullptr) return nullptr;
    return CreateSurface(width, height, layout);
}

bool PresentBackBuffer(Surface* backBuffer) {
    if (renderer == nullptr || primary == nullptr || backBuffer == nullptr || lost) return false;
    SurfaceInfo info;
    void* pixels = LockSurface(backBuffer, &info);
    if (pixels == nullptr) return false;
    const int wantBits = primaryLayout == PixelLayout::RGB565 ? 16 : 32;
    bool shown = info.width == primaryWidth && info.height == primaryHeight && info.bitsPerPixel == wantBits &&
                 updateTexture.Check(SDL_UpdateTexture(primary, nullptr, pixels, info.pitch) == 0);
    UnlockSurface(backBuffer);
    if (!shown) return false;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    renderClear.Check(SDL_RenderClear(renderer) == 0);
    renderCopy.Check(SDL_RenderCopy(renderer, primary, nullptr, nullptr) == 0);
    SDL_RenderPresent(renderer);
    return true;
}

bool DisplayLost() { return primary != nullptr && lost; }

bool RestoreDisplay() {
    if (renderer == nullptr) return false;
    if (textureInvalid && primary != nullptr) {
        SDL_DestroyTexture(primary);
        primary = nullptr;
        if (!MakePrimaryTexture()) return false;
    }
    textureInvalid = false;
    lost = false;
    return primary != nullptr;
}

VideoMemoryFigures GetVideoMemory() { return {}; }

void ReleaseDisplayPrimary() {
    if (primary != nullptr) SDL_DestroyTexture(primary);
    primary = nullptr;
}

void ReleaseDisplayDevice() {
    ReleaseDisplayPrimary();
    if (renderer != nullptr) {
        sdl::RemoveEventWatcher(WatchRenderResets);
        SDL_DestroyRenderer(renderer);
    }
    renderer = nullptr;
    lost = false;
    textureInvalid = false;
}

}  // namespace plat
