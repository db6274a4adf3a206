// The display device: what shows the back buffer on the screen, in window or
// full-screen presentation. Game code (gfx/display.cpp) builds its set-up
// routines step by step from these calls; each step can fail on its own, so
// every failure path of the set-up can be taken (the headless backend fails a
// step while its failure point is injected, named next to each call).
//
// SDL backend: the back buffer is an ordinary plat::Surface that each present
// shows by one of two paths, chosen when the presentation is set up: the
// window's own surface (a copy in a window; in full screen a scaled copy
// made on the processor, nearest-neighbour) or, in full screen on a graphics
// processor, a renderer with a streaming texture (the "primary"), scaled to
// the largest whole multiple and then filtered linearly, presented with
// vertical sync as a full-screen flip waited for the display. Full screen is
// borderless desktop full screen with the 640 x 480 picture at the largest
// 4:3 size, centred on black, on both paths.
// Headless backend: no device at all; every step only checks its failure point.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace plat {

// Creates the display device for the game window ("display-device").
bool CreateDisplayDevice();
bool DisplayDeviceExists();

// Switches the device to window or full-screen presentation
// ("display-cooperative"). Full screen also stops text input, so that no input
// method pops up over the picture.
bool SetDisplayPresentation(bool fullScreen);

// One picture format the display can show in full screen.
struct DisplayMode {
    int width = 0, height = 0;
    int bitsPerPixel = 0;
    int refreshRate = 0;  // Hz, 0 when unknown
};
// Calls back once per mode the display reports, in turn, until the callback
// returns false. A 640 x 480 16-bit picture is reported whenever the display
// can enter full screen at all ("display-no-mode" leaves it out).
using DisplayModeCallback = bool (*)(const DisplayMode& mode, void* context);
void EnumerateDisplayModes(DisplayModeCallback callback, void* context);

// Selects the full-screen picture size and depth ("display-set-mode").
bool SetDisplayMode(int width, int height, int bitsPerPixel);

// The layout a back buffer takes in window mode: the desktop's own format
// (RGB565 on a 16-bit desktop, XRGB8888 on 24- and 32-bit ones).
PixelLayout DesktopPixelLayout();

// Creates what the back buffer is shown through, of the back buffer's size
// and layout ("display-primary").
bool CreateDisplayPrimary(int width, int height, PixelLayout layout);
bool DisplayPrimaryExists();
// Creates the back buffer surface; the caller owns it (FreeSurface)
// ("display-backbuffer"). nullptr on failure.
Surface* CreateDisplayBackBuffer(int width, int height, PixelLayout layout);

// Shows the back buffer on the screen. False when nothing could be shown (no
// primary, the display is lost, or the layouts differ).
bool PresentBackBuffer(Surface* backBuffer);

// True when the frames reach the screen through the window's own surface
// rather than the renderer (for benchmarks and tests).
bool DisplayPresentsThroughWindowSurface();

// True while the display has been lost (render device or targets reset;
// headless: "display-lost") and not yet restored.
bool DisplayLost();
// Rebuilds what the loss destroyed; the display is no longer lost.
bool RestoreDisplay();

// Video memory as far as the layer can know it honestly: neither SDL nor the
// headless backend can ask the video card, so the total and the free amount
// are both 0 there.
struct VideoMemoryFigures {
    uint32_t total = 0;
    uint32_t free = 0;
};
VideoMemoryFigures GetVideoMemory();

// Releases the primary, then the device. The back buffer is the caller's.
void ReleaseDisplayPrimary();
void ReleaseDisplayDevice();

}  // namespace plat
