// Screenshots, the input word and the escape key in the running game.
#include <gtest/gtest.h>

#include "support/scenario.h"

namespace {

TEST(ScreenshotScenario, PrintScreenWritesOneNumberedFilePerPress) {
    struct Case {
        const char* screen;
        size_t bytes;
        int bits;
    };
    for (Case c : {Case{"window", 54 + 480 * 2560, 32}, Case{"full", 614454, 16}}) {
        SCOPED_TRACE(c.screen);
        scenario::GameFolder game;
        scenario::Options options;
        options.screen = c.screen;
        // A press, a long hold, and a third press.
        scenario::Run run = game.Play("3\n1 PrintScreen\n2\n4 PrintScreen\n1\n1 PrintScreen\n2\n", options);
        ASSERT_TRUE(run.Ok()) << run.err;
        for (const char* name : {"Log_Shot/Dorvint.bmp", "Log_Shot/Dorvint1.bmp", "Log_Shot/Dorvint2.bmp"}) {
            std::string file = game.ReadBytes(name);
            ASSERT_EQ(file.size(), c.bytes) << name;
            EXPECT_EQ(file.substr(0, 2), "BM");
            EXPECT_EQ(static_cast<unsigned char>(file[28]), c.bits);
        }
        EXPECT_FALSE(game.Exists("Log_Shot/Dorvint3.bmp"));
    }
}

TEST(InputScenario, JoystickAndKeyboardMakeOneInputWord) {
    scenario::GameFolder game;
    scenario::Options options;
    options.trace = true;
    scenario::Run run = game.Play("1 JoyLeft+Joy1\n2 JoyLeft+Joy1+Up\n1 X\n1\n", options);
    ASSERT_TRUE(run.Ok()) << run.err;
    ASSERT_EQ(run.trace.size(), 5u);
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
    EXPECT_EQ(run.frames, 4);
}

}  // namespace
