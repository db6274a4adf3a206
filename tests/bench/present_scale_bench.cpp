// The full-screen present without a graphics processor: the 640 x 480
// RGB565 back buffer scaled nearest-neighbour onto an XRGB8888 screen at the
// largest 4:3 size, per frame, at three screen sizes. Beside it the same job
// done the plain way SDL offers, a format conversion and then SDL_SoftStretch,
// and the window mode's unscaled copy.
//
// Time is per frame.
//
//   present_scale_bench --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/common/picture_scaler.h"

namespace {

using plat::PixelLayout;
using plat::Rect;
using plat::common::FormatOf;
using plat::common::LetterboxRect;
using plat::common::PictureScaler;

// A picture with some of everything: flat areas, edges, gradients.
SDL_Surface* MakePicture(PixelLayout layout) {
    const Uint32 format = layout == PixelLayout::RGB565 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, layout == PixelLayout::RGB565 ? 16 : 32, format);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const Uint32 p = SDL_MapRGB(s->format, static_cast<Uint8>(x * 255 / 639), static_cast<Uint8>(y * 255 / 479),
                                        static_cast<Uint8>(((x / 16 + y / 16) % 2) * 200));
            if (layout == PixelLayout::RGB565)
                static_cast<Uint16*>(s->pixels)[y * s->pitch / 2 + x] = static_cast<Uint16>(p);
            else
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = p;
        }
    return s;
}

void Report(benchmark::State& state, const Rect& r) {
    state.counters["picture_px"] = static_cast<double>((r.right - r.left) * (r.bottom - r.top));
}

void BM_PictureScaler(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    SDL_Surface* back = MakePicture(PixelLayout::RGB565);
    std::vector<uint32_t> screen(static_cast<size_t>(w) * h);
    const Rect target = LetterboxRect(640, 480, w, h);
    PictureScaler scaler;
    if (!scaler.Prepare(640, 480, PixelLayout::RGB565, FormatOf(PixelLayout::XRGB8888), target)) {
        state.SkipWithError("cannot prepare");
        return;
    }
    for (auto _ : state) {
        scaler.Scale(back->pixels, back->pitch, screen.data(), w * 4);
        benchmark::ClobberMemory();
    }
    Report(state, target);
    SDL_FreeSurface(back);
}
BENCHMARK(BM_PictureScaler)->Args({1024, 768})->Args({1920, 1080})->Args({2560, 1440})->Unit(benchmark::kMicrosecond);

// The plain way: convert the whole back buffer to the screen's format, then
// let SDL stretch it into the letterbox rectangle.
void BM_ConvertThenSoftStretch(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    SDL_Surface* back = MakePicture(PixelLayout::RGB565);
    SDL_Surface* converted = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    const Rect target = LetterboxRect(640, 480, w, h);
    SDL_Rect to{target.left, target.top, target.right - target.left, target.bottom - target.top};
    for (auto _ : state) {
        SDL_BlitSurface(back, nullptr, converted, nullptr);
        SDL_SoftStretch(converted, nullptr, screen, &to);
        benchmark::ClobberMemory();
    }
    Report(state, target);
    SDL_FreeSurface(screen);
    SDL_FreeSurface(converted);
    SDL_FreeSurface(back);
}
BENCHMARK(BM_ConvertThenSoftStretch)->Args({1024, 768})->Args({1920, 1080})->Args({2560, 1440})->Unit(benchmark::kMicrosecond);

// Window mode: the XRGB8888 back buffer into a window of its own size and format.
void BM_WindowCopy(benchmark::State& state) {
    SDL_Surface* back = MakePicture(PixelLayout::XRGB8888);
    std::vector<uint32_t> screen(640 * 480);
    PictureScaler scaler;
    scaler.Prepare(640, 480, PixelLayout::XRGB8888, FormatOf(PixelLayout::XRGB8888), Rect{0, 0, 640, 480});
    for (auto _ : state) {
        scaler.Scale(back->pixels, back->pitch, screen.data(), 640 * 4);
        benchmark::ClobberMemory();
    }
    Report(state, Rect{0, 0, 640, 480});
    SDL_FreeSurface(back);
}
BENCHMARK(BM_WindowCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
