// The full-screen scaler: every target pixel against a plain nearest-
// neighbour reference (SDL packs the reference colours), over the source
// layouts, the screen formats a window surface can have and sizes that give
// every kind of column run; the letterbox rectangle against SDL's renderer.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/common/picture_scaler.h"

namespace {

using plat::PixelLayout;
using plat::Rect;
using plat::common::PackedFormat;
using plat::common::PictureScaler;

constexpr uint32_t kUntouched = 0xA5A5A5A5u;

struct FormatDeleter {
    void operator()(SDL_PixelFormat* f) const { SDL_FreeFormat(f); }
};
using FormatPtr = std::unique_ptr<SDL_PixelFormat, FormatDeleter>;

PackedFormat PackedOf(const SDL_PixelFormat* f) {
    return PackedFormat{f->BytesPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask};
}

// A source in which neighbouring pixels differ in every channel, so that a
// column or row taken one off shows.
std::vector<uint32_t> MakeSource(int w, int h, PixelLayout layout) {
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    uint32_t state = 12345;
    for (uint32_t& p : pixels) {
        state = state * 1103515245u + 12345u;
        p = layout == PixelLayout::RGB565 ? (state >> 8) & 0xFFFF : (state >> 4) & 0xFFFFFF;
    }
    return pixels;
}

// The source as it lies in memory: rows of 2- or 4-byte pixels with some
// padding at the end of each row.
struct Picture {
    std::vector<uint8_t> bytes;
    int pitch = 0;
};

Picture Pack(const std::vector<uint32_t>& pixels, int w, int h, int bytesPerPixel) {
    Picture pic;
    pic.pitch = w * bytesPerPixel + 8;
    pic.bytes.assign(static_cast<size_t>(pic.pitch) * h, 0x5A);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* at = pic.bytes.data() + static_cast<size_t>(y) * pic.pitch + static_cast<size_t>(x) * bytesPerPixel;
            const uint32_t p = pixels[static_cast<size_t>(y) * w + x];
            if (bytesPerPixel == 2) {
                const uint16_t v = static_cast<uint16_t>(p);
                std::memcpy(at, &v, 2);
            } else {
                std::memcpy(at, &p, 4);
            }
        }
    return pic;
}

uint32_t At(const Picture& pic, int x, int y, int bytesPerPixel) {
    const uint8_t* at = pic.bytes.data() + static_cast<size_t>(y) * pic.pitch + static_cast<size_t>(x) * bytesPerPixel;
    if (bytesPerPixel == 2) {
        uint16_t v;
        std::memcpy(&v, at, 2);
        return v;
    }
    uint32_t v;
    std::memcpy(&v, at, 4);
    return v;
}

// The reference: the source pixel under the centre of each target pixel.
int ReferenceSource(int target, int sourceSize, int targetSize) {
    return static_cast<int>(std::floor((target + 0.5) * sourceSize / targetSize));
}

// 8-bit channels of a source pixel. A 5- or 6-bit channel is widened by
// repeating its top bits below it, as OpenGL drivers widen a 16-bit texture,
// so that the picture has the same colours on every present path.
Uint8 Red(uint32_t p, PixelLayout layout) {
    if (layout == PixelLayout::XRGB8888) return static_cast<Uint8>(p >> 16);
    const uint32_t v = (p >> 11) & 31;
    return static_cast<Uint8>(v << 3 | v >> 2);
}
Uint8 Green(uint32_t p, PixelLayout layout) {
    if (layout == PixelLayout::XRGB8888) return static_cast<Uint8>(p >> 8);
    const uint32_t v = (p >> 5) & 63;
    return static_cast<Uint8>(v << 2 | v >> 4);
}
Uint8 Blue(uint32_t p, PixelLayout layout) {
    if (layout == PixelLayout::XRGB8888) return static_cast<Uint8>(p);
    const uint32_t v = p & 31;
    return static_cast<Uint8>(v << 3 | v >> 2);
}

struct Mismatch {
    int count = 0;
    std::string first;
};

// Scales a w x h source onto a screen and compares every screen pixel.
Mismatch ScaleAndCompare(int w, int h, PixelLayout layout, Uint32 screenFormat, int screenW, int screenH,
                         const Rect& target) {
    FormatPtr to(SDL_AllocFormat(screenFormat));
    const int inBytes = layout == PixelLayout::RGB565 ? 2 : 4;
    const int outBytes = to->BytesPerPixel;
    const std::vector<uint32_t> pixels = MakeSource(w, h, layout);
    const Picture source = Pack(pixels, w, h, inBytes);
    Picture screen = Pack(std::vector<uint32_t>(static_cast<size_t>(screenW) * screenH, kUntouched), screenW,
                          screenH, outBytes);

    PictureScaler scaler;
    Mismatch m;
    if (!scaler.Prepare(w, h, layout, PackedOf(to.get()), target)) {
        m.count = -1;
        m.first = "not prepared";
        return m;
    }
    scaler.Scale(source.bytes.data(), source.pitch, screen.bytes.data(), screen.pitch);

    const int tw = target.right - target.left, th = target.bottom - target.top;
    const uint32_t untouched = outBytes == 2 ? (kUntouched & 0xFFFF) : kUntouched;
    for (int y = 0; y < screenH; ++y)
        for (int x = 0; x < screenW; ++x) {
            uint32_t want = untouched;
            if (x >= target.left && x < target.right && y >= target.top && y < target.bottom) {
                const int sx = ReferenceSource(x - target.left, w, tw);
                const int sy = ReferenceSource(y - target.top, h, th);
                const uint32_t p = pixels[static_cast<size_t>(sy) * w + sx];
                want = SDL_MapRGB(to.get(), Red(p, layout), Green(p, layout), Blue(p, layout));
            }
            const uint32_t got = At(screen, x, y, outBytes);
            if (got != want && m.count++ == 0)
                m.first = "(" + std::to_string(x) + ", " + std::to_string(y) + "): got " + std::to_string(got) +
                          ", want " + std::to_string(want);
        }
    // Row padding is never written.
    for (int y = 0; y < screenH; ++y)
        for (int i = screenW * outBytes; i < screen.pitch; ++i)
            if (screen.bytes[static_cast<size_t>(y) * screen.pitch + i] != 0x5A && m.count++ == 0) m.first = "padding";
    return m;
}

const Uint32 kScreenFormats[] = {
    SDL_PIXELFORMAT_RGB888,   SDL_PIXELFORMAT_BGR888,   SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888,
    SDL_PIXELFORMAT_RGB565,   SDL_PIXELFORMAT_BGR565,   SDL_PIXELFORMAT_RGB555,   SDL_PIXELFORMAT_ARGB1555,
};

TEST(PictureScaler, GameScreenOntoEveryFormatAtTheUsualSizes) {
    struct Size {
        int w, h;
    };
    // The window; 1.6 in both directions; 2.25 with side bars; exactly 2.
    const Size sizes[] = {{640, 480}, {1024, 768}, {1920, 1080}, {1280, 960}};
    for (PixelLayout layout : {PixelLayout::RGB565, PixelLayout::XRGB8888})
        for (Uint32 format : kScreenFormats)
            for (const Size& s : sizes) {
                SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + " from " +
                             (layout == PixelLayout::RGB565 ? "RGB565" : "XRGB8888") + " at " + std::to_string(s.w) +
                             "x" + std::to_string(s.h));
                const Rect target = plat::common::LetterboxRect(640, 480, s.w, s.h);
                const Mismatch m = ScaleAndCompare(640, 480, layout, format, s.w, s.h, target);
                EXPECT_EQ(m.count, 0) << m.first;
            }
}

TEST(PictureScaler, EveryKindOfRunOnASmallSource) {
    struct Case {
        int w, h;       // source
        Rect target;    // on a screen of target.right + 3 by target.bottom + 2
    };
    const Case cases[] = {
        {7, 5, {0, 0, 7, 5}},        // no scaling
        {7, 5, {1, 2, 12, 9}},       // runs of 1 and 2, offset
        {7, 5, {0, 0, 17, 13}},      // runs of 2 and 3
        {7, 5, {3, 1, 27, 20}},      // runs of 3 and 4
        {7, 5, {0, 0, 33, 27}},      // runs of 4 and 5
        {7, 5, {0, 0, 50, 31}},      // runs of 7 and 8: any run lengths
        {7, 5, {2, 0, 5, 3}},        // shrunk: some source pixels shown by no column
        {7, 5, {0, 0, 7, 40}},       // tall: only rows repeat
        {1, 1, {0, 0, 9, 4}},        // one pixel everywhere
        {640, 480, {171, 0, 1195, 768}},
    };
    for (PixelLayout layout : {PixelLayout::RGB565, PixelLayout::XRGB8888})
        for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_BGR565, SDL_PIXELFORMAT_ARGB8888})
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + " " + std::to_string(c.w) + "x" +
                             std::to_string(c.h) + " onto " + std::to_string(c.target.right - c.target.left) + "x" +
                             std::to_string(c.target.bottom - c.target.top));
                const Mismatch m =
                    ScaleAndCompare(c.w, c.h, layout, format, c.target.right + 3, c.target.bottom + 2, c.target);
                EXPECT_EQ(m.count, 0) << m.first;
            }
}

TEST(PictureScaler, RefusesWhatItCannotWrite) {
    PictureScaler scaler;
    const Rect target{0, 0, 1024, 768};
    EXPECT_FALSE(scaler.Prepare(640, 480, PixelLayout::RGB565, PackedFormat{3, 0xFF0000, 0xFF00, 0xFF, 0}, target));
    EXPECT_FALSE(scaler.Prepare(640, 480, PixelLayout::RGB565, PackedFormat{4, 0x3FF00000, 0xFFC00, 0x3FF, 0}, target))
        << "10-bit channels";
    EXPECT_FALSE(scaler.Prepare(640, 480, PixelLayout::RGB565, PackedFormat{4, 0xFF00FF, 0xFF00, 0, 0}, target))
        << "a mask with a gap, an empty mask";
    EXPECT_FALSE(scaler.Prepare(640, 480, PixelLayout::RGB565, PackedFormat{4, 0xFF0000, 0xFF0000, 0xFF, 0}, target))
        << "overlapping masks";
    EXPECT_FALSE(scaler.Prepare(640, 480, PixelLayout::RGB565, PackedFormat{2, 0xFF0000, 0xFF00, 0xFF, 0}, target))
        << "masks beyond 16 bits";
    EXPECT_FALSE(scaler.Prepare(640, 480, PixelLayout::RGB565, plat::common::FormatOf(PixelLayout::XRGB8888),
                                Rect{0, 0, 0, 768}));
    EXPECT_FALSE(scaler.Prepare(0, 480, PixelLayout::RGB565, plat::common::FormatOf(PixelLayout::XRGB8888), target));
    EXPECT_FALSE(scaler.Prepared());
}

// The bars around the picture, and nothing inside it.
TEST(PictureScaler, FillOutsideLeavesTheKeptRectangle) {
    for (int bytes : {2, 4}) {
        const int w = 9, h = 6;
        const Rect keep{2, 1, 7, 4};
        Picture screen = Pack(std::vector<uint32_t>(w * h, 0x1234), w, h, bytes);
        plat::common::FillOutside(screen.bytes.data(), screen.pitch, bytes, w, h, keep, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool inside = x >= keep.left && x < keep.right && y >= keep.top && y < keep.bottom;
                EXPECT_EQ(At(screen, x, y, bytes), inside ? 0x1234u : 0u) << bytes << " bytes at " << x << ", " << y;
            }
    }
}

// The picture lands where SDL's renderer puts a 640 x 480 logical size, so
// that both present paths show it on the same pixels.
TEST(LetterboxRect, SameRectangleAsTheRenderersLogicalSize) {
    struct Size {
        int w, h;
    };
    const Size sizes[] = {{640, 480},   {1024, 768},  {1280, 1024}, {1366, 768},  {1920, 1080}, {2560, 1440},
                          {1280, 800},  {1680, 1050}, {3840, 2160}, {800, 600},   {1000, 1000}, {641, 481},
                          {1600, 1200}, {1440, 900},  {999, 1333},  {5120, 1440}, {720, 1280},  {1152, 864}};
    for (const Size& s : sizes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, s.w, s.h, 32, SDL_PIXELFORMAT_RGB888);
        ASSERT_NE(screen, nullptr);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
        ASSERT_NE(renderer, nullptr);
        ASSERT_EQ(SDL_RenderSetLogicalSize(renderer, 640, 480), 0);
        // What the renderer covers when it fills its whole logical area.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
        SDL_RenderFillRect(renderer, nullptr);
        SDL_RenderPresent(renderer);
        Rect sdl{s.w, s.h, 0, 0};
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x)
                if (static_cast<const Uint32*>(screen->pixels)[y * screen->pitch / 4 + x] != 0) {
                    sdl.left = std::min(sdl.left, x);
                    sdl.top = std::min(sdl.top, y);
                    sdl.right = std::max(sdl.right, x + 1);
                    sdl.bottom = std::max(sdl.bottom, y + 1);
                }
        const Rect ours = plat::common::LetterboxRect(640, 480, s.w, s.h);
        EXPECT_EQ(ours.left, sdl.left);
        EXPECT_EQ(ours.top, sdl.top);
        EXPECT_EQ(ours.right, sdl.right);
        EXPECT_EQ(ours.bottom, sdl.bottom);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(screen);
    }
}

}  // namespace
