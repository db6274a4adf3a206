// The display in the browser: the page's canvas, 640 x 480, which the page
// scales to the largest whole multiple that fits in a window and to the
// largest 4:3 size the screen allows in the browser's full screen. Each
// present converts the back buffer to the canvas's RGBA bytes in one pass
// (the picture scaler at its own size) and hands them to the canvas.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/common/demo_internal.h"
#include "platform/common/picture_scaler.h"
#include "platform/display.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/web/web_internal.h"

namespace plat {

namespace {

// RGBA bytes in memory, as the canvas's image data holds them.
constexpr common::PackedFormat kCanvasFormat{4, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000};

// XRGB8888 to the canvas's bytes: red and blue change places, alpha is
// opaque. A loop the compiler turns into vector shuffles; the window's back
// buffer takes this way every frame.
void XrgbToCanvas(const uint8_t* source, int pitch, uint32_t* out, int width, int height) {
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const uint32_t*>(source + static_cast<ptrdiff_t>(y) * pitch);
        uint32_t* row = out + static_cast<ptrdiff_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const uint32_t p = in[x];
            row[x] = 0xFF000000u | (p & 0x0000FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
        }
    }
}

bool deviceReady = false;
bool presentationSet = false;
bool primaryReady = false;
bool presented = false;  // canvasPixels hold the last present's picture
int primaryWidth = 0, primaryHeight = 0;
PixelLayout primaryLayout = PixelLayout::XRGB8888;
common::PictureScaler scaler;
std::vector<uint8_t> canvasPixels;

}  // namespace

bool CreateDisplayDevice() {
    if (sdl::MainWindow() == nullptr) return false;
    deviceReady = true;
    return true;
}

bool DisplayDeviceExists() { return deviceReady; }

// Platform choice: full screen is the browser's, for the page's game area;
// the browser may refuse it (it wants a key press or a click shortly
// before), and the picture then stays in the page.
bool SetDisplayPresentation(bool fullScreen) {
    if (!deviceReady) return false;
    zor_page_set_full_screen(fullScreen ? 1 : 0);
    presentationSet = true;
    return true;
}

void EnumerateDisplayModes(DisplayModeCallback callback, void* context) {
    if (callback == nullptr || !deviceReady) return;
    // The page scales the game's own picture: a 640 x 480 16-bit picture can
    // always be shown.
    callback(DisplayMode{640, 480, 16, 0}, context);
}

bool SetDisplayMode(int width, int height, int bitsPerPixel) {
    return presentationSet && width > 0 && height > 0 && bitsPerPixel > 0;
}

PixelLayout DesktopPixelLayout() { return PixelLayout::XRGB8888; }

bool CreateDisplayPrimary(int width, int height, PixelLayout layout) {
    if (!presentationSet || width <= 0 || height <= 0) return false;
    primaryReady = false;
    if (!scaler.Prepare(width, height, layout, kCanvasFormat, Rect{0, 0, width, height})) return false;
    canvasPixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    primaryWidth = width;
    primaryHeight = height;
    primaryLayout = layout;
    primaryReady = true;
    return true;
}

bool DisplayPrimaryExists() { return primaryReady; }

Surface* CreateDisplayBackBuffer(int width, int height, PixelLayout layout) {
    if (!presentationSet) return nullptr;
    return CreateSurface(width, height, layout);
}

bool PresentBackBuffer(Surface* backBuffer) {
    if (!primaryReady || backBuffer == nullptr) return false;
    SDL_Surface* back = SdlSurfaceOf(backBuffer);
    if (back == nullptr || back->w != primaryWidth || back->h != primaryHeight ||
        back->format->format != SdlFormatOf(primaryLayout))
        return false;
    if (SDL_MUSTLOCK(back) && SDL_LockSurface(back) != 0) return false;
    if (primaryLayout == PixelLayout::XRGB8888)
        XrgbToCanvas(static_cast<const uint8_t*>(back->pixels), back->pitch,
                     reinterpret_cast<uint32_t*>(canvasPixels.data()), primaryWidth, primaryHeight);
    else
        scaler.Scale(back->pixels, back->pitch, canvasPixels.data(), primaryWidth * 4);
    if (SDL_MUSTLOCK(back)) SDL_UnlockSurface(back);
    zor_page_present(canvasPixels.data(), primaryWidth, primaryHeight);
    presented = true;
    return true;
}

// The canvas is the whole window: its picture is the bytes last handed to it.
bool SavePresentedPicture(const std::string& path, std::string* error) {
    if (!primaryReady || !presented) {
        if (error != nullptr) *error = "nothing has been presented";
        return false;
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(canvasPixels.data(), primaryWidth, primaryHeight, 32,
                                                           primaryWidth * 4, SDL_PIXELFORMAT_ABGR8888);
    if (shot == nullptr) {
        if (error != nullptr) *error = std::string("SDL_CreateRGBSurfaceWithFormatFrom: ") + SDL_GetError();
        return false;
    }
    const bool saved = common::SaveSdlSurfaceAsBitmap(shot, path, error);
    SDL_FreeSurface(shot);
    return saved;
}

// The canvas is the window's own picture.
bool DisplayPresentsThroughWindowSurface() { return true; }

// A canvas is never lost.
bool DisplayLost() { return false; }
bool RestoreDisplay() { return primaryReady; }

VideoMemoryFigures GetVideoMemory() { return {}; }

void ReleaseDisplayPrimary() {
    primaryReady = false;
    presented = false;
    std::vector<uint8_t>().swap(canvasPixels);
}

void ReleaseDisplayDevice() {
    ReleaseDisplayPrimary();
    deviceReady = false;
    presentationSet = false;
}

}  // namespace plat
