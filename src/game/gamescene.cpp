// The game scene.
#include "game/gamescene.h"

#include <cstdint>

#include "actors/actor.h"
#include "actors/collision.h"
#include "actors/effects.h"
#include "actors/pass.h"
#include "actors/pickups.h"
#include "actors/player/tank.h"
#include "core/datafiles.h"
#include "game/hud.h"
#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "input/input.h"
#include "platform/platform.h"
#include "sound/effects.h"
#include "sound/music.h"

namespace game {
// Runs one frame of the game per call of GameScene, from the instruction panel through the
// countdown and play to the results menu. OpeningStep picks the part of the opening that runs,
// GameOver turns the frame over to the results, and BonusTime switches between normal and timed
// bonus rules. Kills drive the rest: passing KillMilestone changes the spawn pattern and can start
// a bonus time, whose end pays gold and moves the milestone on. The order within the frame
// matters, because pattern change, milestone, round timer and spawn schedule all pass SpawnGap
// along, and later drawing covers earlier drawing.
ZOR_DEFINE_GLOBALS(GAME_STATE)
ZOR_REGISTER_GLOBALS("Game", GAME_STATE);
}  // namespace game

using namespace game;

// The live table, not a constant one: RunSpawnSchedule writes a new duration into a wave each time
// it ends, and that value stays until ResetSpawnPatterns copies the start values back.
SpawnPattern SpawnPatterns[SPAWN_PATTERN_COUNT];

namespace {

// Every record starts as a wave of 10 frames with an enemy every frame.
constexpr SpawnWave Wave(f32 x, u8 count, u8 formation, u8 spawner, i32 waves) {
    return SpawnWave{x, 60.0f, 10, waves, 1, count, formation, spawner};
}
// Records not listed here are zero. The first record's waveCount gives the pattern's length, but
// the last pattern repeats its 3 in every record, because RunSpawnSchedule wraps WaveIndex by the
// count of the wave it is running.
const SpawnPattern kStartPatterns[SPAWN_PATTERN_COUNT] = {
    {Wave(20, 2, 0, 0, 1)},
    {Wave(40, 7, 1, 0, 1)},
    {Wave(40, 2, 1, 0, 1)},
    {Wave(20, 2, 0, 1, 1)},
    {Wave(20, 2, 0, 2, 1)},
    {Wave(20, 2, 0, 3, 1)},
    {Wave(40, 7, 1, 3, 1)},
    {Wave(40, 7, 1, 3, 3), Wave(40, 7, 1, 3, 3), Wave(40, 7, 1, 0, 3)},
};

void ResetSpawnPatterns() {
    for (int p = 0; p < SPAWN_PATTERN_COUNT; ++p)
        for (int w = 0; w < SPAWN_PATTERN_WAVES; ++w) SpawnPatterns[p][w] = kStartPatterns[p][w];
}

// Only the first record's count is asked, and it is held within 1 and SPAWN_PATTERN_WAVES, so a
// caller can index the pattern below the result without leaving the array.
i32 WavesOf(const SpawnPattern& pattern) {
    const i32 n = pattern[0].waveCount;
    return n < 1 ? 1 : (n > SPAWN_PATTERN_WAVES ? SPAWN_PATTERN_WAVES : n);
}

// Under "Game", as an array of patterns, each an array of its records.
void DumpSpawnPatterns(StateWriter& writer) {
    writer.BeginArray("SpawnPatterns");
    for (const SpawnPattern& pattern : SpawnPatterns) {
        writer.BeginArray(nullptr);
        for (i32 i = 0; i < WavesOf(pattern); ++i) {
            writer.BeginObject(nullptr);
            ZOR_DUMP_FIELDS(writer, pattern[i], SPAWN_WAVE_FIELDS);
            writer.EndObject();
        }
        writer.EndArray();
    }
    writer.EndArray();
}
const StateRegistration spawnPatternsState("Game", DumpSpawnPatterns);
const ResetRegistration spawnPatternsReset(ResetSpawnPatterns);
// The table holds its start values from program start, before any reset.
const bool spawnPatternsLoaded = (ResetSpawnPatterns(), true);

constexpr i32 STEP_OPENING = 0;
constexpr i32 STEP_PANEL = 1;
constexpr i32 STEP_COUNTDOWN = 2;
constexpr i32 STEP_PLAY = 3;



constexpr i32 ITEM_REPAIR = 0;

constexpr i32 kShakeOffsets[8] = {5, -5, 10, -10, 20, -20, 40, -40};
constexpr i32 kCountdownStepFrames = 50;  // a step ends when its count passes this
constexpr i32 kCloudFrames = 150;
constexpr i32 kRepairFrames = 300;
constexpr i32 kResultsScoreFrame = 100;
constexpr i32 kResultsGoldFrame = 200;
constexpr i32 kResultsMenuFrame = 420;
constexpr i32 kScorePerGold = 710;

constexpr u32 kDebugGreen = 65280;  // red 0, green 255, blue 0


void WriteGold(GameRecord* record, i32 gold) {
    record->WriteCursor = 0;
    WriteDataInt(record, "Gold.dat", gold);
    record->WriteCursor = 0;
}

// Mended: gold after a payout stays within 0 and its upper limit (a bonus
// time without kills pays less than nothing), so that neither the display
// nor a file ever sees a value outside them.
i32 GoldAfter(const GameRecord* record, int64_t amount) {
    int64_t gold = static_cast<int64_t>(record->Gold) + amount;
    if (gold < 0) gold = 0;
    if (gold > GOLD_LIMIT) gold = GOLD_LIMIT;
    return static_cast<i32>(gold);
}

void PayGold(GameRecord* record, int64_t amount) { record->Gold = GoldAfter(record, amount); }

// Set once the ended play's quit saves are made, by the quit choice or by a
// quit of the program; cleared when the quit wipe is over. Not part of the
// scene's state of the original: it only keeps the saves from being made
// twice.
bool QuitSaved = false;
const ResetRegistration quitSavedReset([] { QuitSaved = false; });

// What the quit choice keeps of the ended play: it is counted as finished,
// the stock saved, the gold saved with the play's share, the play entered
// into the ranking.
void SaveQuitProgress(GameRecord* record, i32 earned) {
    if (record->GamesFinished < GAMES_FINISHED_LIMIT) record->GamesFinished += 1;
    SaveWeaponStock(record);
    // Mended: the gold used to be saved only when the quit wipe had covered
    // the screen, 64 frames after the stock, so a close of the window, an
    // Escape or a kill in between lost it. It is saved with the stock, with
    // the gold the wipe will pay; the gold in memory changes when the wipe
    // ends, as before.
    WriteGold(record, GoldAfter(record, earned));
    RecordRanking(record);
    QuitSaved = true;
}

void ChangePattern(GameRecord* record) {
    ResetSpawnSchedule(record);
    // The draw can return the pattern that was already running.
    record->PatternIndex = static_cast<u8>(GameRand() % SPAWN_PATTERN_COUNT);
}

void RunPatternChange(GameRecord* record) {
    if (record->BonusTime == 0) {
        // Reads the milestone before RunMilestone raises it in the same frame. In the other order
        // a kill count just past the milestone would no longer be seen here. Clearing the mark
        // makes the next bonus time open with a pattern change.
        if (record->KillMilestone < record->Kills) {
            BonusPatternMark = 0;
            ChangePattern(record);
        }
        if (record->SpawnGap <= 20) record->SpawnGap = 100;
    } else if (record->BonusTime == 1) {
        // In bonus time the pattern changes on every sixth kill: at 251 kills the mark becomes
        // 256, and the next change comes at 257.
        if (BonusPatternMark < record->Kills) {
            BonusPatternMark = record->Kills + 5;
            ChangePattern(record);
        }
    }
}

void RunMilestone(GameRecord* record, PlayState* play) {
    if (record->BonusTime == 0 && record->KillMilestone < record->Kills) {
        record->KillMilestone += 5;
        if (record->Kills >= NextBonusAt) {
            if (record->GameOver != 1) StopMusic();
            BonusCount += 1;
            const i32 seconds = RunRoundTimer(record, play);  // still outside bonus time: the new length
            NextBonusAt = static_cast<u32>((seconds / 12) * 250) + record->Kills;
            record->BonusTime = 1;
            play->OverlayStrips = static_cast<u8>(GameRand() % 6);
        }
        // Quirk kept: 8-bit arithmetic, so a gap smaller than the cut wraps
        // round to a long one.
        record->SpawnGap = static_cast<u8>(record->SpawnGap - GameRand() % 50);
        const i32 r = GameRand() % 5;
        if (r == 2) record->WeaponStock[1] += 1;
        if (r == 4) record->WeaponStock[4] += 1;
    } else if (record->BonusTime == 1) {
        record->SpawnGap = 25;
        PlayMusic(MUSIC_BONUS, MUSIC_REPEATS);
    }
}

void DrawBackground(GameRecord* record) {
    if (record->ShakeScreen == 1) {
        // FinishQuit leaves this flag at 1, and while it is set the results menu takes no
        // confirmation, so the shake clears it for the play now ending.
        QuitWipeActive = 0;
        ShakeIndex += 1;
        if (ShakeIndex >= 8) {
            ShakeIndex = 0;
            ShakeCycles += 1;
        }
        // Three cycles of 8 frames make a shake of 24 frames when ShakeCycles starts at 0. Retry
        // and FinishQuit put it back to 0; without that the next shake would stop at once.
        if (ShakeCycles >= 3) record->ShakeScreen = 0;
        const i32 o = kShakeOffsets[ShakeIndex];
        // The pictures are 540 wide so that no edge shows: at offset 40 the left edge lies at 0,
        // and at -40 the right edge lies at 460, still past the 440 of the playfield.
        DrawSprite(0, 0, 540, 160, o - 40, o - 40, SLOT_SKY_2, BLIT_OPAQUE);
        DrawSprite(0, 0, 540, 520, o - 40, o + 60, SLOT_GAME_BACK, BLIT_OPAQUE);
    } else {
        DrawSprite(0, 0, 440, 420, 0, 60, SLOT_GAME_BACK, BLIT_OPAQUE);
        DrawSprite(0, 0, 440, 60, 0, 0, SLOT_SKY_2, BLIT_OPAQUE);
    }
}

void Retry(GameRecord* record, PlayState* play) {
    PlaySoundEffectThrottled(THROTTLE_NONE, SE_MENU_CONFIRM);
    PayGold(record, EarnedGold);
    EarnedGold = 0;
    ShakeCycles = 0;
    ResultsFrames = 0;
    ResetPlayFields(record);
    record->Kills = 0;
    record->Score = 0;
    WeaponCueDone = 0;
    record->BestChain = 0;
    play->OverlayStrips = 0;
    StopMusic();
    SpawnPlayer(record);
    ResetSpawnSchedule(record);
    // Mended: what the ended play has spent and earned is kept as a quit
    // keeps it, so a program ended later loses nothing. Only the quit counts
    // a finished play.
    SaveWeaponStock(record);
    WriteGold(record, record->Gold);
}

void FinishQuit(SceneSequence* sequence, GameRecord* record) {
    PayGold(record, EarnedGold);
    EarnedGold = 0;
    OpeningStep = STEP_OPENING;
    ShakeCycles = 0;
    ResultsFrames = 0;
    MenuChoice = 0;
    ResetPlayFields(record);
    CurtainWidth = 640;
    StopMusic();
    ResetSpawnSchedule(record);
    // The gold was saved when the quit was chosen (SaveQuitProgress).
    QuitSaved = false;
    RequestScene(sequence, SCENE_GAME, SCENE_RANKING, 1, 1);
}

// Returns true when the retry has been chosen in this frame.
bool RunGameOverMenu(SceneSequence* sequence, GameRecord* record, PlayState* play, u32 input) {
    DrawSprite(0, 125, 72, 25, 120, 320, SLOT_ENEXP, BLIT_KEYED);
    DrawSprite(0, 150, 72, 25, 240, 320, SLOT_ENEXP, BLIT_KEYED);

    // Mended: once the quit has been chosen the menu takes no further
    // confirmation: a second press during the wipe would count the play and
    // enter it into the ranking twice.
    const bool confirm = (input & INPUT_B2_PRESS) != 0 && QuitWipeActive == 0;

    if (MenuChoice == 0) {
        if (confirm) {
            RecordRanking(record);
            OpeningStep = STEP_OPENING;
            BonusCount = 0;
        }
        DrawSprite(0, 75, 72, 25, 120, 320, SLOT_ENEXP, BLIT_KEYED);
    }
    if (MenuChoice == 1) {
        if (confirm) {
            SaveQuitProgress(record, EarnedGold);
            record->BestChain = 0;
            play->OverlayStrips = 0;
            BonusCount = 0;
            QuitWipeActive = 1;
        }
        DrawSprite(0, 100, 72, 25, 240, 320, SLOT_ENEXP, BLIT_KEYED);
    }

    if (QuitWipeActive == 1) {
        if (QuitWipeWidth <= 639) {
            QuitWipeWidth += 10;
        } else {
            FinishQuit(sequence, record);
        }
    }

    if ((input & INPUT_RIGHT) != 0 && MenuKeyLatch == 0) {
        PlaySoundEffectThrottled(THROTTLE_NONE, SE_MENU_MOVE);
        MenuChoice += 1;
        MenuKeyLatch = 1;
    }
    if ((input & INPUT_LEFT) != 0 && MenuKeyLatch == 0) {
        PlaySoundEffectThrottled(THROTTLE_NONE, SE_MENU_MOVE);
        MenuChoice -= 1;
        MenuKeyLatch = 1;
    }
    if (input == 0) MenuKeyLatch = 0;
    if (MenuChoice < 0) MenuChoice = 0;
    if (MenuChoice > 1) MenuChoice = 1;

    if (confirm) {
        if (MenuChoice == 0) {
            Retry(record, play);
            return true;
        }
        PlaySoundEffectThrottled(THROTTLE_NONE, SE_MENU_CONFIRM);
    }
    return false;
}

// Returns true when the retry has been chosen in this frame.
bool RunGameOver(SceneSequence* sequence, GameRecord* record, PlayState* play, u32 input) {
    record->ScenePhase = PHASE_GAME_OVER;
    record->BonusTime = 0;
    PlayMusic(MUSIC_GAME_OVER, MUSIC_REPEATS);
    NextBonusAt = 250;
    CurtainOpen = 0;
    if (ResultsFrames <= kResultsMenuFrame) ResultsFrames += 1;

    FillRect(0, 150, 441, 200, COLOUR_BLACK);
    DrawSprite(0, 50, 72, 25, 190, 150, SLOT_ENEXP, BLIT_KEYED);
    if (ResultsFrames >= kResultsScoreFrame) {
        DrawSprite(0, 63, 70, 21, 80, 180, SLOT_DATA_INFO, BLIT_KEYED);
        DrawNumber(164, 210, 16, 16, SLOT_VALUE, 0, 0, "%011d", record->Score, BLIT_KEYED);
    }
    if (ResultsFrames >= kResultsGoldFrame) {
        EarnedGold = record->Score / kScorePerGold;
        DrawSprite(0, 105, 100, 21, 84, 240, SLOT_DATA_INFO, BLIT_KEYED);
        DrawNumber(260, 270, 16, 16, SLOT_VALUE, 0, 0, "%05d", EarnedGold, BLIT_KEYED);
    }
    // Held back while an alert or accelerating enemy is on screen.
    return ResultsFrames >= kResultsMenuFrame && play->MenuHold == 0 && RunGameOverMenu(sequence, record, play, input);
}

void RunSceneryTimers(GameRecord* record) {
    SceneryTimer += 1;
    if (SceneryTimer >= kCloudFrames) {
        SpawnCloud(record);
        SceneryTimer = 0;
    }
    // The timer runs while at least one part is down and keeps its count when all are whole: after
    // 200 frames and a repair, the next loss brings the item 100 frames later.
    if (record->HullHealth <= 0 || record->CannonHealth <= 0 || record->GunHealth <= 0) {
        RepairTimer += 1;
        if (RepairTimer >= kRepairFrames) {
            SpawnItem(record, ITEM_REPAIR);
            RepairTimer = 0;
        }
    }
}

void RunInstructionPanel(u32 input) {
    if (PanelScaleY < 1.0f) PanelScaleY += 0.1f;
    if (PanelScaleX < 1.0f) {
        if (PanelScaleY > 0.9f) PanelScaleX += 0.15f;
    } else {
        OpeningStep = STEP_PANEL;
    }
    // The panel opens vertically in 10 frames, then horizontally.
    DrawSpriteScaled(SLOT_HOW_TO_PLAY, 230.0f, 200.0f, 0, 0, 250, 150, PanelScaleX, PanelScaleY);
    if ((input & INPUT_B2_PRESS) != 0) {
        PanelScaleX = 0.01f;
        PanelScaleY = 0.0f;
        if (OpeningStep == STEP_PANEL) PlaySoundEffectThrottled(THROTTLE_NONE, SE_MENU_CONFIRM);
        OpeningStep = STEP_COUNTDOWN;
    }
}

// "3", "2", "1" and the start banner, 51 frames each; the count is 1 in the
// frame that confirmed the panel.
void RunCountdown(GameRecord* record) {
    CountdownFrames += 1;
    if (CountdownFrames > kCountdownStepFrames) {
        if (CountdownStep < 2) PlaySoundEffectThrottled(THROTTLE_NONE, SE_COUNTDOWN);
        CountdownStep += 1;
        CountdownDigit -= 1;
        CountdownFrames = 0;
    }
    if (CountdownStep < 3) {
        FillRect(0, 270, 441, 16, COLOUR_BLACK);
        DrawNumber(219, 270, 16, 16, SLOT_VALUE, 0, 0, "%01d", CountdownDigit, BLIT_KEYED);
    }
    if (CountdownStep == 3) {
        if (WeaponCueDone == 0) {
            PlaySoundEffectThrottled(THROTTLE_NONE, SE_START);
            WeaponCueDone = 1;
        }
        FillRect(0, 240, 441, 30, COLOUR_BLACK);
        DrawSprite(0, 0, 180, 30, 140, 240, SLOT_START, BLIT_KEYED);
    }
    if (CountdownStep == 4) {
        record->ScenePhase = PHASE_PLAYING;
        CountdownFrames = 0;
        CountdownDigit = 3;
        CountdownStep = 0;
        OpeningStep = STEP_PLAY;
        WeaponCueDone = 0;
    }
}

void DrawRankingOverlay(const GameRecord* record) {
    static const char* const kScoreLabels[5] = {"1", "2", "3", "4", "5"};
    static const char* const kKillLabels[5] = {"1Des", "2Des", "3Des", "4Des", "5Des"};
    static const char* const kChainLabels[5] = {"1Hit", "2Hit", "3Hit", "4Hit", "5Hit"};
    for (i32 i = 0; i < 5; ++i) {
        DrawDebugText(60, 20 * i, kScoreLabels[i], record->RankScore[i], kDebugGreen);
        DrawDebugText(150, 20 * i, kKillLabels[i], record->RankKills[i], kDebugGreen);
        DrawDebugText(210, 20 * i, kChainLabels[i], record->RankChain[i], kDebugGreen);
    }
}

}  // namespace

void KeepFinishedPlay(GameRecord* record) {
    // Mended: a quit of the program on the results screen (Escape, or the
    // window closed) threw the finished play away: its finished-play count,
    // its gold and its place in the ranking. From the first frame of game
    // over on, it saves what the quit choice would have saved, the gold
    // with the play's share even before the results have shown it; after
    // the quit choice nothing is saved twice.
    if (record->GameOver != 1 || record->ScenePhase != PHASE_GAME_OVER || QuitSaved) return;
    SaveQuitProgress(record, record->Score / kScorePerGold);
}

// Mended: a wave ending in the frame of a pattern change can leave a wave
// number the new pattern lacks; it stands for the pattern's first wave
// rather than a record past the pattern's own.
SpawnWave* CurrentSpawnWave(GameRecord* record) {
    SpawnPattern& pattern = SpawnPatterns[record->PatternIndex % SPAWN_PATTERN_COUNT];
    const i32 index = record->WaveIndex;
    // The pointer leads into the live table, so changes to the wave last. An index outside the
    // pattern falls back to its first wave.
    return &pattern[(index >= 0 && index < WavesOf(pattern)) ? index : 0];
}

i32 RunRoundTimer(GameRecord* record, PlayState* play) {
    if (record->BonusTime == 1) {
        if (play->GamePaused == 0) {
            // Quirk kept: the first second of a bonus time can end at once:
            // the last tick is that of the previous bonus time.
            const u32 now = plat::GetTicks();
            if (now - LastTickTime >= 1000u) {
                RoundTimer -= 1;
                LastTickTime = now;
            }
        }
        if (RoundTimer <= 0) {
            // The milestone stands still in bonus time, so this pays about
            // one gold for each kill made in it.
            PayGold(record, static_cast<int64_t>(record->Kills) - static_cast<int64_t>(record->KillMilestone));
            if (record->KillMilestone < record->Kills) record->KillMilestone = record->Kills + 5;
            StopMusic();
            PlayMusic(MUSIC_PLAY, MUSIC_REPEATS);
            record->BonusTime = 0;
            BonusSeconds += 5;
            record->SpawnGap = static_cast<u8>(GameRand() % 150);
        }
        DrawNumber(400, 10, 16, 16, SLOT_VALUE, 0, 0, "%02d", RoundTimer, BLIT_KEYED);
    } else {
        RoundTimer = BonusSeconds + 20;
        if (RoundTimer > 98) RoundTimer = 99;
    }
    if (record->Kills == 0) {
        RoundTimer = 20;
        BonusSeconds = 0;
    }
    return RoundTimer;
}

void RunSpawnSchedule(GameRecord* record, SpawnWave* wave, PlayState* play) {
    if (play->GamePaused == 1) return;
    // With count 2 and interval 1, enemies come in the first two frames. After that the delay
    // falls below 0, but the count already stops further ones. A duration shorter than the wave
    // needs cuts it off.
    if (record->WaveSpawned < wave->count && record->SpawnDelay == 0) {
        // Mended: a spawner number outside the table spawns nothing.
        if (wave->spawner < 4) EnemySpawners[wave->spawner](record, wave);
        record->WaveSpawned += 1;
        record->SpawnDelay = wave->interval;
    }
    record->WaveTimer += 1;
    record->SpawnDelay -= 1;
    if (record->WaveTimer >= wave->duration) {
        // The gap can be 0 here, as the milestone cut and the end of a bonus time both set it
        // after RunPatternChange has run; the test avoids a division by zero. The new duration
        // applies when this wave next runs.
        if (record->SpawnGap != 0) {
            wave->duration = static_cast<u8>(GameRand() % record->SpawnGap);
        } else {
            wave->duration = 200;
            record->SpawnGap = 100;
        }
        record->WaveTimer = 0;
        record->WaveSpawned = 0;
        record->SpawnDelay = 0;
        record->WaveIndex += 1;
        if (record->WaveIndex >= wave->waveCount) record->WaveIndex = 0;
    }
}

void GameScene(SceneSequence* sequence, GameRecord* record, PlayState* play) {
    const u32 input = GetInput();
    FillScreen(COLOUR_BLACK);

    if (OpeningStep == STEP_COUNTDOWN) PlayMusic(MUSIC_PLAY, MUSIC_REPEATS);

    // The wave of this frame is chosen before any pattern change.
    SpawnWave* wave = CurrentSpawnWave(record);
    RunPatternChange(record);
    RunMilestone(record, play);

    DrawBackground(record);

    UpdatePlayerAndDecor(record, play);
    if (OpeningStep == STEP_PLAY) {
        UpdateCombatLists(record, play);
        TestCollisions(record, play);
    }

    if (record->BonusTime == 1) DrawSprite(0, 0, 52, 38, 390, 0, SLOT_CNT_FRAME, BLIT_OPAQUE);
    RunRoundTimer(record, play);
    if (record->BonusTime == 0)
        for (i32 i = 0; i < play->OverlayStrips; ++i) DrawSprite(0, 0, 440, 50, 0, 60 + 50 * i, SLOT_PROTE, BLIT_KEYED);

    DrawHud(record, play);
    DrawKillNumbers(record, play);

    bool retried = false;
    if (record->GameOver == 0) {
        QuitWipeWidth = 0;
        if (CurtainOpen == 1 && OpeningStep == STEP_PLAY) RunSpawnSchedule(record, wave, play);
    } else if (record->GameOver == 1) {
        retried = RunGameOver(sequence, record, play, input);
    }

    if (record->GameOver == 0 && play->GamePaused == 0) RunSceneryTimers(record);

    FillRect(0, 0, CurtainWidth, 480, COLOUR_BLACK);
    if (CurtainWidth > 0)
        CurtainWidth -= 10;
    else
        CurtainOpen = 1;

    FillRect(0, 0, QuitWipeWidth, 480, COLOUR_WHITE);

    // Mended: the press that chose the retry does not also confirm the panel
    // that it brings back: the new play opens on the panel, as the first did.
    if (CurtainOpen == 1 && OpeningStep <= STEP_PANEL) RunInstructionPanel(retried ? input & ~INPUT_B2_PRESS : input);
    if (OpeningStep == STEP_COUNTDOWN) RunCountdown(record);

    DrawRankingOverlay(record);
}
