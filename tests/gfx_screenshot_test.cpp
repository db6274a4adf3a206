// Screenshots: the bitmap file's bytes, the row order, 5-6-5 to 5-5-5, and
// the numbered file names.
#include <filesystem>

#include "gfx/screenshot.h"
#include "gfx_fixture.h"

namespace {

// Joins bytes low one first, the order of BMP fields, whatever the host's own order. The index is
// not checked, so the vector must reach at least at + 1.
uint32_t U16(const std::vector<uint8_t>& f, size_t at) { return f[at] | (f[at + 1] << 8); }
uint32_t U32(const std::vector<uint8_t>& f, size_t at) { return U16(f, at) | (U16(f, at + 2) << 16); }

class ScreenshotTest : public GfxTest {
protected:
    void SetUp() override {
        GfxTest::SetUp();
        // Must follow the base SetUp, which sets up the temporary folder this relative path
        // belongs in.
        std::filesystem::create_directory("Log_Shot");
    }
    // The fixture remembers one surface, so call this once per test: a second call would overwrite
    // the pointer TearDown needs to free the first.
    plat::Surface* Make(int width, int height, plat::PixelLayout layout) {
        surface_ = plat::CreateSurface(width, height, layout);
        return surface_;
    }
    // Frees the test's own surface before the base class releases the display. The back buffer is
    // never stored in surface_, so it is left to ReleaseDisplay.
    void TearDown() override {
        plat::FreeSurface(surface_);
        GfxTest::TearDown();
    }
    // The row size is that of the file, already padded to a multiple of 4 bytes. The function
    // returns void because ASSERT_GE needs that, and the assertion leaves this helper before the
    // reads below can run past a short file.
    static void ExpectHeader(const std::vector<uint8_t>& f, int width, int height, int bits, uint32_t rowSize) {
        ASSERT_GE(f.size(), 54u);
        EXPECT_EQ(U16(f, 0), 0x4D42u);  // "BM"
        EXPECT_EQ(U32(f, 2), 54 + height * rowSize);
        EXPECT_EQ(f.size(), 54 + height * rowSize);
        EXPECT_EQ(U32(f, 6), 0u);  // both reserved words
        EXPECT_EQ(U32(f, 10), 54u);
        EXPECT_EQ(U32(f, 14), 40u);
        EXPECT_EQ(U32(f, 18), static_cast<uint32_t>(width));
        // A positive height is what tells BMP readers that the bottom row comes first.
        EXPECT_EQ(U32(f, 22), static_cast<uint32_t>(height));
        EXPECT_EQ(U16(f, 26), 1u);
        EXPECT_EQ(U16(f, 28), static_cast<uint32_t>(bits));
        // Six 32-bit fields, from compression at 30 to the important colour count at 50.
        // Compression 0 means plain pixels, and for 16 bits that implies 5-5-5, which is why 5-6-5
        // surfaces have to be converted.
        for (size_t at = 30; at < 54; at += 4) EXPECT_EQ(U32(f, at), 0u) << "offset " << at;
    }
    plat::Surface* surface_ = nullptr;
};

TEST_F(ScreenshotTest, SixteenBitPixelsAreStoredFiveFiveFiveBottomRowFirst) {
    // Three pixels a row: 6 bytes, padded to 8 in the file.
    plat::Surface* s = Make(3, 2, plat::PixelLayout::RGB565);
    const uint32_t top[3] = {0xF800, 0x07E0, 0xFFFF};     // red, green, white
    const uint32_t bottom[3] = {0x001F, 0x0000, 0x0821};  // blue, black, the lowest bit of each colour
    for (int x = 0; x < 3; ++x) {
        SetPixel(s, x, 0, top[x]);
        SetPixel(s, x, 1, bottom[x]);
    }
    ASSERT_TRUE(SaveScreenshot(nullptr, "Log_Shot/Dorvint.bmp", s));
    std::vector<uint8_t> f = ReadBytes("Log_Shot/Dorvint.bmp");
    ExpectHeader(f, 3, 2, 16, 8);
    // Red moves down one bit and green loses its lowest: 0x0821 is 1 in each colour, so red
    // becomes 0x0400, green 1 >> 1 = 0 and blue stays 1, giving 0x0401. Full green, 63, becomes
    // 31, or 0x03E0.
    const uint32_t fileBottom[3] = {0x001F, 0x0000, 0x0401};  // green's lowest bit dropped
    const uint32_t fileTop[3] = {0x7C00, 0x03E0, 0x7FFF};
    // The surface's bottom row starts right after the header at 54 and the top row 8 bytes later
    // at 62, leaving two padding bytes at 60 and 68.
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(U16(f, 54 + 2 * x), fileBottom[x]) << "bottom row, pixel " << x;
        EXPECT_EQ(U16(f, 62 + 2 * x), fileTop[x]) << "top row, pixel " << x;
    }
    EXPECT_EQ(U16(f, 60), 0u);  // row padding
    EXPECT_EQ(U16(f, 68), 0u);
    // The surface itself is not converted.
    EXPECT_EQ(GetPixel(s, 0, 0), 0xF800u);
}

TEST_F(ScreenshotTest, AFullScreenShotIs614454BytesWithTheBottomRowFirst) {
    StartDisplay(true);
    FillScreen(0);
    // Just the last screen row is red, so a file written top row first would begin with black.
    FillRect(0, 479, 640, 1, 0xF800);
    ASSERT_TRUE(SaveScreenshot(nullptr, "Log_Shot/Dorvint.bmp", GetBackBuffer()));
    std::vector<uint8_t> f = ReadBytes("Log_Shot/Dorvint.bmp");
    ASSERT_EQ(f.size(), 614454u);
    ExpectHeader(f, 640, 480, 16, 1280);
    // The first and last pixels of the file's first row, 640 * 2 = 1280 bytes long, are red in
    // 5-5-5. The next row is screen row 478, which is black.
    EXPECT_EQ(U16(f, 54), 0x7C00u);
    EXPECT_EQ(U16(f, 54 + 1278), 0x7C00u);
    EXPECT_EQ(U16(f, 54 + 1280), 0u);
}

TEST_F(ScreenshotTest, ThirtyTwoBitPixelsAreStoredAsTheyAre) {
    plat::Surface* s = Make(2, 2, plat::PixelLayout::XRGB8888);
    SetPixel(s, 0, 0, 0x123456);
    SetPixel(s, 1, 0, 0xFFFFFF);
    SetPixel(s, 0, 1, 0xFF0000);
    SetPixel(s, 1, 1, 0x0000FF);
    ASSERT_TRUE(SaveScreenshot(nullptr, "Log_Shot/Dorvint.bmp", s));
    std::vector<uint8_t> f = ReadBytes("Log_Shot/Dorvint.bmp");
    ExpectHeader(f, 2, 2, 32, 8);
    // Surface row 1 comes first here too, and two 4-byte pixels need no padding. The mask leaves
    // the unused fourth byte out of the check.
    EXPECT_EQ(U32(f, 54) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(U32(f, 58) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(U32(f, 62) & 0xFFFFFF, 0x123456u);
    EXPECT_EQ(U32(f, 66) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(ScreenshotTest, RowsShorterThanTheirPaddingArePaddedWithZeros) {
    // One 24-bit pixel a row, packed: 3 source bytes, 4 in the file.
    const uint8_t pixels[6] = {1, 2, 3, 4, 5, 6};
    // The last argument is the length of a source row in memory, which may be less than the padded
    // row in the file.
    ASSERT_TRUE(WriteBitmapFile("Log_Shot/Dorvint.bmp", pixels, 1, 2, 24, 3));
    std::vector<uint8_t> f = ReadBytes("Log_Shot/Dorvint.bmp");
    ExpectHeader(f, 1, 2, 24, 4);
    EXPECT_EQ(std::vector<uint8_t>(f.begin() + 54, f.end()), (std::vector<uint8_t>{4, 5, 6, 0, 1, 2, 3, 0}));
}

TEST_F(ScreenshotTest, NamesFollowTheSeriesAndReuseTheFirstFreeOne) {
    plat::Surface* s = Make(4, 4, plat::PixelLayout::RGB565);
    auto shoot = [&] { return SaveScreenshot(nullptr, "Log_Shot/Dorvint.bmp", s); };
    ASSERT_TRUE(shoot());
    ASSERT_TRUE(shoot());
    ASSERT_TRUE(shoot());
    for (const char* name : {"Log_Shot/Dorvint.bmp", "Log_Shot/Dorvint1.bmp", "Log_Shot/Dorvint2.bmp"})
        EXPECT_TRUE(std::filesystem::exists(name)) << name;
    // With the bare name free again and 1 and 2 still taken, the next shot fills the gap and the
    // one after it moves on to 3, which makes four files.
    std::filesystem::remove("Log_Shot/Dorvint.bmp");
    ASSERT_TRUE(shoot());
    EXPECT_TRUE(std::filesystem::exists("Log_Shot/Dorvint.bmp"));
    EXPECT_FALSE(std::filesystem::exists("Log_Shot/Dorvint3.bmp"));
    ASSERT_TRUE(shoot());
    EXPECT_TRUE(std::filesystem::exists("Log_Shot/Dorvint3.bmp"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("Log_Shot"), std::filesystem::directory_iterator()), 4);
}

TEST_F(ScreenshotTest, NothingIsWrittenWhenTheFileCannotBeCreated) {
    // The folder is still empty, so remove can delete it, and the path then points into a folder
    // that does not exist.
    std::filesystem::remove("Log_Shot");
    plat::Surface* s = Make(4, 4, plat::PixelLayout::RGB565);
    EXPECT_FALSE(SaveScreenshot(nullptr, "Log_Shot/Dorvint.bmp", s));
    // A default-made iterator marks the end, so the distance is the number of entries. Zero also
    // shows that the folder was not created again.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 0);
}

TEST_F(ScreenshotTest, MissingArgumentsDoNothing) {
    plat::Surface* s = Make(4, 4, plat::PixelLayout::RGB565);
    // Four rows of 4 * 2 = 8 bytes, enough for the size passed below, so the null argument is the
    // sole reason to refuse.
    const uint8_t pixels[32] = {};
    EXPECT_FALSE(SaveScreenshot(nullptr, nullptr, s));
    EXPECT_FALSE(SaveScreenshot(nullptr, "Log_Shot/Dorvint.bmp", nullptr));
    EXPECT_FALSE(WriteBitmapFile(nullptr, pixels, 4, 4, 16, 8));
    EXPECT_FALSE(WriteBitmapFile("Log_Shot/Dorvint.bmp", nullptr, 4, 4, 16, 8));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("Log_Shot"), std::filesystem::directory_iterator()), 0);
}

TEST_F(ScreenshotTest, FileExists) {
    EXPECT_EQ(FileExists(nullptr), 0);
    EXPECT_EQ(FileExists("Log_Shot/Dorvint.bmp"), 0);
    // The temporary stream closes at the end of this statement, so the file is there for the next
    // check. One byte that is no bitmap is enough, since the test is for presence and not content.
    std::ofstream("Log_Shot/Dorvint.bmp") << "x";
    EXPECT_EQ(FileExists("Log_Shot/Dorvint.bmp"), 1);
}

}  // namespace
