// Shows the game's picture on a screen surface of another size and format:
// nearest-neighbour scaling and the format conversion in one pass over the
// screen, each screen pixel written once. This is the whole cost of a frame
// on a machine without a graphics processor, so the work per frame is only
// table look-ups. The source column of every screen column and the source
// row of every screen row are worked out once per size; each source pixel of
// a row is converted once and written into the run of screen columns that
// show it; a screen row that shows the same source row as the row above is
// copied from it; a 16-bit source is converted through a table of all its
// 65536 values.
//
// Pure pixel arithmetic on memory the caller owns; no SDL call.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace plat::common {

// A packed pixel format of 2 or 4 bytes per pixel, by its channel masks
// (each one contiguous run of bits). Bits of alphaMask are set in every
// pixel written (opaque); other bits outside the masks are written as 0.
struct PackedFormat {
    int bytesPerPixel = 4;
    uint32_t redMask = 0x00FF0000, greenMask = 0x0000FF00, blueMask = 0x000000FF, alphaMask = 0;
    bool operator==(const PackedFormat&) const = default;
};

// The layout's own format: RGB565, or XRGB8888 without alpha.
PackedFormat FormatOf(PixelLayout layout);

// True when the masks describe a format PictureScaler can write: 2 or 4
// bytes per pixel, each mask one non-empty run of at most 8 bits, no two
// masks sharing a bit.
bool CanWrite(const PackedFormat& format);

// Where a picture of the given size lands on a screen of the given size:
// the largest rectangle of the picture's aspect ratio, centred, with bars
// left and right or above and below. It is the rectangle SDL's renderer
// gives a logical size, computed the way it does (in float), so that every
// present path puts the picture on the same pixels.
Rect LetterboxRect(int pictureWidth, int pictureHeight, int screenWidth, int screenHeight);

// The source pixel a target pixel shows under nearest-neighbour scaling of
// sourceSize onto targetSize: the one under the target pixel's centre.
inline int NearestSource(int target, int sourceSize, int targetSize) {
    return static_cast<int>((2 * static_cast<int64_t>(target) + 1) * sourceSize / (2 * static_cast<int64_t>(targetSize)));
}

// A channel of `bits` bits widened to 8 bits by repeating its top bits, so
// that full intensity stays full (31 -> 255) and 0 stays 0.
inline uint32_t WidenChannel(uint32_t value, int bits) {
    uint32_t v = value << (8 - bits);
    for (int filled = bits; filled < 8; filled += bits) v |= v >> bits;
    return v & 0xFF;
}

// The colour of a source pixel (in the layout's format) as a pixel of the
// target format: each channel widened to 8 bits, then cut to the target's
// width.
uint32_t ConvertPixel(uint32_t pixel, PixelLayout from, const PackedFormat& to);

class PictureScaler {
public:
    // Works out the tables for scaling a source of the given size and layout
    // onto the rectangle `target` of a screen of the given format. False (and
    // nothing prepared) when the format cannot be written or a size is not
    // positive. Prepare again only when something changes; it allocates.
    bool Prepare(int sourceWidth, int sourceHeight, PixelLayout sourceLayout, const PackedFormat& screenFormat,
                 const Rect& target);
    bool Prepared() const { return prepared_; }

    // Scales one frame into the target rectangle of the screen whose pixel
    // (0, 0) is at `screen`. Writes nothing outside the rectangle. The
    // source must have the prepared size and layout.
    void Scale(const void* source, int sourcePitch, void* screen, int screenPitch) const;

    const Rect& Target() const { return target_; }

private:
    template <typename In, typename Out, typename Convert>
    void Rows(const void* source, int sourcePitch, void* screen, int screenPitch, Convert convert) const;

    bool prepared_ = false;
    int sourceWidth_ = 0, sourceHeight_ = 0;
    PixelLayout sourceLayout_ = PixelLayout::XRGB8888;
    PackedFormat format_;
    Rect target_;
    bool identity_ = false;           // a source into its own layout's format: no conversion
    std::vector<uint32_t> runs_;      // target columns filled by each source column
    int spread_ = 0;                  // 0 no horizontal scaling, 1..4 the shorter run, -1 any runs
    std::vector<int32_t> rows_;       // source row of each target row
    std::vector<uint32_t> table_;     // 16-bit source: target pixel of each source value
    int shift_[3] = {}, width_[3] = {};  // 32-bit source: where each target channel goes
};

// Writes `pixel` into every pixel of a width x height screen that lies
// outside `keep` (the bars around a letterboxed picture).
void FillOutside(void* screen, int screenPitch, int bytesPerPixel, int width, int height, const Rect& keep,
                 uint32_t pixel);

}  // namespace plat::common
