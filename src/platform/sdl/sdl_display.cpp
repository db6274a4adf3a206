// The SDL display: the back buffer reaches the screen by one of two paths,
// chosen by what the machine has each time the presentation is set up.
//
// The window surface: the window's own pixels in memory, handed to the
// window system as they are (framebuffer acceleration is off, so SDL puts
// no OpenGL texture in between). The scaler of
// platform/common/picture_scaler.h converts and scales the back buffer into
// it in one pass (a plain copy where the window shows it at 1x). Window mode
// takes this path wherever the window system offers it (X11 does; Wayland
// and the console do not): it costs least with a graphics processor too. Full screen takes it where
// OpenGL would run on the processor anyway (a software rasteriser).
//
// The renderer: an SDL renderer on the window and a streaming texture the
// back buffer is uploaded into; full screen on a graphics processor. The
// picture is scaled nearest-neighbour to the largest whole multiple that
// fits, then filtered linearly to its final size, so that at a scale such as
// 1.6 every pixel column keeps the same width. Full screen presents with
// vertical sync here, as a full-screen flip waited for the display.
//
// On both paths the 640 x 480 picture lies centred on black, on the largest
// 4:3 rectangle of the window or screen, or with `scaling = integer` at the
// largest whole multiple (common::PictureRect). The window can be resized:
// each present lays the picture out on the window's size of the moment.
// ZORUMINA_PRESENT=surface or =renderer forces a path.
#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/common/demo_internal.h"
#include "platform/common/picture_scaler.h"
#include "platform/common/window_layout.h"
#include "platform/display.h"
#include "platform/sdl/sdl_internal.h"

namespace plat {

namespace {

enum class Path { None, Surface, Renderer };

// The calls of every present: a failure is told when it starts.
sdl::RepeatedCall updateTexture("SDL_UpdateTexture");
sdl::RepeatedCall blitScaled("SDL_BlitScaled");
sdl::RepeatedCall windowSurface("SDL_GetWindowSurface");
sdl::RepeatedCall updateWindowSurface("SDL_UpdateWindowSurface");

Path path = Path::None;
bool deviceReady = false;
int primaryWidth = 0, primaryHeight = 0;
PixelLayout primaryLayout = PixelLayout::XRGB8888;
bool primaryReady = false;

// ---- the renderer path
SDL_Renderer* renderer = nullptr;
SDL_Texture* primary = nullptr;     // the back buffer's copy, nearest-neighbour
SDL_Texture* prescaled = nullptr;   // the whole-multiple enlargement, filtered linearly
int prescaledWidth = 0, prescaledHeight = 0;
bool lost = false;
bool texturesInvalid = false;  // the device reset destroyed the textures' contents and handles

// ---- the window-surface path
common::PictureScaler scaler;
SDL_Surface* preparedFor = nullptr;  // the window surface the scaler's tables are for
int preparedWidth = 0, preparedHeight = 0;
Uint32 preparedFormat = 0;
bool scalerUsable = false;  // false: the surface's format is one for SDL's own blitter
bool wholeWindowPending = true;  // bars and picture must reach the window system whole

Uint32 TextureFormat(PixelLayout layout) {
    return layout == PixelLayout::RGB565 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
}

void WatchWindow(const SDL_Event& event) {
    if (event.type == SDL_RENDER_TARGETS_RESET) lost = renderer != nullptr;
    if (event.type == SDL_RENDER_DEVICE_RESET && renderer != nullptr) {
        lost = true;
        texturesInvalid = true;
    }
    // The window system may have dropped what it showed of the window, bars
    // included: the next present sends the whole window again.
    if (event.type == SDL_WINDOWEVENT &&
        (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
         event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESTORED))
        wholeWindowPending = true;
}

// ---- choosing the path

// True when the OpenGL that SDL's renderer would use draws on a graphics
// processor. Asked once per run, on a hidden window of its own, so that the
// game window is never re-created for the question.
bool OpenGlIsHardware() {
    static int answer = -1;
    if (answer >= 0) return answer == 1;
    answer = 0;
    bool acceleratedDriver = false;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) != 0 &&
            SDL_strcasecmp(info.name, "software") != 0)
            acceleratedDriver = true;
    }
    if (!acceleratedDriver) return false;
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (probe == nullptr) return false;
    if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
        using GetString = const unsigned char* (*)(unsigned int);
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        constexpr unsigned int kGlRenderer = 0x1F01;
        const char* name = getString != nullptr ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
        if (name != nullptr) {
            bool software = false;
            for (const char* rasteriser : {"llvmpipe", "softpipe", "swrast", "software", "lavapipe", "swiftshader"})
                if (SDL_strcasestr(name, rasteriser) != nullptr) software = true;
            answer = software ? 0 : 1;
        }
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(probe);
    return answer == 1;
}

// What ZORUMINA_PRESENT asks for; None lets the machine decide.
Path ForcedPath() {
    const char* forced = std::getenv("ZORUMINA_PRESENT");
    if (forced == nullptr) return Path::None;
    if (SDL_strcasecmp(forced, "surface") == 0) return Path::Surface;
    if (SDL_strcasecmp(forced, "renderer") == 0) return Path::Renderer;
    return Path::None;
}

bool MakeRenderer(SDL_Window* window) {
    if (renderer != nullptr) return true;
    // An OpenGL renderer re-creates a window that was not made for OpenGL,
    // at its window-style place: keep it where it was (centred, or over the
    // whole display), which not every window system does by itself.
    const bool wasOpenGl = (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) != 0;
    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer == nullptr) {
        common::ReportFailure("SDL_CreateRenderer", SDL_GetError());
        return false;
    }
    const Uint32 flags = SDL_GetWindowFlags(window);
    if ((flags & SDL_WINDOW_FULLSCREEN) == 0) {
        SDL_SetWindowPosition(window, x, y);
    } else if (!wasOpenGl && (flags & SDL_WINDOW_OPENGL) != 0) {
        SDL_SetWindowFullscreen(window, 0);
        sdl::CoverDisplay();
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    lost = false;
    texturesInvalid = false;
    return true;
}

void DestroyTextures() {
    if (prescaled != nullptr) SDL_DestroyTexture(prescaled);
    if (primary != nullptr) SDL_DestroyTexture(primary);
    prescaled = nullptr;
    primary = nullptr;
    prescaledWidth = prescaledHeight = 0;
}

void DestroyRenderer() {
    DestroyTextures();
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    renderer = nullptr;
    lost = false;
    texturesInvalid = false;
}

bool MakePrimaryTexture() {
    primary = SDL_CreateTexture(renderer, TextureFormat(primaryLayout), SDL_TEXTUREACCESS_STREAMING, primaryWidth,
                                primaryHeight);
    if (primary == nullptr) common::ReportFailure("SDL_CreateTexture", SDL_GetError());
    return primary != nullptr;
}

void ForgetWindowSurface() {
    preparedFor = nullptr;
    scalerUsable = false;
    wholeWindowPending = true;
}

// ---- presenting

// Where the picture goes on a window or screen of that size.
Rect PictureBox(int width, int height) {
    return common::PictureRect(primaryWidth, primaryHeight, width, height, common::CurrentWindowOptions().scaling);
}

SDL_Rect ToSdl(const Rect& r) { return SDL_Rect{r.left, r.top, r.right - r.left, r.bottom - r.top}; }

bool PresentThroughRenderer(SDL_Surface* back) {
    if (renderer == nullptr || primary == nullptr || lost) return false;
    if (!updateTexture.Check(SDL_UpdateTexture(primary, nullptr, back->pixels, back->pitch) == 0)) return false;
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(renderer, &outW, &outH) != 0) return false;
    const Rect box = PictureBox(outW, outH);
    const SDL_Rect to = ToSdl(box);
    const int boxW = box.right - box.left, boxH = box.bottom - box.top;
    const int multiple = SDL_max(1, SDL_min(boxW / primaryWidth, boxH / primaryHeight));
    const bool whole = boxW == multiple * primaryWidth && boxH == multiple * primaryHeight;

    SDL_Texture* shown = primary;
    if (!whole && multiple > 1 && SDL_RenderTargetSupported(renderer)) {
        const int w = multiple * primaryWidth, h = multiple * primaryHeight;
        if (prescaled == nullptr || prescaledWidth != w || prescaledHeight != h) {
            if (prescaled != nullptr) SDL_DestroyTexture(prescaled);
            // 32 bits whatever the picture's layout: a render target every
            // driver takes as it is.
            prescaled = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, w, h);
            prescaledWidth = prescaled != nullptr ? w : 0;
            prescaledHeight = prescaled != nullptr ? h : 0;
            if (prescaled != nullptr) SDL_SetTextureScaleMode(prescaled, SDL_ScaleModeLinear);
        }
        if (prescaled != nullptr && SDL_SetRenderTarget(renderer, prescaled) == 0) {
            SDL_SetTextureScaleMode(primary, SDL_ScaleModeNearest);
            SDL_RenderCopy(renderer, primary, nullptr, nullptr);
            SDL_SetRenderTarget(renderer, nullptr);
            shown = prescaled;
        }
    }
    if (shown == primary) SDL_SetTextureScaleMode(primary, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, shown, nullptr, &to);
    SDL_RenderPresent(renderer);
    return true;
}

bool PresentThroughWindowSurface(SDL_Surface* back) {
    SDL_Window* window = sdl::MainWindow();
    SDL_Surface* screen = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    if (!windowSurface.Check(screen != nullptr)) return false;
    const Rect box = PictureBox(screen->w, screen->h);
    if (screen != preparedFor || screen->w != preparedWidth || screen->h != preparedHeight ||
        screen->format->format != preparedFormat) {
        const SDL_PixelFormat* f = screen->format;
        scalerUsable = scaler.Prepare(primaryWidth, primaryHeight, primaryLayout,
                                      common::PackedFormat{f->BytesPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask},
                                      box);
        preparedFor = screen;
        preparedWidth = screen->w;
        preparedHeight = screen->h;
        preparedFormat = f->format;
        wholeWindowPending = true;
    }
    const SDL_Rect to = ToSdl(box);
    if (scalerUsable) {
        if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0) return false;
        // The bars keep their black while the surface lives; they are only
        // painted when the window is sent whole.
        if (wholeWindowPending)
            common::FillOutside(screen->pixels, screen->pitch, screen->format->BytesPerPixel, screen->w, screen->h,
                                box, SDL_MapRGB(screen->format, 0, 0, 0));
        scaler.Scale(back->pixels, back->pitch, screen->pixels, screen->pitch);
        if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
    } else {
        // A format the scaler does not write (palettes, three-byte pixels):
        // SDL converts, slowly but correctly.
        if (wholeWindowPending) SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
        SDL_Rect target = to;
        if (!blitScaled.Check(SDL_BlitScaled(back, nullptr, screen, &target) == 0)) return false;
    }
    const int sent = wholeWindowPending ? SDL_UpdateWindowSurface(window) : SDL_UpdateWindowSurfaceRects(window, &to, 1);
    if (!updateWindowSurface.Check(sent == 0)) return false;
    wholeWindowPending = false;
    return true;
}

}  // namespace

bool CreateDisplayDevice() {
    SDL_Window* window = sdl::MainWindow();
    if (window == nullptr || !sdl::VideoReady()) return false;
    deviceReady = true;
    sdl::AddEventWatcher(WatchWindow);
    return true;
}

bool DisplayDeviceExists() { return deviceReady; }

bool SetDisplayPresentation(bool fullScreen) {
    SDL_Window* window = sdl::MainWindow();
    if (!deviceReady || window == nullptr) return false;
    if (SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        common::ReportFailure("SDL_SetWindowFullscreen", SDL_GetError());
        return false;
    }
    if (fullScreen) SDL_StopTextInput();

    // Platform choice: the window surface, or the renderer for full screen
    // on a graphics processor, in place of the flip and the blit (see the
    // top of this file).
    Path chosen = ForcedPath();
    if (chosen == Path::None) chosen = fullScreen && OpenGlIsHardware() ? Path::Renderer : Path::Surface;
    // Not every window system lets a program draw into a window's memory
    // (SDL offers it on X11, not on Wayland or the console): the renderer
    // then, even where the surface was asked for.
    if (chosen == Path::Surface && SDL_GetWindowSurface(window) == nullptr) chosen = Path::Renderer;

    if (chosen == Path::Surface) {
        DestroyRenderer();
        ForgetWindowSurface();
    } else {
        ForgetWindowSurface();
        if (!MakeRenderer(window)) return false;
        // Vertical sync is a wish: a driver that cannot change it still shows
        // the picture. A time demo on its own clock runs as fast as it can.
        const bool demoUnpaced = common::DemoClockSource() != ClockSource::System && !common::ClockPaced();
        SDL_RenderSetVSync(renderer, fullScreen && !demoUnpaced ? 1 : 0);
    }
    path = chosen;
    return true;
}

void EnumerateDisplayModes(DisplayModeCallback callback, void* context) {
    SDL_Window* window = sdl::MainWindow();
    if (callback == nullptr || window == nullptr || !deviceReady) return;
    int display = SDL_GetWindowDisplayIndex(window);
    SDL_DisplayMode desktop;
    if (display < 0 || SDL_GetDesktopDisplayMode(display, &desktop) != 0) return;
    DisplayMode mode{desktop.w, desktop.h, static_cast<int>(SDL_BITSPERPIXEL(desktop.format)), desktop.refresh_rate};
    if (!callback(mode, context)) return;
    // Platform choice: desktop full screen scales the game's own picture, so
    // a 640 x 480 16-bit picture can be shown on any display that has a
    // desktop mode.
    callback(DisplayMode{640, 480, 16, desktop.refresh_rate}, context);
}

bool SetDisplayMode(int width, int height, int bitsPerPixel) {
    // The picture is always scaled to the whole display at present time; the
    // mode itself needs no change of the desktop.
    return path != Path::None && width > 0 && height > 0 && bitsPerPixel > 0;
}

PixelLayout DesktopPixelLayout() {
    return GetDesktopBitsPerPixel() <= 16 ? PixelLayout::RGB565 : PixelLayout::XRGB8888;
}

bool CreateDisplayPrimary(int width, int height, PixelLayout layout) {
    if (path == Path::None || width <= 0 || height <= 0) return false;
    DestroyTextures();
    ForgetWindowSurface();
    primaryReady = false;
    primaryWidth = width;
    primaryHeight = height;
    primaryLayout = layout;
    if (path == Path::Renderer && !MakePrimaryTexture()) return false;
    primaryReady = true;
    return true;
}

bool DisplayPrimaryExists() { return primaryReady; }

Surface* CreateDisplayBackBuffer(int width, int height, PixelLayout layout) {
    if (path == Path::None) return nullptr;
    return CreateSurface(width, height, layout);
}

bool PresentBackBuffer(Surface* backBuffer) {
    if (!primaryReady || backBuffer == nullptr) return false;
    SDL_Surface* back = SdlSurfaceOf(backBuffer);
    if (back == nullptr || back->w != primaryWidth || back->h != primaryHeight ||
        back->format->format != SdlFormatOf(primaryLayout))
        return false;
    if (SDL_MUSTLOCK(back) && SDL_LockSurface(back) != 0) return false;
    const bool shown = path == Path::Renderer ? PresentThroughRenderer(back) : PresentThroughWindowSurface(back);
    if (SDL_MUSTLOCK(back)) SDL_UnlockSurface(back);
    return shown;
}

bool SavePresentedPicture(const std::string& file, std::string* error) {
    SDL_Window* window = sdl::MainWindow();
    if (!primaryReady || window == nullptr) {
        if (error != nullptr) *error = "nothing has been presented";
        return false;
    }
    if (path == Path::Surface) {
        return common::SaveSdlSurfaceAsBitmap(SDL_GetWindowSurface(window), file, error);
    }
    int w = 0, h = 0;
    if (renderer == nullptr || SDL_GetRendererOutputSize(renderer, &w, &h) != 0) {
        if (error != nullptr) *error = std::string("SDL_GetRendererOutputSize: ") + SDL_GetError();
        return false;
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_BGR24);
    if (shot == nullptr || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_BGR24, shot->pixels, shot->pitch) != 0) {
        if (error != nullptr) *error = std::string("SDL_RenderReadPixels: ") + SDL_GetError();
        if (shot != nullptr) SDL_FreeSurface(shot);
        return false;
    }
    const bool saved = common::SaveSdlSurfaceAsBitmap(shot, file, error);
    SDL_FreeSurface(shot);
    return saved;
}

bool DisplayPresentsThroughWindowSurface() { return path == Path::Surface; }

bool DisplayLost() { return primaryReady && lost; }

bool RestoreDisplay() {
    if (!primaryReady) return false;
    if (path == Path::Renderer) {
        if (renderer == nullptr) return false;
        if (texturesInvalid) {
            DestroyTextures();
            if (!MakePrimaryTexture()) return false;
        }
    }
    texturesInvalid = false;
    lost = false;
    return true;
}

VideoMemoryFigures GetVideoMemory() { return {}; }

void ReleaseDisplayPrimary() {
    DestroyTextures();
    ForgetWindowSurface();
    primaryReady = false;
}

void ReleaseDisplayDevice() {
    ReleaseDisplayPrimary();
    DestroyRenderer();
    if (deviceReady) sdl::RemoveEventWatcher(WatchWindow);
    deviceReady = false;
    path = Path::None;
}

}  // namespace plat
