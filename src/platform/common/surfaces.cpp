// Off-screen pictures and the blitter. Platform choice: the rectangle rules
// are those of the hardware blitter the game was drawn for: a rectangle that
// does not fit is refused outright, never clipped. Blits between surfaces of the same format
// (every blit of a frame) run through the loops below, which need no
// allocation and never touch the surface's SDL colour-key state; anything
// else goes through SDL's converting blitters.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/common/assets.h"
#include "platform/common/common_internal.h"

namespace plat {

namespace {

constexpr int kRejected = -1;

// The keyed row loop is built twice on x86-64, for 32-byte vectors where the
// processor has them and for the baseline 16-byte ones, and the loader picks
// one once per run; a frame spends most of its time in this loop.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define ZOR_WIDE_VECTORS [[gnu::target_clones("avx2", "default")]]
#else
#define ZOR_WIDE_VECTORS
#endif

// True when the rectangle is non-empty and lies wholly inside a surface of
// that size. 64-bit arithmetic, so that no sum of the callers' values wraps.
bool FitsInside(int64_t left, int64_t top, int64_t right, int64_t bottom, int width, int height) {
    return left < right && top < bottom && left >= 0 && top >= 0 && right <= width && bottom <= height;
}

bool FitsInside(const Rect& r, const SDL_Surface* s) {
    return FitsInside(r.left, r.top, r.right, r.bottom, s->w, s->h);
}

uint32_t ColourBits(const SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    return f->Rmask | f->Gmask | f->Bmask;
}

bool Usable(const Surface* s) { return s != nullptr && s->sdl != nullptr && s->sdl->pixels != nullptr; }

bool SameFormat(const SDL_Surface* a, const SDL_Surface* b) {
    return a->format->format == b->format->format &&
           (a->format->BytesPerPixel == 2 || a->format->BytesPerPixel == 4);
}

template <typename Pixel>
Pixel* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<Pixel*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
}

// Anything that may change a surface's pixels or key calls this first.
void ForgetKeySpans(Surface* s) { s->keySpansValid = false; }

// The first and the last column of a row whose pixel is (or, with
// wanted false, is not) the key; first > last when there is none.
template <typename Pixel>
void FindSpan(const Pixel* in, int w, Pixel key, Pixel bits, bool wanted, int32_t* span) {
    int32_t first = 0;
    while (first < w && ((in[first] & bits) == key) != wanted) ++first;
    int32_t last = w - 1;
    while (last > first && ((in[last] & bits) == key) != wanted) --last;
    if (first == w) last = -1;
    span[0] = first;
    span[1] = last;
}

// Per row: the span of pixels that are drawn at all, then the span of key
// pixels (the only columns where the keyed loop is needed).
template <typename Pixel>
void BuildKeySpans(Surface* surface) {
    SDL_Surface* s = surface->sdl;
    const Pixel k = static_cast<Pixel>(surface->key), bits = static_cast<Pixel>(ColourBits(s));
    surface->keySpans.resize(static_cast<size_t>(s->h) * 4);
    int32_t* span = surface->keySpans.data();
    for (int y = 0; y < s->h; ++y, span += 4) {
        const Pixel* in = Row<Pixel>(s, y);
        FindSpan(in, s->w, k, bits, false, span);
        FindSpan(in, s->w, k, bits, true, span + 2);
    }
    surface->keySpansValid = true;
}

template <typename Pixel>
const int32_t* KeySpansOf(Surface* surface) {
    if (!surface->keySpansValid) BuildKeySpans<Pixel>(surface);
    return surface->keySpans.data();
}

// The keyed copy of one block of pixels between rows that do not overlap,
// written as a fixed-length loop the compiler turns into vector compares and
// blends: the select rewrites every output pixel (with itself where the key
// shows) instead of branching on each one.
template <typename Pixel, int kBlock>
inline void KeyedBlock(Pixel* __restrict out, const Pixel* __restrict in, Pixel key, Pixel colourBits) {
    for (int k = 0; k < kBlock; ++k) {
        const Pixel p = in[k];
        const Pixel o = out[k];
        out[k] = (p & colourBits) != key ? p : o;
    }
}

template <typename Pixel>
ZOR_WIDE_VECTORS void KeyedRow(Pixel* __restrict out, const Pixel* __restrict in, int w, Pixel key,
                               Pixel colourBits) {
    constexpr int kBlock = 32 / static_cast<int>(sizeof(Pixel));
    if (w < kBlock) {
        for (int x = 0; x < w; ++x) {
            const Pixel p = in[x];
            if ((p & colourBits) != key) out[x] = p;
        }
        return;
    }
    int x = 0;
    for (; x + kBlock <= w; x += kBlock) KeyedBlock<Pixel, kBlock>(out + x, in + x, key, colourBits);
    // The ragged end as one more block flush with the row's end: the pixels
    // it draws a second time come from the same source, which changes nothing.
    if (x < w) KeyedBlock<Pixel, kBlock>(out + w - kBlock, in + w - kBlock, key, colourBits);
}

// Between two surfaces a row is drawn only from its first to its last pixel
// that is not the key (a row all of key is skipped), and only the columns
// from its first to its last key pixel need the keyed loop, which reads the
// target; the rest is a plain copy.
template <typename Pixel>
void CopyKeyed(Surface* source, int sx, int sy, SDL_Surface* dst, int dx, int dy, int w, int h) {
    SDL_Surface* src = source->sdl;
    const Pixel k = static_cast<Pixel>(source->key), bits = static_cast<Pixel>(ColourBits(src));
    if (src != dst) {
        const int32_t* span = KeySpansOf<Pixel>(source) + static_cast<ptrdiff_t>(sy) * 4;
        const uint8_t* inRow = static_cast<const uint8_t*>(src->pixels) + static_cast<ptrdiff_t>(sy) * src->pitch +
                               static_cast<ptrdiff_t>(sx) * sizeof(Pixel);
        uint8_t* outRow = static_cast<uint8_t*>(dst->pixels) + static_cast<ptrdiff_t>(dy) * dst->pitch +
                          static_cast<ptrdiff_t>(dx) * sizeof(Pixel);
        const ptrdiff_t inPitch = src->pitch, outPitch = dst->pitch;
        for (int i = 0; i < h; ++i, inRow += inPitch, outRow += outPitch, span += 4) {
            const Pixel* in = reinterpret_cast<const Pixel*>(inRow);
            Pixel* out = reinterpret_cast<Pixel*>(outRow);
            // In the blit's own columns: what is drawn, [lo, hi), and the
            // key span within it, [a, b).
            const int lo = std::max(span[0] - sx, 0);
            const int hi = std::min(span[1] - sx + 1, w);
            if (lo >= hi) continue;
            const int a = std::max(span[2] - sx, lo);
            const int b = std::min(span[3] - sx + 1, hi);
            if (a >= b) {
                std::memcpy(out + lo, in + lo, static_cast<size_t>(hi - lo) * sizeof(Pixel));
                continue;
            }
            if (a > lo) std::memcpy(out + lo, in + lo, static_cast<size_t>(a - lo) * sizeof(Pixel));
            KeyedRow(out + a, in + a, b - a, k, bits);
            if (b < hi) std::memcpy(out + b, in + b, static_cast<size_t>(hi - b) * sizeof(Pixel));
        }
        return;
    }
    // Within one surface: walk rows and columns in the direction that keeps
    // an overlapping copy correct.
    const bool upwards = dy > sy;
    const bool backwards = dy == sy && dx > sx;
    for (int i = 0; i < h; ++i) {
        const int row = upwards ? h - 1 - i : i;
        const Pixel* in = Row<Pixel>(src, sy + row) + sx;
        Pixel* out = Row<Pixel>(dst, dy + row) + dx;
        if (backwards) {
            for (int x = w - 1; x >= 0; --x) {
                const Pixel p = in[x];
                if ((p & bits) != k) out[x] = p;
            }
        } else {
            for (int x = 0; x < w; ++x) {
                const Pixel p = in[x];
                if ((p & bits) != k) out[x] = p;
            }
        }
    }
}

template <typename Pixel>
void CopyOpaque(SDL_Surface* src, int sx, int sy, SDL_Surface* dst, int dx, int dy, int w, int h) {
    const size_t bytes = static_cast<size_t>(w) * sizeof(Pixel);
    if (src != dst) {
        const uint8_t* in = static_cast<const uint8_t*>(src->pixels) + static_cast<ptrdiff_t>(sy) * src->pitch +
                            static_cast<ptrdiff_t>(sx) * sizeof(Pixel);
        uint8_t* out = static_cast<uint8_t*>(dst->pixels) + static_cast<ptrdiff_t>(dy) * dst->pitch +
                       static_cast<ptrdiff_t>(dx) * sizeof(Pixel);
        const ptrdiff_t inPitch = src->pitch, outPitch = dst->pitch;
        for (int i = 0; i < h; ++i, in += inPitch, out += outPitch) std::memcpy(out, in, bytes);
        return;
    }
    const bool upwards = dy > sy;
    for (int i = 0; i < h; ++i) {
        const int row = upwards ? h - 1 - i : i;
        std::memmove(Row<Pixel>(dst, dy + row) + dx, Row<Pixel>(src, sy + row) + sx, bytes);
    }
}

// Steps through floor((2 i + 1) * size / (2 count)) for i = first, first + 1,
// ...: the source pixel under the centre of destination pixel i when size
// source pixels are stretched over count destination pixels. One division
// to start, then additions only.
class CentreSampler {
public:
    CentreSampler(int64_t size, int64_t count, int64_t first)
        : divisor_(2 * count), whole_(2 * size / divisor_), part_(2 * size % divisor_) {
        const int64_t start = (2 * first + 1) * size;
        value_ = start / divisor_;
        remainder_ = start % divisor_;
    }
    int64_t value() const { return value_; }
    void Next() {
        value_ += whole_;
        remainder_ += part_;
        if (remainder_ >= divisor_) {
            remainder_ -= divisor_;
            ++value_;
        }
    }

private:
    int64_t divisor_, whole_, part_;
    int64_t value_ = 0, remainder_ = 0;
};

// Nearest neighbour, sampling each destination pixel's centre. The target is
// drawn in column spans; for each span the source columns are worked out
// once, and each source row is gathered once into a buffer, from which every
// destination row that samples it is drawn (as a keyed row, or a plain copy).
// A stretch that keeps the width needs no gathering: the source row is drawn
// as it is.
template <typename Pixel>
void Stretch(SDL_Surface* src, const Rect& sr, SDL_Surface* dst, const Rect& tr, bool keyed, uint32_t key,
             uint32_t colourBits) {
    constexpr int kSpan = 256;
    const Pixel k = static_cast<Pixel>(key), bits = static_cast<Pixel>(colourBits);
    const int64_t sw = sr.right - sr.left, sh = sr.bottom - sr.top;
    const int64_t dw = tr.right - tr.left, dh = tr.bottom - tr.top;
    const uint8_t* const srcPixels = static_cast<const uint8_t*>(src->pixels);
    uint8_t* const dstPixels = static_cast<uint8_t*>(dst->pixels);
    const ptrdiff_t srcPitch = src->pitch, dstPitch = dst->pitch;
    const bool sameWidth = sw == dw;
    int columns[kSpan];
    Pixel gathered[kSpan];
    for (int64_t first = 0; first < dw; first += kSpan) {
        const int n = static_cast<int>(std::min<int64_t>(kSpan, dw - first));
        if (!sameWidth) {
            CentreSampler column(sw, dw, first);
            for (int i = 0; i < n; ++i, column.Next()) columns[i] = static_cast<int>(sr.left + column.value());
        }
        uint8_t* out = dstPixels + static_cast<ptrdiff_t>(tr.top) * dstPitch +
                       static_cast<ptrdiff_t>(tr.left + first) * sizeof(Pixel);
        CentreSampler row(sh, dh, 0);
        int64_t lastRow = -1;
        const Pixel* line = gathered;
        for (int64_t j = 0; j < dh; ++j, row.Next(), out += dstPitch) {
            if (row.value() != lastRow) {
                lastRow = row.value();
                const Pixel* __restrict in =
                    reinterpret_cast<const Pixel*>(srcPixels + static_cast<ptrdiff_t>(sr.top + lastRow) * srcPitch);
                if (sameWidth) {
                    line = in + sr.left + first;
                } else {
                    for (int i = 0; i < n; ++i) gathered[i] = in[columns[i]];
                }
            }
            if (keyed) {
                KeyedRow(reinterpret_cast<Pixel*>(out), line, n, k, bits);
            } else {
                std::memcpy(out, line, static_cast<size_t>(n) * sizeof(Pixel));
            }
        }
    }
}

SDL_Rect ToSdl(const Rect& r) { return SDL_Rect{r.left, r.top, r.right - r.left, r.bottom - r.top}; }

common::DrawObserver drawObserver = nullptr;

DrawRect Wide(const Rect& r) { return DrawRect{r.left, r.top, r.right, r.bottom}; }

// Tells the observer of a call into an observed surface.
void Observe(Surface* target, DrawOp op, const Surface* source, const Rect* sourceRect, const DrawRect& targetRect,
             bool keyed, uint32_t colour) {
    if (drawObserver == nullptr || target == nullptr || !target->observed) return;
    DrawCall call;
    call.op = op;
    call.surface = source != nullptr ? source->tag : -1;
    if (sourceRect != nullptr) call.source = Wide(*sourceRect);
    call.target = targetRect;
    call.keyed = keyed;
    call.colour = colour;
    drawObserver(call);
}

// One row of a fill, in the same fixed-length blocks as the keyed copy so
// that it is stored a vector at a time.
template <typename Pixel>
void FillRow(Pixel* __restrict out, int w, Pixel value) {
    constexpr int kBlock = 32 / static_cast<int>(sizeof(Pixel));
    if (w < kBlock) {
        for (int x = 0; x < w; ++x) out[x] = value;
        return;
    }
    int x = 0;
    for (; x + kBlock <= w; x += kBlock) {
        for (int k = 0; k < kBlock; ++k) out[x + k] = value;
    }
    if (x < w) {
        for (int k = 0; k < kBlock; ++k) out[w - kBlock + k] = value;
    }
}

// Fills with ordinary stores. (SDL's fill streams its stores past the
// cache, which leaves the next frame's blits a back buffer to fetch again
// from memory.)
template <typename Pixel>
void Fill(SDL_Surface* s, const Rect& r, uint32_t pixel) {
    const Pixel value = static_cast<Pixel>(pixel);
    int w = r.right - r.left, h = r.bottom - r.top;
    const ptrdiff_t pitch = s->pitch;
    uint8_t* row = static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(r.top) * pitch +
                   static_cast<ptrdiff_t>(r.left) * static_cast<ptrdiff_t>(sizeof(Pixel));
    if (static_cast<ptrdiff_t>(w) * static_cast<ptrdiff_t>(sizeof(Pixel)) == pitch) {
        // Whole rows without padding: one long run.
        w *= h;
        h = 1;
    }
    uint8_t bytes[sizeof(Pixel)];
    std::memcpy(bytes, &value, sizeof(Pixel));
    const bool sameBytes = std::all_of(bytes, bytes + sizeof(Pixel), [&](uint8_t b) { return b == bytes[0]; });
    for (int i = 0; i < h; ++i, row += pitch) {
        if (sameBytes) {
            std::memset(row, bytes[0], static_cast<size_t>(w) * sizeof(Pixel));
        } else {
            FillRow(reinterpret_cast<Pixel*>(row), w, value);
        }
    }
}

int FillChecked(SDL_Surface* dst, const Rect& rect, uint32_t pixel) {
    pixel &= ColourBits(dst);
    switch (dst->format->BytesPerPixel) {
        case 2:
            Fill<uint16_t>(dst, rect, pixel);
            return 0;
        case 4:
            Fill<uint32_t>(dst, rect, pixel);
            return 0;
        default: {
            SDL_Rect r = ToSdl(rect);
            return SDL_FillRect(dst, &r, pixel) < 0 ? kRejected : 0;
        }
    }
}

// SDL's own blitters, for surfaces of different formats. The key is put on
// the SDL surface only for the duration of the call.
int ConvertingBlit(Surface* source, const Rect& sr, Surface* target, const Rect& tr, bool keyed, bool scaled) {
    SDL_Surface* src = source->sdl;
    bool useKey = keyed && source->hasKey;
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_SetColorKey(src, useKey ? SDL_TRUE : SDL_FALSE, source->key);
    SDL_Rect s = ToSdl(sr), d = ToSdl(tr);
    int rc = scaled ? SDL_BlitScaled(src, &s, target->sdl, &d) : SDL_BlitSurface(src, &s, target->sdl, &d);
    if (useKey) SDL_SetColorKey(src, SDL_FALSE, 0);
    return rc < 0 ? kRejected : 0;
}

}  // namespace

// Whoever holds the SDL surface may write into it.
SDL_Surface* SdlSurfaceOf(Surface* surface) {
    if (surface == nullptr) return nullptr;
    ForgetKeySpans(surface);
    return surface->sdl;
}
const SDL_Surface* SdlSurfaceOf(const Surface* surface) { return surface != nullptr ? surface->sdl : nullptr; }

uint32_t SdlFormatOf(PixelLayout layout) {
    return layout == PixelLayout::RGB565 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
}

Surface* AdoptSdlSurface(SDL_Surface* sdl) {
    if (sdl == nullptr) return nullptr;
    // Plain copies everywhere: no alpha blending, no run-length encoding
    // (the pixels must stay addressable for screenshots).
    SDL_SetSurfaceRLE(sdl, 0);
    SDL_SetColorKey(sdl, SDL_FALSE, 0);
    SDL_SetSurfaceBlendMode(sdl, SDL_BLENDMODE_NONE);
    auto* surface = new Surface;
    surface->sdl = sdl;
    return surface;
}

Surface* CreateSurface(int width, int height, PixelLayout layout) {
    if (width <= 0 || height <= 0) return nullptr;
    uint32_t format = SdlFormatOf(layout);
    return AdoptSdlSurface(SDL_CreateRGBSurfaceWithFormat(0, width, height, SDL_BITSPERPIXEL(format) <= 16 ? 16 : 32,
                                                          format));
}

namespace {

// Mended: the cap used to be 8192 a side and 4096 x 4096 in all, about 60
// times the pixels of the largest picture of the game (540 x 520): a full
// set of hostile bitmaps, each a 1 KB file claiming the largest size,
// raised the peak memory from 18 MB to 3.3 GB. No picture of the game is
// more than a screen's worth of pixels, nor wider or taller than 2048.
constexpr int64_t kMaxBitmapSide = 2048;
constexpr int64_t kMaxBitmapPixels = 640 * 480;
// A bitmap of that many pixels takes at most 4 bytes each, and its headers.
constexpr size_t kMaxBitmapFileBytes = static_cast<size_t>(kMaxBitmapPixels) * 4 + 65536;

// The size the header claims; false when it cannot be read.
bool ClaimedSize(SDL_RWops* stream, int64_t* width, int64_t* height) {
    const Sint64 start = SDL_RWtell(stream);
    uint8_t header[26];
    const bool read = SDL_RWread(stream, header, sizeof header, 1) == 1;
    SDL_RWseek(stream, start, RW_SEEK_SET);
    if (!read) return false;
    auto u32at = [&](int at) {
        return static_cast<uint32_t>(header[at]) | static_cast<uint32_t>(header[at + 1]) << 8 |
               static_cast<uint32_t>(header[at + 2]) << 16 | static_cast<uint32_t>(header[at + 3]) << 24;
    };
    if (u32at(14) == 12) {
        // The old core header: 16-bit sizes.
        *width = header[18] | header[19] << 8;
        *height = header[20] | header[21] << 8;
    } else {
        *width = static_cast<int32_t>(u32at(18));
        *height = static_cast<int32_t>(u32at(22));
    }
    if (*height < 0) *height = -*height;  // top-down rows
    return true;
}

bool SizeAllowed(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kMaxBitmapSide && height <= kMaxBitmapSide &&
           width * height <= kMaxBitmapPixels;
}

}  // namespace

namespace common {

SDL_Surface* LoadBitmapPicture(const char* path) {
    if (path == nullptr) return nullptr;
    std::string bytes;
    if (!ReadAssetFile(path, kMaxBitmapFileBytes, &bytes)) return nullptr;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream == nullptr) return nullptr;
    int64_t width = 0, height = 0;
    if (!ClaimedSize(stream, &width, &height)) {
        SDL_RWclose(stream);
        ReportAssetProblem(path, "is too short to be a bitmap");
        return nullptr;
    }
    if (!SizeAllowed(width, height)) {
        SDL_RWclose(stream);
        ReportAssetProblem(path, "claims a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                                     " pixels, more than any picture of the game has");
        return nullptr;
    }
    SDL_Surface* picture = SDL_LoadBMP_RW(stream, 1);
    if (picture == nullptr) ReportAssetProblem(path, std::string("is not a bitmap the game can read: ") + SDL_GetError());
    return picture;
}

}  // namespace common

Surface* LoadBitmapFile(const char* path, PixelLayout layout) {
    SDL_Surface* loaded = common::LoadBitmapPicture(path);
    if (loaded == nullptr) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SdlFormatOf(layout), 0);
    SDL_FreeSurface(loaded);
    return AdoptSdlSurface(converted);
}

Surface* LoadBitmapStream(SDL_RWops* stream, PixelLayout layout) {
    int64_t width = 0, height = 0;
    if (!ClaimedSize(stream, &width, &height) || !SizeAllowed(width, height)) {
        SDL_RWclose(stream);
        return nullptr;
    }
    SDL_Surface* loaded = SDL_LoadBMP_RW(stream, 1);
    if (loaded == nullptr) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SdlFormatOf(layout), 0);
    SDL_FreeSurface(loaded);
    return AdoptSdlSurface(converted);
}

void FreeSurface(Surface* surface) {
    if (surface == nullptr) return;
    SDL_FreeSurface(surface->sdl);
    delete surface;
}

SurfaceInfo GetSurfaceInfo(const Surface* surface) {
    SurfaceInfo info;
    if (surface == nullptr || surface->sdl == nullptr) return info;
    const SDL_Surface* s = surface->sdl;
    info.width = s->w;
    info.height = s->h;
    info.pitch = s->pitch;
    info.bitsPerPixel = s->format->BytesPerPixel * 8;
    info.redMask = s->format->Rmask;
    info.greenMask = s->format->Gmask;
    info.blueMask = s->format->Bmask;
    return info;
}

void SetSurfaceTag(Surface* surface, int32_t tag) {
    if (surface != nullptr) surface->tag = tag;
}

int32_t GetSurfaceTag(const Surface* surface) { return surface != nullptr ? surface->tag : -1; }

namespace common {
void SetDrawObserver(DrawObserver observer) { drawObserver = observer; }
}  // namespace common

void SetSurfaceColorKey(Surface* surface, uint32_t key) {
    if (surface == nullptr || surface->sdl == nullptr) return;
    surface->key = key & ColourBits(surface->sdl);
    surface->hasKey = true;
    ForgetKeySpans(surface);
}

int BlitSurface(Surface* source, const Rect& sourceRect, Surface* target, int x, int y, bool keyed) {
    if (drawObserver != nullptr) {
        const int64_t w = int64_t{sourceRect.right} - sourceRect.left, h = int64_t{sourceRect.bottom} - sourceRect.top;
        Observe(target, DrawOp::Blit, source, &sourceRect, DrawRect{x, y, x + w, y + h}, keyed, 0);
    }
    if (!Usable(source) || !Usable(target)) return kRejected;
    SDL_Surface* src = source->sdl;
    SDL_Surface* dst = target->sdl;
    if (!FitsInside(sourceRect, src)) return kRejected;
    const int w = sourceRect.right - sourceRect.left;
    const int h = sourceRect.bottom - sourceRect.top;
    if (!FitsInside(x, y, int64_t{x} + w, int64_t{y} + h, dst->w, dst->h)) return kRejected;
    ForgetKeySpans(target);
    if (!SameFormat(src, dst)) {
        return ConvertingBlit(source, sourceRect, target, Rect{x, y, x + w, y + h}, keyed, false);
    }
    const bool useKey = keyed && source->hasKey;
    if (src->format->BytesPerPixel == 2) {
        if (useKey) {
            CopyKeyed<uint16_t>(source, sourceRect.left, sourceRect.top, dst, x, y, w, h);
        } else {
            CopyOpaque<uint16_t>(src, sourceRect.left, sourceRect.top, dst, x, y, w, h);
        }
    } else {
        if (useKey) {
            CopyKeyed<uint32_t>(source, sourceRect.left, sourceRect.top, dst, x, y, w, h);
        } else {
            CopyOpaque<uint32_t>(src, sourceRect.left, sourceRect.top, dst, x, y, w, h);
        }
    }
    return 0;
}

int BlitSurfaceScaled(Surface* source, const Rect& sourceRect, Surface* target, const Rect& targetRect) {
    if (drawObserver != nullptr) Observe(target, DrawOp::Scaled, source, &sourceRect, Wide(targetRect), true, 0);
    if (!Usable(source) || !Usable(target)) return kRejected;
    SDL_Surface* src = source->sdl;
    SDL_Surface* dst = target->sdl;
    if (!FitsInside(sourceRect, src) || !FitsInside(targetRect, dst)) return kRejected;
    ForgetKeySpans(target);
    if (!SameFormat(src, dst) || src == dst) {
        return ConvertingBlit(source, sourceRect, target, targetRect, true, true);
    }
    const bool useKey = source->hasKey;
    if (src->format->BytesPerPixel == 2) {
        Stretch<uint16_t>(src, sourceRect, dst, targetRect, useKey, source->key, ColourBits(src));
    } else {
        Stretch<uint32_t>(src, sourceRect, dst, targetRect, useKey, source->key, ColourBits(src));
    }
    return 0;
}

int FillSurfaceRect(Surface* target, const Rect& rect, uint32_t pixel) {
    if (drawObserver != nullptr) Observe(target, DrawOp::Fill, nullptr, nullptr, Wide(rect), false, pixel);
    if (!Usable(target)) return kRejected;
    SDL_Surface* dst = target->sdl;
    if (!FitsInside(rect, dst)) return kRejected;
    ForgetKeySpans(target);
    return FillChecked(dst, rect, pixel);
}

int FillSurface(Surface* target, uint32_t pixel) {
    if (drawObserver != nullptr) Observe(target, DrawOp::Screen, nullptr, nullptr, DrawRect{}, false, pixel);
    if (!Usable(target)) return kRejected;
    SDL_Surface* dst = target->sdl;
    ForgetKeySpans(target);
    return FillChecked(dst, Rect{0, 0, dst->w, dst->h}, pixel);
}

void* LockSurface(Surface* surface, SurfaceInfo* info) {
    if (surface == nullptr || surface->sdl == nullptr) return nullptr;
    ForgetKeySpans(surface);
    if (SDL_LockSurface(surface->sdl) != 0) return nullptr;
    if (info != nullptr) *info = GetSurfaceInfo(surface);
    return surface->sdl->pixels;
}

void UnlockSurface(Surface* surface) {
    if (surface == nullptr || surface->sdl == nullptr) return;
    // Writes made under the lock may come after a keyed blit from the
    // surface built its key spans.
    ForgetKeySpans(surface);
    SDL_UnlockSurface(surface->sdl);
}

}  // namespace plat
