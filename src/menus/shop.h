#pragma once

#include "app/frame.h"
#include "game/record.h"

void ShopScene(SceneSequence* sequence, GameRecord* record, PlayState* play);

// Rows 0 to 6 are the goods: the six main weapons, then the gun upgrade.
constexpr int SHOP_GOODS = 7;

// Shop state, kept for the whole run.
extern i32 ShopPanelWidth;          // width of the black panel from the left edge
extern i32 ShopRow;                 // 0..6 goods, 7 BUY, 8 EXIT
extern i32 ShopColumn;              // -1 rows, 0 tens of the order, 1 units
extern i32 ShopOrder[SHOP_GOODS];   // quantity ordered of each good
extern u8 ShopKeyLatch;             // set by a key action, cleared by a frame without input

// Back to the start values of a fresh process (for tests).
void ResetShopState();
