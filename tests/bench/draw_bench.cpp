// Frames of drawing on the 640 x 480 back buffer, in both pixel layouts:
// a menu frame and a busy play frame.
#include <benchmark/benchmark.h>

#include "app/main.h"
#include "gfx/display.h"
#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "platform/headless.h"

namespace {

constexpr int kSheet = 9;     // sprite sheet: 60 x 50 cells
constexpr int kBack = 3;      // full-screen backdrop
constexpr int kFont = 52;     // letter grid
constexpr int kDigits = 17;   // digit strip

// A display of the layout and the four sheets, keyed on black with a few
// black pixels in every cell so that keyed blits take their slow path.
void Prepare(bool fullScreen) {
    plat::headless::Reset();
    ResetSurfaceTable();
    ReleaseDisplay();
    FullScreen = fullScreen ? 1 : 0;
    if (fullScreen) {
        SetupFullScreenDisplay(640, 480, 16);
    } else {
        SetupWindowedDisplay(640, 480, 16);
    }
    auto make = [](int slot, int w, int h) {
        plat::Surface* s = plat::CreateSurface(w, h, DisplayPixelLayout());
        plat::FillSurface(s, 0x00A05070);
        for (int y = 0; y < h; y += 7) plat::FillSurfaceRect(s, plat::Rect{0, y, w, y + 2}, 0);
        plat::SetSurfaceColorKey(s, 0);
        Surfaces[slot] = s;
    };
    make(kSheet, 240, 200);
    make(kBack, 640, 480);
    make(kFont, 300, 60);
    make(kDigits, 160, 16);
}

void MenuFrame() {
    DrawSprite(0, 0, 640, 480, 0, 0, kBack, BLIT_OPAQUE);
    const char* entries[] = {"START", "SHOP", "OPTION", "RANKING", "EXIT"};
    for (int i = 0; i < 5; ++i) DrawFontText(250, 200 + 40 * i, entries[i], kFont);
    DrawSprite(0, 0, 60, 50, 180, 200, kSheet, BLIT_KEYED);
    DrawNumber(400, 20, 12, 16, kDigits, 0, 0, "%05d", 12345, BLIT_KEYED);
    FillScreen(0);
}

void PlayFrame(int frame) {
    DrawSprite(0, 0, 440, 480, 0, 0, kBack, BLIT_OPAQUE);
    for (int i = 0; i < 200; ++i) {
        int x = (i * 37 + frame * 3) % 700 - 30;
        int y = (i * 53 + frame) % 530 - 25;
        DrawSprite((i % 4) * 60, (i % 4) * 50, 60, 50, x, y, kSheet, BLIT_KEYED);
    }
    for (int i = 0; i < 50; ++i) {
        float k = 0.25f + static_cast<float>(i % 8) * 0.25f;
        DrawSpriteScaled(kSheet, static_cast<float>((i * 71 + frame) % 640), static_cast<float>((i * 29) % 480), 0, 0,
                         60, 50, k, k);
    }
    DrawNumberScaled(520, 40, 12, 16, kDigits, 0, 0, "%011d", 123456789, 1.5f, 1.5f, 4);
    FillScreen(0);
}

void BM_MenuFrame(benchmark::State& state) {
    Prepare(state.range(0) != 0);
    for (auto _ : state) MenuFrame();
    state.SetLabel(state.range(0) ? "RGB565" : "XRGB8888");
}

void BM_BusyPlayFrame(benchmark::State& state) {
    Prepare(state.range(0) != 0);
    int frame = 0;
    for (auto _ : state) PlayFrame(frame++);
    state.SetLabel(state.range(0) ? "RGB565" : "XRGB8888");
}

BENCHMARK(BM_MenuFrame)->Arg(0)->Arg(1);
BENCHMARK(BM_BusyPlayFrame)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
