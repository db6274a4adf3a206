// Reads of the asset folders sent to another folder (the installed replay
// runner's own assets): only reads inside BitMap/, Se/ and Mid/ go there;
// every other file, and every write, stays in the working directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/headless.h"
#include "platform/platform.h"
#include "support/workdir.h"

namespace {

namespace fs = std::filesystem;
namespace hl = plat::headless;

// The file's text as the platform reads it; "missing" when it cannot be
// opened.
std::string Read(const char* path) {
    const plat::FileHandle file = plat::OpenFileForReading(path);
    if (file == plat::kNoFile) return "missing";
    char buffer[64] = {};
    const long got = plat::ReadFileAt(file, 0, buffer, sizeof buffer - 1);
    plat::CloseFile(file);
    return got < 0 ? "unreadable" : std::string(buffer, static_cast<size_t>(got));
}

class AssetFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        work_.emplace("zor-assetdir");
        hl::Reset();
        fs::create_directories("Se");
        fs::create_directories("other/Se");
        fs::create_directories("other/Mid");
        fs::create_directories("other/BitMap");
        testfiles::WriteBytes("Se/Se1.wav", {'h', 'e', 'r', 'e'});
        testfiles::WriteBytes("other/Se/Se1.wav", {'t', 'h', 'e', 'r', 'e'});
        testfiles::WriteBytes("other/Mid/BGM1.mid", {'m', 'i', 'd'});
        testfiles::WriteBytes("Gold.dat", {'g'});
        testfiles::WriteBytes("other/Gold.dat", {'G'});
        fs::copy_file(fs::path(ZOR_GAME_DIR) / "BitMap/Icon.bmp", "other/BitMap/Icon.bmp");
    }
    void TearDown() override {
        hl::Reset();
        work_.reset();
    }
    std::optional<ScopedWorkDir> work_;
};

TEST_F(AssetFolderTest, OnlyReadsInsideTheAssetFoldersGoThere) {
    EXPECT_EQ(Read("Se/Se1.wav"), "here");
    EXPECT_EQ(Read("Mid/BGM1.mid"), "missing");
    EXPECT_FALSE(plat::PathExists("BitMap/Icon.bmp"));

    hl::SetAssetFolder((work_->Path() / "other").string());
    EXPECT_EQ(Read("Se/Se1.wav"), "there");
    EXPECT_EQ(Read("Mid/BGM1.mid"), "mid");
    EXPECT_TRUE(plat::PathExists("BitMap/Icon.bmp"));
    plat::Surface* picture = plat::LoadBitmapFile("BitMap/Icon.bmp", plat::PixelLayout::XRGB8888);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(plat::GetSurfaceInfo(picture).width, 128);
    plat::FreeSurface(picture);
    // Data files, the asset folders' names themselves and look-alikes stay.
    EXPECT_EQ(Read("Gold.dat"), "g");
    EXPECT_TRUE(plat::PathExists("Se"));
    EXPECT_FALSE(plat::PathExists("Mid"));
    EXPECT_EQ(Read("Sex/Se1.wav"), "missing");
    // Writes stay in the working directory.
    const plat::FileHandle file = plat::OpenFileForWriting("Se/new.wav");
    ASSERT_NE(file, plat::kNoFile);
    plat::CloseFile(file);
    EXPECT_TRUE(fs::exists("Se/new.wav"));
    EXPECT_FALSE(fs::exists("other/Se/new.wav"));

    // A fresh process reads its working directory again.
    hl::Reset();
    EXPECT_EQ(Read("Se/Se1.wav"), "here");
}

TEST(InstalledAssetFolder, AProgramOfTheBuildTreeHasNone) {
    // This test program lies in the build tree, where no share/zorumina
    // lies beside its folder.
    EXPECT_EQ(hl::InstalledAssetFolder(), "");
}

}  // namespace
