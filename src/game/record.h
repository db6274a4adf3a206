// The game record and the play state: all player and play state of the run,
// one instance each, handed by pointer to every scene, behaviour and
// collision response.
#pragma once

#include <cstdint>

using u8 = uint8_t;
using u16 = uint16_t;
using i32 = int32_t;
using u32 = uint32_t;
using f32 = float;

struct Actor;

struct GameRecord {
    u8 FireState;        // 0 ready, 1 loading, 2 shot out
    i32 Score;
    i32 LastScore;
    i32 SpawnDelay;
    u8 WaveSpawned;
    i32 WaveTimer;
    i32 WaveIndex;
    u8 PatternIndex;
    i32 Gold;            // 0 .. 12000
    i32 HullHealth;      // 0 .. 100
    i32 CannonHealth;    // 0 .. 100
    i32 GunHealth;       // 0 .. 100
    u32 Kills;           // 0 .. 99999
    u32 LastKills;
    u32 KillMilestone;   // 0 .. 99999
    u8 SpawnGap;         // 8-bit, wraps
    u16 WeaponStock[6];
    u8 ShakeScreen;
    u8 HitEvent;
    u8 SelectedWeapon;
    u8 ShellActive;
    u8 GameOver;
    u8 QuadFlameSelected;
    u8 ScenePhase;
    u8 StartedWindowed;
    i32 RankScore[5];
    i32 WriteCursor;
    i32 ReadCursor;
    i32 ShotFileImage[8];
    u8 OptionsChanged;
    u8 GunHeatState;     // 0 normal, 1 overheated, 2 coolant
    u8 LeavingShop;
    u8 BonusTime;
    i32 BombletsOut;
    i32 GunUpgrade;
    i32 HitChain;        // 0 .. 9999
    i32 BestChain;
    i32 RankChain[5];
    f32 ChainTimer;
    u8 GamesFinished;    // 0 .. 25
    i32 RankKills[5];
};

struct PlayState {
    u8 MenuHold;
    f32 ScoreScale;
    f32 KillsScale;
    f32 MilestoneScale;
    u8 GamePaused;
    f32 PlayerCentreX;
    i32 SpeedBoostFrames;
    i32 CoolantFrames;
    u8 EffectShrinking;
    u8 OverlayStrips;
};

// The one instance of each (zero at program start).
extern GameRecord TheGameRecord;
extern PlayState ThePlayState;

// Free-standing globals of the same game state.
extern i32 RoundTimer;       // 20
extern i32 BonusSeconds;     // 0
extern f32 GunHeat;          // 0
extern u8 WeaponCueDone;     // 0
extern char MissingDataFile[260];  // empty

// LastScore <- Score, then Score <- Score + points (wrapping around in 32
// bits, never undefined).
void AddScore(GameRecord* record, i32 points);
// Counts the kill of an enemy still marked alive.
void CountKill(Actor* enemy, GameRecord* record);
// Brings the counters back into their limits.
void ClampGameRecord(GameRecord* record);
// WaveTimer, SpawnDelay, WaveIndex <- 0.
void ResetSpawnSchedule(GameRecord* record);

// Back to the values of a fresh process: both records zero, the globals at
// their initial values, the random generator at its start. Tests use it.
void ResetGameState();

// The program-wide random generator: state <- state * 214013 + 2531011,
// result bits 16 to 30 (0 .. 32767). Starts at 1, never re-seeded.
i32 GameRand();
extern u32 GameRandState;
