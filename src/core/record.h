// The game record and the play state: all player and play state of the run,
// one instance each, handed by pointer to every scene, behaviour and
// collision response.
#pragma once

#include "base/fields.h"
#include "base/types.h"

using u16x6 = u16[6];
using i32x5 = i32[5];
using i32x8 = i32[8];
using PathText = char[260];

// What a stock can hold, by weapon (the shop's limits), the gun upgrade
// (bought once), and the finished plays that count: the staff roll is
// offered from the 25th on.
constexpr i32 STOCK_LIMITS[6] = {99, 50, 45, 10, 30, 20};
constexpr i32 GUN_UPGRADE_LIMIT = 1;
constexpr i32 GAMES_FINISHED_LIMIT = 25;

// The upper limits ClampGameRecord holds the counters to.
constexpr i32 HEALTH_LIMIT = 100;    // each of the three health values
constexpr u32 KILLS_LIMIT = 99999;   // Kills and KillMilestone
constexpr i32 HIT_CHAIN_LIMIT = 9999;
constexpr i32 GOLD_LIMIT = 12000;    // and never below 0

// ScenePhase, the phase byte the title and the game scene share.
// The title's:
constexpr u8 PHASE_IDLE = 0;            // the menu waits
constexpr u8 PHASE_START_CHOSEN = 1;    // the black wipe into a play
constexpr u8 PHASE_SHOP_CHOSEN = 3;     // the slide-outs into the other scenes
constexpr u8 PHASE_OPTION_CHOSEN = 4;
constexpr u8 PHASE_RANKING_CHOSEN = 5;
constexpr u8 PHASE_STAFF_CHOSEN = 6;    // the black wipe into the staff roll
// The game scene's (every other scene leaves the byte at 0):
constexpr u8 PHASE_OPENING = 0;         // curtain, instruction panel, countdown
constexpr u8 PHASE_PLAYING = 2;         // the main weapon fires and Escape pauses only now
constexpr u8 PHASE_GAME_OVER = 7;       // the results and the retry or quit menu

// The game record, field by field in its order: (type, name).
#define GAME_RECORD_FIELDS(F)                                \
    F(u8, FireState)          /* 0 ready, 1 loading, 2 shot out */ \
    F(i32, Score)                                            \
    F(i32, LastScore)                                        \
    F(i32, SpawnDelay)                                       \
    F(u8, WaveSpawned)                                       \
    F(i32, WaveTimer)                                        \
    F(i32, WaveIndex)                                        \
    F(u8, PatternIndex)                                      \
    F(i32, Gold)              /* 0 .. 12000 */               \
    F(i32, HullHealth)        /* 0 .. 100 */                 \
    F(i32, CannonHealth)      /* 0 .. 100 */                 \
    F(i32, GunHealth)         /* 0 .. 100 */                 \
    F(u32, Kills)             /* 0 .. 99999 */               \
    F(u32, LastKills)                                        \
    F(u32, KillMilestone)     /* 0 .. 99999 */               \
    F(u8, SpawnGap)           /* 8-bit, wraps */             \
    F(u16x6, WeaponStock)                                    \
    F(u8, ShakeScreen)                                       \
    F(u8, HitEvent)                                          \
    F(u8, SelectedWeapon)                                    \
    F(u8, ShellActive)                                       \
    F(u8, GameOver)                                          \
    F(u8, QuadFlameSelected)                                 \
    F(u8, ScenePhase)                                        \
    F(u8, StartedWindowed)                                   \
    F(i32x5, RankScore)                                      \
    F(i32, WriteCursor)                                      \
    F(i32, ReadCursor)                                       \
    F(i32x8, ShotFileImage)                                  \
    F(u8, OptionsChanged)                                    \
    F(u8, GunHeatState)       /* 0 normal, 1 overheated, 2 coolant */ \
    F(u8, LeavingShop)                                       \
    F(u8, BonusTime)                                         \
    F(i32, BombletsOut)                                      \
    F(i32, GunUpgrade)                                       \
    F(i32, HitChain)          /* 0 .. 9999 */                \
    F(i32, BestChain)                                        \
    F(i32x5, RankChain)                                      \
    F(f32, ChainTimer)                                       \
    F(u8, GamesFinished)      /* 0 .. 25 */                  \
    F(i32x5, RankKills)

// The play state, field by field in its order.
#define PLAY_STATE_FIELDS(F) \
    F(u8, MenuHold)          \
    F(f32, ScoreScale)       \
    F(f32, KillsScale)       \
    F(f32, MilestoneScale)   \
    F(u8, GamePaused)        \
    F(f32, PlayerCentreX)    \
    F(i32, SpeedBoostFrames) \
    F(i32, CoolantFrames)    \
    F(u8, EffectShrinking)   \
    F(u8, OverlayStrips)

struct GameRecord {
    GAME_RECORD_FIELDS(ZOR_MEMBER)
};

struct PlayState {
    PLAY_STATE_FIELDS(ZOR_MEMBER)
};

// The one instance of each (zero at program start).
extern GameRecord TheGameRecord;
extern PlayState ThePlayState;

// Free-standing globals of the same game state, with their initial values.
#define GAME_GLOBALS(F)          \
    F(i32, RoundTimer, 20)       \
    F(i32, BonusSeconds)         \
    F(f32, GunHeat)              \
    F(u8, WeaponCueDone)         \
    F(PathText, MissingDataFile) /* empty */
ZOR_DECLARE_GLOBALS(GAME_GLOBALS)

// LastScore <- Score, then Score <- Score + points (wrapping around in 32
// bits, never undefined).
void AddScore(GameRecord* record, i32 points);
// Brings the counters back into their limits.
void ClampGameRecord(GameRecord* record);
// WaveTimer, SpawnDelay, WaveIndex <- 0.
void ResetSpawnSchedule(GameRecord* record);
// The fields every way out of a finished play resets for the next one (the
// title's START, the retry and the quit): GameOver <- 0, ScenePhase <-
// PHASE_OPENING, KillMilestone <- 5, SpawnGap <- 250. Each path does its own
// other steps around it, in its own order.
void ResetPlayFields(GameRecord* record);

// The program-wide random generator: state <- state * 214013 + 2531011,
// result bits 16 to 30 (0 .. 32767). Starts at 1, never re-seeded.
i32 GameRand();
extern u32 GameRandState;
