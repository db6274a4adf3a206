// The drawing primitives on the headless back buffer: which source pixels
// land where, at every screen edge, in both pixel layouts.
#include "gfx_fixture.h"

namespace {

constexpr int kSlot = 7;

class DrawTest : public GfxTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        GfxTest::SetUp();
        StartDisplay(GetParam());
    }
};

INSTANTIATE_TEST_SUITE_P(Layouts, DrawTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "FullScreen565" : "Window8888"; });

// A 32 x 32 cell at (16, 8) of a 64 x 48 sheet.
struct ClipCase {
    int dx, dy;
    Box drawn;                 // on the screen; empty when nothing is drawn
    int firstSourceX, firstSourceY;  // the source pixel at the drawn box's top-left
};

TEST_P(DrawTest, DrawSpriteClipsAtEveryEdge) {
    const ClipCase cases[] = {
        {100, 100, {100, 100, 132, 132}, 16, 8},   // wholly inside
        {0, 0, {0, 0, 32, 32}, 16, 8},             // top-left corner, exactly
        {608, 448, {608, 448, 640, 480}, 16, 8},   // bottom-right corner, exactly
        {-10, 5, {0, 5, 22, 37}, 26, 8},           // the right 22 columns at x 0
        {620, 470, {620, 470, 640, 480}, 16, 8},   // the top-left 20 x 10
        {300, -7, {300, 0, 332, 25}, 16, 15},      // top edge
        {300, 460, {300, 460, 332, 480}, 16, 8},   // bottom edge
        {-5, -6, {0, 0, 27, 26}, 21, 14},          // two edges at once
        {-31, 0, {0, 0, 1, 32}, 47, 8},            // one column left
        {639, 479, {639, 479, 640, 480}, 16, 8},   // one pixel left
        {640, 0, {}, 0, 0},                        // wholly outside, each side
        {-32, 0, {}, 0, 0},
        {0, 480, {}, 0, 0},
        {0, -32, {}, 0, 0},
        {900, -900, {}, 0, 0},
    };
    MakeCodedSlot(kSlot, 64, 48);
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "at (" << c.dx << ", " << c.dy << ")");
        FillScreen(0);
        int result = DrawSprite(16, 8, 32, 32, c.dx, c.dy, kSlot, BLIT_OPAQUE);
        Box box = DrawnBox();
        EXPECT_EQ(box, c.drawn);
        if (c.drawn == Box{}) {
            EXPECT_LT(result, 0);
            continue;
        }
        EXPECT_EQ(result, 0);
        EXPECT_EQ(SourceAt(box.left, box.top), std::make_pair(c.firstSourceX, c.firstSourceY));
        // Unscaled: the bottom-right pixel is the same distance further on.
        EXPECT_EQ(SourceAt(box.right - 1, box.bottom - 1),
                  std::make_pair(c.firstSourceX + box.right - 1 - box.left, c.firstSourceY + box.bottom - 1 - box.top));
    }
}

TEST_P(DrawTest, KeyedModeSkipsKeyPixelsOpaqueModeCopiesThem) {
    plat::Surface* s = MakeCodedSlot(kSlot, 4, 1);
    SetPixel(s, 1, 0, 0);  // a black (key) pixel
    const uint32_t under = 0x0841;
    for (int mode : {BLIT_OPAQUE, BLIT_KEYED}) {
        FillScreen(under);
        DrawSprite(0, 0, 4, 1, 10, 10, kSlot, mode);
        EXPECT_EQ(Back(10, 10), Code(0, 0));
        EXPECT_EQ(Back(11, 10), mode == BLIT_KEYED ? under : 0u) << "mode " << mode;
        EXPECT_EQ(Back(12, 10), Code(2, 0));
    }
}

TEST_P(DrawTest, NothingIsDrawnFromEmptyOrUnknownSlotsOrOutsideTheSource) {
    MakeCodedSlot(kSlot, 16, 16);
    EXPECT_LT(DrawSprite(0, 0, 8, 8, 10, 10, 12, BLIT_OPAQUE), 0);  // a slot without a bitmap
    EXPECT_LT(DrawSprite(0, 0, 8, 8, 10, 10, -1, BLIT_OPAQUE), 0);
    EXPECT_LT(DrawSprite(0, 0, 8, 8, 10, 10, SURFACE_SLOT_COUNT, BLIT_OPAQUE), 0);
    // Source rectangles the blitter refused: past the sheet, inverted, empty.
    EXPECT_LT(DrawSprite(10, 0, 8, 8, 10, 10, kSlot, BLIT_OPAQUE), 0);
    EXPECT_LT(DrawSprite(-1, 0, 8, 8, 10, 10, kSlot, BLIT_OPAQUE), 0);
    EXPECT_LT(DrawSprite(8, 8, -4, 4, 10, 10, kSlot, BLIT_OPAQUE), 0);
    EXPECT_LT(DrawSprite(8, 8, 0, 4, 10, 10, kSlot, BLIT_OPAQUE), 0);
    EXPECT_LT(DrawSprite(0, 0, 8, 8, INT32_MAX - 2, INT32_MIN + 1, kSlot, BLIT_OPAQUE), 0);
    EXPECT_EQ(DrawnCount(), 0);
}

// A 40 x 20 cell at (8, 4) of a 64 x 32 sheet, scaled about its centre.
struct ScaledCase {
    float cx, cy, kx, ky;
    Box drawn;
    std::pair<int, int> firstSource, lastSource;  // at the box's top-left and bottom-right pixels
};

TEST_P(DrawTest, DrawSpriteScaledClipsInProportion) {
    const ScaledCase cases[] = {
        // Scale 1 covers x 80 to 119 and y 90 to 109.
        {100, 100, 1.0f, 1.0f, {80, 90, 120, 110}, {8, 4}, {47, 23}},
        // Scale 2, inside.
        {200, 200, 2.0f, 2.0f, {160, 180, 240, 220}, {8, 4}, {47, 23}},
        // Scale 2 at the left edge: 30 screen pixels cut, 15 source columns.
        {10, 100, 2.0f, 2.0f, {0, 80, 50, 120}, {23, 4}, {47, 23}},
        // ... and at the right, top and bottom edges.
        {630, 100, 2.0f, 2.0f, {590, 80, 640, 120}, {8, 4}, {32, 23}},
        {300, 6, 2.0f, 2.0f, {260, 0, 340, 26}, {8, 11}, {47, 23}},
        {300, 470, 2.0f, 2.0f, {260, 450, 340, 480}, {8, 4}, {47, 18}},
        // Halved: every other source pixel, sampled at the target pixels' centres.
        {100, 100, 0.5f, 0.5f, {90, 95, 110, 105}, {9, 5}, {47, 23}},
    };
    MakeCodedSlot(kSlot, 64, 32);
    for (const ScaledCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "centre (" << c.cx << ", " << c.cy << ") scale " << c.kx);
        FillScreen(0);
        EXPECT_EQ(DrawSpriteScaled(kSlot, c.cx, c.cy, 8, 4, 48, 24, c.kx, c.ky), 0);
        Box box = DrawnBox();
        EXPECT_EQ(box, c.drawn);
        EXPECT_EQ(SourceAt(box.left, box.top), c.firstSource);
        EXPECT_EQ(SourceAt(box.right - 1, box.bottom - 1), c.lastSource);
    }
}

TEST_P(DrawTest, DrawSpriteScaledTruncatesHalfTheWidthBeforeScaling) {
    // 41 wide: half is 20, so the left edge is 100 - 20 * 1.5 = 70 and the
    // right edge trunc(70 + 61.5) = 131.
    MakeCodedSlot(kSlot, 64, 32);
    DrawSpriteScaled(kSlot, 100.0f, 100.0f, 0, 0, 41, 10, 1.5f, 1.0f);
    EXPECT_EQ(DrawnBox(), (Box{70, 95, 131, 105}));
}

TEST_P(DrawTest, ScalesOfZeroOrBelowDrawNothing) {
    MakeCodedSlot(kSlot, 64, 32);
    const float scales[][2] = {{0.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {-0.05f, 1.0f},
                               {1.0f, -0.25f}, {-1.0f, -1.0f}, {-3.0f, 2.0f}};
    for (const auto& k : scales) {
        EXPECT_LT(DrawSpriteScaled(kSlot, 100.0f, 100.0f, 8, 4, 48, 24, k[0], k[1]), 0) << k[0] << " " << k[1];
        // Near an edge the clip amounts would be divided by the scale.
        EXPECT_LT(DrawSpriteScaled(kSlot, 2.0f, 2.0f, 8, 4, 48, 24, k[0], k[1]), 0) << k[0] << " " << k[1];
    }
    EXPECT_EQ(DrawnCount(), 0);
}

TEST_P(DrawTest, FillRectFillsOnlyRectanglesWhollyInsideTheBackBuffer) {
    struct FillCase {
        int left, top, width, height;
        bool filled;
    };
    const FillCase cases[] = {
        {10, 20, 30, 40, true},    {600, 440, 40, 40, true},  {0, 0, 640, 480, true},
        {630, 0, 20, 10, false},   {-1, 0, 5, 5, false},      {0, 475, 10, 10, false},
        {0, -3, 10, 10, false},    {100, 100, 0, 10, false},  {100, 100, 10, -5, false},
        {INT32_MAX, 0, 10, 10, false}, {0, 0, INT32_MAX, INT32_MAX, false},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.left << "," << c.top << " " << c.width << "x" << c.height);
        FillScreen(0);
        FillRect(c.left, c.top, c.width, c.height, 0xFFFFFF);
        EXPECT_EQ(DrawnBox(), (c.filled ? Box{c.left, c.top, c.left + c.width, c.top + c.height} : Box{}));
    }
}

TEST_P(DrawTest, WhiteIsEveryColourBitInEitherLayout) {
    FillRect(1, 1, 2, 2, 0xFFFFFF);
    EXPECT_EQ(Back(1, 1), GetParam() ? 0xFFFFu : 0xFFFFFFu);
    FillScreen(0xFFFFFF);
    EXPECT_EQ(Back(0, 0), GetParam() ? 0xFFFFu : 0xFFFFFFu);
    EXPECT_EQ(Back(639, 479), GetParam() ? 0xFFFFu : 0xFFFFFFu);
}

TEST_P(DrawTest, WipeGrowsTenPixelsAFrameAndEndsOnTheSixtyFifthCall) {
    for (int call = 1; call <= 64; ++call) {
        FillScreen(0);
        ASSERT_EQ(WipeStep(640, 10, 0xFF, 0xFF, 0xFF), 0) << "call " << call;
        ASSERT_EQ(WipeWidth, 10 * call);
        if (call % 16 == 0) {
            ASSERT_EQ(DrawnBox(), (Box{0, 0, 10 * call, 480})) << "call " << call;
        }
    }
    FillScreen(0);
    EXPECT_EQ(WipeStep(640, 10, 0xFF, 0xFF, 0xFF), 1);
    EXPECT_EQ(WipeWidth, 0);
    EXPECT_EQ(DrawnCount(), 0);
    // The next call starts a new wipe.
    EXPECT_EQ(WipeStep(640, 10, 0xFF, 0xFF, 0xFF), 0);
    EXPECT_EQ(DrawnBox(), (Box{0, 0, 10, 480}));
}

TEST_P(DrawTest, WipeColourIsTheThreeBytesAsARawPixel) {
    WipeStep(640, 10, 0x21, 0x43, 0x05);
    EXPECT_EQ(Back(0, 0), GetParam() ? 0x4321u : 0x054321u);
}

TEST_P(DrawTest, WipePastTheScreenWidthDrawsNothing) {
    // A band wider than the back buffer is not inside it: that frame stays clear.
    WipeWidth = 630;
    EXPECT_EQ(WipeStep(645, 15, 0xFF, 0xFF, 0xFF), 0);
    EXPECT_EQ(WipeWidth, 645);
    EXPECT_EQ(DrawnCount(), 0);
    EXPECT_EQ(WipeStep(645, 15, 0xFF, 0xFF, 0xFF), 1);
}

TEST_F(GfxTest, DrawingWithoutADisplayDoesNothing) {
    MakeCodedSlot(kSlot, 16, 16);
    EXPECT_LT(DrawSprite(0, 0, 8, 8, 0, 0, kSlot, BLIT_KEYED), 0);
    EXPECT_LT(DrawSpriteScaled(kSlot, 50, 50, 0, 0, 8, 8, 1, 1), 0);
    FillRect(0, 0, 10, 10, 0);
    FillScreen(0);
    PresentFrame();
    EXPECT_EQ(WipeStep(640, 10, 0, 0, 0), 0);
}

}  // namespace
