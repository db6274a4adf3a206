// What the headless backend's parts share among themselves (display, sound,
// launcher). Only files under src/platform/headless/ include this.
#pragma once

#include <cstdint>

#include "platform/common/common_internal.h"
#include "platform/headless.h"

namespace plat::headless {

// The simulated desktop's colour depth (32 after Reset; SetDesktopBitsPerPixel
// changes it).
int DesktopBitsPerPixel();

// Whether the simulated game window exists, and whether it is in the
// borderless full-screen style.
bool WindowExists();
bool WindowFullScreen();
bool WindowShown();

// Ends the drawing of a frame (the present of the back buffer): what was
// recorded since the last present becomes LastFrameDraws.
void EndDrawnFrame();

// Lets another part of the backend return its own state to a fresh
// process's when Reset runs. Hooks run in the order they were added, after
// the core state has been reset; adding the same hook twice has no effect.
using ResetHook = void (*)();
void AddResetHook(ResetHook hook);

}  // namespace plat::headless
