// The head-up display, the pause menu and the menu backdrop.
#pragma once

#include "base/fields.h"
#include "base/types.h"

// The menu backdrop's scroll position.
#define HUD_STATE(F) \
    F(i32, BackdropX) \
    F(i32, BackdropY)
ZOR_DECLARE_GLOBALS(HUD_STATE)

void DrawMenuBackdrop();
