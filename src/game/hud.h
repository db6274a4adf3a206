// The head-up display, the pause menu and the menu backdrop.
#pragma once

#include "game/record.h"

extern i32 BackdropX, BackdropY;

void DrawMenuBackdrop();
