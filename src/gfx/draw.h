// Drawing primitives on the back buffer.
#pragma once

#include "base/fields.h"
#include "base/types.h"

constexpr i32 BLIT_OPAQUE = 0;
constexpr i32 BLIT_KEYED = 1;

// Fill colours, as pixel values (the same in 16-bit and 32-bit back buffers).
constexpr u32 COLOUR_BLACK = 0;
constexpr u32 COLOUR_WHITE = 0xFFFFFF;

#define DRAW_STATE(F) F(i32, WipeWidth) /* how far the running wipe has covered the screen */
ZOR_DECLARE_GLOBALS(DRAW_STATE)

struct SourceRect {
    i32 left, top, right, bottom;
};

void PresentFrame();
int BlitClipped(i32 dx, i32 dy, i32 slot, SourceRect src, i32 mode);
int DrawSprite(i32 sx, i32 sy, i32 width, i32 height, i32 dx, i32 dy, i32 slot, i32 mode);
int DrawSpriteScaled(i32 slot, f32 cx, f32 cy, i32 left, i32 top, i32 right, i32 bottom, f32 kx, f32 ky);
void FillRect(i32 left, i32 top, i32 width, i32 height, u32 colour);
void FillScreen(u32 colour);
int WipeStep(i32 limit, i32 step, u8 c0, u8 c1, u8 c2);
