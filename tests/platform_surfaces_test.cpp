// The blitter's rectangle rules, colour keys, stretching and fills on tiny
// surfaces of both pixel layouts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/common/assets.h"
#include "platform/common/common_internal.h"
#include "platform/platform.h"

namespace {

using plat::PixelLayout;
using plat::Rect;
using plat::Surface;

// unique_ptr calls this only for a non-null pointer, and it runs even when an ASSERT leaves a test
// early, so surfaces made inside the loops below are released on every path.
struct SurfaceDeleter {
    void operator()(Surface* s) const { plat::FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<Surface, SurfaceDeleter>;

// New surfaces must start out all zero: the refusal tests compare an untouched target with zeros,
// and the keyed tests take a 0 in the target as "nothing drawn here". EXPECT stands here because
// gtest's ASSERT macros work only in functions that return void.
SurfacePtr Make(int w, int h, PixelLayout layout) {
    SurfacePtr s(plat::CreateSurface(w, h, layout));
    EXPECT_NE(s, nullptr);
    return s;
}

// Reads one pixel as it is stored, so in 8888 the unused top byte comes along and callers mask it
// off where it may vary. The coordinates are not checked; they must lie inside the surface.
uint32_t Get(Surface* s, int x, int y) {
    plat::SurfaceInfo info;
    auto* base = static_cast<uint8_t*>(plat::LockSurface(s, &info));
    // The pitch counts bytes, so the row is found on the byte pointer first and only then is x
    // applied in whole pixels. Doing both after the cast would step two or four times too far
    // down.
    uint32_t v = info.bitsPerPixel == 16 ? reinterpret_cast<uint16_t*>(base + y * info.pitch)[x]
                                         : reinterpret_cast<uint32_t*>(base + y * info.pitch)[x];
    plat::UnlockSurface(s);
    return v;
}

// In 565 the value is cut to its low 16 bits; in 8888 all 32 bits are stored, so a test can set
// the unused byte on purpose. The write goes through LockSurface, one of the ways of changing a
// surface that a later keyed blit has to notice.
void Put(Surface* s, int x, int y, uint32_t v) {
    plat::SurfaceInfo info;
    auto* base = static_cast<uint8_t*>(plat::LockSurface(s, &info));
    if (info.bitsPerPixel == 16) {
        reinterpret_cast<uint16_t*>(base + y * info.pitch)[x] = static_cast<uint16_t>(v);
    } else {
        reinterpret_cast<uint32_t*>(base + y * info.pitch)[x] = v;
    }
    plat::UnlockSurface(s);
}

// Every pixel, row by row.
std::vector<uint32_t> Pixels(Surface* s) {
    // Going through Get pixel by pixel leaves out any padding at the end of the rows, so the
    // result has exactly width * height entries and can be compared with a plain list.
    plat::SurfaceInfo info = plat::GetSurfaceInfo(s);
    std::vector<uint32_t> out;
    for (int y = 0; y < info.height; ++y)
        for (int x = 0; x < info.width; ++x) out.push_back(Get(s, x, y));
    return out;
}

// A source whose every pixel is distinct and non-zero.
SurfacePtr Numbered(int w, int h, PixelLayout layout) {
    SurfacePtr s = Make(w, h, layout);
    // The value is 1 + x + 16 * y, so pixel (1, 2) holds 34. Values stay distinct only up to 16
    // columns: in a 40-wide surface (16, 0) and (0, 1) both hold 17. Tests on wider sources
    // therefore compare by position and do not rely on a value occurring once.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) Put(s.get(), x, y, static_cast<uint32_t>(1 + x + 16 * y));
    return s;
}

const PixelLayout kLayouts[] = {PixelLayout::RGB565, PixelLayout::XRGB8888};

TEST(PlatformSurfaces, InfoDescribesBothLayouts) {
    SurfacePtr a = Make(3, 2, PixelLayout::RGB565);
    plat::SurfaceInfo i = plat::GetSurfaceInfo(a.get());
    EXPECT_EQ(i.width, 3);
    EXPECT_EQ(i.height, 2);
    EXPECT_EQ(i.bitsPerPixel, 16);
    // A lower bound, not an equality, because rows may be padded: three 2-byte pixels need at
    // least 6 bytes.
    EXPECT_GE(i.pitch, 6);
    EXPECT_EQ(i.redMask, 0xF800u);
    EXPECT_EQ(i.greenMask, 0x07E0u);
    EXPECT_EQ(i.blueMask, 0x001Fu);

    SurfacePtr b = Make(3, 2, PixelLayout::XRGB8888);
    i = plat::GetSurfaceInfo(b.get());
    EXPECT_EQ(i.bitsPerPixel, 32);
    EXPECT_GE(i.pitch, 12);
    EXPECT_EQ(i.redMask, 0xFF0000u);
    EXPECT_EQ(i.greenMask, 0x00FF00u);
    EXPECT_EQ(i.blueMask, 0x0000FFu);

    // Zero and negative sizes give a null pointer. CreateSurface is called directly because Make
    // would record the null as a failure.
    EXPECT_EQ(plat::CreateSurface(0, 4, PixelLayout::RGB565), nullptr);
    EXPECT_EQ(plat::CreateSurface(4, -1, PixelLayout::RGB565), nullptr);
}

// Source 4 x 4, target 8 x 6: which rectangles the blitter refuses.
struct BlitCase {
    const char* name;
    Rect source;
    // Where the source rectangle's top left corner lands in the target.
    int x, y;
    bool drawn;
};

// Right and bottom edges are exclusive. A 4 x 4 source at (4, 2) ends at 8 and 6 and just fits the
// target, while x = 5 would end at 9 and y = 3 at 7. The last case puts the corner at the largest
// int, where adding the width to x overflows, so a fit check written as x + width <= target width
// would not hold up.
const BlitCase kBlitCases[] = {
    {"whole source", {0, 0, 4, 4}, 2, 1, true},
    {"at the far corner", {0, 0, 4, 4}, 4, 2, true},
    {"one pixel", {3, 3, 4, 4}, 7, 5, true},
    {"empty width", {1, 0, 1, 4}, 0, 0, false},
    {"empty height", {0, 2, 4, 2}, 0, 0, false},
    {"inverted horizontally", {3, 0, 1, 4}, 0, 0, false},
    {"inverted vertically", {0, 3, 4, 1}, 0, 0, false},
    {"left of the source", {-1, 0, 2, 2}, 0, 0, false},
    {"above the source", {0, -1, 2, 2}, 0, 0, false},
    {"right of the source", {2, 0, 5, 2}, 0, 0, false},
    {"below the source", {0, 2, 2, 5}, 0, 0, false},
    {"left of the target", {0, 0, 2, 2}, -1, 0, false},
    {"above the target", {0, 0, 2, 2}, 0, -1, false},
    {"past the target's right", {0, 0, 4, 4}, 5, 0, false},
    {"past the target's bottom", {0, 0, 4, 4}, 0, 3, false},
    {"far outside", {0, 0, 4, 4}, 2147483647, 2147483647, false},
};

// A rectangle that does not fit is refused as a whole, never clipped to the part that would fit.
// No key is set on the source, so the keyed and opaque runs must give the same picture.
TEST(PlatformSurfaces, BlitRefusesRectanglesThatDoNotFit) {
    for (PixelLayout layout : kLayouts) {
        for (bool keyed : {false, true}) {
            for (const BlitCase& c : kBlitCases) {
                SCOPED_TRACE(std::string(c.name) + (keyed ? " keyed" : " opaque") +
                             (layout == PixelLayout::RGB565 ? " 565" : " 8888"));
                SurfacePtr src = Numbered(4, 4, layout);
                SurfacePtr dst = Make(8, 6, layout);
                int rc = plat::BlitSurface(src.get(), c.source, dst.get(), c.x, c.y, keyed);
                std::vector<uint32_t> after = Pixels(dst.get());
                if (c.drawn) {
                    EXPECT_EQ(rc, 0);
                    // Comparing the first and last pixel of the rectangle catches an offset or a
                    // size that is wrong by one in either direction.
                    EXPECT_EQ(Get(dst.get(), c.x, c.y), Get(src.get(), c.source.left, c.source.top));
                    int w = c.source.right - c.source.left, h = c.source.bottom - c.source.top;
                    EXPECT_EQ(Get(dst.get(), c.x + w - 1, c.y + h - 1),
                              Get(src.get(), c.source.right - 1, c.source.bottom - 1));
                } else {
                    EXPECT_LT(rc, 0);
                    // 48 is the 8 x 6 target, still all zero as it was created.
                    EXPECT_EQ(after, std::vector<uint32_t>(48, 0u)) << "a refused blit drew something";
                }
            }
        }
    }
}

TEST(PlatformSurfaces, KeyedBlitSkipsKeyOpaqueBlitCopiesIt) {
    for (PixelLayout layout : kLayouts) {
        SCOPED_TRACE(layout == PixelLayout::RGB565 ? "565" : "8888");
        const uint32_t red = layout == PixelLayout::RGB565 ? 0xF800 : 0xFF0000;
        const uint32_t blue = layout == PixelLayout::RGB565 ? 0x001F : 0x0000FF;
        SurfacePtr src = Make(3, 1, layout);
        Put(src.get(), 0, 0, 0);
        Put(src.get(), 1, 0, red);
        Put(src.get(), 2, 0, 0);
        // Key 0 is set once, before the loop, and the three blits share the source. The middle,
        // opaque pass must copy the zeros over the blue without dropping the key that the third
        // pass needs again.
        plat::SetSurfaceColorKey(src.get(), 0);
        for (bool keyed : {true, false, true}) {  // the key survives an opaque blit
            SurfacePtr dst = Make(3, 1, layout);
            plat::FillSurface(dst.get(), blue);
            ASSERT_EQ(plat::BlitSurface(src.get(), Rect{0, 0, 3, 1}, dst.get(), 0, 0, keyed), 0);
            std::vector<uint32_t> expected =
                keyed ? std::vector<uint32_t>{blue, red, blue} : std::vector<uint32_t>{0, red, 0};
            EXPECT_EQ(Pixels(dst.get()), expected) << (keyed ? "keyed" : "opaque");
        }
    }
}

// Asking for a keyed blit has no effect until the source has been given a key. In particular 0 is
// not a default key: the source's zero pixel has to overwrite the 0x001F beneath it.
TEST(PlatformSurfaces, KeyWithoutSetKeyCopiesEverything) {
    SurfacePtr src = Make(2, 1, PixelLayout::RGB565);
    Put(src.get(), 1, 0, 0x1234);
    SurfacePtr dst = Make(2, 1, PixelLayout::RGB565);
    plat::FillSurface(dst.get(), 0x001F);
    ASSERT_EQ(plat::BlitSurface(src.get(), Rect{0, 0, 2, 1}, dst.get(), 0, 0, true), 0);
    EXPECT_EQ(Pixels(dst.get()), (std::vector<uint32_t>{0, 0x1234}));
}

TEST(PlatformSurfaces, WhiteKeyIsMaskedToTheFormat) {
    // 0xFFFFFF is white in both layouts; an 8888 pixel whose unused byte is
    // set still counts as white.
    struct Case {
        PixelLayout layout;
        uint32_t white, nearlyWhite;
    };
    // The key 0xFFFFFF has more bits than a 565 pixel, so it has to be cut to 0xFFFF before it can
    // match. In 8888 the pixel 0xFFFFFFFF has to match on its low 24 bits alone. The second colour
    // is one bit away from white and must still be copied.
    const Case cases[] = {{PixelLayout::RGB565, 0xFFFF, 0xFFFE}, {PixelLayout::XRGB8888, 0xFFFFFFFF, 0x00FFFFFE}};
    for (const Case& c : cases) {
        SurfacePtr src = Make(2, 1, c.layout);
        Put(src.get(), 0, 0, c.white);
        Put(src.get(), 1, 0, c.nearlyWhite);
        plat::SetSurfaceColorKey(src.get(), 0xFFFFFF);
        SurfacePtr dst = Make(2, 1, c.layout);
        ASSERT_EQ(plat::BlitSurface(src.get(), Rect{0, 0, 2, 1}, dst.get(), 0, 0, true), 0);
        EXPECT_EQ(Get(dst.get(), 0, 0), 0u);
        EXPECT_EQ(Get(dst.get(), 1, 0), c.nearlyWhite);
    }
}

// Source and target share the pixels (1, 1) to (2, 2), so a plain top-down copy would read pixels
// it has already overwritten. Pixel (2, 2) must receive the old (1, 1), which is 18; copying in
// order would first have put the old (0, 0), a 1, there.
TEST(PlatformSurfaces, BlitWithinOneSurfaceOverlapping) {
    for (bool keyed : {false, true}) {
        SurfacePtr s = Numbered(4, 4, PixelLayout::RGB565);
        // The expected values are taken before the blit because the source is changed by it.
        std::vector<uint32_t> before = Pixels(s.get());
        plat::SetSurfaceColorKey(s.get(), 0xFFFFFF);  // never matches
        ASSERT_EQ(plat::BlitSurface(s.get(), Rect{0, 0, 3, 3}, s.get(), 1, 1, keyed), 0);
        for (int y = 1; y < 4; ++y)
            for (int x = 1; x < 4; ++x) EXPECT_EQ(Get(s.get(), x, y), before[(y - 1) * 4 + (x - 1)]) << x << "," << y;
    }
}

// The key is compared on the source side: the white 565 pixel is skipped although the target has
// another layout, and the same pixel is copied when the blit is opaque.
TEST(PlatformSurfaces, BlitConvertsBetweenLayouts) {
    SurfacePtr src = Make(2, 1, PixelLayout::RGB565);
    Put(src.get(), 0, 0, 0xF800);  // red
    Put(src.get(), 1, 0, 0xFFFF);  // white, the key
    plat::SetSurfaceColorKey(src.get(), 0xFFFFFF);
    SurfacePtr dst = Make(2, 1, PixelLayout::XRGB8888);
    ASSERT_EQ(plat::BlitSurface(src.get(), Rect{0, 0, 2, 1}, dst.get(), 0, 0, true), 0);
    // Only the colour bits are compared, since the conversion may leave any value in the unused
    // byte.
    EXPECT_EQ(Get(dst.get(), 0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(Get(dst.get(), 1, 0), 0u);
    ASSERT_EQ(plat::BlitSurface(src.get(), Rect{0, 0, 2, 1}, dst.get(), 0, 0, false), 0);
    // The mask keeps the top 5, 6 and 5 bits of the channels. White passes whether the conversion
    // fills the low bits (0xFFFFFF) or leaves them zero (0xF8FCF8).
    EXPECT_EQ(Get(dst.get(), 1, 0) & 0xF8FCF8, 0xF8FCF8u) << "white, give or take the conversion's rounding";
}

TEST(PlatformSurfaces, ScaledBlitPlacesNearestPixels) {
    for (PixelLayout layout : kLayouts) {
        SCOPED_TRACE(layout == PixelLayout::RGB565 ? "565" : "8888");
        // 2 x 2 doubled into the middle of a 6 x 6 target.
        SurfacePtr src = Numbered(2, 2, layout);
        SurfacePtr dst = Make(6, 6, layout);
        // The target rectangle is 4 x 4, so each source pixel covers a 2 x 2 square. Target column
        // 3 is the third inside the rectangle and shows source column (3 - 1) / 2 = 1. The rim
        // around it has to stay 0.
        ASSERT_EQ(plat::BlitSurfaceScaled(src.get(), Rect{0, 0, 2, 2}, dst.get(), Rect{1, 1, 5, 5}), 0);
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 6; ++x) {
                bool inside = x >= 1 && x < 5 && y >= 1 && y < 5;
                uint32_t expected = inside ? Get(src.get(), (x - 1) / 2, (y - 1) / 2) : 0;
                EXPECT_EQ(Get(dst.get(), x, y), expected) << x << "," << y;
            }
        }
        // 4 x 1 halved: each destination pixel takes the source pixel under
        // its centre (columns 1 and 3).
        SurfacePtr wide = Numbered(4, 1, layout);
        SurfacePtr half = Make(2, 1, layout);
        ASSERT_EQ(plat::BlitSurfaceScaled(wide.get(), Rect{0, 0, 4, 1}, half.get(), Rect{0, 0, 2, 1}), 0);
        // The source holds 1, 2, 3, 4. The centre of target pixel 0 lies at 0.5 * 4 / 2 = 1 and
        // that of pixel 1 at 1.5 * 4 / 2 = 3, which hold 2 and 4. Sampling at the left edge
        // instead would give 1 and 3.
        EXPECT_EQ(Pixels(half.get()), (std::vector<uint32_t>{2, 4}));
        // Same size: an exact copy of an inner rectangle.
        SurfacePtr same = Make(2, 2, layout);
        SurfacePtr grid = Numbered(4, 4, layout);
        ASSERT_EQ(plat::BlitSurfaceScaled(grid.get(), Rect{1, 2, 3, 4}, same.get(), Rect{0, 0, 2, 2}), 0);
        // The rectangle starts at column 1, row 2, so the first value is 1 + 1 + 16 * 2 = 34; the
        // row below it is 16 higher.
        EXPECT_EQ(Pixels(same.get()), (std::vector<uint32_t>{34, 35, 50, 51}));
    }
}

// The scaled blit has no keyed argument. A key set on the source always applies, so a caller who
// wants every pixel copied must use a source without a matching key.
TEST(PlatformSurfaces, ScaledBlitIsAlwaysKeyedAndRefusesMisfits) {
    SurfacePtr src = Make(2, 1, PixelLayout::RGB565);
    Put(src.get(), 0, 0, 0xF800);
    plat::SetSurfaceColorKey(src.get(), 0);
    SurfacePtr dst = Make(4, 2, PixelLayout::RGB565);
    plat::FillSurface(dst.get(), 0x001F);
    ASSERT_EQ(plat::BlitSurfaceScaled(src.get(), Rect{0, 0, 2, 1}, dst.get(), Rect{0, 0, 4, 2}), 0);
    // Each source pixel covers two columns and both rows. The second one is 0, the key, so the
    // last two columns keep the fill colour 0x1F.
    EXPECT_EQ(Pixels(dst.get()), (std::vector<uint32_t>{0xF800, 0xF800, 0x1F, 0x1F, 0xF800, 0xF800, 0x1F, 0x1F}));

    struct Case {
        const char* name;
        Rect source, target;
    };
    // Empty or inverted rectangles on either side are refused, not mirrored or treated as a
    // successful drawing of nothing, and a target that sticks out is not clipped.
    const Case refused[] = {
        {"empty source", {1, 0, 1, 1}, {0, 0, 2, 2}},
        {"inverted source", {2, 0, 0, 1}, {0, 0, 2, 2}},
        {"source outside", {0, 0, 3, 1}, {0, 0, 2, 2}},
        {"empty target (scale 0)", {0, 0, 2, 1}, {1, 1, 1, 2}},
        {"inverted target (negative scale)", {0, 0, 2, 1}, {3, 0, 1, 2}},
        {"target left of the surface", {0, 0, 2, 1}, {-1, 0, 2, 2}},
        {"target past the bottom", {0, 0, 2, 1}, {0, 1, 4, 3}},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        // A new target for each case, so that something drawn by one case cannot be blamed on the
        // next.
        SurfacePtr target = Make(4, 2, PixelLayout::RGB565);
        EXPECT_LT(plat::BlitSurfaceScaled(src.get(), c.source, target.get(), c.target), 0);
        EXPECT_EQ(Pixels(target.get()), std::vector<uint32_t>(8, 0u));
    }
}

TEST(PlatformSurfaces, FillMasksThePixelAndRefusesMisfits) {
    struct Case {
        PixelLayout layout;
        uint32_t white;
    };
    // The fill value 0xFFFFFFFF has bits outside both formats. In 8888 the stored pixel must be
    // 0x00FFFFFF: unlike Put, a fill clears the unused byte.
    for (Case c : {Case{PixelLayout::RGB565, 0xFFFF}, Case{PixelLayout::XRGB8888, 0xFFFFFF}}) {
        SurfacePtr s = Make(4, 3, c.layout);
        ASSERT_EQ(plat::FillSurfaceRect(s.get(), Rect{1, 1, 3, 2}, 0xFFFFFFFF), 0);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(Get(s.get(), x, y), (y == 1 && x >= 1 && x < 3) ? c.white : 0u) << x << "," << y;

        // In order: empty, inverted, past the left edge, past the right edge and past the bottom
        // of the 4 x 3 surface.
        const Rect refused[] = {{2, 0, 2, 3}, {3, 0, 1, 3}, {-1, 0, 2, 2}, {0, 0, 5, 1}, {0, 2, 4, 4}};
        for (const Rect& r : refused) {
            SurfacePtr t = Make(4, 3, c.layout);
            EXPECT_LT(plat::FillSurfaceRect(t.get(), r, 0xFFFFFF), 0);
            EXPECT_EQ(Pixels(t.get()), std::vector<uint32_t>(12, 0u));
        }
        ASSERT_EQ(plat::FillSurface(s.get(), 0x12345678), 0);
        // The fill keeps only the format's own bits: 0x5678 in 565 and 0x345678 in 8888.
        EXPECT_EQ(Get(s.get(), 3, 2), 0x12345678u & c.white);
    }
}

// Rows are drawn in fixed blocks of pixels, the last block flush with the
// row's end; these widths sit around the block sizes of both layouts and a
// stretch wide enough to be drawn in more than one span. Every drawing lands
// one pixel in from the edges of a target filled with a background colour, so
// that a stray write outside the rectangle shows.
constexpr uint32_t kBackground = 0x0123;
// Numbered can produce this value too: its pixel (6, 0) is 1 + 6 = 7. Expected looks at the actual
// pixel and not at the pattern, so such extra key pixels are accounted for.
constexpr uint32_t kKey = 0x0007;

// A source with key pixels in the first and last columns and scattered in
// between (in 8888 some carry a set unused byte, which must not matter).
SurfacePtr SpeckledSource(int w, int h, PixelLayout layout) {
    SurfacePtr s = Numbered(w, h, layout);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The diagonal term moves the key pixels by one column per row: columns 2, 7, 12 in
            // row 0 and 1, 6, 11 in row 1. Adjacent rows therefore have different gaps, and a row
            // taken one off shows.
            if (x == 0 || x == w - 1 || (x + y) % 5 == 2) {
                Put(s.get(), x, y, layout == PixelLayout::XRGB8888 && x % 2 == 1 ? 0xFF000000u | kKey : kKey);
            }
        }
    }
    // The key is set after all pixels are written, and without the unused byte, so the 8888 pixels
    // stored as 0xFF000007 match only if the blitter ignores that byte.
    plat::SetSurfaceColorKey(s.get(), kKey);
    return s;
}

SurfacePtr Background(int w, int h, PixelLayout layout) {
    SurfacePtr s = Make(w, h, layout);
    // Written pixel by pixel, so the background does not depend on the fill functions that some of
    // these tests check.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) Put(s.get(), x, y, kBackground);
    return s;
}

// What a keyed drawing into `inner` of a background target must look like,
// given the source pixel each target pixel samples.
template <typename Sample>
std::vector<uint32_t> Expected(int targetW, int targetH, const Rect& inner, uint32_t colourBits, Sample sample) {
    std::vector<uint32_t> out;
    for (int y = 0; y < targetH; ++y) {
        for (int x = 0; x < targetW; ++x) {
            uint32_t p = kBackground;
            if (x >= inner.left && x < inner.right && y >= inner.top && y < inner.bottom) {
                // The sample function gets coordinates relative to the drawn rectangle and returns
                // the raw stored pixel, so each test supplies its own offset into the source, and
                // its own scaling.
                uint32_t s = sample(x - inner.left, y - inner.top);
                // The key test looks at the colour bits only: 0xFF000007 counts as 7 in 8888 and
                // leaves the background. A pixel that is drawn is expected exactly as stored in
                // the source.
                if ((s & colourBits) != kKey) p = s;
            }
            out.push_back(p);
        }
    }
    return out;
}

// In 565 all 16 bits carry colour; in 8888 the top byte does not and is left out of key
// comparisons.
uint32_t ColourBitsOf(PixelLayout layout) { return layout == PixelLayout::RGB565 ? 0xFFFFu : 0xFFFFFFu; }

TEST(PlatformSurfaces, KeyedBlitRowsOfEveryWidth) {
    const int widths[] = {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 23, 31, 32, 33, 47, 61};
    for (PixelLayout layout : kLayouts) {
        for (int w : widths) {
            for (int h : {1, 3}) {
                SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) +
                             (layout == PixelLayout::RGB565 ? " 565" : " 8888"));
                // Drawn from an inner rectangle of a larger source.
                SurfacePtr src = SpeckledSource(w + 3, h + 2, layout);
                SurfacePtr dst = Background(w + 2, h + 2, layout);
                // The source rectangle starts at column 2, row 1, so neither the source rows nor
                // the target rows start at the beginning of their memory. The outermost source
                // columns lie outside it, and the key pixels inside come from the diagonal
                // pattern.
                ASSERT_EQ(plat::BlitSurface(src.get(), Rect{2, 1, 2 + w, 1 + h}, dst.get(), 1, 1, true), 0);
                EXPECT_EQ(Pixels(dst.get()),
                          Expected(w + 2, h + 2, Rect{1, 1, 1 + w, 1 + h}, ColourBitsOf(layout),
                                   [&](int x, int y) { return Get(src.get(), 2 + x, 1 + y); }));
            }
        }
    }
}

// A keyed blit remembers which rows of its source hold the key. Every way of
// writing into a source (or changing its key) must be seen by the next keyed
// blit from it: a row without key pixels that gains some, and a row all of
// key that gains others. The key is white and the paint white or black, so
// that the converting blit carries them over exactly.
TEST(PlatformSurfaces, KeyedBlitSeesEveryChangeToItsSource) {
    struct Path {
        const char* name;
        // Paints columns 5..7 of row 1 with the key (toKey) or black, or
        // changes the key; returns the key in force afterwards.
        uint32_t (*change)(Surface* src, PixelLayout layout, bool toKey, uint32_t key);
    };
    // The lambdas capture nothing and so convert to plain function pointers; everything they need
    // comes in as arguments. Each returns the key because the last entry replaces it, and the
    // checks after the change must use the one in force.
    static const Path kPaths[] = {
        {"FillSurfaceRect",
         [](Surface* src, PixelLayout, bool toKey, uint32_t key) {
             EXPECT_EQ(plat::FillSurfaceRect(src, Rect{5, 1, 8, 2}, toKey ? key : 0), 0);
             return key;
         }},
        {"FillSurface",
         [](Surface* src, PixelLayout, bool toKey, uint32_t key) {
             // This changes all three rows, not just row 1. The check still holds because it reads
             // the source again for its expected pixels.
             EXPECT_EQ(plat::FillSurface(src, toKey ? key : 0), 0);
             return key;
         }},
        {"LockSurface",
         [](Surface* src, PixelLayout, bool toKey, uint32_t key) {
             for (int x = 5; x < 8; ++x) Put(src, x, 1, toKey ? key : 0);
             return key;
         }},
        {"SdlSurfaceOf",
         [](Surface* src, PixelLayout, bool toKey, uint32_t key) {
             // SDL_Rect takes a width and height where Rect takes right and bottom edges, so {5,
             // 1, 3, 1} is the same area as Rect{5, 1, 8, 2}. The pixels are written by SDL
             // itself, so handing out the SDL surface is the only moment at which the platform
             // layer can learn of the change.
             SDL_Rect r{5, 1, 3, 1};
             EXPECT_EQ(SDL_FillRect(plat::SdlSurfaceOf(src), &r, toKey ? key : 0), 0);
             return key;
         }},
        {"BlitSurface",
         [](Surface* src, PixelLayout layout, bool toKey, uint32_t key) {
             SurfacePtr patch = Make(3, 1, layout);
             plat::FillSurface(patch.get(), toKey ? key : 0);
             EXPECT_EQ(plat::BlitSurface(patch.get(), Rect{0, 0, 3, 1}, src, 5, 1, false), 0);
             return key;
         }},
        {"keyed BlitSurface",
         [](Surface* src, PixelLayout layout, bool toKey, uint32_t key) {
             SurfacePtr patch = Make(3, 1, layout);
             plat::FillSurface(patch.get(), toKey ? key : 0);
             // The patch gets a key that is neither white nor black, so this runs the keyed path
             // and still copies all three pixels.
             plat::SetSurfaceColorKey(patch.get(), kKey);
             EXPECT_EQ(plat::BlitSurface(patch.get(), Rect{0, 0, 3, 1}, src, 5, 1, true), 0);
             return key;
         }},
        {"BlitSurfaceScaled",
         [](Surface* src, PixelLayout layout, bool toKey, uint32_t key) {
             SurfacePtr patch = Make(1, 1, layout);
             plat::FillSurface(patch.get(), toKey ? key : 0);
             // One pixel is stretched over three columns. The patch has no key set, so its colour
             // is written even when it equals the key of the surface being painted.
             EXPECT_EQ(plat::BlitSurfaceScaled(patch.get(), Rect{0, 0, 1, 1}, src, Rect{5, 1, 8, 2}), 0);
             return key;
         }},
        {"converting BlitSurface",
         [](Surface* src, PixelLayout layout, bool toKey, uint32_t key) {
             const PixelLayout other =
                 layout == PixelLayout::RGB565 ? PixelLayout::XRGB8888 : PixelLayout::RGB565;
             SurfacePtr patch = Make(3, 1, other);
             plat::FillSurface(patch.get(), toKey ? ColourBitsOf(other) : 0);
             EXPECT_EQ(plat::BlitSurface(patch.get(), Rect{0, 0, 3, 1}, src, 5, 1, false), 0);
             return key;
         }},
        {"SetSurfaceColorKey",
         [](Surface* src, PixelLayout, bool toKey, uint32_t) {
             // Towards the key: one pixel of the row becomes the key; away
             // from it: a key that no pixel holds.
             const uint32_t key = toKey ? Get(src, 6, 1) : kKey;
             // Towards the key, pixel (6, 1) holds 1 + 6 + 16 = 23, which becomes the key; (22, 0)
             // holds 23 as well and turns transparent with it. Away from it, row 1 is all white
             // and stops matching, while (6, 0) holds 7 and starts to. No pixel is written here,
             // so remembered rows must be dropped on a change of key alone.
             plat::SetSurfaceColorKey(src, key);
             return key;
         }},
    };
    // The numbered pixels reach at most 1 + 39 + 32 = 72, so none of them is white before a change
    // paints it.
    constexpr int kW = 40, kH = 3;
    for (PixelLayout layout : kLayouts) {
        const uint32_t bits = ColourBitsOf(layout);
        // White as a blit from the other layout delivers it.
        uint32_t white = 0;
        {
            const PixelLayout other =
                layout == PixelLayout::RGB565 ? PixelLayout::XRGB8888 : PixelLayout::RGB565;
            SurfacePtr from = Make(1, 1, other), to = Make(1, 1, layout);
            plat::FillSurface(from.get(), ColourBitsOf(other));
            // The white is measured with a real blit because the conversion may round. If a 565
            // white arrived as 0xF8FCF8, a key of 0xFFFFFF would not match what the converting
            // path paints.
            ASSERT_EQ(plat::BlitSurface(from.get(), Rect{0, 0, 1, 1}, to.get(), 0, 0, false), 0);
            white = Get(to.get(), 0, 0) & bits;
        }
        for (const Path& path : kPaths) {
            for (bool toKey : {true, false}) {
                SCOPED_TRACE(std::string(path.name) + (toKey ? " to key" : " from key") +
                             (layout == PixelLayout::RGB565 ? " 565" : " 8888"));
                // Rows 0 and 2 numbered (no key); row 1 without key pixels or
                // all of key.
                SurfacePtr src = Numbered(kW, kH, layout);
                // For the direction away from the key, all 40 pixels of row 1 start as key, so a
                // blitter that remembers the row as empty would skip the black pixels painted
                // later.
                if (!toKey) plat::FillSurfaceRect(src.get(), Rect{0, 1, kW, 2}, white);
                uint32_t key = white;
                plat::SetSurfaceColorKey(src.get(), key);
                // Whole and from an inner rectangle, before and after the change.
                auto check = [&](const Rect& r) {
                    // The lambda reads the key by reference, so the same check follows the new key
                    // after a change. An ASSERT that fails in here leaves only the lambda, not the
                    // whole test.
                    const int w = r.right - r.left, h = r.bottom - r.top;
                    SurfacePtr dst = Background(w, h, layout);
                    ASSERT_EQ(plat::BlitSurface(src.get(), r, dst.get(), 0, 0, true), 0);
                    for (int y = 0; y < h; ++y) {
                        for (int x = 0; x < w; ++x) {
                            const uint32_t p = Get(src.get(), r.left + x, r.top + y);
                            // The expected pixel is read from the source at this moment, so the
                            // check needs no knowledge of what the change did.
                            ASSERT_EQ(Get(dst.get(), x, y), (p & bits) == key ? kBackground : p)
                                << "at " << x << "," << y;
                        }
                    }
                };
                // These first blits matter: they let the blitter learn the rows in their old
                // state. Without them the blits after the change would be the first ones, and
                // outdated knowledge could not show.
                check(Rect{0, 0, kW, kH});
                check(Rect{3, 0, kW - 3, kH});
                key = path.change(src.get(), layout, toKey, key);
                // Confirms that the change took effect, so that a path which silently did nothing
                // cannot pass. Column 6 is the middle of the painted columns and also the pixel
                // whose value becomes the key in the last entry.
                const bool rowHasKey = (Get(src.get(), 6, 1) & bits) == key;
                EXPECT_EQ(rowHasKey, toKey);
                check(Rect{0, 0, kW, kH});
                check(Rect{3, 0, kW - 3, kH});
            }
        }
    }
}

TEST(PlatformSurfaces, ScaledBlitRowsOfEveryWidth) {
    struct Case {
        int sw, sh, dw, dh;
    };
    // The sizes cover equal size, shrinking and enlarging, in each direction separately and
    // together, with widths up to 512. 300 to 257 and 300 to 300 sit close together, one with an
    // uneven step and one with a step of exactly one pixel.
    const Case cases[] = {
        {1, 1, 1, 1},   {1, 1, 17, 2},  {3, 2, 1, 1},    {7, 3, 7, 5},    {16, 2, 16, 2},  {17, 4, 33, 9},
        {60, 5, 15, 2}, {60, 3, 120, 7}, {33, 2, 33, 1}, {10, 2, 300, 3}, {300, 2, 257, 3}, {300, 2, 300, 2}, {9, 1, 512, 1},
    };
    for (PixelLayout layout : kLayouts) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.sw) + "x" + std::to_string(c.sh) + " to " + std::to_string(c.dw) + "x" +
                         std::to_string(c.dh) + (layout == PixelLayout::RGB565 ? " 565" : " 8888"));
            SurfacePtr src = SpeckledSource(c.sw + 2, c.sh + 1, layout);
            SurfacePtr dst = Background(c.dw + 2, c.dh + 2, layout);
            ASSERT_EQ(plat::BlitSurfaceScaled(src.get(), Rect{1, 1, 1 + c.sw, 1 + c.sh}, dst.get(),
                                              Rect{1, 1, 1 + c.dw, 1 + c.dh}),
                      0);
            // Each target pixel takes the source pixel under its centre.
            EXPECT_EQ(Pixels(dst.get()), Expected(c.dw + 2, c.dh + 2, Rect{1, 1, 1 + c.dw, 1 + c.dh},
                                                  ColourBitsOf(layout), [&](int x, int y) {
                                                      // This is the centre rule in whole numbers: (x +
                                                      // 0.5) * sw / dw with both sides doubled. From 60 to
                                                      // 15 columns, x = 0 gives 60 / 30 = 2 and x = 1
                                                      // gives 180 / 30 = 6. From 10 to 300, x = 29 still
                                                      // gives 590 / 600 = 0 and x = 30 gives 610 / 600 =
                                                      // 1. The added 1 is the rectangle's offset in the
                                                      // source.
                                                      return Get(src.get(), 1 + (2 * x + 1) * c.sw / (2 * c.dw),
                                                                 1 + (2 * y + 1) * c.sh / (2 * c.dh));
                                                  }));
        }
    }
}

TEST(PlatformSurfaces, FillRowsOfEveryWidth) {
    const int widths[] = {1, 3, 7, 8, 9, 15, 16, 17, 33};
    for (PixelLayout layout : kLayouts) {
        // A value of one repeated byte and one of mixed bytes.
        for (uint32_t value : {0x00000000u, 0x00FFFFFFu, 0x00345678u}) {
            // 0x00345678 is stored as 0x5678 in 565 and unchanged in 8888.
            const uint32_t expectedValue = value & ColourBitsOf(layout);
            for (int w : widths) {
                SCOPED_TRACE(std::to_string(w) + " of " + std::to_string(value) +
                             (layout == PixelLayout::RGB565 ? " 565" : " 8888"));
                SurfacePtr s = Background(w + 2, 4, layout);
                ASSERT_EQ(plat::FillSurfaceRect(s.get(), Rect{1, 1, 1 + w, 3}, value), 0);
                std::vector<uint32_t> expected;
                // Rows 1 and 2 are filled and rows 0 and 3 are not, so a fill that runs over its
                // row or its last line changes a background pixel.
                for (int y = 0; y < 4; ++y)
                    for (int x = 0; x < w + 2; ++x)
                        expected.push_back(x >= 1 && x <= w && y >= 1 && y < 3 ? expectedValue : kBackground);
                EXPECT_EQ(Pixels(s.get()), expected);
                // The whole surface, whether its rows are padded or not.
                ASSERT_EQ(plat::FillSurface(s.get(), value), 0);
                EXPECT_EQ(Pixels(s.get()), std::vector<uint32_t>(static_cast<size_t>((w + 2) * 4), expectedValue));
            }
        }
    }
}

TEST(PlatformSurfaces, NullSurfacesAreRefused) {
    SurfacePtr s = Make(2, 2, PixelLayout::RGB565);
    EXPECT_LT(plat::BlitSurface(nullptr, Rect{0, 0, 1, 1}, s.get(), 0, 0, true), 0);
    EXPECT_LT(plat::BlitSurface(s.get(), Rect{0, 0, 1, 1}, nullptr, 0, 0, true), 0);
    EXPECT_LT(plat::BlitSurfaceScaled(nullptr, Rect{0, 0, 1, 1}, s.get(), Rect{0, 0, 1, 1}), 0);
    EXPECT_LT(plat::FillSurfaceRect(nullptr, Rect{0, 0, 1, 1}, 0), 0);
    EXPECT_LT(plat::FillSurface(nullptr, 0), 0);
    EXPECT_EQ(plat::LockSurface(nullptr, nullptr), nullptr);
    // This has no result to compare; returning without a crash is the test.
    plat::FreeSurface(nullptr);
}

TEST(PlatformSurfaces, LoadsBitmapsInEitherLayout) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // directory, which is removed at the end.
    std::string dir = ::testing::TempDir() + "zor-bmp-" + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    std::string path = dir + "/two.bmp";
    // A 24-bit bitmap: one white pixel, one pure green one.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 24, SDL_PIXELFORMAT_BGR24);
    ASSERT_NE(picture, nullptr);
    auto* p = static_cast<uint8_t*>(picture->pixels);
    // Three bytes per pixel: the first is white, the second has only its middle byte set, which is
    // green.
    p[0] = p[1] = p[2] = 0xFF;
    p[3] = 0x00, p[4] = 0xFF, p[5] = 0x00;
    ASSERT_EQ(SDL_SaveBMP(picture, path.c_str()), 0);
    SDL_FreeSurface(picture);

    struct Case {
        PixelLayout layout;
        uint32_t white, green;
    };
    for (Case c : {Case{PixelLayout::RGB565, 0xFFFF, 0x07E0}, Case{PixelLayout::XRGB8888, 0xFFFFFF, 0x00FF00}}) {
        SurfacePtr loaded(plat::LoadBitmapFile(path.c_str(), c.layout));
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(plat::GetSurfaceInfo(loaded.get()).width, 2);
        // The mask removes the unused byte, which the loader may leave at any value in 8888.
        EXPECT_EQ(Get(loaded.get(), 0, 0) & c.white, c.white);
        EXPECT_EQ(Get(loaded.get(), 1, 0) & c.white, c.green);
        // White shows through when keyed with 0xFFFFFF.
        plat::SetSurfaceColorKey(loaded.get(), 0xFFFFFF);
        SurfacePtr dst = Make(2, 1, c.layout);
        ASSERT_EQ(plat::BlitSurface(loaded.get(), Rect{0, 0, 2, 1}, dst.get(), 0, 0, true), 0);
        // The white pixel was skipped, so the new target's zero is still there.
        EXPECT_EQ(Get(dst.get(), 0, 0), 0u);
        EXPECT_EQ(Get(dst.get(), 1, 0) & c.white, c.green);
    }
    EXPECT_EQ(plat::LoadBitmapFile((dir + "/missing.bmp").c_str(), PixelLayout::RGB565), nullptr);
    // A directory exists but holds no picture data, so it takes a different path to failure than a
    // missing name; both must end in a null pointer.
    EXPECT_EQ(plat::LoadBitmapFile(dir.c_str(), PixelLayout::RGB565), nullptr);
    std::filesystem::remove_all(dir);
}

// The largest single request made through SDL's allocator while it is
// watched.
size_t LargestAllocation = 0;
// These four are filled by SDL_GetMemoryFunctions before the watchers are installed. The watchers
// call through them and would jump to a null pointer otherwise.
SDL_malloc_func RealMalloc;
SDL_calloc_func RealCalloc;
SDL_realloc_func RealRealloc;
SDL_free_func RealFree;
// The watchers note the largest single request, not the sum, and then pass it on unchanged. The
// memory comes from the real allocator, so it can be released by the real free after the watching
// has ended.
void* WatchedMalloc(size_t n) {
    LargestAllocation = std::max(LargestAllocation, n);
    return RealMalloc(n);
}
void* WatchedCalloc(size_t n, size_t size) {
    LargestAllocation = std::max(LargestAllocation, n * size);
    return RealCalloc(n, size);
}
void* WatchedRealloc(void* p, size_t n) {
    LargestAllocation = std::max(LargestAllocation, n);
    return RealRealloc(p, n);
}

// A run-length encoded 8-bit bitmap of a few bytes: a header that claims any
// size and nothing but the end-of-picture code, which SDL decodes into a
// picture of that size.
std::vector<uint8_t> TinyRleBitmap(int32_t width, int32_t height) {
    std::vector<uint8_t> b;
    // Bitmap files store numbers with the low byte first, so the bytes are written one at a time
    // and do not depend on the machine's byte order.
    auto u16 = [&](uint32_t v) { b.push_back(v & 0xFF), b.push_back((v >> 8) & 0xFF); };
    auto u32 = [&](uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
    // The file header, the info header and 256 palette entries of 4 bytes: 1078 bytes. The two
    // bytes of picture code follow directly, which makes the file 1080 bytes whatever size it
    // claims.
    const uint32_t offset = 14 + 40 + 256 * 4;
    b.push_back('B'), b.push_back('M');
    u32(offset + 2), u32(0), u32(offset);
    // The casts keep the bit pattern of a negative number, so a height of -2048 reaches the file
    // as such; in a bitmap that means the rows run from top to bottom. The 1 after the 8 bits per
    // pixel selects run-length encoding, and 2 is the length of the encoded data.
    u32(40), u32(static_cast<uint32_t>(width)), u32(static_cast<uint32_t>(height)), u16(1), u16(8), u32(1), u32(2);
    u32(2835), u32(2835), u32(256), u32(0);
    // A grey palette: entry 255 becomes 0xFFFFFF.
    for (int i = 0; i < 256; ++i) u32(static_cast<uint32_t>(i) * 0x010101u);
    b.push_back(0), b.push_back(1);  // end of the picture
    return b;
}

TEST(PlatformSurfaces, BitmapsClaimingMoreThanAnyPictureOfTheGameAreRefusedBeforeAnythingIsAllocated) {
    std::string dir = ::testing::TempDir() + "zor-bmp-size-" + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/claim.bmp";
    // The cap: 2048 a side, a screen's worth of pixels (640 x 480) in all;
    // the largest picture of the game is 540 x 520.
    struct Case {
        int32_t width, height;
        bool loads;
    };
    // The cap is 640 * 480 = 307,200 pixels. 641 x 480 is 480 over it, while 2048 x 150 and 150 x
    // 2048 meet it exactly and load. 2049 x 1 has few pixels but too long a side. 4 x 185,729,026
    // pixels at 4 bytes each exceed a signed 32-bit byte count, so a check made on such a product
    // could be fooled.
    const Case cases[] = {
        {4096, 4096, false}, {4, 185729026, false}, {641, 480, false}, {2049, 1, false}, {1, 2049, false},
        {0, 3, false},       {3, 0, false},         {640, 480, true},  {2048, 150, true}, {150, -2048, true},
        {540, 520, true},
    };
    SDL_GetMemoryFunctions(&RealMalloc, &RealCalloc, &RealRealloc, &RealFree);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const std::vector<uint8_t> bytes = TinyRleBitmap(c.width, c.height);
        {
            // The stream lives in its own block so that it is closed, and its bytes are on their
            // way to the file, before the loader opens it.
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        // Reset for each case, or the large request of an earlier one would count against the
        // next.
        LargestAllocation = 0;
        ASSERT_EQ(SDL_SetMemoryFunctions(WatchedMalloc, WatchedCalloc, WatchedRealloc, RealFree), 0);
        testing::internal::CaptureStderr();
        SurfacePtr loaded(plat::LoadBitmapFile(path.c_str(), PixelLayout::XRGB8888));
        const std::string err = testing::internal::GetCapturedStderr();
        // The real functions come back right after the load, before any check, so that the
        // watching covers nothing but the loader. No ASSERT stands between installing and
        // restoring, so a failing case cannot leave the watchers in place.
        SDL_SetMemoryFunctions(RealMalloc, RealCalloc, RealRealloc, RealFree);
        EXPECT_EQ(loaded != nullptr, c.loads);
        if (c.loads) {
            EXPECT_EQ(plat::GetSurfaceInfo(loaded.get()).width, c.width);
            EXPECT_EQ(err, "");
        } else {
            // Nothing the size of the picture was asked for: no more than
            // the file itself and SDL's bookkeeping.
            EXPECT_LT(LargestAllocation, 64u * 1024u);
            // A refusal has to name the file on stderr, and a successful load has to print
            // nothing.
            EXPECT_NE(err.find(path), std::string::npos) << err;
        }
        // Every case writes to the same path and every refusal is expected to be reported again,
        // so the reports are cleared between cases.
        plat::common::ClearAssetReports();
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
