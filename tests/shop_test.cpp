// The shop: its rules frame by frame on the scene alone, and what the
// player sees and keeps in the real game driven from the title.
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/record.h"
#include "input/input.h"
#include "menus/shop.h"
#include "platform/headless.h"
#include "shell_fixture.h"
#include "support/drawcalls.h"
#include "support/scenario.h"

namespace {

using plat::Key;

class Shop : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        RequestScene(&TheSceneSequence, SCENE_TITLE, SCENE_SHOP, 1, 1);
        TheSceneSequence.phase = 1;
        TheGameRecord.WeaponStock[0] = 50;
        TheGameRecord.WeaponStock[1] = 10;
        TheGameRecord.WeaponStock[2] = 5;
        TheGameRecord.WeaponStock[3] = 2;
    }

    // One frame with exactly these keys held.
    void Frame(std::initializer_list<Key> keys = {}) {
        plat::headless::ReleaseAllKeys();
        for (Key k : keys) plat::headless::SetKeyDown(k, true);
        SampleInput();
        ShopScene(&TheSceneSequence, &TheGameRecord, &ThePlayState);
    }
    // A key pressed for one frame, then a frame with no input at all.
    void Tap(Key key) {
        Frame({key});
        Frame();
        Frame();  // the release of a button is input too
    }
    void Open() {
        for (int i = 0; i < 86; ++i) Frame();
    }
    void UnitsDigit() {
        while (ShopColumn < 1) Tap(Key::Right);
    }
    void RowCursor() {
        while (ShopColumn > -1) Tap(Key::Left);
    }
    void GoToRow(int row) {
        while (ShopRow < row) Tap(Key::Down);
        while (ShopRow > row) Tap(Key::Up);
    }
};

TEST_F(Shop, HeldKeyStepsOnceAndNeedsAFrameWithoutInput) {
    Open();
    for (int i = 0; i < 5; ++i) Frame({Key::Down});
    EXPECT_EQ(ShopRow, 1);
    Frame({Key::X});  // any input keeps the latch
    Frame({Key::Down});
    EXPECT_EQ(ShopRow, 1);
    Frame();
    Frame({Key::Down});
    EXPECT_EQ(ShopRow, 2);
}

TEST_F(Shop, OrdersStepByTensAndUnitsAndStayWithinWhatFits) {
    struct Case {
        int row;
        u16 stock;
        int column;
        int ups;
        int downs;
        int order;
    } cases[] = {
        {3, 7, 0, 1, 0, 3},    // ten more than fits: clipped to the room left
        {0, 50, 0, 2, 0, 20},  // tens
        {0, 50, 1, 3, 1, 2},   // units, and a step back
        {1, 10, 1, 0, 2, 0},   // never below zero
        {1, 50, 1, 2, 0, 0},   // a full stock takes no order
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << c.column);
        SHOP_STATE(ZOR_RESET_GLOBAL)
        TheGameRecord.WeaponStock[c.row] = c.stock;
        Open();
        GoToRow(c.row);
        while (ShopColumn < c.column) Tap(Key::Right);
        for (int i = 0; i < c.ups; ++i) Tap(Key::Up);
        for (int i = 0; i < c.downs; ++i) Tap(Key::Down);
        EXPECT_EQ(ShopOrder[c.row], c.order);
        EXPECT_EQ(ShopRow, c.row);  // the cursor stays while a digit is marked
    }
}

TEST_F(Shop, StocksAreHeldAtTheirLimitsOnceOpen) {
    TheGameRecord.WeaponStock[5] = 120;
    TheGameRecord.GunUpgrade = 3;
    for (int i = 0; i < 85; ++i) Frame();
    EXPECT_EQ(TheGameRecord.WeaponStock[5], 120);
    Frame();
    EXPECT_EQ(TheGameRecord.WeaponStock[5], 20);
    EXPECT_EQ(TheGameRecord.GunUpgrade, 1);
}

TEST_F(Shop, ColumnMarkerOnBuyAndExit) {
    Open();
    GoToRow(7);
    Tap(Key::Right);  // plays the move sound, but BUY has no digits
    EXPECT_EQ(ShopColumn, -1);
    Tap(Key::Down);
    EXPECT_EQ(ShopRow, 8);
    Tap(Key::Right);
    EXPECT_EQ(ShopColumn, 0);
    Tap(Key::Up);  // no digits on EXIT, and the rows are locked
    EXPECT_EQ(ShopRow, 8);
    Tap(Key::Left);
    Tap(Key::Up);
    EXPECT_EQ(ShopRow, 7);
}

TEST_F(Shop, APurchaseWhoseGoldCannotBeSavedKeepsTheStockItBought) {
    TheGameRecord.Gold = 100;
    testfiles::WriteInts("Gold.dat", {100});
    Open();
    UnitsDigit();
    Tap(Key::Up);  // one shell
    RowCursor();
    GoToRow(7);
    // From now on no file can take the gold's name: its save fails.
    std::filesystem::remove("Gold.dat");
    std::filesystem::create_directory("Gold.dat");
    Tap(Key::Z);
    EXPECT_EQ(TheGameRecord.Gold, 98);
    EXPECT_EQ(testfiles::ReadInts("Shot.dat"), (std::vector<int32_t>{51, 10, 5, 2, 0, 0, 0, 0}));
    EXPECT_TRUE(std::filesystem::is_directory("Gold.dat"));
}

// ---------------------------------------------------------------- the real game

using scenario::IntoShop;
using scenario::Taps;

class ShopGame : public ::testing::Test {
protected:
    void SetUp() override { game_.WriteInts("Shot.dat", {50, 10, 5, 2, 0, 0, 0, 0}); }
    scenario::Run Play(const std::string& script, bool trace = false) {
        scenario::Options options;
        options.trace = trace;
        scenario::Run run = game_.Play(script, options);
        EXPECT_TRUE(run.Ok()) << run.out << run.err;
        return run;
    }
    scenario::GameFolder game_;
};

TEST_F(ShopGame, PanelOpensBeforeTheTableTakesKeys) {
    scenario::Run run = Play(IntoShop("Down"), true);
    ASSERT_EQ(run.state["Shop"]["ShopPanelWidth"], 430);
    bool sawOpening = false;
    for (const auto& frame : run.trace) {
        if (frame["SceneSequence"]["scene"][1] != SCENE_SHOP) continue;
        const int width = frame["Shop"]["ShopPanelWidth"];
        if (width > 0 && width < 430) {
            sawOpening = true;
            EXPECT_EQ(frame["Shop"]["ShopRow"], 0) << "frame " << frame["frame"];
        }
        if (width == 430) {  // the frame the panel arrives answers at once
            EXPECT_EQ(frame["Shop"]["ShopRow"], 1);
            break;
        }
    }
    EXPECT_TRUE(sawOpening);
}

// 25 gold: two beams (30) are refused, one (15) is paid; the stock is kept
// even when the game is ended before EXIT.
TEST_F(ShopGame, PurchaseRefusedThenPaidAndKept) {
    game_.WriteInts("Gold.dat", {25});
    const std::string order2 = Taps("Down") + Taps("Right", 2) + Taps("Up", 2) + Taps("Left", 2) + Taps("Down", 6);
    const std::string back = Taps("Up", 6) + Taps("Right", 2) + Taps("Down") + Taps("Left", 2) + Taps("Down", 6);
    scenario::Run refused = Play(IntoShop() + order2 + Taps("Z"));
    EXPECT_EQ(refused.state["GameRecord"]["Gold"], 25);
    EXPECT_EQ(refused.state["Shop"]["ShopOrder"][1], 2);
    EXPECT_EQ(refused.state["Shop"]["ShopRow"], 7);
    EXPECT_EQ(refused.state["Sound"]["EffectStarts"][1], 1);  // the title's confirm only
    EXPECT_EQ(game_.ReadInts("Gold.dat"), (std::vector<int32_t>{25}));

    scenario::Run paid = Play(IntoShop() + order2 + Taps("Z") + back + Taps("Z") + "1 Escape\n");
    EXPECT_TRUE(paid.quit);
    EXPECT_EQ(paid.state["GameRecord"]["Gold"], 10);
    EXPECT_EQ(paid.state["Sound"]["EffectStarts"][1], 2);
    EXPECT_EQ(game_.ReadInts("Gold.dat"), (std::vector<int32_t>{10}));
    EXPECT_EQ(game_.ReadInts("Shot.dat"), (std::vector<int32_t>{50, 11, 5, 2, 0, 0, 0, 0}));
}

// Ten more quad flames than fit, and the upgrade twice: each order is held
// at what still fits.
TEST_F(ShopGame, OrdersAreClippedToWhatFits) {
    const std::string script = IntoShop() + Taps("Down", 3) + Taps("Right") + Taps("Up") + Taps("Left") +
                               Taps("Down", 3) + Taps("Right", 2) + Taps("Up", 2);
    struct Case {
        int gunUpgrade;
        int upgradeOrder;
    } cases[] = {{0, 1}, {1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gunUpgrade);
        game_.WriteInts("Shot.dat", {50, 10, 5, 7, 0, 0, c.gunUpgrade, 0});
        scenario::Run run = Play(script);
        EXPECT_EQ(run.state["Shop"]["ShopRow"], 6);
        EXPECT_EQ(run.state["Shop"]["ShopOrder"][3], 3);
        EXPECT_EQ(run.state["Shop"]["ShopOrder"][6], c.upgradeOrder);
    }
}

TEST_F(ShopGame, BuyingNothingStillWritesTheGold) {
    ASSERT_FALSE(game_.Exists("Gold.dat"));
    scenario::Run run = Play(IntoShop() + Taps("Down", 7) + Taps("Z"));
    EXPECT_EQ(run.state["Shop"]["ShopRow"], 7);
    EXPECT_EQ(run.state["Sound"]["EffectStarts"][1], 1);  // nothing bought, nothing heard
    EXPECT_EQ(game_.ReadInts("Gold.dat"), (std::vector<int32_t>{0}));
}

TEST_F(ShopGame, ExitSavesClosesIn86FramesAndReturnsToTheTitle) {
    game_.WriteInts("Shot.dat", {60, 10, 5, 2, 0, 33, 0, 4});  // held at 20 once open
    scenario::Run run = Play(IntoShop() + Taps("Down", 8) + "1 Z\n100 -\n", true);
    EXPECT_EQ(game_.ReadInts("Shot.dat"), (std::vector<int32_t>{60, 10, 5, 2, 0, 20, 0, 4}));
    int exitFrame = 0, titleFrame = 0;
    for (const auto& frame : run.trace) {
        if (exitFrame == 0 && frame["GameRecord"]["LeavingShop"] == 1) exitFrame = frame["frame"];
        if (exitFrame != 0 && frame["SceneSequence"]["scene"][1] == SCENE_TITLE) {
            titleFrame = frame["frame"];
            break;
        }
    }
    ASSERT_NE(exitFrame, 0);
    EXPECT_EQ(titleFrame - exitFrame, 87);  // 86 frames of shrinking, then the request
    EXPECT_EQ(run.state["SceneSequence"]["scene"][1], SCENE_TITLE);
    EXPECT_EQ(run.state["Shop"]["ShopPanelWidth"], 0);
    EXPECT_EQ(run.state["Shop"]["ShopRow"], 0);
}

// The open table as drawn, two beams ordered on the units digit with only
// 25 gold: after the backdrop, the gold, the caption and the black panel;
// then the arrow at row 1, the headings, BUY and EXIT, each row's name
// cells, stock, order and price (the blank of " 2" asks for a cell off the
// strip), the marker over the units digit of row 1, the total and the
// shortage notice.
TEST_F(ShopGame, TableLayout) {
    game_.WriteInts("Gold.dat", {25});
    game_.WriteInts("Shot.dat", {7, 3, 12, 5, 0, 20, 0, 0});
    scenario::Options options;
    options.draws = true;
    scenario::Run run = game_.Play(IntoShop() + Taps("Down") + Taps("Right", 2) + Taps("Up", 2), options);
    ASSERT_TRUE(run.Ok()) << run.err;
    ASSERT_EQ(run.state["Shop"]["ShopOrder"][1], 2);
    ASSERT_EQ(run.state["Shop"]["ShopColumn"], 1);

    using namespace drawcalls;
    struct Row {
        std::vector<std::array<int, 6>> names;  // sx, sy, w, h, dx, dy
        int line, arrowY, stock, price, priceX;
        const char* priceFormat;
    };
    const Row rows[] = {
        {{{0, 0, 213, 30, 30, 50}}, 56, 50, 7, 2, 388, "%2d"},
        {{{0, 60, 213, 30, 30, 90}}, 96, 90, 3, 15, 388, "%02d"},
        {{{0, 30, 213, 30, 30, 130}}, 136, 130, 12, 40, 388, "%02d"},
        {{{0, 90, 93, 30, 30, 170}, {94, 90, 119, 30, 30, 200}}, 190, 170, 5, 80, 388, "%02d"},
        {{{0, 120, 213, 30, 30, 245}}, 248, 245, 0, 80, 388, "%02d"},
        {{{0, 180, 70, 30, 30, 285}, {71, 180, 142, 30, 30, 315}}, 305, 285, 20, 150, 373, "%02d"},
        {{{0, 150, 213, 30, 30, 355}}, 360, 355, 0, 1500, 357, "%04d"},
    };
    const int orders[] = {0, 2, 0, 0, 0, 0, 0};
    Calls expected;
    Add(expected, Text("GOLD", 450, 180, 52));
    Add(expected, Number("%05d", 25, 550, 210, 28));
    Add(expected, Text("SHOP", 450, 50, 52));
    Add(expected, FillRect(0, 0, 430, 480, 0x000000));
    Add(expected, Sprite(31, 0, 0, 25, 25, 3, rows[1].arrowY));
    Add(expected, Sprite(30, 0, 42, 65, 21, 30, 20));
    Add(expected, Sprite(30, 0, 0, 65, 21, 200, 20));
    Add(expected, Sprite(30, 0, 21, 65, 21, 280, 20));
    Add(expected, Sprite(30, 0, 63, 45, 21, 380, 20));
    Add(expected, Text("BUY", 450, 406, 52));
    Add(expected, Text("EXIT", 450, 430, 52));
    for (int i = 0; i < 7; ++i) {
        const Row& r = rows[i];
        for (const auto& n : r.names) Add(expected, Sprite(22, n[0], n[1], n[2], n[3], n[4], n[5]));
        Add(expected, Number("%02d", r.stock, 311, r.line, 5));
        Add(expected, Number("%02d", orders[i], 232, r.line, 17));
        Add(expected, Number(r.priceFormat, r.price, r.priceX, r.line, 17));
    }
    Add(expected, Sprite(32, 0, 0, 16, 16, 231 + 15 * 1, 112));
    Add(expected, Number("%05d", 2 * 15, 550, 240, 28));
    Add(expected, Sprite(30, 0, 84, 200, 21, 140, 400));
    ExpectCalls(MenuSceneCalls(run.draws), expected);
}

}  // namespace
