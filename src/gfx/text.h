// Numbers from digit strips, words from the letter grid, the debug overlay.
#pragma once

#include "base/fields.h"
#include "base/types.h"

#define TEXT_SETTINGS(F) F(i32, DebugTextEnabled) /* 1: the debug read-outs are drawn */
ZOR_DECLARE_GLOBALS(TEXT_SETTINGS)

// A digit strip is a row of cells, digit d at (stripX + 16 d, stripY) of its
// slot, each cellWidth x cellHeight. Any character c reads the cell at
// stripX + 16 (c - '0'), so a minus sign reads three cells left of the 0,
// where a sheet usually has nothing to draw.

// `value` formatted by `format` (printf, bounded to 255 characters), each
// character drawn by BlitClipped 16 pixels right of the one before, the
// first with its top-left at (dx, dy). Nothing for a null format.
void DrawNumber(i32 dx, i32 dy, i32 cellWidth, i32 cellHeight, i32 slot, i32 stripX, i32 stripY,
                const char* format, i32 value, i32 mode);
// The same, each digit drawn by DrawSpriteScaled at scaleX x scaleY centred
// on (dx + i * 2^spacingShift, dy) for the i-th character (the shift taken
// modulo 32).
void DrawNumberScaled(i32 dx, i32 dy, i32 cellWidth, i32 cellHeight, i32 slot, i32 stripX, i32 stripY,
                      const char* format, i32 value, f32 scaleX, f32 scaleY, i32 spacingShift);
// Upper- or lower-case letters from the 30 x 20 letter grid of `slot`, ten a
// row from A, each 30 pixels right of the one before, keyed and clipped.
// After the narrow I every later letter is drawn 14 pixels further left.
// Other characters index the grid as letters would and draw whatever (or
// nothing) lies there. Nothing for a null text.
void DrawFontText(i32 x, i32 y, const char* text, i32 slot);
// "label value" in the built-in overlay font at (x, y), in a colour given as
// red + green * 256 + blue * 65536, only while DebugTextEnabled is 1.
void DrawDebugText(i32 x, i32 y, const char* label, i32 value, u32 colour);
