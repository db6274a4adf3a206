// The game record, the play state, the free-standing game globals and the
// program-wide random generator.
#include "game/record.h"

#include <cstring>

#include "actors/actor.h"
#include "app/main.h"
#include "app/statedump.h"

// Holds the one shared instance of the game's state, with the operations on it that follow a rule:
// scoring, counting kills, limiting counters, random numbers and resetting. Other code also writes
// the record's fields directly, so a counter can stand outside its range until ClampGameRecord
// next runs. Kills and score meet in the hit chain: CountKill lengthens it, and the display later
// pays it out through AddScore. The dump functions at the end pass the same state, name by name,
// to a StateWriter.
GameRecord TheGameRecord;
PlayState ThePlayState;

// ResetGameState repeats these initial values by hand, so a change here has to be made there too.
i32 RoundTimer = 20;
i32 BonusSeconds = 0;
f32 GunHeat = 0.0f;
u8 WeaponCueDone = 0;
char MissingDataFile[260] = "";

u32 GameRandState = 1;

// The old score is kept so that DrawScore can see a change: 500 plus 30 leaves LastScore 500 and
// Score 530, which starts the pulse and then evens the two. Adding 0 points evens them as well.
void AddScore(GameRecord* record, i32 points) {
    record->LastScore = record->Score;
    // Done in unsigned arithmetic so that a score past the top wraps the way
    // a 32-bit register does instead of being undefined.
    record->Score = static_cast<i32>(static_cast<u32>(record->Score) + static_cast<u32>(points));
}

// Reads the alive mark but does not clear it; until the mark changes elsewhere, a further call
// counts the same enemy again.
void CountKill(Actor* enemy, GameRecord* record) {
    // Two shots can finish the same enemy in one frame; only the first one
    // that finds it still alive counts it.
    if (enemy->alive != 1) return;
    record->Kills += 1;
    record->HitChain += 1;
    // Each kill restarts the full time. RunHitChain takes off 0.04 per unpaused frame, so a chain
    // lapses on the 88th frame after its last kill. The same value is the scale of the chain's
    // digits, which shrink as it runs out.
    record->ChainTimer = 3.5f;
}

void ClampGameRecord(GameRecord* record) {
    // DrawHealthBars tests for exactly 0, so damage that takes 4 down to -6 has to end at 0 here.
    if (record->CannonHealth <= 0) record->CannonHealth = 0;
    if (record->GunHealth <= 0) record->GunHealth = 0;
    if (record->HullHealth <= 0) record->HullHealth = 0;

    // Entry 5 has no limit here: the shop keeps it at 20 or less.
    static constexpr u16 kStockLimit[5] = {99, 50, 45, 10, 30};
    for (int i = 0; i < 5; ++i)
        if (record->WeaponStock[i] > kStockLimit[i]) record->WeaponStock[i] = kStockLimit[i];

    if (record->Kills > 99999u) record->Kills = 99999u;
    if (record->KillMilestone > 99999u) record->KillMilestone = 99999u;

    if (record->CannonHealth > 100) record->CannonHealth = 100;
    if (record->GunHealth > 100) record->GunHealth = 100;
    if (record->HullHealth > 100) record->HullHealth = 100;

    // RunHitChain clamps before it pays out, so one chain earns at most 99990 points.
    if (record->HitChain > 9999) record->HitChain = 9999;
    if (record->Gold > 12000) record->Gold = 12000;
    // Gold never goes below 0 either, whatever a file or a payout left in it.
    if (record->Gold < 0) record->Gold = 0;
}

// WaveSpawned, PatternIndex and SpawnGap keep their values.
void ResetSpawnSchedule(GameRecord* record) {
    record->WaveTimer = 0;
    record->SpawnDelay = 0;
    record->WaveIndex = 0;
}

// Unsigned overflow supplies the modulo 2^32 the generator relies on. From state 1 the next state
// is 2745024, which returns 41.
i32 GameRand() {
    GameRandState = GameRandState * 214013u + 2531011u;
    return static_cast<i32>((GameRandState >> 16) & 0x7FFFu);
}

void ResetGameState() {
    // Clearing by bytes suits these records because they hold only plain numbers and arrays; a
    // member with a constructor would need another way.
    std::memset(&TheGameRecord, 0, sizeof TheGameRecord);
    std::memset(&ThePlayState, 0, sizeof ThePlayState);
    RoundTimer = 20;
    BonusSeconds = 0;
    GunHeat = 0.0f;
    WeaponCueDone = 0;
    MissingDataFile[0] = '\0';
    GameRandState = 1;
    ResetShellState();
}

// ---------------------------------------------------------------- state dump

static void DumpGameRecord(StateWriter& w) {
    const GameRecord& r = TheGameRecord;
    w.Field("FireState", r.FireState);
    w.Field("Score", r.Score);
    w.Field("LastScore", r.LastScore);
    w.Field("SpawnDelay", r.SpawnDelay);
    w.Field("WaveSpawned", r.WaveSpawned);
    w.Field("WaveTimer", r.WaveTimer);
    w.Field("WaveIndex", r.WaveIndex);
    w.Field("PatternIndex", r.PatternIndex);
    w.Field("Gold", r.Gold);
    w.Field("HullHealth", r.HullHealth);
    w.Field("CannonHealth", r.CannonHealth);
    w.Field("GunHealth", r.GunHealth);
    w.Field("Kills", r.Kills);
    w.Field("LastKills", r.LastKills);
    w.Field("KillMilestone", r.KillMilestone);
    w.Field("SpawnGap", r.SpawnGap);
    w.Field("WeaponStock", r.WeaponStock);
    w.Field("ShakeScreen", r.ShakeScreen);
    w.Field("HitEvent", r.HitEvent);
    w.Field("SelectedWeapon", r.SelectedWeapon);
    w.Field("ShellActive", r.ShellActive);
    w.Field("GameOver", r.GameOver);
    w.Field("QuadFlameSelected", r.QuadFlameSelected);
    w.Field("ScenePhase", r.ScenePhase);
    w.Field("StartedWindowed", r.StartedWindowed);
    w.Field("RankScore", r.RankScore);
    w.Field("WriteCursor", r.WriteCursor);
    w.Field("ReadCursor", r.ReadCursor);
    w.Field("ShotFileImage", r.ShotFileImage);
    w.Field("OptionsChanged", r.OptionsChanged);
    w.Field("GunHeatState", r.GunHeatState);
    w.Field("LeavingShop", r.LeavingShop);
    w.Field("BonusTime", r.BonusTime);
    w.Field("BombletsOut", r.BombletsOut);
    w.Field("GunUpgrade", r.GunUpgrade);
    w.Field("HitChain", r.HitChain);
    w.Field("BestChain", r.BestChain);
    w.Field("RankChain", r.RankChain);
    w.Field("ChainTimer", r.ChainTimer);
    w.Field("GamesFinished", r.GamesFinished);
    w.Field("RankKills", r.RankKills);
}

static void DumpPlayState(StateWriter& w) {
    const PlayState& p = ThePlayState;
    w.Field("MenuHold", p.MenuHold);
    w.Field("ScoreScale", p.ScoreScale);
    w.Field("KillsScale", p.KillsScale);
    w.Field("MilestoneScale", p.MilestoneScale);
    w.Field("GamePaused", p.GamePaused);
    w.Field("PlayerCentreX", p.PlayerCentreX);
    w.Field("SpeedBoostFrames", p.SpeedBoostFrames);
    w.Field("CoolantFrames", p.CoolantFrames);
    w.Field("EffectShrinking", p.EffectShrinking);
    w.Field("OverlayStrips", p.OverlayStrips);
}

static void DumpGlobals(StateWriter& w) {
    w.Field("RoundTimer", RoundTimer);
    w.Field("BonusSeconds", BonusSeconds);
    w.Field("GunHeat", GunHeat);
    w.Field("WeaponCueDone", WeaponCueDone);
    // The cast passes a C string instead of the 260-byte array.
    w.Field("MissingDataFile", static_cast<const char*>(MissingDataFile));
}

static StateRegistration gameRecordState("GameRecord", DumpGameRecord);
static StateRegistration playStateState("PlayState", DumpPlayState);
static StateRegistration globalsState("Globals", DumpGlobals);
