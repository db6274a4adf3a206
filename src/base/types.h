// The fixed-width types every record of the game is written in, and the
// facts of the screen that every layer shares.
#pragma once

#include <cstdint>

using u8 = uint8_t;
using u16 = uint16_t;
using i32 = int32_t;
using u32 = uint32_t;
using f32 = float;

// The picture every frame is drawn at, whatever the mode shows it at.
constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 480;
// Play happens in the left part of the screen; the head-up display has the rest.
constexpr int PLAYFIELD_WIDTH = 440;

// The program's name: the window title, the caption of every message box and
// the name of the single-instance lock.
constexpr const char GAME_CAPTION[] = "ゾルミナ";
