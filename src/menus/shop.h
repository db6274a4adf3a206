#pragma once

#include "core/sequencer.h"
#include "core/record.h"

void ShopScene(SceneSequence* sequence, GameRecord* record, PlayState* play);

// Rows 0 to 6 are the goods: the six main weapons, then the gun upgrade.
constexpr int SHOP_GOODS = 7;

using ShopOrders = i32[SHOP_GOODS];

// Shop state, kept for the whole run: (type, name, initial value).
#define SHOP_STATE(F)                                                                      \
    F(i32, ShopPanelWidth)      /* width of the black panel from the left edge */          \
    F(i32, ShopRow)             /* 0..6 goods, 7 BUY, 8 EXIT */                            \
    F(i32, ShopColumn, -1)      /* -1 rows, 0 tens of the order, 1 units */                \
    F(ShopOrders, ShopOrder)    /* quantity ordered of each good */                        \
    F(u8, ShopKeyLatch)         /* set by a key action, cleared by a frame without input */
ZOR_DECLARE_GLOBALS(SHOP_STATE)
