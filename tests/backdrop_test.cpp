// The drifting tile pattern behind the menus: where it wraps and that it
// always covers the screen.
#include <gtest/gtest.h>

#include "game/hud.h"
#include "gfx_fixture.h"

namespace {

constexpr int kBackdropSlot = 49;

class BackdropTest : public GfxTest {
protected:
    void SetUp() override {
        GfxTest::SetUp();
        StartDisplay(false);
        MakeCodedSlot(kBackdropSlot, 80, 60);
    }

    static bool ScreenCovered() {
        plat::Surface* back = GetBackBuffer();
        plat::SurfaceInfo info;
        auto* p = static_cast<uint8_t*>(plat::LockSurface(back, &info));
        if (p == nullptr) return false;
        bool covered = true;
        const int bytes = info.bitsPerPixel / 8;
        for (int y = 0; y < 480 && covered; ++y)
            for (int x = 0; x < 640 && covered; ++x) {
                uint32_t v = 0;
                std::memcpy(&v, p + y * info.pitch + x * bytes, static_cast<size_t>(bytes));
                if (bytes == 4) v &= 0xFFFFFF;
                covered = v != 0;
            }
        plat::UnlockSurface(back);
        return covered;
    }
};

TEST_F(BackdropTest, WrapsByWholePatternsAndAlwaysCoversTheScreen) {
    struct Case {
        i32 startX, startY;    // scroll position before the frame
        i32 endX, endY;        // after it
        int sourceX, sourceY;  // tile pixel shown at the screen's top-left corner
    };
    const Case cases[] = {
        // The tenth column and row start off the far edge and wrap to the
        // near one, which moves the scroll position a whole pattern back.
        {0, 0, -721, -541, 1, 1},
        {-79, -59, -800, -600, 0, 0},
        // A position at the edge of the first tile leaves it where it is.
        {-80, -60, -81, -61, 1, 1},
        // Further out, the first column wraps forward and the next back.
        {-81, -61, -82, -62, 2, 2},
        {-160, -120, -161, -121, 1, 1},
        {-719, -539, -720, -540, 0, 0},
        {-720, -540, -721, -541, 1, 1},
        {700, 500, -741, -581, 21, 41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.startX << "," << c.startY);
        BackdropX = c.startX;
        BackdropY = c.startY;
        FillScreen(0);
        DrawMenuBackdrop();
        EXPECT_EQ(BackdropX, c.endX);
        EXPECT_EQ(BackdropY, c.endY);
        EXPECT_EQ(SourceAt(0, 0), std::make_pair(c.sourceX, c.sourceY));
        EXPECT_TRUE(ScreenCovered());
    }
}

TEST_F(BackdropTest, DriftsOnePixelUpAndLeftEachFrame) {
    BackdropX = 0;
    BackdropY = 0;
    for (int frame = 1; frame <= 800; ++frame) {
        FillScreen(0);
        DrawMenuBackdrop();
        // Pattern repeats every 80 x 60 pixels: the corner shows the tile
        // pixel the drift has reached.
        ASSERT_EQ(SourceAt(0, 0), std::make_pair(frame % 80, frame % 60)) << "frame " << frame;
        ASSERT_GE(BackdropX, -800);
        ASSERT_LE(BackdropX, -81);
        ASSERT_GE(BackdropY, -600);
        ASSERT_LE(BackdropY, -61);
        if (frame % 97 == 0) {
            ASSERT_TRUE(ScreenCovered()) << "frame " << frame;
        }
    }
}

}  // namespace
