// Sound at start-up and in the title menu, through the replay runner on the
// game's own generated assets.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/scenario.h"

namespace {

namespace fs = std::filesystem;

// The title menu takes input once its opening has run.
constexpr const char* kMoveCursorInTitle = "300\n1 Down\n5\n";

// Replaces a linked asset folder by a real copy that the test may change.
void CopyAssetFolder(scenario::GameFolder& game, const std::string& folder) {
    const fs::path link = game.File(folder);
    const fs::path source = fs::read_symlink(link);
    fs::remove(link);
    fs::copy(source, link, fs::copy_options::recursive);
}

nlohmann::json Zeros(size_t n) { return nlohmann::json(std::vector<int>(n, 0)); }

TEST(SoundStartUp, EverythingLoadsAndTheMenuPieceAndCursorSound) {
    scenario::GameFolder game;
    scenario::Run run = game.Play(kMoveCursorInTitle);
    ASSERT_TRUE(run.Ok()) << run.err;
    EXPECT_TRUE(run.state["Messages"].empty()) << run.state["Messages"];
    EXPECT_EQ(run.state["Music"]["MusicPieceCount"], 5);
    EXPECT_EQ(run.state["Music"]["MusicPlaying"], 1);
    EXPECT_EQ(run.state["Music"]["PieceStarts"], nlohmann::json({1, 0, 0, 0, 0}));
    for (const auto& bytes : run.state["Sound"]["EffectBytes"]) EXPECT_GT(bytes.get<int>(), 0);
    EXPECT_EQ(run.state["Sound"]["EffectStarts"][0], 1);
}

TEST(SoundStartUp, SwitchedOffInTheSettingsNothingSounds) {
    scenario::GameFolder game;
    game.WriteInts("Config.dat", {0, 1, 1});  // window, music off, effects off
    scenario::Run run = game.Play(kMoveCursorInTitle);
    ASSERT_TRUE(run.Ok()) << run.err;
    EXPECT_EQ(run.state["Settings"]["MusicOff"], 1);
    EXPECT_EQ(run.state["Settings"]["EffectsOff"], 1);
    EXPECT_EQ(run.state["Music"]["MusicPlaying"], 0);
    EXPECT_EQ(run.state["Music"]["PieceStarts"], Zeros(5));
    EXPECT_EQ(run.state["Sound"]["EffectStarts"], Zeros(19));
    // The effects are loaded all the same, ready for when they are switched on.
    for (const auto& bytes : run.state["Sound"]["EffectBytes"]) EXPECT_GT(bytes.get<int>(), 0);
}

TEST(SoundStartUp, AMissingPieceSilencesTheMusicButNotTheGame) {
    scenario::GameFolder game;
    CopyAssetFolder(game, "Mid");
    fs::remove(game.File("Mid/BGM3.mid"));
    scenario::Run run = game.Play(kMoveCursorInTitle);
    ASSERT_TRUE(run.Ok()) << run.err;
    ASSERT_EQ(run.state["Messages"].size(), 3u) << run.state["Messages"];
    for (const auto& m : run.state["Messages"]) {
        EXPECT_EQ(m["caption"], "ゾルミナ");
        EXPECT_EQ(m["text"], "MIDIのロードに失敗");
    }
    EXPECT_EQ(run.state["Music"]["MusicPieceCount"], 0);
    EXPECT_EQ(run.state["Music"]["PieceStarts"], Zeros(5));
    EXPECT_EQ(run.state["Sound"]["EffectStarts"][0], 1);
}

TEST(SoundStartUp, ABrokenEffectFileLeavesOnlyThatEffectSilent) {
    scenario::GameFolder game;
    CopyAssetFolder(game, "Se");
    const std::string whole = game.ReadBytes("Se/Se1.wav");
    game.WriteBytes("Se/Se1.wav", whole.substr(0, whole.size() / 2));
    scenario::Run run = game.Play(kMoveCursorInTitle);
    ASSERT_TRUE(run.Ok()) << run.err;
    EXPECT_TRUE(run.state["Messages"].empty()) << run.state["Messages"];
    const auto& bytes = run.state["Sound"]["EffectBytes"];
    EXPECT_EQ(bytes[0], 0);
    for (size_t n = 1; n < bytes.size(); ++n) EXPECT_GT(bytes[n].get<int>(), 0) << n;
    EXPECT_EQ(run.state["Sound"]["EffectStarts"][0], 0);
    EXPECT_EQ(run.state["Music"]["PieceStarts"][0], 1);
}

}  // namespace
