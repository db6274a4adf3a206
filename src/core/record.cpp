// The game record, the play state, the free-standing game globals and the
// program-wide random generator.
#include "core/record.h"

GameRecord TheGameRecord;
PlayState ThePlayState;
ZOR_REGISTER_RECORD("GameRecord", TheGameRecord, GAME_RECORD_FIELDS);
ZOR_REGISTER_RECORD("PlayState", ThePlayState, PLAY_STATE_FIELDS);

ZOR_DEFINE_GLOBALS(GAME_GLOBALS)
ZOR_REGISTER_GLOBALS("Globals", GAME_GLOBALS);

// The generator starts here and is never re-seeded; its state is not part of
// the dump.
static constexpr u32 kRandomStart = 1;
u32 GameRandState = kRandomStart;
static const ResetRegistration randomReset([] { GameRandState = kRandomStart; });

void AddScore(GameRecord* record, i32 points) {
    record->LastScore = record->Score;
    // Platform choice: done in unsigned arithmetic so that a score past the
    // top wraps the way a 32-bit register does instead of being undefined.
    record->Score = static_cast<i32>(static_cast<u32>(record->Score) + static_cast<u32>(points));
}

void ClampGameRecord(GameRecord* record) {
    if (record->CannonHealth <= 0) record->CannonHealth = 0;
    if (record->GunHealth <= 0) record->GunHealth = 0;
    if (record->HullHealth <= 0) record->HullHealth = 0;

    // Entry 5 has no limit here: the shop keeps it at 20 or less.
    for (int i = 0; i < 5; ++i)
        if (record->WeaponStock[i] > STOCK_LIMITS[i]) record->WeaponStock[i] = static_cast<u16>(STOCK_LIMITS[i]);

    if (record->Kills > KILLS_LIMIT) record->Kills = KILLS_LIMIT;
    if (record->KillMilestone > KILLS_LIMIT) record->KillMilestone = KILLS_LIMIT;

    if (record->CannonHealth > HEALTH_LIMIT) record->CannonHealth = HEALTH_LIMIT;
    if (record->GunHealth > HEALTH_LIMIT) record->GunHealth = HEALTH_LIMIT;
    if (record->HullHealth > HEALTH_LIMIT) record->HullHealth = HEALTH_LIMIT;

    if (record->HitChain > HIT_CHAIN_LIMIT) record->HitChain = HIT_CHAIN_LIMIT;
    if (record->Gold > GOLD_LIMIT) record->Gold = GOLD_LIMIT;
    // Mended: gold never goes below 0 either, whatever a file or a payout
    // left in it.
    if (record->Gold < 0) record->Gold = 0;
}

void ResetSpawnSchedule(GameRecord* record) {
    record->WaveTimer = 0;
    record->SpawnDelay = 0;
    record->WaveIndex = 0;
}

void ResetPlayFields(GameRecord* record) {
    record->GameOver = 0;
    record->ScenePhase = PHASE_OPENING;
    record->KillMilestone = 5;
    record->SpawnGap = 250;
}

i32 GameRand() {
    GameRandState = GameRandState * 214013u + 2531011u;
    return static_cast<i32>((GameRandState >> 16) & 0x7FFFu);
}

