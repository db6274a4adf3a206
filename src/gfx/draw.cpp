#include "gfx/draw.h"

#include <cmath>
#include <cstdint>

#include "base/arith.h"
#include "gfx/display.h"
#include "gfx/surfaces.h"
#include "platform/display.h"

ZOR_DEFINE_GLOBALS(DRAW_STATE)
ZOR_REGISTER_RESET(DRAW_STATE);

namespace {

constexpr int kRejected = -1;

// An index out of range and an empty slot both come back as null, so callers need a single test.
plat::Surface* SlotSurface(i32 slot) {
    if (slot < 0 || slot >= SURFACE_SLOT_COUNT) return nullptr;
    return Surfaces[slot];
}

// Sums wrap instead of overflowing (base/arith.h): a wrapped rectangle is
// nonsense and the blit rejects it, as the hardware did.

}  // namespace

void PresentFrame() {
    plat::Surface* back = GetBackBuffer();
    if (back == nullptr) return;
    plat::PresentBackBuffer(back);
}

int BlitClipped(i32 dx, i32 dy, i32 slot, SourceRect src, i32 mode) {
    plat::Surface* back = GetBackBuffer();
    plat::Surface* source = SlotSurface(slot);
    if (back == nullptr || source == nullptr) return kRejected;
    // The size is taken before any trimming, because both edge tests below need the full extent.
    const i32 w = WrapSub(src.right, src.left);
    const i32 h = WrapSub(src.bottom, src.top);
    // The test adds in 64 bits so that a huge dx cannot wrap and slip past it. If SCREEN_WIDTH is
    // 640, dx 630 and w 32 end at 662, so the source loses 22 columns and 10 remain. This must run
    // before dx is set to 0, or a sprite starting left of the screen would be cut on the right
    // too.
    if (static_cast<int64_t>(dx) + w > SCREEN_WIDTH) src.right = WrapSub(src.right, WrapSub(WrapAdd(dx, w), SCREEN_WIDTH));
    if (dx < 0) {
        // Subtracting a negative dx moves the source edge inwards: dx -5 skips the first 5
        // columns.
        src.left = WrapSub(src.left, dx);
        dx = 0;
    }
    if (static_cast<int64_t>(dy) + h > SCREEN_HEIGHT) src.bottom = WrapSub(src.bottom, WrapSub(WrapAdd(dy, h), SCREEN_HEIGHT));
    if (dy < 0) {
        src.top = WrapSub(src.top, dy);
        dy = 0;
    }
    const plat::Rect rect{src.left, src.top, src.right, src.bottom};
    return plat::BlitSurface(source, rect, back, dx, dy, (mode & BLIT_KEYED) != 0);
}

int DrawSprite(i32 sx, i32 sy, i32 width, i32 height, i32 dx, i32 dy, i32 slot, i32 mode) {
    return BlitClipped(dx, dy, slot, SourceRect{sx, sy, WrapAdd(sx, width), WrapAdd(sy, height)}, mode);
}

int DrawSpriteScaled(i32 slot, f32 cx, f32 cy, i32 left, i32 top, i32 right, i32 bottom, f32 kx, f32 ky) {
    plat::Surface* back = GetBackBuffer();
    plat::Surface* source = SlotSurface(slot);
    if (back == nullptr || source == nullptr) return kRejected;
    const i32 w = WrapSub(right, left);
    const i32 h = WrapSub(bottom, top);
    // cx and cy give the sprite's centre. The halving is in whole pixels, so an odd width of 33
    // counts as 16 here.
    const f32 x = cx - static_cast<f32>(w / 2) * kx;
    const f32 y = cy - static_cast<f32>(h / 2) * ky;
    const f32 W = static_cast<f32>(w) * kx;
    const f32 H = static_cast<f32>(h) * ky;
    // Overhang in screen pixels, with a sign: cl and ct are zero or positive, cr and cb zero or
    // negative, so all four are simply added to their edges.
    f32 cl = 0.0f, cr = 0.0f, ct = 0.0f, cb = 0.0f;
    if (x < 0.0f) cl = -x;
    if (x + W > f32(SCREEN_WIDTH)) cr = f32(SCREEN_WIDTH) - (x + W);
    if (y < 0.0f) ct = -y;
    if (y + H > f32(SCREEN_HEIGHT)) cb = f32(SCREEN_HEIGHT) - (y + H);
    const plat::Rect target{TruncateToInt(x + cl), TruncateToInt(y + ct), TruncateToInt(x + W + cr), TruncateToInt(y + H + cb)};
    // A scale of 0 or below leaves an empty or inverted target, which the
    // blit rejects; it is not divided by.
    if (target.right <= target.left || target.bottom <= target.top) return kRejected;
    // The overhang is divided by the scale to get source pixels. With w 32, kx 2 and cx 20, x is
    // -12 and cl is 12, so the target starts at 0 and the source 6 columns in.
    const plat::Rect sourceRect{WrapAdd(left, TruncateToInt(cl / kx)), WrapAdd(top, TruncateToInt(ct / ky)), WrapAdd(right, TruncateToInt(cr / kx)),
                                WrapAdd(bottom, TruncateToInt(cb / ky))};
    return plat::BlitSurfaceScaled(source, sourceRect, back, target);
}

void FillRect(i32 left, i32 top, i32 width, i32 height, u32 colour) {
    plat::Surface* back = GetBackBuffer();
    if (back == nullptr) return;
    // Widened to 64 bits so that the range check below sees the true corner.
    const int64_t right = static_cast<int64_t>(left) + width;
    const int64_t bottom = static_cast<int64_t>(top) + height;
    // Platform choice: rectangles are not clipped, as the original's blitter
    // did not clip them: one that is not wholly inside the back buffer fills
    // nothing (the layer rejects it), and one whose corners have no 32-bit
    // value cannot be inside.
    if (right > INT32_MAX || bottom > INT32_MAX || right < INT32_MIN || bottom < INT32_MIN) return;
    plat::FillSurfaceRect(back, plat::Rect{left, top, static_cast<i32>(right), static_cast<i32>(bottom)}, colour);
}

void FillScreen(u32 colour) {
    plat::Surface* back = GetBackBuffer();
    if (back == nullptr) return;
    plat::FillSurface(back, colour);
}

// Quirk kept: a wipe that is no longer called keeps its width, so the next
// one goes on from there.
int WipeStep(i32 limit, i32 step, u8 c0, u8 c1, u8 c2) {
    if (WipeWidth < limit) {
        WipeWidth = WrapAdd(WipeWidth, step);
        // c0 lands in the lowest byte: 1, 2, 3 make 0x030201.
        FillRect(0, 0, WipeWidth, SCREEN_HEIGHT, static_cast<u32>(c0) + static_cast<u32>(c1) * 256u + static_cast<u32>(c2) * 65536u);
        return 0;
    }
    WipeWidth = 0;
    return 1;
}
