// Display set-up for full screen and window, and the switch between them.
#pragma once

#include "base/fields.h"
#include "base/types.h"
#include "platform/display.h"
#include "platform/platform.h"

#define DISPLAY_SETTINGS(F) F(u8, DisplayFullScreen) /* the mode the display was last set up in */
ZOR_DECLARE_GLOBALS(DISPLAY_SETTINGS)

// Results of the mode search callback: go on, or stop (a mode was found).
constexpr int DDENUMRET_CANCEL = 0;
constexpr int DDENUMRET_OK = 1;

// The mode search over the modes the display reports: a 640 x 480 16-bit
// mode sets *found to 1 and stops the search.
int FindDisplayMode(const plat::DisplayMode* mode, int* found);

bool SetupWindowedDisplay(int width, int height, int bitsPerPixel);
bool SetupFullScreenDisplay(int width, int height, int bitsPerPixel);
void ReleaseDisplay();
int ToggleDisplayMode();

// The video-memory figures the display can report honestly.
struct VideoMemoryCaps {
    u32 dwVidMemTotal;
    u32 dwVidMemFree;
};
VideoMemoryCaps* QueryVideoMemory(VideoMemoryCaps* out);

// The current display objects (null when not set up).
bool GetDirectDraw();
plat::Surface* GetPrimarySurface();
plat::Surface* GetBackBuffer();
// The display was lost (device reset, task switch) and not yet restored.
bool PrimarySurfaceLost();
void RestorePrimarySurface();

// The pixel layout surfaces take in the current mode.
plat::PixelLayout DisplayPixelLayout();
