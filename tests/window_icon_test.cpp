// The game window's icon: the generated picture with its alpha, given to the
// window at start-up, and a start without it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/main.h"
#include "core/record.h"
#include "platform/headless.h"
#include "support/workdir.h"

namespace {

namespace fs = std::filesystem;
namespace hl = plat::headless;

TEST(WindowIconFile, IsA128PixelPictureWithTransparentCorners) {
    const std::string path = std::string(ZOR_GAME_DIR) + "/BitMap/Icon.bmp";
    // The surface belongs to the test: its own format is checked first, because the converted copy
    // has an alpha channel whether or not the file had one.
    SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
    ASSERT_NE(loaded, nullptr) << path << ": " << SDL_GetError();
    EXPECT_NE(loaded->format->Amask, 0u) << "SDL must see the alpha channel";
    // RGBA32 fixes the byte order in memory as R, G, B, A on any endianness, which is what lets
    // the lambda below read alpha at offset 3.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    ASSERT_EQ(rgba->w, 128);
    ASSERT_EQ(rgba->h, 128);
    auto alpha = [&](int x, int y) {
        // Rows are pitch bytes apart, which may exceed width * 4; pixel (2, 1) has its alpha at
        // pitch + 11.
        return static_cast<const uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
    };
    // The point (2, 2) shows that the cut reaches inward, past the outermost pixel.
    for (auto [x, y] : {std::pair{0, 0}, {127, 0}, {0, 127}, {127, 127}, {2, 2}})
        EXPECT_EQ(alpha(x, y), 0) << "corner " << x << "," << y;
    for (auto [x, y] : {std::pair{64, 64}, {64, 10}, {10, 64}, {64, 117}})
        EXPECT_EQ(alpha(x, y), 255) << "inside " << x << "," << y;
    int partial = 0;
    // Each comparison adds 0 or 1, so this counts the pixels of row 10 that are neither clear nor
    // opaque; a hard edge would leave it at 0.
    for (int x = 0; x < 128; ++x) partial += alpha(x, 10) > 0 && alpha(x, 10) < 255;
    EXPECT_GT(partial, 0) << "the tile's rounded edge is smoothed";
    SDL_FreeSurface(rgba);
}

TEST(WindowIcon, IsGivenToTheWindowAtStartUpAndItsAbsenceStopsNothing) {
    struct Case {
        const char* what;
        // Doubles as the expected result: the icon is set exactly when the folders are linked,
        // while StartProgram must succeed either way.
        bool assets;
        int screenMode;
    };
    const Case cases[] = {
        {"window", true, 0},
        {"full screen", true, 1},
        {"no asset folders", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedWorkDir work("zor-icon");
        if (c.assets) {
            for (const char* d : {"BitMap", "Se", "Mid"})
                fs::create_directory_symlink(fs::path(ZOR_GAME_DIR) / d, work.Path() / d);
        }
        hl::Reset();
        ResetProcessState();
        hl::SetLauncherScreenMode(c.screenMode);
        int exitCode = -1;
        ASSERT_TRUE(StartProgram(&exitCode));
        // Copied before EndProgram, after which the window's icon reads as unset.
        const hl::WindowIcon icon = hl::MainWindowIcon();
        EXPECT_EQ(icon.set, c.assets);
        if (c.assets) {
            EXPECT_EQ(icon.path, "BitMap/Icon.bmp");
            EXPECT_EQ(icon.width, 128);
            EXPECT_EQ(icon.height, 128);
        }
        EndProgram();
        EXPECT_FALSE(hl::MainWindowIcon().set) << "gone with the window";
    }
}

}  // namespace
