// Data files that are not what the game left: through the real game, a
// purchase whose stock cannot be saved takes no gold, and nothing in a data
// file's or the log's place makes the game wait.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/scenario.h"

namespace {

namespace fs = std::filesystem;

using scenario::BuyOneShell;
using scenario::IntoShop;

constexpr const char* kRefused = "the purchase was not made";

bool AsRoot() { return geteuid() == 0; }
// A player of this test process's own where the tests run as root, for
// whom permissions bind; another user's id beside it.
unsigned Player() { return 62000u + static_cast<unsigned>(getpid()) % 3000u; }
unsigned OtherUser() { return Player() + 3000u; }

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(HostileDataFiles, APurchaseWhoseStockCannotBeSavedTakesNoGold) {
    struct Case {
        const char* what;
        // Puts the hostile thing in place; the game folder, with Gold.dat.
        std::function<void(scenario::GameFolder&)> prepare;
        int shells;                // the stock of shells the game starts with
        bool permissions = false;  // needs a player for whom permissions bind
    };
    const Case cases[] = {
        {"a 100 MB Shot.dat, over the size a data file may have",
         [](scenario::GameFolder& g) {
             g.WriteInts("Shot.dat", {0, 10, 5, 2, 0, 0, 0, 0});
             fs::resize_file(g.File("Shot.dat"), 100u << 20);
         },
         0},
        // Where no stock can be read, the game starts with the default one.
        {"a folder", [](scenario::GameFolder& g) { fs::create_directory(g.File("Shot.dat")); }, 50},
        {"a dangling link", [](scenario::GameFolder& g) { fs::create_symlink("nowhere", g.File("Shot.dat")); }, 50},
        {"a link to another user's file",
         [](scenario::GameFolder& g) {
             const std::string other = g.File("../others-stock");
             g.WriteBytes("../others-stock", std::string(32, '\0'));
             fs::permissions(other, fs::perms::owner_read | fs::perms::owner_write);
             if (AsRoot() && chown(other.c_str(), OtherUser(), OtherUser()) != 0) ADD_FAILURE() << "chown";
             fs::create_symlink(other, g.File("Shot.dat"));
         },
         50, true},
        {"a FIFO", [](scenario::GameFolder& g) { ASSERT_EQ(mkfifo(g.File("Shot.dat").c_str(), 0644), 0); }, 50},
        {"a Shot.dat the player cannot read (mode 0200)",
         [](scenario::GameFolder& g) {
             g.WriteInts("Shot.dat", {0, 10, 5, 2, 0, 0, 0, 0});
             fs::permissions(g.File("Shot.dat"), fs::perms::owner_write);
         },
         50, true},
        {"a folder named Shot.dat.new", [](scenario::GameFolder& g) { fs::create_directory(g.File("Shot.dat.new")); },
         50},
        {"a folder that takes no new file, without Shot.dat",
         [](scenario::GameFolder& g) {
             fs::permissions(g.Path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
         },
         50, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scenario::GameFolder game;
        game.WriteInts("Gold.dat", {1000});
        scenario::Options options;
        if (AsRoot() && c.permissions) {
            game.GiveTo(Player());
            options.asUser = Player();
        }
        c.prepare(game);
        scenario::Run run = game.Play(IntoShop() + BuyOneShell() + "5 -\n", options);
        std::error_code ignored;
        fs::remove_all("/tmp/zorumina-" + std::to_string(Player()), ignored);  // the lock of the closed folder

        ASSERT_TRUE(run.Ok()) << run.err;
        EXPECT_EQ(run.frames, static_cast<int>(run.state["frame"]));
        // Nothing was paid, nothing stocked, on disk and in memory.
        EXPECT_EQ(game.ReadInts("Gold.dat"), std::vector<int32_t>{1000});
        EXPECT_EQ(run.state["GameRecord"]["Gold"], 1000);
        const nlohmann::json stock = run.state["GameRecord"]["WeaponStock"];
        EXPECT_EQ(stock[0], c.shells) << "no shell was added";
        EXPECT_EQ(Count(run.err, kRefused), 1u) << run.err;
        EXPECT_EQ(Count(run.err, "Shot.dat:ファイル保存に失敗しました。"), 1u) << run.err;
    }
}

TEST(HostileDataFiles, APurchaseWhoseStockIsSavedIsPaid) {
    scenario::GameFolder game;
    game.WriteInts("Gold.dat", {1000});
    game.WriteInts("Shot.dat", {0, 10, 5, 2, 0, 0, 0, 0});
    scenario::Run run = game.Play(IntoShop() + BuyOneShell() + "5 -\n");
    ASSERT_TRUE(run.Ok()) << run.err;
    EXPECT_EQ(game.ReadInts("Gold.dat"), std::vector<int32_t>{998});
    EXPECT_EQ(game.ReadInts("Shot.dat"), (std::vector<int32_t>{1, 10, 5, 2, 0, 0, 0, 0}));
    EXPECT_EQ(run.err.find(kRefused), std::string::npos) << run.err;
}

// A FIFO nobody writes to, in any file's place the game reads or writes at
// start-up and in a visit to the shop: the run finishes, the FIFO is left
// as it was, it reads as a missing file, and a save to it fails as a save
// to a folder does.
TEST(HostileDataFiles, AFifoInAnyFilesPlaceNeverMakesTheGameWait) {
    for (const std::string name : {"Config.dat", "Shot.dat", "Gold.dat", "Ranking.dat", "ErrorLog.txt"}) {
        SCOPED_TRACE(name);
        scenario::GameFolder game;
        ASSERT_EQ(mkfifo(game.File(name).c_str(), 0644), 0);
        if (name != "Gold.dat") game.WriteInts("Gold.dat", {1000});
        // A save that fails at start-up, for a line in the log.
        const std::string broken = name == "Ranking.dat" ? "Config.dat" : "Ranking.dat";
        fs::create_directory(game.File(broken));
        scenario::Options options;
        options.timeoutSeconds = 60;
        scenario::Run run = game.Play(IntoShop() + BuyOneShell() + "5 -\n", options);
        ASSERT_TRUE(run.Ok()) << run.status << "\n" << run.err;
        struct stat st {};
        ASSERT_EQ(lstat(game.File(name).c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
        const std::string saveFailed = ":ファイル保存に失敗しました。";
        EXPECT_NE(run.err.find(broken + saveFailed), std::string::npos) << run.err;
        if (name != "ErrorLog.txt") {
            EXPECT_NE(game.ReadBytes("ErrorLog.txt").find(broken + saveFailed), std::string::npos);
            EXPECT_EQ(run.err.find(name + saveFailed) != std::string::npos, name != "Gold.dat")
                << "every file but the gold is saved at start-up or by the purchase\n" << run.err;
        }
        if (name == "Shot.dat") {
            EXPECT_EQ(game.ReadInts("Gold.dat"), std::vector<int32_t>{1000});
        }
        if (name != "Shot.dat" && name != "Gold.dat") {
            EXPECT_EQ(game.ReadInts("Shot.dat"), (std::vector<int32_t>{51, 10, 5, 2, 0, 0, 0, 0}));
            EXPECT_EQ(game.ReadInts("Gold.dat"), std::vector<int32_t>{998});
        }
    }
}

// The settings file is read like the data files: a FIFO or a link in its
// place is no settings file. The run finishes with every default, says why,
// and neither follows the link nor replaces what stands there.
TEST(HostileDataFiles, AFifoOrALinkInTheSettingsFilesPlaceGivesTheDefaults) {
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "a FIFO" : "a link");
        scenario::GameFolder game;
        const std::string target = game.File("elsewhere.cfg");
        if (fifo) {
            ASSERT_EQ(mkfifo(game.File("zorumina.cfg").c_str(), 0644), 0);
        } else {
            game.WriteBytes("elsewhere.cfg", "key_button2 = Space\n");
            ASSERT_EQ(symlink(target.c_str(), game.File("zorumina.cfg").c_str()), 0);
        }
        scenario::Options options;
        options.timeoutSeconds = 60;
        scenario::Run run = game.Play("5 -\n", options);
        ASSERT_TRUE(run.Ok()) << run.status << "\n" << run.err;
        EXPECT_NE(run.err.find("zorumina.cfg: cannot be read; every setting keeps its default"), std::string::npos)
            << run.err;
        struct stat st {};
        ASSERT_EQ(lstat(game.File("zorumina.cfg").c_str(), &st), 0);
        EXPECT_TRUE(fifo ? S_ISFIFO(st.st_mode) : S_ISLNK(st.st_mode));
        if (!fifo) {
            EXPECT_EQ(game.ReadBytes("elsewhere.cfg"), "key_button2 = Space\n");
        }
    }
}

}  // namespace
