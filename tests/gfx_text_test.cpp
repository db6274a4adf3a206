// Digits from strips, words from the letter grid, the debug overlay.
#include "gfx_fixture.h"

namespace {

constexpr int kDigits = 17;   // a digit strip: cells 12 x 16, 16 pixels apart
constexpr int kLetters = 52;  // the 30 x 20 letter grid, ten cells a row

class TextTest : public GfxTest {
protected:
    void SetUp() override {
        GfxTest::SetUp();
        StartDisplay(false);
        MakeCodedSlot(kDigits, 170, 20);
        MakeCodedSlot(kLetters, 300, 60);
    }
    // Which digit cell (strip origin 0, 2) is drawn with its top-left at (x, y); -1 none.
    static int DigitAt(int x, int y) {
        auto [sx, sy] = SourceAt(x, y);
        if (sx < 0 || sy != 2 || sx % 16 != 0) return -1;
        return sx / 16;
    }
    // Which letter cell is drawn with its top-left at (x, y); -1 none.
    static int LetterAt(int x, int y) {
        auto [sx, sy] = SourceAt(x, y);
        if (sx < 0 || sx % 30 != 0 || sy % 20 != 0) return -1;
        return sy / 20 * 10 + sx / 30;
    }
    static bool EmptyColumns(int left, int right, int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (Back(x, y) != 0) return false;
        return true;
    }
};

TEST_F(TextTest, DrawNumberPlacesEachCharacterSixteenPixelsOn) {
    struct NumberCase {
        const char* format;
        int value;
        std::vector<int> digits;  // per character position; -1 draws nothing
    };
    const NumberCase cases[] = {
        {"%05d", 42, {0, 0, 0, 4, 2}},
        {"%2d", 2, {-1, 2}},  // the blank of "%2d" selects a cell outside the strip
        {"%2d", 17, {1, 7}},
        {"%d", -5, {-1, 5}},  // so does a minus sign
        {"%011d", 1234567890, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
        {"%01d", 0, {0}},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.format << " " << c.value);
        FillScreen(0);
        DrawNumber(100, 50, 12, 16, kDigits, 0, 2, c.format, c.value, BLIT_KEYED);
        for (size_t i = 0; i < c.digits.size(); ++i) {
            int x = 100 + 16 * static_cast<int>(i);
            if (c.digits[i] < 0) {
                EXPECT_TRUE(EmptyColumns(x, x + 16, 50, 66)) << "position " << i;
            } else {
                EXPECT_EQ(DigitAt(x, 50), c.digits[i]) << "position " << i;
                EXPECT_EQ(Back(x + 12, 50), 0u) << "cell width ends at 12";
            }
        }
        EXPECT_TRUE(EmptyColumns(100 + 16 * static_cast<int>(c.digits.size()), 640, 0, 480));
    }
}

TEST_F(TextTest, DrawNumberFormatsAreBounded) {
    // Wider than the 256-byte buffer: cut, never overrun.
    DrawNumber(0, 0, 12, 16, kDigits, 0, 2, "%0400d", 7, BLIT_OPAQUE);
    EXPECT_EQ(DigitAt(0, 0), 0);
    DrawNumber(0, 0, 12, 16, kDigits, 0, 2, nullptr, 7, BLIT_OPAQUE);
}

TEST_F(TextTest, DrawNumberScaledAtScaleOneIsDrawNumberCentredOnTheDestination) {
    for (int shift : {4, 5}) {
        FillScreen(0);
        for (int i = 0; i < 3; ++i) DrawNumber(200 + (i << shift), 100, 12, 16, kDigits, 0, 2, "%01d", 3 + i, BLIT_KEYED);
        std::vector<uint32_t> expected = Snapshot();
        FillScreen(0);
        // The centre of a 12 x 16 cell is 6 right and 8 down from its corner.
        DrawNumberScaled(206, 108, 12, 16, kDigits, 0, 2, "%03d", 345, 1.0f, 1.0f, shift);
        EXPECT_TRUE(Snapshot() == expected) << "shift " << shift;
    }
}

TEST_F(TextTest, DrawNumberScaledGrowsEveryDigitAboutItsOwnCentre) {
    DrawNumberScaled(100, 100, 12, 16, kDigits, 0, 2, "%02d", 81, 2.0f, 2.0f, 5);
    // Digit 8 about (100, 100), digit 1 about (132, 100): each 24 x 32.
    EXPECT_EQ(DigitAt(88, 84), 8);
    EXPECT_EQ(DigitAt(120, 84), 1);
    EXPECT_EQ(Back(87, 84), 0u);
    EXPECT_EQ(Back(144, 84), 0u);
    EXPECT_NE(Back(143, 115), 0u);
    EXPECT_EQ(Back(143, 116), 0u);
}

TEST_F(TextTest, DrawFontTextLetterPlacement) {
    struct WordCase {
        const char* text;
        std::vector<std::pair<int, int>> letters;  // x offset, cell number
    };
    const WordCase cases[] = {
        // E, X, I at 0, 30, 60; T pulled 14 to the left by the I.
        {"EXIT", {{0, 4}, {30, 23}, {60, 8}, {76, 19}}},
        {"START", {{0, 18}, {30, 19}, {60, 0}, {90, 17}, {120, 19}}},
        // The shift stays 14 after a second I.
        {"IIS", {{0, 8}, {16, 8}, {46, 18}}},
        {"OPTION", {{0, 14}, {30, 15}, {60, 19}, {90, 8}, {106, 14}, {136, 13}}},
        // Row 2 holds U to Z.
        {"UZ", {{0, 20}, {30, 25}}},
        // A blank draws nothing and still advances.
        {"A B", {{0, 0}, {60, 1}}},
        {"ON", {{0, 14}, {30, 13}}},
        {"on", {{0, 14}, {30, 13}}},
    };
    for (const WordCase& c : cases) {
        SCOPED_TRACE(c.text);
        FillScreen(0);
        DrawFontText(100, 200, c.text, kLetters);
        for (auto [offset, cell] : c.letters) EXPECT_EQ(LetterAt(100 + offset, 200), cell) << "at +" << offset;
        const auto [lastOffset, lastCell] = c.letters.back();
        (void)lastCell;
        EXPECT_TRUE(EmptyColumns(100 + lastOffset + 30, 640, 0, 480));
    }
    FillScreen(0);
    DrawFontText(100, 200, "A B", kLetters);
    EXPECT_TRUE(EmptyColumns(130, 160, 200, 220));
}

TEST_F(TextTest, NonLettersDrawNothing) {
    DrawFontText(100, 200, " 0129-!", kLetters);
    DrawFontText(100, 200, nullptr, kLetters);
    EXPECT_EQ(DrawnCount(), 0);
}

TEST_F(TextTest, UpperAndLowerCaseDrawTheSamePicture) {
    DrawFontText(50, 300, "WINDOW", kLetters);
    std::vector<uint32_t> upper = Snapshot();
    FillScreen(0);
    DrawFontText(50, 300, "window", kLetters);
    EXPECT_TRUE(Snapshot() == upper);
}

TEST_F(TextTest, DebugTextDrawsOnlyWhileEnabled) {
    for (int enabled : {0, 2, -1}) {
        DebugTextEnabled = enabled;
        DrawDebugText(0, 420, "VRAM ALL ", 123456, 65280);
        EXPECT_EQ(DrawnCount(), 0) << "DebugTextEnabled " << enabled;
    }
    DebugTextEnabled = 1;
    DrawDebugText(0, 420, "VRAM ALL ", 123456, 65280);
    Box box = DrawnBox();
    EXPECT_GT(DrawnCount(), 0);
    EXPECT_GE(box.top, 420);
    EXPECT_LE(box.bottom, 440);  // fits its line: the next one is 20 lower
    EXPECT_EQ(box.left, 0);
    // Green, whatever the label: GDI colour 65280 is red 0, green 255, blue 0.
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            uint32_t v = Back(x, y);
            if (v != 0) {
                ASSERT_EQ(v, 0x00FF00u) << x << "," << y;
            }
        }
}

TEST_F(TextTest, DebugTextInSixteenBitsAndAtTheEdges) {
    ReleaseDisplay();
    StartDisplay(true);
    DebugTextEnabled = 1;
    DrawDebugText(600, 470, "CUT AT THE EDGE", -2147483647 - 1, 0x0000FF);  // red
    EXPECT_GT(DrawnCount(), 0);
    for (int y = 470; y < 480; ++y)
        for (int x = 600; x < 640; ++x) {
            uint32_t v = Back(x, y);
            if (v != 0) {
                ASSERT_EQ(v, 0xF800u) << x << "," << y;
            }
        }
    DrawDebugText(-5000, -5000, nullptr, 1, 65280);
}

}  // namespace
