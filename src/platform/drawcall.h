// One drawing call into a surface, as the platform layer received it: after
// the game's own rectangle arithmetic, before the layer's checks (a call the
// blitter refuses is a call all the same). The headless backend keeps these
// for the frames it presents; see headless.h.
#pragma once

#include <cstdint>

namespace plat {

enum class DrawOp : uint8_t {
    Blit,    // BlitSurface
    Scaled,  // BlitSurfaceScaled
    Fill,    // FillSurfaceRect
    Screen,  // FillSurface: the whole surface
};

// 64 bits, so that a destination worked out from an absurd source rectangle
// is kept as it was meant rather than wrapped.
struct DrawRect {
    int64_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const DrawRect&) const = default;
};

struct DrawCall {
    DrawOp op = DrawOp::Blit;
    int32_t surface = -1;   // the source's tag (SetSurfaceTag); -1 untagged, or no source
    DrawRect source;        // Blit, Scaled
    DrawRect target;        // Blit (the source's size at the position), Scaled, Fill
    bool keyed = false;     // Blit as asked; Scaled always
    uint32_t colour = 0;    // Fill, Screen: the pixel value as given
    bool operator==(const DrawCall&) const = default;
};

}  // namespace plat
