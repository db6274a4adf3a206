// libFuzzer target for the bitmap loader: any bytes at all must load as a
// well-formed surface or be rejected, and whatever loads must take every
// blit the game makes from it (plain, keyed with its key spans, scaled)
// without touching memory outside either surface.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/common/common_internal.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

void Exercise(plat::Surface* picture, plat::Surface* target) {
    const plat::SurfaceInfo info = plat::GetSurfaceInfo(picture);
    Check(info.width > 0 && info.height > 0 && info.pitch >= info.width * (info.bitsPerPixel / 8));
    // Every pixel is readable.
    plat::SurfaceInfo locked;
    auto* pixels = static_cast<volatile uint8_t*>(plat::LockSurface(picture, &locked));
    Check(pixels != nullptr);
    uint32_t sum = 0;
    for (int y = 0; y < locked.height; ++y)
        for (int x = 0; x < locked.width * (locked.bitsPerPixel / 8); ++x) sum += pixels[y * locked.pitch + x];
    plat::UnlockSurface(picture);
    (void)sum;
    const plat::Rect whole{0, 0, info.width, info.height};
    for (uint32_t key : {0u, 0xFFFFFFu}) {
        plat::SetSurfaceColorKey(picture, key);
        plat::BlitSurface(picture, whole, target, 0, 0, true);
        plat::BlitSurface(picture, whole, target, 0, 0, false);
        plat::BlitSurface(picture, plat::Rect{info.width / 3, info.height / 3, info.width, info.height}, target, 5,
                          7, true);
        plat::BlitSurfaceScaled(picture, whole, target, plat::Rect{1, 2, 1 + info.width / 2 + 1, 2 + info.height * 2});
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static plat::Surface* targets[2] = {plat::CreateSurface(640, 480, plat::PixelLayout::RGB565),
                                        plat::CreateSurface(640, 480, plat::PixelLayout::XRGB8888)};
    for (int i = 0; i < 2; ++i) {
        const plat::PixelLayout layout = i == 0 ? plat::PixelLayout::RGB565 : plat::PixelLayout::XRGB8888;
        SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
        if (stream == nullptr) continue;  // no bytes at all
        plat::Surface* picture = plat::LoadBitmapStream(stream, layout);
        if (picture == nullptr) continue;
        Exercise(picture, targets[i]);
        plat::FreeSurface(picture);
    }
    return 0;
}
