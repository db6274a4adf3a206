// Screenshots, the input word and the escape key in the running game.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/scenario.h"

namespace {

TEST(ScreenshotScenario, PrintScreenWritesOneNumberedFilePerPress) {
    struct Case {
        const char* screen;
        size_t bytes;
        int bits;
    };
    // A 54-byte header and then 480 rows: 640 pixels of 4 bytes give 2560 bytes a row in the
    // window, and 640 * 480 * 2 + 54 = 614454 at 16 bits.
    for (Case c : {Case{"window", 54 + 480 * 2560, 32}, Case{"full", 614454, 16}}) {
        SCOPED_TRACE(c.screen);
        scenario::GameFolder game;
        scenario::Options options;
        options.screen = c.screen;
        // A press, a long hold, and a third press.
        scenario::Run run = game.Play("3\n1 PrintScreen\n2\n4 PrintScreen\n1\n1 PrintScreen\n2\n", options);
        ASSERT_TRUE(run.Ok()) << run.err;
        // Three presses give the bare name, then 1, then 2. The four-frame hold counts once; a
        // shot for each held frame would give 1 + 4 + 1 = 6 files.
        for (const char* name : {"Log_Shot/Dorvint.bmp", "Log_Shot/Dorvint1.bmp", "Log_Shot/Dorvint2.bmp"}) {
            std::string file = game.ReadBytes(name);
            ASSERT_EQ(file.size(), c.bytes) << name;
            EXPECT_EQ(file.substr(0, 2), "BM");
            EXPECT_EQ(static_cast<unsigned char>(file[28]), c.bits);
        }
        EXPECT_FALSE(game.Exists("Log_Shot/Dorvint3.bmp"));
    }
}

// The file holds the frame as the scene drew it, before the back buffer is
// cleared for the next one: in the intro, the title's white screen shows
// between the backdrop's pale tiles.
TEST(ScreenshotScenario, TheFileHoldsTheFrameTheSceneDrew) {
    struct Case {
        const char* screen;
        int bytesPerPixel;
        uint32_t white;
    };
    // White is 0x7FFF at 16 bits because the file stores 5-5-5 pixels, whose top bit stays clear.
    for (Case c : {Case{"window", 4, 0xFFFFFF}, Case{"full", 2, 0x7FFF}}) {
        SCOPED_TRACE(c.screen);
        scenario::GameFolder game;
        scenario::Options options;
        options.screen = c.screen;
        scenario::Run run = game.Play("3\n1 PrintScreen\n", options);
        ASSERT_TRUE(run.Ok()) << run.err;
        const std::string file = game.ReadBytes("Log_Shot/Dorvint.bmp");
        ASSERT_EQ(file.size(), 54u + 640u * 480u * c.bytesPerPixel);
        size_t white = 0, black = 0;
        for (size_t at = 54; at < file.size(); at += c.bytesPerPixel) {
            uint32_t p = 0;
            // At most three bytes are joined, low byte first, so the fourth byte of a 32-bit pixel
            // cannot spoil the comparison with 0xFFFFFF.
            for (int b = 0; b < c.bytesPerPixel && b < 3; ++b)
                p |= static_cast<uint32_t>(static_cast<unsigned char>(file[at + b])) << (8 * b);
            white += p == c.white;
            black += p == 0;
        }
        const size_t pixels = 640 * 480;
        EXPECT_GT(white, pixels / 2) << "white pixels";
        EXPECT_LT(black, pixels / 10) << "black pixels";
    }
}

TEST(InputScenario, JoystickAndKeyboardMakeOneInputWord) {
    scenario::GameFolder game;
    scenario::Options options;
    options.trace = true;
    scenario::Run run = game.Play("1 JoyLeft+Joy1\n2 JoyLeft+Joy1+Up\n1 X\n1\n", options);
    ASSERT_TRUE(run.Ok()) << run.err;
    ASSERT_EQ(run.trace.size(), 5u);
    // One word per scripted frame, 1 + 2 + 1 + 1. The 0x0010 bit is expected on the frames where
    // Joy1 and then X go down, 0x0040 while Joy1 stays down, and 0x0020 on the frame after either
    // is let go. Frame 4 has both, as X goes down just as Joy1 comes up.
    const unsigned expected[] = {0x0002 | 0x0010, 0x000A | 0x0040, 0x000A | 0x0040, 0x0010 | 0x0020, 0x0020};
    for (size_t frame = 0; frame < 5; ++frame)
        EXPECT_EQ(run.trace[frame]["Input"]["word"], expected[frame]) << "frame " << frame + 1;
}

TEST(InputScenario, EscapeOnTheTitleQuits) {
    scenario::GameFolder game;
    scenario::Run run = game.Play("3\n1 Escape\n5\n");
    ASSERT_TRUE(run.Ok()) << run.err;
    EXPECT_TRUE(run.quit);
    EXPECT_EQ(run.exitCode, 0);
    // Three idle frames and the one with Escape; the five frames still in the script are not
    // played.
    EXPECT_EQ(run.frames, 4);
}

}  // namespace
