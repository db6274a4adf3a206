/*
 * Scales a picture onto part of a screen surface, with the arithmetic done ahead of time. Prepare
 * checks the target and format, then stores how often each source column repeats, which source row
 * each target row shows, and how colours convert. Scale turns that stored state into one choice of
 * pixel types and converter, and Rows walks the target with it, so the pixel loops hold no format
 * tests. Prepare must succeed before Scale draws, and must run again when a size, layout, format
 * or target changes. LetterboxRect can supply the target, and FillOutside paints what surrounds
 * it.
 */
#include "platform/common/picture_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat::common {

namespace {

// Position and width of a contiguous mask; false when it is empty, wider
// than 8 bits or has a gap.
bool MaskRun(uint32_t mask, int* shift, int* width) {
    // A zero mask has to leave here, because the search for its lowest set bit below would never
    // end.
    if (mask == 0) return false;
    int s = 0;
    while (((mask >> s) & 1u) == 0) ++s;
    int w = 0;
    while (s + w < 32 && ((mask >> (s + w)) & 1u) != 0) ++w;
    if (w > 8) return false;
    // Rebuilds the run from its position and width; any bit left over means a gap. 0xF00F gives s
    // = 0 and w = 4, so the run is 0x000F and the mask is refused.
    const uint64_t run = ((uint64_t{1} << w) - 1) << s;
    if (run != mask) return false;
    *shift = s;
    *width = w;
    return true;
}

// The three 8-bit channels of a source pixel.
void Channels(uint32_t pixel, PixelLayout layout, uint32_t rgb[3]) {
    // Both layouts must come out as 0 to 255, so the narrow channels are widened: green 32 of 63
    // becomes 128 | 2 = 130.
    if (layout == PixelLayout::RGB565) {
        rgb[0] = WidenChannel((pixel >> 11) & 0x1F, 5);
        rgb[1] = WidenChannel((pixel >> 5) & 0x3F, 6);
        rgb[2] = WidenChannel(pixel & 0x1F, 5);
    } else {
        rgb[0] = (pixel >> 16) & 0xFF;
        rgb[1] = (pixel >> 8) & 0xFF;
        rgb[2] = pixel & 0xFF;
    }
}

}  // namespace

PackedFormat FormatOf(PixelLayout layout) {
    if (layout == PixelLayout::RGB565) return PackedFormat{2, 0xF800, 0x07E0, 0x001F, 0};
    return PackedFormat{4, 0x00FF0000, 0x0000FF00, 0x000000FF, 0};
}

bool CanWrite(const PackedFormat& f) {
    if (f.bytesPerPixel != 2 && f.bytesPerPixel != 4) return false;
    const uint32_t masks[3] = {f.redMask, f.greenMask, f.blueMask};
    // Starting from the alpha bits makes a colour mask that overlaps alpha fail just like one that
    // overlaps another colour.
    uint32_t seen = f.alphaMask;
    for (uint32_t m : masks) {
        int shift = 0, width = 0;
        if (!MaskRun(m, &shift, &width) || (seen & m) != 0) return false;
        seen |= m;
    }
    // Two-byte pixels are cut to uint16_t when written, so a mask bit above bit 15 would be lost.
    return f.bytesPerPixel == 4 || (seen & 0xFFFF0000u) == 0;
}

// Rounds the scaled side down and halves the rest, so an odd leftover pixel goes to the bottom or
// right bar. A 640x480 picture on 1920x1080 has scale 2.25, width 1440 and x = 240, giving columns
// 240 to 1679. An extremely thin picture can round to a side of 0, which Prepare then refuses.
Rect LetterboxRect(int pictureWidth, int pictureHeight, int screenWidth, int screenHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return Rect{};
    const float want = static_cast<float>(pictureWidth) / static_cast<float>(pictureHeight);
    const float real = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    // Nearly equal ratios fill the whole screen, so that float rounding cannot leave a one-pixel
    // bar.
    if (std::fabs(static_cast<double>(want - real)) < 0.0001) return Rect{0, 0, screenWidth, screenHeight};
    if (want > real) {
        // Narrower screen: full width, bars above and below.
        const float scale = static_cast<float>(screenWidth) / static_cast<float>(pictureWidth);
        const int h = static_cast<int>(std::floor(static_cast<double>(static_cast<float>(pictureHeight) * scale)));
        const int y = (screenHeight - h) / 2;
        return Rect{0, y, screenWidth, y + h};
    }
    // Wider screen: full height, bars left and right.
    const float scale = static_cast<float>(screenHeight) / static_cast<float>(pictureHeight);
    const int w = static_cast<int>(std::floor(static_cast<double>(static_cast<float>(pictureWidth) * scale)));
    const int x = (screenWidth - w) / 2;
    return Rect{x, 0, x + w, screenHeight};
}

uint32_t ConvertPixel(uint32_t pixel, PixelLayout from, const PackedFormat& to) {
    uint32_t rgb[3];
    Channels(pixel, from, rgb);
    const uint32_t masks[3] = {to.redMask, to.greenMask, to.blueMask};
    uint32_t out = to.alphaMask;
    for (int c = 0; c < 3; ++c) {
        int shift = 0, width = 0;
        // A mask that is not a usable run leaves its channel at 0; it also keeps the shift by 8 -
        // width from going negative.
        if (!MaskRun(masks[c], &shift, &width)) continue;
        // Drops the low bits the target has no room for. RGB565 0xF800 has red 31, widened to 255,
        // and so becomes 0x00FF0000 in an 8-bit-per-channel format.
        out |= (rgb[c] >> (8 - width)) << shift;
    }
    return out;
}

bool PictureScaler::Prepare(int sourceWidth, int sourceHeight, PixelLayout sourceLayout,
                            const PackedFormat& screenFormat, const Rect& target) {
    // Cleared before the checks, so that after a refused call Scale draws nothing instead of using
    // the previous tables.
    prepared_ = false;
    const int w = target.right - target.left, h = target.bottom - target.top;
    // Only the left and top edges can be checked here, as the screen's size is not passed in; the
    // caller must keep the right and bottom edges inside the surface.
    if (sourceWidth <= 0 || sourceHeight <= 0 || w <= 0 || h <= 0 || target.left < 0 || target.top < 0 ||
        !CanWrite(screenFormat))
        return false;
    sourceWidth_ = sourceWidth;
    sourceHeight_ = sourceHeight;
    sourceLayout_ = sourceLayout;
    format_ = screenFormat;
    target_ = target;

    // The source column of every target column, kept as the number of
    // target columns each source column fills (target columns of one source
    // column are neighbours, in source order).
    runs_.assign(static_cast<size_t>(sourceWidth), 0);
    // Two source columns over five target columns map as 0, 0, 1, 1, 1, giving runs {2, 3}. The
    // runs add up to w, which is why the row loops fill exactly the target's width.
    for (int x = 0; x < w; ++x) ++runs_[static_cast<size_t>(NearestSource(x, sourceWidth, w))];
    uint32_t shortest = runs_[0], longest = runs_[0];
    for (uint32_t n : runs_) {
        shortest = std::min(shortest, n);
        longest = std::max(longest, n);
    }
    // Equal widths make every run 1. Otherwise a fixed-length loop fits only if the runs are n or
    // n + 1 with n from 1 to 4, the instances Rows has; {2, 3} gives 2. Shrinking four columns to
    // two gives {0, 1, 0, 1}, which needs the general loop.
    if (w == sourceWidth)
        spread_ = 0;
    else if (shortest >= 1 && shortest <= 4 && longest <= shortest + 1)
        spread_ = static_cast<int>(shortest);
    else
        spread_ = -1;
    rows_.resize(static_cast<size_t>(h));
    // These never decrease as y grows, so target rows sharing a source row are neighbours and Rows
    // need only remember the last one.
    for (int y = 0; y < h; ++y) rows_[static_cast<size_t>(y)] = NearestSource(y, sourceHeight, h);

    identity_ = false;
    table_.clear();
    if (sourceLayout == PixelLayout::RGB565) {
        identity_ = screenFormat == FormatOf(PixelLayout::RGB565);
        // Converting through the table costs one load per pixel whatever the
        // target format is.
        table_.resize(65536);
        for (uint32_t p = 0; p < 65536; ++p) table_[p] = ConvertPixel(p, sourceLayout, screenFormat);
    } else {
        // alphaMask is left out of this test because Scale's path for it sets the alpha bits
        // itself.
        identity_ = screenFormat.bytesPerPixel == 4 && screenFormat.redMask == 0x00FF0000 &&
                    screenFormat.greenMask == 0x0000FF00 && screenFormat.blueMask == 0x000000FF;
        const uint32_t masks[3] = {screenFormat.redMask, screenFormat.greenMask, screenFormat.blueMask};
        // The results can be ignored: CanWrite has already accepted these masks.
        for (int c = 0; c < 3; ++c) MaskRun(masks[c], &shift_[c], &width_[c]);
    }
    prepared_ = true;
    return true;
}

namespace {

// One target row from one source row: each source pixel converted once and
// written into its run of target columns. Nearest-neighbour runs differ by
// one at most, so with the shorter run a constant the loop writes it
// unrolled and adds the odd pixel where the run is the longer one.
template <int Shortest, typename In, typename Out, typename Convert>
void SpreadRow(const In* in, Out* out, const uint32_t* runs, int sourceWidth, Convert convert) {
    for (int x = 0; x < sourceWidth; ++x) {
        const Out p = convert(in[x]);
        const uint32_t n = runs[x];
        for (int k = 0; k < Shortest; ++k) out[k] = p;
        // One test is enough because Prepare chooses this loop only for runs of Shortest or
        // Shortest + 1. A longer run would leave pixels unwritten.
        if (n > static_cast<uint32_t>(Shortest)) out[Shortest] = p;
        out += n;
    }
}

// Any run lengths (a picture shrunk, or stretched unevenly by a huge factor).
template <typename In, typename Out, typename Convert>
void SpreadRowAnyRuns(const In* in, Out* out, const uint32_t* runs, int sourceWidth, Convert convert) {
    for (int x = 0; x < sourceWidth; ++x) {
        const Out p = convert(in[x]);
        // A run of 0 writes nothing and leaves out where it is, which is how a shrunk picture
        // drops columns.
        for (uint32_t k = 0; k < runs[x]; ++k) out[k] = p;
        out += runs[x];
    }
}

// No horizontal scaling: a straight conversion the compiler can vectorise.
template <typename In, typename Out, typename Convert>
void ConvertRow(const In* in, Out* out, int width, Convert convert) {
    for (int x = 0; x < width; ++x) out[x] = convert(in[x]);
}

}  // namespace

// In and Out are the source and screen pixel types, and convert maps one to the other. Both
// pitches count bytes, so row addresses are formed on byte pointers and cast afterwards. Source
// and screen must not overlap, since finished screen rows are reused while later source rows are
// still to be read.
template <typename In, typename Out, typename Convert>
void PictureScaler::Rows(const void* source, int sourcePitch, void* screen, int screenPitch, Convert convert) const {
    const int w = target_.right - target_.left, h = target_.bottom - target_.top;
    const uint32_t* runs = runs_.data();
    auto* base = static_cast<uint8_t*>(screen) + static_cast<ptrdiff_t>(target_.top) * screenPitch +
                 static_cast<ptrdiff_t>(target_.left) * static_cast<ptrdiff_t>(sizeof(Out));
    const size_t rowBytes = static_cast<size_t>(w) * sizeof(Out);
    // No source row is -1, so the first target row is always converted and above is set before it
    // is read.
    int32_t shownRow = -1;
    const Out* above = nullptr;
    for (int y = 0; y < h; ++y) {
        Out* out = reinterpret_cast<Out*>(base + static_cast<ptrdiff_t>(y) * screenPitch);
        const int32_t sy = rows_[static_cast<size_t>(y)];
        // Two source rows over five target rows give 0, 0, 1, 1, 1: two conversions and three
        // copies.
        if (sy == shownRow) {
            // The row above shows the same source row and is still in the cache.
            std::memcpy(out, above, rowBytes);
        } else {
            const In* in = reinterpret_cast<const In*>(static_cast<const uint8_t*>(source) +
                                                        static_cast<ptrdiff_t>(sy) * sourcePitch);
            switch (spread_) {
            case 0: ConvertRow(in, out, w, convert); break;
            case 1: SpreadRow<1>(in, out, runs, sourceWidth_, convert); break;
            case 2: SpreadRow<2>(in, out, runs, sourceWidth_, convert); break;
            case 3: SpreadRow<3>(in, out, runs, sourceWidth_, convert); break;
            case 4: SpreadRow<4>(in, out, runs, sourceWidth_, convert); break;
            default: SpreadRowAnyRuns(in, out, runs, sourceWidth_, convert); break;
            }
            shownRow = sy;
        }
        above = out;
    }
}

void PictureScaler::Scale(const void* source, int sourcePitch, void* screen, int screenPitch) const {
    // An unprepared scaler or a null buffer leaves the screen as it was, with no report to the
    // caller.
    if (!prepared_ || source == nullptr || screen == nullptr) return;
    if (sourceLayout_ == PixelLayout::RGB565) {
        if (identity_) {
            Rows<uint16_t, uint16_t>(source, sourcePitch, screen, screenPitch, [](uint16_t p) { return p; });
            return;
        }
        const uint32_t* table = table_.data();
        // The table holds 32-bit values for either size; for two-byte screens the cast loses
        // nothing, as CanWrite kept the masks within 16 bits.
        if (format_.bytesPerPixel == 4)
            Rows<uint16_t, uint32_t>(source, sourcePitch, screen, screenPitch, [table](uint16_t p) { return table[p]; });
        else
            Rows<uint16_t, uint16_t>(source, sourcePitch, screen, screenPitch,
                                     [table](uint16_t p) { return static_cast<uint16_t>(table[p]); });
        return;
    }
    if (identity_) {
        const uint32_t alpha = format_.alphaMask;
        // The source's top byte is unused and may hold anything, so it is replaced by the alpha
        // bits.
        Rows<uint32_t, uint32_t>(source, sourcePitch, screen, screenPitch,
                                 [alpha](uint32_t p) { return (p & 0x00FFFFFFu) | alpha; });
        return;
    }
    const int sr = shift_[0], sg = shift_[1], sb = shift_[2];
    const int cr = 8 - width_[0], cg = 8 - width_[1], cb = 8 - width_[2];
    const uint32_t alpha = format_.alphaMask;
    // Gives the same result as ConvertPixel, with the mask positions worked out beforehand. For an
    // RGB565 screen, 0x00FF8040 becomes 31 << 11 | 32 << 5 | 8 = 0xFC08.
    auto convert = [=](uint32_t p) {
        return ((((p >> 16) & 0xFFu) >> cr) << sr) | ((((p >> 8) & 0xFFu) >> cg) << sg) | (((p & 0xFFu) >> cb) << sb) |
               alpha;
    };
    if (format_.bytesPerPixel == 4)
        Rows<uint32_t, uint32_t>(source, sourcePitch, screen, screenPitch, convert);
    else
        Rows<uint32_t, uint16_t>(source, sourcePitch, screen, screenPitch,
                                 [convert](uint32_t p) { return static_cast<uint16_t>(convert(p)); });
}

// The pixel must already be in the screen's format; with two bytes per pixel its low 16 bits are
// written.
void FillOutside(void* screen, int screenPitch, int bytesPerPixel, int width, int height, const Rect& keep,
                 uint32_t pixel) {
    if (screen == nullptr || (bytesPerPixel != 2 && bytesPerPixel != 4)) return;
    auto fill = [&](int y, int x0, int x1) {
        if (x1 <= x0) return;
        uint8_t* row = static_cast<uint8_t*>(screen) + static_cast<ptrdiff_t>(y) * screenPitch;
        if (bytesPerPixel == 4) {
            auto* p = reinterpret_cast<uint32_t*>(row);
            for (int x = x0; x < x1; ++x) p[x] = pixel;
        } else {
            auto* p = reinterpret_cast<uint16_t*>(row);
            for (int x = x0; x < x1; ++x) p[x] = static_cast<uint16_t>(pixel);
        }
    };
    for (int y = 0; y < height; ++y) {
        if (y < keep.top || y >= keep.bottom) {
            fill(y, 0, width);
        } else {
            // The clamps keep both fills on the screen when keep reaches past its sides, and fill
            // skips an empty span. Keeping columns 240 to 1679 of 1920 paints 0 to 239 and 1680 to
            // 1919.
            fill(y, 0, std::min(keep.left, width));
            fill(y, std::max(keep.right, 0), width);
        }
    }
}

}  // namespace plat::common
