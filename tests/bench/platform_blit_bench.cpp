// What a busy frame asks of the blitter: about 250 keyed sprites, some of
// them stretched, a fill and a back-buffer clear, in both pixel layouts.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/platform.h"

namespace {

using plat::PixelLayout;
using plat::Rect;

// Owns its surface from construction to destruction, so a benchmark gives the sheet back simply by
// returning.
struct Sheet {
    plat::Surface* pixels;
    explicit Sheet(int w, int h, PixelLayout layout) : pixels(plat::CreateSurface(w, h, layout)) {
        // A checker of key and colour, so the keyed loops take both paths.
        plat::FillSurface(pixels, 0xFFFFFF);
        // The starting column flips between 0 and 4 on each 4-pixel row (y = 4 gives 1 % 2 * 4 =
        // 4), so half the area is key and the runs are four pixels long.
        for (int y = 0; y < h; y += 4)
            for (int x = (y / 4) % 2 * 4; x < w; x += 8) plat::FillSurfaceRect(pixels, Rect{x, y, x + 4, y + 4}, 0);
        plat::SetSurfaceColorKey(pixels, 0);
    }
    ~Sheet() { plat::FreeSurface(pixels); }
};

PixelLayout LayoutOf(const benchmark::State& state) {
    return state.range(0) == 16 ? PixelLayout::RGB565 : PixelLayout::XRGB8888;
}

void BM_KeyedSprites(benchmark::State& state) {
    Sheet sheet(256, 256, LayoutOf(state));
    plat::Surface* back = plat::CreateSurface(640, 480, LayoutOf(state));
    for (auto _ : state) {
        for (int i = 0; i < 250; ++i) {
            int cell = i % 8;
            // The corner stays below (600, 440), so a 32 x 32 sprite ends at x = 631 and y = 471
            // at most and none crosses the edge of the 640 x 480 surface.
            plat::BlitSurface(sheet.pixels, Rect{cell * 32, 0, cell * 32 + 32, 32}, back, (i * 37) % 600,
                              (i * 53) % 440, true);
        }
        benchmark::ClobberMemory();
    }
    // Has to match the loop count above, or the reported rate is no longer sprites per second.
    state.SetItemsProcessed(state.iterations() * 250);
    plat::FreeSurface(back);
}
BENCHMARK(BM_KeyedSprites)->Arg(16)->Arg(32);

void BM_ScaledSprites(benchmark::State& state) {
    Sheet sheet(256, 256, LayoutOf(state));
    plat::Surface* back = plat::CreateSurface(640, 480, LayoutOf(state));
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            int size = 16 + (i % 5) * 16;  // 16 .. 80 pixels from a 48 x 48 cell
            // The remainder by 640 - size keeps the whole target inside: at size 80, x is at most
            // 559 and the right edge 639.
            int x = (i * 37) % (640 - size), y = (i * 53) % (480 - size);
            plat::BlitSurfaceScaled(sheet.pixels, Rect{0, 0, 48, 48}, back, Rect{x, y, x + size, y + size});
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 100);
    plat::FreeSurface(back);
}
BENCHMARK(BM_ScaledSprites)->Arg(16)->Arg(32);

void BM_BackgroundAndClear(benchmark::State& state) {
    Sheet background(640, 480, LayoutOf(state));
    plat::Surface* back = plat::CreateSurface(640, 480, LayoutOf(state));
    for (auto _ : state) {
        // The 440-pixel background and the 200-pixel fill cover the surface once and the clear
        // covers it again, so an iteration writes each pixel twice.
        plat::BlitSurface(background.pixels, Rect{0, 0, 440, 480}, back, 0, 0, false);
        plat::FillSurfaceRect(back, Rect{440, 0, 640, 480}, 0x1234);
        plat::FillSurface(back, 0);
        benchmark::ClobberMemory();
    }
    plat::FreeSurface(back);
}
BENCHMARK(BM_BackgroundAndClear)->Arg(16)->Arg(32);

}  // namespace

BENCHMARK_MAIN();
