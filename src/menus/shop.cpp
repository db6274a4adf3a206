// The shop: gold buys stock for the six main weapons and the one-time
// machine-gun upgrade. A black panel grows from the left edge, the table is
// drawn on it once it is wide enough, and it shrinks away again on EXIT.
#include "menus/shop.h"

#include <cstdio>

#include "core/datafiles.h"
#include "game/hud.h"
#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "input/input.h"
#include "sound/effects.h"
#include "sound/music.h"

ZOR_DEFINE_GLOBALS(SHOP_STATE)
ZOR_REGISTER_GLOBALS("Shop", SHOP_STATE);

namespace {

constexpr const char* kShotFile = "Shot.dat";

constexpr i32 kPanelOpen = 430;
constexpr i32 kPanelStep = 5;

constexpr i32 kRowBuy = 7;
constexpr i32 kRowExit = 8;

struct NameCell {
    i32 sx, sy, width, height, dx, dy;
};

struct Good {
    i32 limit;
    i32 price;
    const char* priceFormat;
    i32 priceX;
    NameCell names[2];  // a second cell of width 0 is not drawn
    i32 numberY;
    i32 arrowY;
    i32 markerY;
};

// Two of the names are too long for one line and wrap onto a second.
constexpr Good kGoods[SHOP_GOODS] = {
    {STOCK_LIMITS[0], 2, "%2d", 388, {{0, 0, 213, 30, 30, 50}, {}}, 56, 50, 74},
    {STOCK_LIMITS[1], 15, "%02d", 388, {{0, 60, 213, 30, 30, 90}, {}}, 96, 90, 112},
    {STOCK_LIMITS[2], 40, "%02d", 388, {{0, 30, 213, 30, 30, 130}, {}}, 136, 130, 154},
    {STOCK_LIMITS[3], 80, "%02d", 388, {{0, 90, 93, 30, 30, 170}, {94, 90, 119, 30, 30, 200}}, 190, 170, 210},
    {STOCK_LIMITS[4], 80, "%02d", 388, {{0, 120, 213, 30, 30, 245}, {}}, 248, 245, 269},
    {STOCK_LIMITS[5], 150, "%02d", 373, {{0, 180, 70, 30, 30, 285}, {71, 180, 142, 30, 30, 315}}, 305, 285, 326},
    {GUN_UPGRADE_LIMIT, 1500, "%04d", 357, {{0, 150, 213, 30, 30, 355}, {}}, 360, 355, 382},
};
constexpr i32 kUpgradeRow = 6;

// What the player holds of a good.
i32 Stock(const GameRecord* record, i32 row) {
    return row == kUpgradeRow ? record->GunUpgrade : record->WeaponStock[row];
}

// The price of the whole order, in 64 bits so that no stock value read from
// a file can make it overflow.
long long OrderTotal() {
    long long total = 0;
    for (i32 row = 0; row < SHOP_GOODS; ++row) total += static_cast<long long>(kGoods[row].price) * ShopOrder[row];
    return total;
}

bool AnyOrder() {
    for (i32 order : ShopOrder)
        if (order != 0) return true;
    return false;
}

void ClearOrders() {
    for (i32& order : ShopOrder) order = 0;
}

// Up raises the order of the selected row while the marker is on a digit
// and otherwise moves the row cursor up; down does the opposite.
void StepRow(i32 up) {
    const bool onGood = ShopRow >= 0 && ShopRow <= kUpgradeRow;
    if (onGood && ShopColumn == 1) {
        ShopOrder[ShopRow] += up;
    } else if (onGood && ShopColumn == 0) {
        ShopOrder[ShopRow] += 10 * up;
    } else if (ShopColumn == -1 && ((up > 0 && ShopRow > 0) || (up < 0 && ShopRow < kRowExit))) {
        ShopRow -= up;
    } else {
        return;
    }
    PlaySoundEffectThrottled(THROTTLE_NONE, SE_MENU_MOVE);
    ShopKeyLatch = 1;
}

// Pays the whole order at once, or nothing when the gold does not cover it.
void Buy(GameRecord* record) {
    const long long total = OrderTotal();
    if (record->Gold < total) return;
    // What a purchase changes, to put back when it cannot be kept.
    u16 stock[6];
    for (i32 row = 0; row < kUpgradeRow; ++row) stock[row] = record->WeaponStock[row];
    const i32 upgrade = record->GunUpgrade;
    const i32 gold = record->Gold;
    i32 image[8];
    for (i32 i = 0; i < 8; ++i) image[i] = record->ShotFileImage[i];
    const bool heard = record->Gold != 0 && AnyOrder();

    for (i32 row = 0; row < kUpgradeRow; ++row)
        if (record->WeaponStock[row] < kGoods[row].limit)
            record->WeaponStock[row] = static_cast<u16>(record->WeaponStock[row] + ShopOrder[row]);
    if (record->GunUpgrade < ShopOrder[kUpgradeRow]) record->GunUpgrade += ShopOrder[kUpgradeRow];
    record->Gold = static_cast<i32>(record->Gold - total);
    // Mended: the stock bought is saved with the gold that paid for it, and
    // first: a run ended before EXIT, or between the two saves, never loses
    // what was paid for. Quirk kept: a BUY of nothing still saves.
    SaveWeaponStock(record);
    if (!LastSaveSucceeded(kShotFile)) {
        // Mended: the gold used to be taken and saved whatever the stock's
        // save did, so a Shot.dat that could not be written cost the player
        // the gold of every purchase. A purchase whose stock cannot be kept
        // is not made: stock and gold stay as they were, in memory and on
        // disk, and the order stays on the table.
        for (i32 row = 0; row < kUpgradeRow; ++row) record->WeaponStock[row] = stock[row];
        record->GunUpgrade = upgrade;
        record->Gold = gold;
        for (i32 i = 0; i < 8; ++i) record->ShotFileImage[i] = image[i];
        std::fprintf(stderr, "ゾルミナ: the purchase was not made: %s could not be saved, so the stock and the gold "
                             "stay as they were\n", kShotFile);
        return;
    }
    if (heard) PlaySoundEffectThrottled(THROTTLE_NONE, SE_MENU_CONFIRM);
    WriteDataInt(record, "Gold.dat", record->Gold);
    ClearOrders();
}

// Stocks are held at their limits, and an order never asks for more than
// still fits.
void ApplyLimits(GameRecord* record) {
    for (i32 row = 0; row < kUpgradeRow; ++row)
        if (record->WeaponStock[row] > kGoods[row].limit) record->WeaponStock[row] = static_cast<u16>(kGoods[row].limit);
    if (record->GunUpgrade > 1) record->GunUpgrade = 1;
    for (i32 row = 0; row < SHOP_GOODS; ++row) {
        if (ShopOrder[row] < 0) ShopOrder[row] = 0;
        const long long room = static_cast<long long>(kGoods[row].limit) - Stock(record, row);
        if (ShopOrder[row] >= room) ShopOrder[row] = static_cast<i32>(room);
    }
}

void DrawDigits(i32 x, i32 y, i32 slot, const char* format, i32 value) {
    DrawNumber(x, y, 16, 16, slot, 0, 0, format, value, BLIT_KEYED);
}

void DrawTable(const GameRecord* record) {
    if (ShopRow == kRowBuy)
        DrawSprite(0, 0, 25, 25, 400, 405, SLOT_ARROW, BLIT_KEYED);
    else if (ShopRow == kRowExit)
        DrawSprite(0, 0, 25, 25, 400, 430, SLOT_ARROW, BLIT_KEYED);
    else if (ShopRow >= 0 && ShopRow <= kUpgradeRow)
        DrawSprite(0, 0, 25, 25, 3, kGoods[ShopRow].arrowY, SLOT_ARROW, BLIT_KEYED);

    DrawSprite(0, 42, 65, 21, 30, 20, SLOT_SHOT_FONT, BLIT_KEYED);
    DrawSprite(0, 0, 65, 21, 200, 20, SLOT_SHOT_FONT, BLIT_KEYED);
    DrawSprite(0, 21, 65, 21, 280, 20, SLOT_SHOT_FONT, BLIT_KEYED);
    DrawSprite(0, 63, 45, 21, 380, 20, SLOT_SHOT_FONT, BLIT_KEYED);

    DrawFontText(450, 406, "BUY", SLOT_FONT1);
    DrawFontText(450, 430, "EXIT", SLOT_FONT1);

    for (i32 row = 0; row < SHOP_GOODS; ++row) {
        const Good& good = kGoods[row];
        for (const NameCell& cell : good.names)
            if (cell.width > 0) DrawSprite(cell.sx, cell.sy, cell.width, cell.height, cell.dx, cell.dy, SLOT_SHOT_NAME, BLIT_KEYED);
        DrawDigits(311, good.numberY, SLOT_VALUE, "%02d", Stock(record, row));
        DrawDigits(232, good.numberY, SLOT_VALUE2, "%02d", ShopOrder[row]);
        DrawDigits(good.priceX, good.numberY, SLOT_VALUE2, good.priceFormat, good.price);
    }

    // On BUY and EXIT the marker stays beside the last goods row, which is
    // always the upgrade: the cursor moves one row at a time.
    if (ShopColumn >= 0) {
        const i32 markerRow = ShopRow < kUpgradeRow ? (ShopRow < 0 ? 0 : ShopRow) : kUpgradeRow;
        DrawSprite(0, 0, 16, 16, 231 + 15 * ShopColumn, kGoods[markerRow].markerY, SLOT_ARROW2, BLIT_KEYED);
    }

    const long long total = OrderTotal();
    DrawDigits(550, 240, SLOT_VALUE3, "%05d", static_cast<i32>(total));
    if (record->Gold < total) DrawSprite(0, 84, 200, 21, 140, 400, SLOT_SHOT_FONT, BLIT_KEYED);
}

}  // namespace

void ShopScene(SceneSequence* sequence, GameRecord* record, PlayState*) {
    const u32 input = GetInput();

    FillScreen(COLOUR_WHITE);
    PlayMusic(MUSIC_MENU, MUSIC_REPEATS);
    DrawMenuBackdrop();

    DrawFontText(450, 180, "GOLD", SLOT_FONT1);
    DrawDigits(550, 210, SLOT_VALUE3, "%05d", record->Gold);
    if (record->LeavingShop == 0) DrawFontText(450, 50, "SHOP", SLOT_FONT1);

    FillRect(0, 0, ShopPanelWidth, 480, COLOUR_BLACK);

    if (record->LeavingShop == 0 && ShopPanelWidth < kPanelOpen) ShopPanelWidth += kPanelStep;
    if (record->LeavingShop == 1) {
        if (ShopPanelWidth > 0)
            ShopPanelWidth -= kPanelStep;
        else
            RequestScene(sequence, SCENE_SHOP, SCENE_TITLE, 1, 1);
    }

    if (ShopPanelWidth >= kPanelOpen) {
        if ((input & INPUT_UP) && ShopKeyLatch == 0) StepRow(+1);
        if ((input & INPUT_DOWN) && ShopKeyLatch == 0) StepRow(-1);
        if ((input & INPUT_LEFT) && ShopKeyLatch == 0 && ShopColumn > -1) {
            PlaySoundEffectThrottled(THROTTLE_NONE, SE_MENU_MOVE);
            --ShopColumn;
            ShopKeyLatch = 1;
        }
        if ((input & INPUT_RIGHT) && ShopKeyLatch == 0 && ShopColumn < 1) {
            PlaySoundEffectThrottled(THROTTLE_NONE, SE_MENU_MOVE);
            ++ShopColumn;
            ShopKeyLatch = 1;
        }

        if (ShopRow == kRowBuy) {
            if (input & INPUT_B2_PRESS) Buy(record);
            ShopColumn = -1;
        }

        if (ShopRow == kRowExit && (input & INPUT_B2_PRESS)) {
            SaveWeaponStock(record);
            PlaySoundEffectThrottled(THROTTLE_NONE, SE_MENU_CONFIRM);
            ClearOrders();
            ShopRow = 0;
            record->LeavingShop = 1;
        }

        ApplyLimits(record);

        if (record->LeavingShop == 0) DrawTable(record);
    }

    if (input == 0) ShopKeyLatch = 0;
}
