// A fresh graphics state in an empty temporary game folder: the headless
// display, an empty surface table, and helpers that build small source
// surfaces whose every pixel tells where it came from.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "app/main.h"
#include "core/record.h"
#include "gfx/display.h"
#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "input/input.h"
#include "platform/headless.h"
#include "support/workdir.h"

// A screen rectangle, right and bottom exclusive.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Box&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "[" << b.left << "," << b.top << " .. " << b.right << "," << b.bottom << ")";
}

class GfxTest : public ::testing::Test {
protected:
    void SetUp() override {
        work_.emplace("zor-gfx");
        plat::headless::Reset();
        ResetProcessState();
    }

    void TearDown() override {
        ReleaseSurfaces();
        ReleaseDisplay();
        work_.reset();
    }

    // The display of either mode; full screen has a 16-bit back buffer.
    void StartDisplay(bool fullScreen) {
        FullScreen = fullScreen ? 1 : 0;
        bool ok = fullScreen ? SetupFullScreenDisplay(640, 480, 16) : SetupWindowedDisplay(640, 480, 16);
        ASSERT_TRUE(ok);
        ASSERT_NE(GetBackBuffer(), nullptr);
    }

    // Pixel value that names its source position: never 0 (the black key),
    // fits the 16 colour bits of RGB565 for surfaces up to 511 x 127.
    static uint32_t Code(int x, int y) { return static_cast<uint32_t>(((y + 1) << 9) | (x + 1)); }
    static bool Decode(uint32_t v, int* x, int* y) {
        if (v == 0) return false;
        *x = static_cast<int>(v & 0x1FF) - 1;
        *y = static_cast<int>((v >> 9) & 0x7F) - 1;
        return true;
    }

    // A source surface of the display's layout, every pixel its Code, in the slot.
    plat::Surface* MakeCodedSlot(int slot, int width, int height) {
        plat::Surface* s = plat::CreateSurface(width, height, DisplayPixelLayout());
        EXPECT_NE(s, nullptr);
        if (s == nullptr) return nullptr;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) SetPixel(s, x, y, Code(x, y));
        plat::SetSurfaceColorKey(s, 0);
        if (Surfaces[slot] != nullptr) plat::FreeSurface(Surfaces[slot]);
        Surfaces[slot] = s;
        return s;
    }

    static void SetPixel(plat::Surface* s, int x, int y, uint32_t v) {
        plat::SurfaceInfo info;
        auto* p = static_cast<uint8_t*>(plat::LockSurface(s, &info));
        ASSERT_NE(p, nullptr);
        uint8_t* at = p + y * info.pitch + x * (info.bitsPerPixel / 8);
        if (info.bitsPerPixel == 16) {
            uint16_t w = static_cast<uint16_t>(v);
            std::memcpy(at, &w, 2);
        } else {
            std::memcpy(at, &v, 4);
        }
        plat::UnlockSurface(s);
    }

    static uint32_t GetPixel(plat::Surface* s, int x, int y) {
        plat::SurfaceInfo info;
        auto* p = static_cast<uint8_t*>(plat::LockSurface(s, &info));
        if (p == nullptr) return 0xDEADBEEF;
        uint8_t* at = p + y * info.pitch + x * (info.bitsPerPixel / 8);
        uint32_t v = 0;
        if (info.bitsPerPixel == 16) {
            uint16_t w;
            std::memcpy(&w, at, 2);
            v = w;
        } else {
            std::memcpy(&v, at, 4);
            v &= 0xFFFFFF;
        }
        plat::UnlockSurface(s);
        return v;
    }

    static uint32_t Back(int x, int y) { return GetPixel(GetBackBuffer(), x, y); }

    // The bounding box of all non-black back-buffer pixels; empty when none.
    static Box DrawnBox() {
        Box b{640, 480, 0, 0};
        bool any = false;
        plat::Surface* back = GetBackBuffer();
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (GetPixel(back, x, y) != 0) {
                    any = true;
                    b.left = std::min(b.left, x);
                    b.top = std::min(b.top, y);
                    b.right = std::max(b.right, x + 1);
                    b.bottom = std::max(b.bottom, y + 1);
                }
        return any ? b : Box{};
    }
    // Number of back-buffer pixels that are not black.
    static int DrawnCount() {
        int n = 0;
        plat::Surface* back = GetBackBuffer();
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) n += GetPixel(back, x, y) != 0;
        return n;
    }
    // The source position the back-buffer pixel came from ({-1,-1} when black).
    static std::pair<int, int> SourceAt(int x, int y) {
        int sx = -1, sy = -1;
        Decode(Back(x, y), &sx, &sy);
        return {sx, sy};
    }

    // The whole back buffer, for comparing two ways of drawing.
    static std::vector<uint32_t> Snapshot() {
        std::vector<uint32_t> all;
        all.reserve(640 * 480);
        plat::Surface* back = GetBackBuffer();
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) all.push_back(GetPixel(back, x, y));
        return all;
    }

    // A 24-bit Windows bitmap with every pixel in the given colour (0xRRGGBB),
    // written byte by byte so that no game code is involved.
    static void WriteBmp(const std::string& path, int width, int height, uint32_t rgb) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        const uint32_t row = static_cast<uint32_t>((width * 3 + 3) & ~3);
        std::vector<uint8_t> f(54 + row * height, 0);
        auto put = [&](size_t at, uint32_t v, int n) {
            for (int i = 0; i < n; ++i) f[at + i] = static_cast<uint8_t>(v >> (8 * i));
        };
        put(0, 0x4D42, 2);
        put(2, static_cast<uint32_t>(f.size()), 4);
        put(10, 54, 4);
        put(14, 40, 4);
        put(18, static_cast<uint32_t>(width), 4);
        put(22, static_cast<uint32_t>(height), 4);
        put(26, 1, 2);
        put(28, 24, 2);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) put(54 + y * row + x * 3, rgb, 3);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(f.data()),
                                                     static_cast<std::streamsize>(f.size()));
    }

    static std::vector<uint8_t> ReadBytes(const std::string& name) { return testfiles::ReadBytes(name); }

    std::optional<ScopedWorkDir> work_;
};
