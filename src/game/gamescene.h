// The game scene: one play from the opening curtain through the countdown,
// the waves of enemies, the kill milestones and bonus times, to the results
// and the game-over menu, which retries or quits to the ranking.
#pragma once

#include "actors/enemies.h"
#include "core/sequencer.h"
#include "base/fields.h"
#include "core/record.h"

// The scene's state, kept for the whole run and reset only where a play's
// steps say so. In a namespace of its own: the title has a key latch of the
// same name.
#define GAME_STATE(F)                                                                               \
    F(i32, OpeningStep)          /* 0 opening, 1 instruction panel shown, 2 countdown, 3 play */    \
    F(i32, CurtainWidth, 640)    /* the black curtain from the left edge */                         \
    F(i32, CurtainOpen)          /* 1 once the curtain is gone; 0 again during game over */         \
    F(f32, PanelScaleX, 0.01f)   /* the instruction panel's scales */                               \
    F(f32, PanelScaleY)                                                                             \
    F(i32, CountdownFrames)      /* frames shown of the current countdown step */                   \
    F(i32, CountdownStep)        /* 0 .. 2 the digits, 3 the start banner, 4 end */                 \
    F(i32, CountdownDigit, 3)                                                                       \
    F(u32, NextBonusAt, 250)     /* kill count at which the next bonus time starts */               \
    F(i32, BonusCount)           /* bonus times started in this play */                             \
    F(u32, BonusPatternMark)     /* in bonus time: the kill count of the next pattern change */     \
    F(i32, ShakeIndex)           /* into the shake offsets */                                       \
    F(i32, ShakeCycles)          /* passes through the eight offsets */                             \
    F(i32, SceneryTimer)         /* frames since the last cloud */                                  \
    F(i32, RepairTimer)          /* frames with a destroyed part since the last repair item */      \
    F(i32, ResultsFrames)        /* frames since game over, up to 421 */                            \
    F(i32, EarnedGold)           /* gold earned by the ended play's score */                        \
    F(i32, MenuChoice)           /* game-over menu: 0 retry, 1 quit */                              \
    F(u8, MenuKeyLatch)          /* set by a menu move, cleared by a frame without input */         \
    F(i32, QuitWipeActive)       /* 1 after the quit choice, until the next game over's shake */    \
    F(i32, QuitWipeWidth)        /* the white quit wipe from the left edge */                       \
    F(u32, LastTickTime)         /* clock time (ms) of the last bonus-time tick */
namespace game {
ZOR_DECLARE_GLOBALS(GAME_STATE)
}

// The spawn patterns, selected by PatternIndex: each a run of one to three
// wave records. They are writable for the whole run: the length of every
// wave is rewritten when it ends, and that length carries over into the
// pattern's later waves and later plays.
constexpr int SPAWN_PATTERN_COUNT = 8;
constexpr int SPAWN_PATTERN_WAVES = 3;  // records room of a pattern (only pattern 7 uses all)
using SpawnPattern = SpawnWave[SPAWN_PATTERN_WAVES];
extern SpawnPattern SpawnPatterns[SPAWN_PATTERN_COUNT];

// Entry 5 of the scene table: one frame of the game.
void GameScene(SceneSequence* sequence, GameRecord* record, PlayState* play);

// For a quit of the program (the quit message posted: Escape, the window
// closed, a termination signal) while the results of an ended play show:
// saves what the results menu's quit choice saves (the play counted as
// finished, the stock, the gold with the play's share of Score / 710, the
// ranking entry), unless that choice has saved it already. Anywhere else
// (the opening, the countdown, a running play, another scene) it does
// nothing. The frame driver calls it when it sees the quit message.
void KeepFinishedPlay(GameRecord* record);

// The bonus-time countdown, in seconds of the millisecond clock. Outside
// bonus time it loads the next bonus length (20 seconds plus 5 for every
// bonus time of the play so far, at most 99). Returns RoundTimer.
i32 RunRoundTimer(GameRecord* record, PlayState* play);

// One frame of the current wave: an enemy every `interval` frames until
// `count` are out, and when the wave has lasted `duration` frames, a new
// random length for that record (below SpawnGap) and on to the next wave.
void RunSpawnSchedule(GameRecord* record, SpawnWave* wave, PlayState* play);

// The record of the current wave: record WaveIndex of pattern PatternIndex.
// A wave number the current pattern does not have (a pattern change in the
// same frame as a wave's end can leave one) stands for its first wave.
SpawnWave* CurrentSpawnWave(GameRecord* record);
