// The head-up display to the right of the playfield, the pause menu over it,
// the pulsing kill numbers and the menu backdrop.
//
// Besides drawing, the display carries three rules of play: switching the
// main weapon (button 3), the machine gun's heat, and paying out a hit chain
// once its timer has run down.
#pragma once

#include "base/fields.h"
#include "base/types.h"
#include "core/record.h"

// The display's state, kept for the whole run.
#define HUD_STATE(F)                                                                             \
    F(i32, CannonShown, 100) /* the health values as shown: one point a frame towards the real */ \
    F(i32, GunShown, 100)                                                                        \
    F(i32, HullShown, 100)                                                                       \
    F(i32, AlarmFrames)      /* frames since the last overheat alarm */                          \
    F(i32, PauseChoice)      /* 0 resume, 1 exit the program; kept from one pause to the next */ \
    F(u8, PauseKeyLatch)     /* set by a pause-menu move, cleared by a frame without input */    \
    F(i32, BackdropX)        /* the menu backdrop's scroll position */                           \
    F(i32, BackdropY)
ZOR_DECLARE_GLOBALS(HUD_STATE)

// GunHeatState values.
constexpr u8 HEAT_NORMAL = 0;
constexpr u8 HEAT_OVERHEATED = 1;  // the gun is locked until it has cooled
constexpr u8 HEAT_COOLANT = 2;     // the coolant item is in effect

// The whole display for one frame of the game scene, ending with the pause
// menu: panel, health numbers, heat meter, weapon switch and panel, score,
// gold, health bars, hit chain and its payout.
void DrawHud(GameRecord* record, PlayState* play);

// The pause menu, only while GamePaused is 1: up and down choose, a held
// button 2 confirms (resume, or quit the program). Its sounds play although
// the game is paused.
void DrawPauseMenu(GameRecord* record, PlayState* play);

// The pulse of the kill number (index 1) and of the milestone number
// (index 2): 1.5 when Kills has changed, then back down to 1.0 by 0.05 a
// frame. Index 1 takes up every change, so the milestone never pulses.
void PulseNumber(GameRecord* record, PlayState* play, i32 index);

// The kill count and the next milestone with their labels, each followed by
// its PulseNumber; the game scene draws them right after DrawHud.
void DrawKillNumbers(GameRecord* record, PlayState* play);

// The stock of a main weapon; a weapon number of 6 or more (the selection
// passes through 6 between skipping an empty weapon 5 and wrapping to 0)
// has none.
u16 StockOfWeapon(const GameRecord* record, u32 weapon);

// One frame of the menus' drifting tile pattern.
void DrawMenuBackdrop();
