// Progress that survives a crash: the real game, killed at random moments
// of a run of purchases, never leaves a data file half written and never
// loses a purchase it was paid for; killed at each flush and rename of the
// saves that end a play, it leaves a ranking whose lines are whole and in
// order, and the next start clears what the crash left.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <random>
#include <set>
#include <string>
#include <tuple>

#include "actors/actor.h"
#include "app/frame.h"
#include "app/main.h"
#include "core/record.h"
#include "game/gamescene.h"
#include "menus/title.h"
#include "platform/headless.h"
#include "support/scenario.h"

namespace {

using scenario::BuyOneShell;
using scenario::IntoShop;

constexpr int kShellPrice = 2;
constexpr int kStartGold = 1000;
constexpr int kPurchases = 60;
const std::vector<int32_t> kStartStock = {0, 10, 5, 2, 0, 0, 0, 0};

TEST(DataFilesCrash, AKilledGameKeepsWholeFilesAndEveryPaidPurchase) {
    std::string script = IntoShop();
    for (int i = 0; i < kPurchases; ++i) script += BuyOneShell();

    // How long a whole run takes, to kill later ones anywhere inside it.
    long wholeRun = 0;
    {
        scenario::GameFolder game;
        game.WriteInts("Gold.dat", {kStartGold});
        game.WriteInts("Shot.dat", kStartStock);
        scenario::Run run = game.Play(script);
        ASSERT_TRUE(run.Ok()) << run.err;
        ASSERT_EQ(game.ReadInts("Shot.dat"), (std::vector<int32_t>{kPurchases, 10, 5, 2, 0, 0, 0, 0}));
        ASSERT_EQ(game.ReadInts("Gold.dat"), (std::vector<int32_t>{kStartGold - kShellPrice * kPurchases}));
        wholeRun = static_cast<long>(run.wall * 1e6) + 20000;  // and the start of the process
    }

    std::mt19937 random(20261218);
    int killedWhileBuying = 0;
    for (int attempt = 0; attempt < 30; ++attempt) {
        const long delay = std::uniform_int_distribution<long>(0, wholeRun)(random);
        SCOPED_TRACE(testing::Message() << "killed after " << delay << " us");
        scenario::GameFolder game;
        game.WriteInts("Gold.dat", {kStartGold});
        game.WriteInts("Shot.dat", kStartStock);
        scenario::Options options;
        options.killAfterMicroseconds = delay;
        scenario::Run run = game.Play(script, options);

        // Both files are whole, whatever moment the kill came at.
        EXPECT_EQ(game.ReadBytes("Shot.dat").size(), 32u);
        EXPECT_EQ(game.ReadBytes("Gold.dat").size(), 4u);
        const std::vector<int32_t> stock = game.ReadInts("Shot.dat");
        ASSERT_EQ(stock.size(), 8u);
        const int bought = stock[0];
        const int paid = kStartGold - game.ReadInts("Gold.dat")[0];
        // What was paid was stocked; a kill between the two saves may leave
        // the last shell unpaid, never unstocked.
        EXPECT_GE(bought * kShellPrice, paid);
        EXPECT_LE(bought * kShellPrice, paid + kShellPrice);
        EXPECT_EQ(std::vector<int32_t>(stock.begin() + 1, stock.end()),
                  std::vector<int32_t>(kStartStock.begin() + 1, kStartStock.end()));
        if (run.status == 128 + 9 && bought > 0 && bought < kPurchases) ++killedWhileBuying;
    }
    // The kills did land among the purchases.
    EXPECT_GE(killedWhileBuying, 5);
}

// ---------------------------------------------------------------- kills at each step of a save

// The process kills itself at this step of the saves (counted from 1), as a
// crash or a power cut would stop it there.
int StepToKillAt = 0;
int StepsTaken = 0;
void KillAtStep(plat::headless::SaveStep, const char*) {
    if (++StepsTaken == StepToKillAt) raise(SIGKILL);
}

void RunFrame(std::initializer_list<plat::Key> keys = {}) {
    plat::headless::ReleaseAllKeys();
    for (plat::Key k : keys) plat::headless::SetKeyDown(k, true);
    const u32 before = FrameCounter;
    for (int i = 0; i < 20 && FrameCounter == before; ++i)
        if (!MessageLoopStep()) _exit(20);
    if (FrameCounter == before) _exit(21);
}
void RunFrames(int n) {
    for (int i = 0; i < n; ++i) RunFrame();
}

// The end of a play, in this process (a child of the test): the game starts
// in the working directory, a play is lost with a score that enters the
// ranking at the top, and the results menu retries or quits; a quit goes on
// through the wipe into the ranking, which is confirmed and saved again.
void EndAPlay(bool quit) {
    plat::headless::Reset();
    ResetProcessState();
    int exitCode = 0;
    if (!StartProgram(&exitCode)) _exit(10);
    for (int i = 0; i < 20 && FrameCounter == 0; ++i) MessageLoopStep();
    // Only the saves of the play's end are counted.
    plat::headless::SetSaveStepObserver(KillAtStep);
    FreeAllActors();
    StartPlay(&TheSceneSequence, &TheGameRecord);
    StepSceneSequence(&TheSceneSequence);
    game::CurtainWidth = 0;
    game::CurtainOpen = 1;
    game::OpeningStep = 3;
    GameRecord& r = TheGameRecord;
    r.ScenePhase = 2;
    r.Score = r.LastScore = 61952;
    r.Kills = 87;
    r.BestChain = 9;
    r.GameOver = 1;
    r.ShakeScreen = 1;
    r.HullHealth = 0;
    for (Actor* a = PlayerList.head; a != nullptr; a = a->next) a->alive = 0;
    RunFrames(419);
    if (quit) {
        RunFrame({plat::Key::Right});
        RunFrame();
    }
    RunFrame({plat::Key::Z});
    if (quit) {
        RunFrames(140);  // the wipe, and the ranking's lines slide in
        RunFrame({plat::Key::Z});
        RunFrames(5);
    } else {
        RunFrames(5);
    }
    _exit(0);
}

// Ranking lines: score, chain, kills.
using Line = std::tuple<int32_t, int32_t, int32_t>;
const std::vector<int32_t> kRankingBefore = {50000, 40000, 30000, 20000, 10000, 5, 4, 3, 2, 1, 500, 400, 300, 200, 100};
const Line kPlaysLine{61952, 9, 87};

std::vector<Line> Lines(const std::vector<int32_t>& file) {
    std::vector<Line> lines;
    for (size_t i = 0; i < 5 && file.size() == 15; ++i) lines.emplace_back(file[i], file[5 + i], file[10 + i]);
    return lines;
}

TEST(DataFilesCrash, AKillAtAnyFlushOrRenameOfAPlaysEndLeavesAWholeSortedRanking) {
    std::set<Line> known{kPlaysLine};
    for (const Line& line : Lines(kRankingBefore)) known.insert(line);
    for (bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit, then the ranking" : "retry");
        int kills = 0, leftovers = 0;
        for (int step = 1;; ++step) {
            SCOPED_TRACE(testing::Message() << "killed before step " << step);
            scenario::GameFolder game;
            game.WriteInts("Ranking.dat", kRankingBefore);
            game.WriteInts("Gold.dat", {100});
            game.WriteInts("Shot.dat", {50, 10, 5, 2, 0, 0, 0, 3});
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                if (chdir(game.Path().c_str()) != 0) _exit(30);
                setenv("XDG_RUNTIME_DIR", game.RuntimeDir().c_str(), 1);
                StepToKillAt = step;
                EndAPlay(quit);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            if (WIFEXITED(status)) {
                ASSERT_EQ(WEXITSTATUS(status), 0);
                break;  // every step has had its kill
            }
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
            ++kills;

            // Every file is whole: the old one or the new one.
            const std::vector<int32_t> ranking = game.ReadInts("Ranking.dat");
            ASSERT_EQ(game.ReadBytes("Ranking.dat").size(), 60u);
            EXPECT_EQ(game.ReadBytes("Shot.dat").size(), 32u);
            EXPECT_EQ(game.ReadBytes("Gold.dat").size(), 4u);
            // The ranking is in order and every line is one that was played.
            const std::vector<Line> lines = Lines(ranking);
            EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end(),
                                       [](const Line& a, const Line& b) { return std::get<0>(a) > std::get<0>(b); }));
            for (const Line& line : lines) EXPECT_EQ(known.count(line), 1u) << std::get<0>(line);
            EXPECT_TRUE(ranking == kRankingBefore || std::get<0>(lines[0]) == 61952);

            // The next start clears what the kill left and loads it all.
            for (const char* name : {"Shot.dat", "Gold.dat", "Ranking.dat"})
                leftovers += game.Exists(std::string(name) + ".new") ? 1 : 0;
            scenario::Run run = game.Play("", scenario::Options{});
            ASSERT_TRUE(run.Ok()) << run.err;
            for (const char* name : {"Config.dat", "Shot.dat", "Gold.dat", "Ranking.dat"})
                EXPECT_FALSE(game.Exists(std::string(name) + ".new")) << name;
            EXPECT_EQ(run.state["GameRecord"]["RankScore"][0], std::get<0>(lines[0]));
        }
        // The saves of a retry: the ranking, the stock and the gold; of a
        // quit: the same and the ranking again when it closes. Each has
        // three steps.
        EXPECT_EQ(kills, quit ? 12 : 9);
        EXPECT_EQ(leftovers, quit ? 8 : 6) << "a kill before a rename leaves the new content beside the file";
    }
}

}  // namespace
