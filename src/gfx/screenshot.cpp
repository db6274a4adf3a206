#include "gfx/screenshot.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr size_t kNameSize = 260;
constexpr u32 kHeaderBytes = 54;

void Put16(u8* at, u32 v) {
    at[0] = static_cast<u8>(v);
    at[1] = static_cast<u8>(v >> 8);
}
void Put32(u8* at, u32 v) {
    Put16(at, v);
    Put16(at + 2, v >> 16);
}

}  // namespace

bool SaveScreenshot(GameRecord* /*record: not used*/, const char* baseName, plat::Surface* surface) {
    if (baseName == nullptr || surface == nullptr) return false;
    plat::SurfaceInfo info;
    const void* pixels = plat::LockSurface(surface, &info);
    if (pixels == nullptr) return false;
    if (info.width <= 0 || info.height <= 0 || info.pitch <= 0) {
        plat::UnlockSurface(surface);
        return false;
    }
    const size_t pitch = static_cast<size_t>(info.pitch);
    const size_t bytes = pitch * static_cast<size_t>(info.height);
    u8* buffer = new (std::nothrow) u8[bytes];
    if (buffer == nullptr) {
        plat::UnlockSurface(surface);
        return false;
    }
    std::memcpy(buffer, pixels, bytes);
    plat::UnlockSurface(surface);

    if (info.bitsPerPixel == 16) {
        // 16-bit bitmap files are 5-5-5: a 5-6-5 pixel loses its lowest green
        // bit, a 5-5-5 pixel stays as it is.
        const int g = std::popcount(info.greenMask);
        const int b = std::popcount(info.blueMask);
        for (int r = 0; r < info.height; ++r) {
            u8* row = buffer + static_cast<size_t>(r) * pitch;
            for (int x = 0; x < info.width; ++x) {
                u16 p;
                std::memcpy(&p, row + static_cast<size_t>(x) * 2, sizeof p);
                const u32 v = (((p & info.redMask) >> (g + b)) << 10) | (((p & info.greenMask) >> g) << 5) |
                              (p & info.blueMask);
                p = static_cast<u16>(v);
                std::memcpy(row + static_cast<size_t>(x) * 2, &p, sizeof p);
            }
        }
    }
    const bool written = WriteBitmapFile(baseName, buffer, info.width, info.height, info.bitsPerPixel, info.pitch);
    delete[] buffer;
    return written;
}

bool WriteBitmapFile(const char* baseName, const void* pixels, i32 width, i32 height, i32 bitsPerPixel,
                     i32 bytesPerSourceRow) {
    if (baseName == nullptr || pixels == nullptr) return false;
    if (width <= 0 || height <= 0 || bitsPerPixel <= 0 || bytesPerSourceRow <= 0) return false;
    // Rows are padded to a multiple of 4 bytes, as the bitmap format requires.
    const u32 rowSize = ((static_cast<u32>(width) * static_cast<u32>(bitsPerPixel) + 7) / 8 + 3) & ~3u;
    const size_t imageBytes = static_cast<size_t>(rowSize) * static_cast<size_t>(height);

    std::vector<u8> file;
    file.resize(kHeaderBytes + imageBytes);
    u8* h = file.data();
    Put16(h + 0, 0x4D42);  // "BM"
    Put32(h + 2, static_cast<u32>(kHeaderBytes + imageBytes));
    Put32(h + 10, kHeaderBytes);
    Put32(h + 14, 40);
    Put32(h + 18, static_cast<u32>(width));
    Put32(h + 22, static_cast<u32>(height));  // positive: rows bottom-up
    Put16(h + 26, 1);
    Put16(h + 28, static_cast<u32>(bitsPerPixel));
    // Compression (none), image size, resolutions and colour counts stay 0.

    // Bottom row first. Mended: a source row shorter than the padded row (an
    // odd width at 24 bits) is padded with zeros rather than read past its end.
    const size_t sourceRow = static_cast<size_t>(bytesPerSourceRow);
    const size_t copied = sourceRow < rowSize ? sourceRow : rowSize;
    const u8* source = static_cast<const u8*>(pixels);
    u8* out = h + kHeaderBytes;
    for (i32 r = height - 1; r >= 0; --r, out += rowSize)
        std::memcpy(out, source + static_cast<size_t>(r) * sourceRow, copied);

    char name[kNameSize];
    std::snprintf(name, sizeof name, "%s", baseName);
    for (int counter = 0; FileExists(name) != 0;) {
        ++counter;
        std::snprintf(name, sizeof name, "%s%d%s", "Log_Shot/Dorvint", counter, ".bmp");
    }

    // Mended: when the file cannot be created (no Log_Shot folder, no
    // permission) nothing is written and the caller learns that no
    // screenshot exists.
    plat::FileHandle f = plat::CreateFileTruncated(name);
    if (f == plat::kNoFile) return false;
    plat::WriteFileAt(f, 0, file.data(), file.size());  // write errors are not reported
    plat::CloseFile(f);
    return true;
}

int FileExists(const char* name) {
    if (name == nullptr) return 0;
    return plat::PathExists(name) ? 1 : 0;
}
