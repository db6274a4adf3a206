// The play demos of demos/: each is played through the runner as a player
// would play it, and its closing state shows what the demo says it shows.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/scenario.h"

namespace {

std::string Demo(const std::string& name) {
    std::ifstream in(std::string(ZOR_SOURCE_DIR) + "/demos/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PlayDemos, FirstPlayGoesFromTheTitleThroughTheCountdownIntoPlay) {
    const std::string script = Demo("first-play.txt");
    ASSERT_FALSE(script.empty());
    scenario::GameFolder game;
    scenario::Run run = game.Play(script);
    ASSERT_TRUE(run.Ok()) << run.err;
    EXPECT_FALSE(run.quit);
    const nlohmann::json& s = run.state;
    EXPECT_EQ(s["SceneSequence"]["scene"][1], 5);
    // In play, resumed after the pause.
    EXPECT_EQ(s["GameRecord"]["ScenePhase"], 2);
    EXPECT_EQ(s["Game"]["OpeningStep"], 3);
    EXPECT_EQ(s["PlayState"]["GamePaused"], 0);
    // The countdown's two ticks and its banner; START, the panel and the
    // resume confirmed.
    EXPECT_EQ(s["Sound"]["EffectStarts"][12], 2);
    EXPECT_EQ(s["Sound"]["EffectStarts"][13], 1);
    EXPECT_EQ(s["Sound"]["EffectStarts"][1], 3);
    EXPECT_EQ(s["Music"]["PieceStarts"][1], 1);
    EXPECT_EQ(s["Music"]["MusicPlaying"], 1);
    // The machine gun was fired: it has warmed up.
    EXPECT_GT(s["Globals"]["GunHeat"].get<double>(), 0.0);
    EXPECT_EQ(s["GameRecord"]["GunHeatState"], 0);
    // Its four pictures: the panel, the countdown, play and the pause menu.
    for (const char* shot : {"Dorvint.bmp", "Dorvint1.bmp", "Dorvint2.bmp", "Dorvint3.bmp"})
        EXPECT_TRUE(game.Exists(std::string("Log_Shot/") + shot)) << shot;
}

}  // namespace
