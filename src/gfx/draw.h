// Drawing primitives on the back buffer, the 640 x 480 picture every frame is
// drawn into and shown from.
//
// Coordinates are back-buffer pixels, x to the right and y downwards; a
// rectangle's right and bottom edges are outside it. A source rectangle is in
// the pixels of its surface slot (gfx/surfaces.h). The blits below do their
// own clipping to the screen first; whatever is still not wholly inside the
// source surface or the back buffer after that draws nothing at all (the
// platform layer rejects it, as a hardware blitter did; nothing is clipped
// a second time). The int results: 0 drawn, negative nothing drawn (a
// missing back buffer or slot, or a rejected rectangle); callers may ignore
// them.
#pragma once

#include "base/fields.h"
#include "base/types.h"

// Blit modes: every pixel copied, or the slot's colour key left out.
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

// Shows the finished back buffer on the screen (once a frame, after pacing).
void PresentFrame();

// Copies `src` of `slot` with its top-left corner at (dx, dy). The parts that
// would fall off the left or top edge are cut from the source's left or top,
// the parts past the right or bottom edge (640, 480) from its right or bottom.
int BlitClipped(i32 dx, i32 dy, i32 slot, SourceRect src, i32 mode);
// BlitClipped of the width x height cell at (sx, sy) of `slot`.
int DrawSprite(i32 sx, i32 sy, i32 width, i32 height, i32 dx, i32 dy, i32 slot, i32 mode);
// Stretches the cell (left, top)-(right, bottom) of `slot` by kx and ky,
// centred on (cx, cy): the target's corner is the centre less half the cell
// (halved in whole pixels) times the scale. The target is clipped to the
// screen and the source cut in proportion. Always keyed. A scale of 0 or
// below draws nothing.
int DrawSpriteScaled(i32 slot, f32 cx, f32 cy, i32 left, i32 top, i32 right, i32 bottom, f32 kx, f32 ky);
// Fills width x height at (left, top) with a pixel value of the back
// buffer's format. Not clipped: a rectangle not wholly inside the back buffer
// fills nothing.
void FillRect(i32 left, i32 top, i32 width, i32 height, u32 colour);
// Fills the whole back buffer.
void FillScreen(u32 colour);
// One step of a wipe across the screen: while WipeWidth is below `limit` it
// grows by `step` and the strip from x = 0 to WipeWidth, full height, is
// filled with the colour c0 (red) + c1 (green) * 256 + c2 (blue) * 65536;
// returns 0. Once it has reached `limit`: WipeWidth <- 0, nothing is drawn,
// returns 1 (done). One WipeWidth is shared by every wipe, so a wipe stopped
// half way is continued by the next.
int WipeStep(i32 limit, i32 step, u8 c0, u8 c1, u8 c2);
