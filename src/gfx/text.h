// Numbers from digit strips, words from the letter grid, the debug overlay.
#pragma once

#include "base/fields.h"
#include "base/types.h"

#define TEXT_SETTINGS(F) F(i32, DebugTextEnabled) /* 1: the debug read-outs are drawn */
ZOR_DECLARE_GLOBALS(TEXT_SETTINGS)

void DrawNumber(i32 dx, i32 dy, i32 cellWidth, i32 cellHeight, i32 slot, i32 stripX, i32 stripY,
                const char* format, i32 value, i32 mode);
void DrawNumberScaled(i32 dx, i32 dy, i32 cellWidth, i32 cellHeight, i32 slot, i32 stripX, i32 stripY,
                      const char* format, i32 value, f32 scaleX, f32 scaleY, i32 spacingShift);
void DrawFontText(i32 x, i32 y, const char* text, i32 slot);
void DrawDebugText(i32 x, i32 y, const char* label, i32 value, u32 colour);
