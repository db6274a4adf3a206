// Progress that survives a crash: the real game, killed at random moments
// of a run of purchases, never leaves a data file half written and never
// loses a purchase it was paid for.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/scenario.h"

namespace {

// From start-up into the shop, with its panel open.
std::string IntoShop() { return "235 -\n1 Down\n1 -\n1 Z\n10 -\n130 -\n3 -\n"; }

std::string Taps(const std::string& key, int times = 1) {
    std::string script;
    for (int i = 0; i < times; ++i) script += "1 " + key + "\n2 -\n";
    return script;
}

// One shell (2 gold) ordered on the units digit and bought, back on row 0.
std::string BuyOneShell() {
    return Taps("Right", 2) + Taps("Up") + Taps("Left", 2) + Taps("Down", 7) + Taps("Z") + Taps("Up", 7);
}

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

}  // namespace
