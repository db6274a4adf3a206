/*
 * Puts numbers and letters on the back buffer by two routes. Numbers and font text are cut cell by
 * cell from bitmaps in the surface slots and go through the sprite blits, which clip them or
 * reject them. Debug text locks the back buffer and sets pixels from a small built-in font, so it
 * needs no loaded bitmap. In the first route a character picks its cell by its distance from '0'
 * or 'A', so the layout of the bitmaps and the arithmetic here must agree.
 */
#include "gfx/text.h"

#include <cstdio>
#include <cstring>

#include "base/arith.h"
#include "gfx/display.h"
#include "gfx/draw.h"

ZOR_DEFINE_GLOBALS(TEXT_SETTINGS)
ZOR_REGISTER_GLOBALS("Settings", TEXT_SETTINGS);

namespace {

// Wrapping sums: positions far off the screen end as rectangles the blit rejects.

constexpr size_t kTextBufferSize = 256;

// Platform choice: the overlay's font, in place of the system's: 5 x 7
// cells, one byte per row, bit 4 the leftmost pixel. Drawn at twice the size
// so that it reads like a system font on a 640 x 480 screen. Lower case is
// drawn as upper case; characters without a glyph advance as a blank.
struct Glyph {
    char ch;
    // Top row first. In '1', 0x04 is binary 00100, a dot in the middle column, and the last row
    // 0x0E is 01110, the foot.
    u8 rows[7];
};
const Glyph kGlyphs[] = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}}, {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}}, {',', {0x00, 0x00, 0x00, 0x00, 0x0C, 0x04, 0x08}},
    {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}}, {'=', {0x00, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x00}},
    {'_', {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F}}, {'/', {0x01, 0x01, 0x02, 0x04, 0x08, 0x10, 0x10}},
    {'(', {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}}, {')', {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08}},
    {'%', {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03}}, {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}},
    {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}},
};
constexpr int kGlyphScale = 2;
// Five columns and a blank one, doubled: 12 pixels from letter to letter.
constexpr int kGlyphAdvance = 6 * kGlyphScale;

// Null for characters outside the table, the space among them, which the caller turns into a gap.
const Glyph* FindGlyph(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const Glyph& g : kGlyphs)
        if (g.ch == c) return &g;
    return nullptr;
}

// A GDI colour value (red in the low byte, blue in the third) as a pixel of
// the surface's format.
u32 PixelFromColour(const plat::SurfaceInfo& info, u32 colour) {
    auto place = [](u32 component, u32 mask) -> u32 {
        // Without this test the search for the lowest set bit would never find one.
        if (mask == 0) return 0;
        int shift = 0;
        while (((mask >> shift) & 1u) == 0) ++shift;
        int bits = 0;
        while (shift + bits < 32 && ((mask >> (shift + bits)) & 1u) != 0) ++bits;
        // Keeps as many of the component's top bits as the mask has. Green 0x80 under the mask
        // 0x07E0: shift 5, bits 6, so 0x80 >> 2 = 0x20, and 0x20 << 5 = 0x0400.
        return ((component >> (8 - (bits < 8 ? bits : 8))) << shift) & mask;
    };
    return place(colour & 0xFF, info.redMask) | place((colour >> 8) & 0xFF, info.greenMask) |
           place((colour >> 16) & 0xFF, info.blueMask);
}

void PutPixel(void* pixels, const plat::SurfaceInfo& info, int x, int y, u32 pixel) {
    // This route writes to raw memory with no blit to check the position, so a glyph over the edge
    // is cut here, pixel by pixel.
    if (x < 0 || y < 0 || x >= info.width || y >= info.height) return;
    u8* row = static_cast<u8*>(pixels) + static_cast<size_t>(y) * static_cast<size_t>(info.pitch);
    if (info.bitsPerPixel == 16) {
        u16 v = static_cast<u16>(pixel);
        std::memcpy(row + static_cast<size_t>(x) * 2, &v, sizeof v);
    } else if (info.bitsPerPixel == 32) {
        std::memcpy(row + static_cast<size_t>(x) * 4, &pixel, sizeof pixel);
    }
}

// Text straight into the back buffer, transparent background.
void DrawOverlayText(int x, int y, const char* text, u32 colour) {
    plat::Surface* back = GetBackBuffer();
    if (back == nullptr) return;
    plat::SurfaceInfo info;
    void* pixels = plat::LockSurface(back, &info);
    if (pixels == nullptr) return;
    // From here on the function must reach the unlock below; an early return would leave the back
    // buffer locked.
    const u32 pixel = PixelFromColour(info, colour);
    int penX = x;
    for (const char* p = text; *p != '\0'; ++p, penX += kGlyphAdvance) {
        const Glyph* glyph = FindGlyph(*p);
        if (glyph == nullptr) continue;
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col) {
                if ((glyph->rows[row] & (0x10 >> col)) == 0) continue;
                // Each set bit becomes a 2 x 2 block: column 4 covers penX + 8 and penX + 9.
                for (int sy = 0; sy < kGlyphScale; ++sy)
                    for (int sx = 0; sx < kGlyphScale; ++sx)
                        PutPixel(pixels, info, penX + col * kGlyphScale + sx, y + row * kGlyphScale + sy, pixel);
            }
    }
    plat::UnlockSurface(back);
}


}  // namespace

// Mended: the numbers are formatted into their 256 bytes with a bound.
void DrawNumber(i32 dx, i32 dy, i32 cellWidth, i32 cellHeight, i32 slot, i32 stripX, i32 stripY,
                const char* format, i32 value, i32 mode) {
    if (format == nullptr) return;
    char text[kTextBufferSize];
    // The format must take exactly one int. Longer output is cut to 255 characters and still
    // terminated, so the loop below finds its end.
    std::snprintf(text, sizeof text, format, value);
    for (i32 i = 0; text[i] != '\0'; ++i) {
        // For the text 42, '4' takes the cell at stripX + 64 and lands at dx, '2' takes stripX +
        // 32 and lands at dx + 16. A padding space gives d = -16, 256 pixels left of the strip;
        // with stripX at 0 that is outside the surface, so a gap remains.
        const i32 d = static_cast<i32>(text[i]) - '0';
        const i32 left = WrapAdd(stripX, WrapMul(16, d));
        BlitClipped(WrapAdd(dx, WrapMul(16, i)), dy, slot, SourceRect{left, stripY, WrapAdd(left, cellWidth), WrapAdd(stripY, cellHeight)},
                    mode);
    }
}

// Unlike in DrawNumber, (dx, dy) is the centre of the first character, not its corner, and the
// distance between centres does not grow with the scale.
void DrawNumberScaled(i32 dx, i32 dy, i32 cellWidth, i32 cellHeight, i32 slot, i32 stripX, i32 stripY,
                      const char* format, i32 value, f32 scaleX, f32 scaleY, i32 spacingShift) {
    if (format == nullptr) return;
    char text[kTextBufferSize];
    std::snprintf(text, sizeof text, format, value);
    // The processor takes a shift count modulo 32.
    const u32 spacing = 1u << (static_cast<u32>(spacingShift) & 31u);
    for (i32 i = 0; text[i] != '\0'; ++i) {
        const i32 d = static_cast<i32>(text[i]) - '0';
        const i32 left = WrapAdd(stripX, WrapMul(16, d));
        // Unsigned, so that overflow wraps. A spacingShift of 4 puts the centres at dx, dx + 16,
        // dx + 32; 36 gives the same.
        const i32 centreX = static_cast<i32>(static_cast<u32>(i) * spacing + static_cast<u32>(dx));
        DrawSpriteScaled(slot, static_cast<f32>(centreX), static_cast<f32>(dy), left, stripY, WrapAdd(left, cellWidth),
                         WrapAdd(stripY, cellHeight), scaleX, scaleY);
    }
}

void DrawFontText(i32 x, i32 y, const char* text, i32 slot) {
    if (text == nullptr) return;
    i32 shift = 0;
    for (i32 i = 0; text[i] != '\0'; ++i) {
        const i32 c = static_cast<signed char>(text[i]);
        const i32 n = (c >= 'a' && c <= 'z') ? c - 'a' : c - 'A';
        // Ten cells of 30 x 20 to a row, shared by both cases: 'K' and 'k' give n = 10, the cell
        // at (0, 20). A space gives n = -33 and the cell (-90, -60), off the sheet, so only its
        // 30-pixel step remains.
        const i32 cellX = (n % 10) * 30;
        const i32 cellY = (n / 10) * 20;
        DrawSprite(cellX, cellY, 30, 20, WrapSub(WrapAdd(x, WrapMul(30, i)), shift), y, slot, BLIT_KEYED);
        // The narrow I pulls every later letter to the left, once.
        if (cellX == 240 && cellY == 0) shift = 14;
    }
}

void DrawDebugText(i32 x, i32 y, const char* label, i32 value, u32 colour) {
    if (DebugTextEnabled != 1) return;
    char text[kTextBufferSize];
    // Guarantees DrawOverlayText the non-null, terminated string it relies on, even for a null
    // label.
    std::snprintf(text, sizeof text, "%s %d", label != nullptr ? label : "", value);
    DrawOverlayText(x, y, text, colour);
}
