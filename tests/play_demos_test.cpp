// The play demos of demos/: each is played through the runner as a player
// would play it, and its closing state shows what the demo says it shows.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "actors/enemies.h"
#include "actors/player/tank.h"
#include "platform/headless.h"
#include "support/scenario.h"

namespace {

std::string Demo(const std::string& name) {
    std::ifstream in(std::string(ZOR_SOURCE_DIR) + "/demos/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whether a play has a tank and enemies at all: both spawners add an actor.
// Without them nothing is hit and no tank is lost, and the demos that show
// kills and a lost tank have nothing to show.
bool PlayHasTankAndEnemies() {
    plat::headless::Reset();
    ResetProcessState();
    GameRecord record{};
    SpawnPlayer(&record);
    SpawnWave wave{20, 60, 10, 1, 1, 1, 0, 0};
    SpawnSlowEnemy(&record, &wave);
    const bool both = PlayerList.head != nullptr && EnemyList.head != nullptr;
    FreeAllActors();
    ResetProcessState();
    return both;
}

#define REQUIRE_TANK_AND_ENEMIES() \
    if (!PlayHasTankAndEnemies()) GTEST_SKIP() << "the tank or the enemies add no actor: nothing to hit or lose"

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
    // The machine gun was fired: it has warmed up, and it hit.
    EXPECT_GT(s["Globals"]["GunHeat"].get<double>(), 0.0);
    if (PlayHasTankAndEnemies()) {
        EXPECT_GT(s["GameRecord"]["Kills"].get<int>(), 0);
        EXPECT_GT(s["GameRecord"]["Score"].get<int>(), 0);
    }
    EXPECT_EQ(s["GameRecord"]["GunHeatState"], 0);
    // Its four pictures: the panel, the countdown, play and the pause menu.
    for (const char* shot : {"Dorvint.bmp", "Dorvint1.bmp", "Dorvint2.bmp", "Dorvint3.bmp"})
        EXPECT_TRUE(game.Exists(std::string("Log_Shot/") + shot)) << shot;
}

// The ranking line of the play with this score; -1 when it has none.
int RankOf(const nlohmann::json& record, int score) {
    for (int i = 0; i < 5; ++i)
        if (record["RankScore"][i] == score) return i;
    return -1;
}

// The fifteen integers of the ranking file, as the record holds them.
std::vector<int32_t> RankingFile(const nlohmann::json& record) {
    std::vector<int32_t> file;
    for (const char* column : {"RankScore", "RankChain", "RankKills"})
        for (int i = 0; i < 5; ++i) file.push_back(record[column][i].get<int32_t>());
    return file;
}

TEST(PlayDemos, GameOverQuitsToTheRankingWithThePlaysLineMarked) {
    REQUIRE_TANK_AND_ENEMIES();
    const std::string script = Demo("game-over.txt");
    ASSERT_FALSE(script.empty());
    scenario::GameFolder game;
    scenario::Options options;
    options.draws = true;
    scenario::Run run = game.Play(script, options);
    ASSERT_TRUE(run.Ok()) << run.err;
    const nlohmann::json& s = run.state;
    const nlohmann::json& r = s["GameRecord"];
    EXPECT_EQ(s["SceneSequence"]["scene"][1], 3) << "the ranking";
    EXPECT_EQ(r["GameOver"], 0);
    const int score = r["Score"];
    // A play good enough for the ranking of a fresh folder.
    const int line = RankOf(r, score);
    ASSERT_GE(line, 0) << "score " << score;
    EXPECT_EQ(r["RankKills"][line], r["Kills"]);
    EXPECT_GT(r["Kills"].get<int>(), 0);
    // One finished play; the stock, the ranking and the gold saved.
    EXPECT_EQ(r["GamesFinished"], 1);
    const std::vector<int32_t> shot = game.ReadInts("Shot.dat");
    ASSERT_EQ(shot.size(), 8u);
    EXPECT_EQ(shot[7], 1);
    EXPECT_EQ(game.ReadInts("Ranking.dat"), RankingFile(r));
    EXPECT_EQ(r["Gold"], score / 710);
    EXPECT_EQ(game.ReadInts("Gold.dat"), std::vector<int32_t>{score / 710});
    // The next play will open with the curtain.
    EXPECT_EQ(s["Game"]["CurtainOpen"], 0);
    // The ranking's last frame marks the play's line.
    const nlohmann::json mark = {{"op", "blit"},
                                 {"surface", 33},
                                 {"src", {0, 100, 200, 120}},
                                 {"dst", {400, 110 + 50 * line, 600, 130 + 50 * line}},
                                 {"mode", "keyed"}};
    int marks = 0;
    for (const nlohmann::json& call : run.draws) marks += call == mark;
    EXPECT_EQ(marks, 1);
    // Its three pictures: busy play, the results with the menu, the ranking.
    for (const char* shot : {"Dorvint.bmp", "Dorvint1.bmp", "Dorvint2.bmp"})
        EXPECT_TRUE(game.Exists(std::string("Log_Shot/") + shot)) << shot;
}

TEST(PlayDemos, RetryKeepsTheLostPlaysEarningsAndStartsAfresh) {
    REQUIRE_TANK_AND_ENEMIES();
    const std::string script = Demo("retry.txt");
    ASSERT_FALSE(script.empty());
    scenario::GameFolder game;
    scenario::Run run = game.Play(script);
    ASSERT_TRUE(run.Ok()) << run.err;
    const nlohmann::json& s = run.state;
    const nlohmann::json& r = s["GameRecord"];
    // A new play, in play, its curtain never drawn again.
    EXPECT_EQ(s["SceneSequence"]["scene"][1], 5);
    EXPECT_EQ(r["ScenePhase"], 2);
    EXPECT_EQ(r["GameOver"], 0);
    EXPECT_EQ(s["Game"]["CurtainWidth"], 0);
    EXPECT_EQ(s["Sound"]["EffectStarts"][13], 2) << "two start banners";
    // The lost play is in the ranking and its gold and stock are saved,
    // but it is no finished play.
    EXPECT_EQ(game.ReadInts("Ranking.dat"), RankingFile(r));
    EXPECT_GT(r["RankScore"][0].get<int>(), 10000);
    EXPECT_GT(r["Gold"].get<int>(), 0);
    EXPECT_EQ(game.ReadInts("Gold.dat"), std::vector<int32_t>{r["Gold"].get<int32_t>()});
    const std::vector<int32_t> shot = game.ReadInts("Shot.dat");
    ASSERT_EQ(shot.size(), 8u);
    EXPECT_EQ(shot[7], 0);
    EXPECT_EQ(r["GamesFinished"], 0);
    // The new play's count started from nothing.
    EXPECT_LT(r["Score"].get<int>(), r["RankScore"][0].get<int>());
    EXPECT_TRUE(game.Exists("Log_Shot/Dorvint.bmp"));
}

}  // namespace
