// A game folder without its pictures, sounds or music: the terminal names
// what is missing and where it was looked for, once, and the game runs on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/scenario.h"

namespace {

namespace fs = std::filesystem;

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(MissingAssets, AMissingFolderIsNamedOnceWithWhereItWasLookedFor) {
    scenario::GameFolder game;
    for (const char* folder : {"BitMap", "Se", "Mid"}) fs::remove(game.File(folder));
    // A play started, so that every set of pictures is asked for.
    scenario::Run run = game.Play("227\n1 Z\n100\n");
    ASSERT_TRUE(run.Ok()) << run.err;
    for (const char* folder : {"BitMap", "Se", "Mid"}) {
        SCOPED_TRACE(folder);
        const std::string line = std::string("ゾルミナ: the folder ") + folder + "/ is missing (looked for " +
                                 fs::canonical(game.Path()).string() + "/" + folder + ")";
        EXPECT_EQ(Count(run.err, line), 1u) << run.err;
        EXPECT_EQ(Count(run.err, std::string("ゾルミナ: ") + folder + "/"), 0u) << "no line for each file\n" << run.err;
    }
}

TEST(MissingAssets, AMissingFileIsNamedOnceWithItsPath) {
    scenario::GameFolder game;
    // The pictures, all but one of them.
    fs::remove(game.File("BitMap"));
    const fs::path pictures = fs::path(ZOR_GAME_DIR) / "BitMap";
    for (const auto& entry : fs::recursive_directory_iterator(pictures)) {
        const fs::path inside = game.File("BitMap") / fs::relative(entry.path(), pictures);
        if (entry.is_directory()) {
            fs::create_directories(inside);
        } else if (inside.filename() != "Hplogo.bmp") {
            fs::create_symlink(entry.path(), inside);
        }
    }
    scenario::Run run = game.Play("227\n1 Z\n100\n");
    ASSERT_TRUE(run.Ok()) << run.err;
    const std::string line = "ゾルミナ: BitMap/Title/Hplogo.bmp is missing (" + fs::canonical(game.Path()).string() +
                             "/BitMap/Title/Hplogo.bmp)";
    EXPECT_EQ(Count(run.err, line), 1u) << run.err;
    EXPECT_EQ(Count(run.err, "ゾルミナ: BitMap/"), 1u) << run.err;
    EXPECT_NE(game.ReadBytes("ErrorLog.txt").find("BitMap/Title/Hplogo.bmp:"), std::string::npos);
}

}  // namespace
