// The game window as the rest of the program sees it: whether it exists, has
// focus and where its client area lies, the screen mode setting, and the
// centring that every set-up of the window ends with. It sits below the
// display code that draws into the window and above nothing but the platform.
#pragma once

#include "base/fields.h"
#include "base/types.h"
#include "platform/platform.h"

// (type, name, initial value)
#define WINDOW_STATE(F) \
    F(bool, MainWindow) /* the game window exists */
#define WINDOW_FRAME_STATE(F)                                                       \
    F(i32, AppActive) /* 1 while the application has focus */                       \
    F(plat::Rect, ClientScreenRect, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT) /* desktop coordinates */
#define WINDOW_SETTINGS(F) \
    F(u8, FullScreen) /* 1 full screen, 0 window */
ZOR_DECLARE_GLOBALS(WINDOW_STATE)
ZOR_DECLARE_GLOBALS(WINDOW_FRAME_STATE)
ZOR_DECLARE_GLOBALS(WINDOW_SETTINGS)

// Centres the window on the desktop without changing its size. Returns 0.
int CentreWindow();
