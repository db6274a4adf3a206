// A finished play is never thrown away by quitting: from the results on, a
// quit of the program (Escape, the window closed, a termination signal)
// saves what the results menu's QUIT saves, and nothing twice; the QUIT
// itself saves the gold the wipe pays together with the stock. A quit
// before the results (the countdown) earns and writes nothing.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "play_fixture.h"
#include "support/scenario.h"
#include "support/workdir.h"

namespace {

using plat::Key;

// ---------------------------------------------------------------- through the runner

// demos/game-over.txt up to the results with the menu waiting (its steps
// before QUIT).
std::string ToTheResults() {
    std::ifstream in(std::string(ZOR_SOURCE_DIR) + "/demos/game-over.txt");
    std::string script, line;
    while (std::getline(in, line)) {
        if (line.rfind("1 Right", 0) == 0) break;
        script += line + "\n";
    }
    return script;
}

constexpr const char* kQuit = "1 Right\n1\n1 Z\n";

struct Saved {
    std::vector<int32_t> shot, gold, ranking;
    bool operator==(const Saved&) const = default;
};

Saved SavedIn(const scenario::GameFolder& game) {
    return Saved{game.ReadInts("Shot.dat"), game.ReadInts("Gold.dat"), game.ReadInts("Ranking.dat")};
}

std::ostream& operator<<(std::ostream& out, const Saved& s) {
    auto put = [&](const char* name, const std::vector<int32_t>& v) {
        out << name << " {";
        for (int32_t x : v) out << " " << x;
        out << " } ";
    };
    put("Shot.dat", s.shot);
    put("Gold.dat", s.gold);
    put("Ranking.dat", s.ranking);
    return out;
}

// What QUIT saves of the demo's play, two frames into its wipe.
Saved SavedByQuit() {
    scenario::GameFolder game;
    scenario::Run run = game.Play(ToTheResults() + kQuit + "2\n");
    EXPECT_TRUE(run.Ok()) << run.err;
    EXPECT_EQ(run.state["SceneSequence"]["scene"][1], 5) << "still in the wipe";
    return SavedIn(game);
}

TEST(QuitKeepsThePlay, QuitSavesTheGoldWithTheStockAndAQuitOfTheProgramSavesTheSame) {
    const Saved quit = SavedByQuit();
    // The play of the demo: counted, its gold (61952 / 710 = 87) and its
    // line at the top of the ranking, saved at the choice.
    ASSERT_EQ(quit.shot.size(), 8u);
    EXPECT_EQ(quit.shot[7], 1);
    EXPECT_EQ(quit.gold, std::vector<int32_t>{87});
    ASSERT_EQ(quit.ranking.size(), 15u);
    EXPECT_EQ(quit.ranking[0], 61952);

    struct Case {
        const char* what;
        std::string script;
    };
    const Case cases[] = {
        {"Escape on the results", ToTheResults() + "1 Escape\n"},
        {"Escape in the quit wipe", ToTheResults() + kQuit + "10\n1 Escape\n"},
        {"Escape with the quit chosen in the same frame", ToTheResults() + "1 Right\n1\n1 Z+Escape\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scenario::GameFolder game;
        scenario::Run run = game.Play(c.script);
        ASSERT_TRUE(run.Ok()) << run.err;
        EXPECT_TRUE(run.quit);
        EXPECT_EQ(SavedIn(game), quit) << "counted and ranked once, as QUIT does";
    }
}

TEST(QuitKeepsThePlay, AQuitFromTheCountdownWritesNothing) {
    scenario::GameFolder game;
    scenario::Run run = game.Play("227\n1 Z\n250\n1 Z\n20\n1 Escape\n");
    ASSERT_TRUE(run.Ok()) << run.err;
    EXPECT_TRUE(run.quit);
    EXPECT_EQ(run.state["GameRecord"]["ScenePhase"], 0);
    EXPECT_FALSE(game.Exists("Shot.dat"));
    EXPECT_FALSE(game.Exists("Gold.dat"));
    EXPECT_EQ(game.ReadInts("Ranking.dat"), (std::vector<int32_t>{10000, 9900, 9800, 9700, 9600}))
        << "only the defaults of the start";
}

// SIGTERM reaches the runner's game as a close of its window: on the
// results screen it keeps the play.
TEST(QuitKeepsThePlay, SigtermOnTheResultsKeepsThePlay) {
    const Saved quit = SavedByQuit();
    // How long the way to the results takes here, to send the signal well
    // after it; the results then wait for far longer than that.
    double toResults = 0;
    {
        scenario::GameFolder game;
        scenario::Run run = game.Play(ToTheResults());
        ASSERT_TRUE(run.Ok()) << run.err;
        ASSERT_EQ(run.state["GameRecord"]["ScenePhase"], 7);
        toResults = run.wall;
    }
    scenario::GameFolder game;
    scenario::Options options;
    options.signal = SIGTERM;
    options.signalAfterMicroseconds = static_cast<long>((3 * toResults + 0.5) * 1e6);
    scenario::Run run = game.Play(ToTheResults() + "2000000\n", options);
    ASSERT_TRUE(run.Ok()) << run.status << "\n" << run.err;
    EXPECT_TRUE(run.quit);
    EXPECT_LT(run.frames, 2000000);
    EXPECT_EQ(run.state["GameRecord"]["ScenePhase"], 7);
    EXPECT_EQ(SavedIn(game), quit);
}

// ---------------------------------------------------------------- frame by frame

class QuitOnTheResults : public PlayFixture {
protected:
    GameRecord& R() { return TheGameRecord; }
    // The tank has just been lost, as its behaviour leaves it.
    void LoseTank(i32 score) {
        BeginPlaying();
        R().Score = score;
        R().LastScore = score;
        R().Gold = 50;
        R().Kills = 12;
        R().BestChain = 7;
        R().GameOver = 1;
        R().ShakeScreen = 1;
        R().HullHealth = 0;
        for (Actor* a = PlayerList.head; a != nullptr; a = a->next) a->alive = 0;
    }
    // Runs the message loop until the game has quit.
    void RunToTheQuit() {
        for (int i = 0; i < 20; ++i)
            if (!MessageLoopStep()) return;
        ADD_FAILURE() << "the game did not quit";
    }
    // What QUIT saves of this play: counted, 50 + 9900 / 710 = 63 gold, the
    // second line of the default ranking.
    static void ExpectSavedAsQuitDoes() {
        const std::vector<int32_t> shot = testfiles::ReadInts("Shot.dat");
        ASSERT_EQ(shot.size(), 8u);
        EXPECT_EQ(shot[7], 1);
        EXPECT_EQ(testfiles::ReadInts("Gold.dat"), std::vector<int32_t>{63});
        EXPECT_EQ(testfiles::ReadInts("Ranking.dat"),
                  (std::vector<int32_t>{10000, 9900, 9900, 9800, 9700, 0, 7, 0, 0, 0, 0, 12, 0, 0, 0}));
    }
};

// From the very first frame of game over, before the results show the
// score or the gold: the play's share is saved all the same.
TEST_F(QuitOnTheResults, ClosingTheWindowInTheFirstFrameOfGameOverKeepsThePlay) {
    LoseTank(9900);
    Frame();
    ASSERT_EQ(R().ScenePhase, 7);
    ASSERT_EQ(game::EarnedGold, 0) << "not counted up yet";
    plat::headless::PushEvent(plat::EventType::CloseRequested);
    RunToTheQuit();
    ExpectSavedAsQuitDoes();
}

// SIGTERM, SIGINT and SIGHUP in the quit wipe: the saves of QUIT stand and
// nothing is saved again.
TEST_F(QuitOnTheResults, ASignalInTheQuitWipeSavesNothingTwice) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        LoseTank(9900);
        Frames(419);
        Frame({Key::Right});
        Frame();
        Frame({Key::Z});
        ASSERT_EQ(game::QuitWipeActive, 1);
        ExpectSavedAsQuitDoes();
        Frames(10);
        ASSERT_EQ(raise(signal), 0);
        RunToTheQuit();
        ExpectSavedAsQuitDoes();
        EXPECT_EQ(R().GamesFinished, 1);
        // The next round of the loop: a fresh start in the same folder.
        EndProgram();
        started_ = false;
        std::filesystem::remove("Shot.dat");
        std::filesystem::remove("Gold.dat");
        std::filesystem::remove("Ranking.dat");
        ASSERT_NO_FATAL_FAILURE(StartFreshProgram());
    }
}

// A signal while the launcher is open closes it, as its close button does:
// the game does not start and writes nothing.
TEST(QuitDuringTheLauncher, ASignalClosesTheLauncher) {
    ScopedWorkDir work("zor-launcher-signal");
    plat::headless::Reset();
    ResetProcessState();
    ASSERT_TRUE(plat::Init());  // the signals are the game's from here on
    ASSERT_EQ(raise(SIGTERM), 0);
    int exitCode = -1;
    EXPECT_FALSE(StartProgram(&exitCode));
    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(plat::HasMainWindow());
    EXPECT_FALSE(std::filesystem::exists("Config.dat"));
    plat::Shutdown();
}

}  // namespace
