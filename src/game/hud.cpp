// The head-up display, the pause menu and the menu backdrop.
#include "game/hud.h"

#include "base/arith.h"
#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "input/input.h"
#include "platform/platform.h"
#include "sound/effects.h"
#include "sound/music.h"

ZOR_DEFINE_GLOBALS(HUD_STATE)
ZOR_REGISTER_GLOBALS("Hud", HUD_STATE);

namespace {

constexpr i32 kTileWidth = 80, kTileHeight = 60;
// Nine tiles repeat across and down; the tenth column and row repeat the
// first, so the drifting pattern always covers the screen.
constexpr i32 kPatternWidth = 9 * kTileWidth;
constexpr i32 kPatternHeight = 9 * kTileHeight;

// Heat at which the machine gun locks.
constexpr f32 kHeatLimit = 200.0f;
// The overheat alarm sounds every 26 frames while the gun cools.
constexpr i32 kAlarmInterval = 25;
// Frames the coolant item holds the heat down.
constexpr i32 kCoolantFrames = 100;


// Numbers of the panel: 16 x 16 digits from the top left of their sheet,
// 16 pixels apart, keyed.
void DrawDigits(i32 x, i32 y, SurfaceIndex slot, const char* format, i32 value) {
    DrawNumber(x, y, 16, 16, slot, 0, 0, format, value, BLIT_KEYED);
}

// Scaled numbers grow about each digit's centre; a shift of 4 sets them 16
// pixels apart, 5 sets them 32 apart.
void DrawPulsingDigits(i32 x, i32 y, SurfaceIndex slot, const char* format, i32 value, f32 scale, i32 shift) {
    DrawNumberScaled(x, y, 16, 16, slot, 0, 0, format, value, scale, scale, shift);
}

void Cell(SurfaceIndex slot, i32 sx, i32 sy, i32 w, i32 h, i32 dx, i32 dy) {
    DrawSprite(sx, sy, w, h, dx, dy, slot, BLIT_KEYED);
}

// The pulse rule shared by the score and the kill number.
f32 Settle(f32 scale) { return scale <= 1.0f ? 1.0f : scale - 0.05f; }

void MoveShown(i32* shown, i32 health) {
    if (*shown > health)
        *shown -= 1;
    else if (*shown < health)
        *shown += 1;
}

void DrawPanel() {
    Cell(SLOT_PLAYER_INFO, 0, 0, 200, 480, 440, 0);
    Cell(SLOT_TITLE_TEXT, 0, 0, 180, 20, 450, 8);
    Cell(SLOT_DATA_INFO, 0, 63, 70, 21, 450, 45);
    Cell(SLOT_DATA_INFO, 0, 84, 42, 21, 455, 100);
    Cell(SLOT_DATA_INFO, 0, 0, 85, 21, 455, 210);
}

void DrawHealthNumbers() {
    DrawDigits(582, 213, SLOT_VALUE, "%03d", CannonShown);
    Cell(SLOT_DATA_INFO, 0, 21, 85, 21, 455, 247);
    DrawDigits(582, 250, SLOT_VALUE, "%03d", GunShown);
    Cell(SLOT_DATA_INFO, 0, 42, 85, 21, 455, 285);
    DrawDigits(582, 288, SLOT_VALUE, "%03d", HullShown);
    Cell(SLOT_DATA_INFO, 0, 105, 85, 21, 455, 430);
}

// The heat bar shrinks from the top as the heat rises; column 10 of the
// sheet is the normal colour, column 0 the overheated one.
void DrawHeatBar(i32 column) {
    const i32 h = TruncateToInt(GunHeat);
    DrawSprite(column, 0, 7, WrapSub(202, h), 441, WrapAdd(137, h), SLOT_GAUGE2, BLIT_KEYED);
}

void RunHeat(GameRecord* record, PlayState* play, u32 input) {
    const bool unpaused = play->GamePaused == 0;
    if (GunHeat < kHeatLimit && record->GunHeatState == HEAT_NORMAL) {
        if ((input & INPUT_B1_HOLD) != 0 && record->ScenePhase == PHASE_PLAYING && record->GunHealth > 0 && unpaused)
            GunHeat += 0.2f;
        DrawHeatBar(10);
    } else if (GunHeat >= kHeatLimit) {
        // Cooling and the overheated bar follow below in this same frame.
        record->GunHeatState = HEAT_OVERHEATED;
    } else if (record->GunHeatState == HEAT_COOLANT) {
        if (unpaused) {
            play->CoolantFrames += 1;
            if (GunHeat > 0.0f) GunHeat -= 2.0f;
        }
        if (play->CoolantFrames >= kCoolantFrames) {
            // One frame overheated, which ends the item with the signal.
            GunHeat = 0.0f;
            record->GunHeatState = HEAT_OVERHEATED;
            play->CoolantFrames = 0;
        }
        DrawHeatBar(10);
    }

    // Quirk kept: this drain can end a little below 0.
    if (record->GameOver == 1 && GunHeat > 0.0f) GunHeat -= 2.0f;

    if (record->GunHeatState == HEAT_OVERHEATED) {
        if (GunHeat > 0.0f) {
            AlarmFrames += 1;
            if (AlarmFrames > kAlarmInterval) {
                PlaySoundEffect(SE_OVERHEAT_ALARM);
                AlarmFrames = 0;
            }
        }
        if (unpaused) GunHeat -= 0.5f;
        DrawHeatBar(0);
        if (GunHeat <= 0.0f) {
            PlaySoundEffect(SE_GUN_COOLED);
            record->GunHeatState = HEAT_NORMAL;
        }
    }
}

struct WeaponName {
    i32 sx, sy, w, h;
    i32 sx2, w2;  // the second cell, on the same row; w2 0 when there is none
};
const WeaponName kWeaponNames[6] = {
    {0, 0, 213, 30, 0, 0},   {0, 60, 213, 30, 0, 0},   {0, 30, 213, 30, 0, 0},
    {0, 90, 92, 30, 94, 119}, {0, 120, 213, 30, 0, 0}, {0, 180, 71, 30, 72, 141},
};

void DrawWeapon(const GameRecord* record, u32 weapon) {
    const WeaponName& name = kWeaponNames[weapon];
    Cell(SLOT_SHOT_NAME, name.sx, name.sy, name.w, name.h, 455, 130);
    if (name.w2 > 0) Cell(SLOT_SHOT_NAME, name.sx2, name.sy, name.w2, name.h, 455, 160);
    DrawDigits(598, 165, SLOT_VALUE, "%02d", StockOfWeapon(record, weapon));
}

void RunWeaponPanel(GameRecord* record, u32 input) {
    if ((input & INPUT_B3_PRESS) != 0 && record->FireState == 0 && record->ShellActive == 0) {
        PlaySoundEffect(SE_WEAPON_SWITCH);
        record->SelectedWeapon = static_cast<u8>(record->SelectedWeapon + 1);
    }

    const u32 weapon = record->SelectedWeapon;
    if (weapon == 0) {
        DrawWeapon(record, 0);
    } else if (weapon <= 5) {
        if (weapon == 3) record->QuadFlameSelected = 1;
        if (weapon == 4) record->QuadFlameSelected = 0;
        // An empty weapon is skipped, one step a frame; its name still shows
        // in this frame. Weapon 0 is never skipped.
        if (StockOfWeapon(record, weapon) == 0 && record->FireState == 0)
            record->SelectedWeapon = static_cast<u8>(weapon + 1);
        DrawWeapon(record, weapon);
    } else {
        // Mended: past the last weapon, back to the first. A switch pressed
        // while the selection stood at 6 takes it further; that too comes
        // back instead of sticking.
        record->SelectedWeapon = 0;
    }
}

void DrawScore(GameRecord* record, PlayState* play) {
    DrawPulsingDigits(462, 78, SLOT_VALUE, "%011d", record->Score, play->ScoreScale, 4);
    if (play->GamePaused != 0) return;
    if (record->LastScore != record->Score) {
        play->ScoreScale = 1.5f;
        record->LastScore = record->Score;
    } else {
        play->ScoreScale = Settle(play->ScoreScale);
    }
}

// The width of a health bar; 0 or less draws nothing (12 health or less).
i32 BarWidth(i32 value) { return WrapSub(WrapMul(2, value), 25); }

void DrawBar(i32 sy, i32 value, i32 y) {
    const i32 width = BarWidth(value);
    if (width <= 0) return;
    DrawSprite(0, sy, width, 10, 455, y, SLOT_GAUGE, BLIT_KEYED);
}

void DrawHealthBars(const GameRecord* record) {
    struct Row {
        i32 shown, health, barY, numberY, labelY, labelSy;
    };
    const Row rows[3] = {
        {CannonShown, record->CannonHealth, 234, 213, 224, 126},
        {GunShown, record->GunHealth, 272, 250, 262, 126},
        {HullShown, record->HullHealth, 309, 288, 299, 147},
    };
    // The trail bar stays behind the actual one while the shown value lags.
    for (const Row& row : rows) {
        if (row.shown >= 0) DrawBar(10, row.shown, row.barY);
        if (row.shown <= 30) DrawDigits(582, row.numberY, SLOT_VALUE2, "%03d", row.shown);
    }
    for (const Row& row : rows) DrawBar(0, row.health, row.barY);
    for (const Row& row : rows)
        if (row.health == 0) Cell(SLOT_DATA_INFO, 0, row.labelSy, 100, 21, 520, row.labelY);
}

void RunHitChain(GameRecord* record, PlayState* play) {
    if (record->HitChain != 0) {
        i32 offset = 0;
        if (record->HitChain >= 10) offset = 30;
        if (record->HitChain >= 100) offset = 60;
        if (record->HitChain >= 1000) offset = 90;
        ClampGameRecord(record);
        if (play->GamePaused == 0) record->ChainTimer -= 0.04f;
        DrawPulsingDigits(382 - offset, 50, SLOT_HIT_VALUE, "%01d", record->HitChain, record->ChainTimer, 5);
        Cell(SLOT_HIT, 0, 0, 38, 16, 400, 45);
        if (record->HitChain > record->BestChain) record->BestChain = record->HitChain;
    }
    // Ten points a chained kill once the chain has lapsed; with no chain
    // running this adds nothing, every frame.
    if (record->ChainTimer <= 0.0f) {
        AddScore(record, WrapMul(record->HitChain, 10));
        record->HitChain = 0;
        record->ChainTimer = 0.0f;
    }
}

}  // namespace

// Mended: no weapon past the last has a stock to read.
u16 StockOfWeapon(const GameRecord* record, u32 weapon) {
    return weapon < 6 ? record->WeaponStock[weapon] : 0;
}

void DrawHud(GameRecord* record, PlayState* play) {
    const u32 input = GetInput();

    DrawPanel();
    if (play->GamePaused == 0) {
        MoveShown(&CannonShown, record->CannonHealth);
        MoveShown(&GunShown, record->GunHealth);
        MoveShown(&HullShown, record->HullHealth);
    }
    DrawHealthNumbers();

    Cell(SLOT_FRAME, 10, 0, 10, 205, 440, 135);
    RunHeat(record, play, input);
    Cell(SLOT_FRAME, 0, 0, 10, 205, 440, 135);

    RunWeaponPanel(record, input);
    DrawScore(record, play);
    DrawDigits(550, 455, SLOT_VALUE, "%05d", record->Gold);
    DrawHealthBars(record);
    RunHitChain(record, play);

    DrawPauseMenu(record, play);
}

void DrawPauseMenu(GameRecord*, PlayState* play) {
    if (play->GamePaused != 1) return;
    const u32 input = GetInput();

    if ((input & INPUT_UP) != 0 && PauseKeyLatch == 0) {
        PlayMenuSound(SE_MENU_MOVE);
        PauseChoice -= 1;
        PauseKeyLatch = 1;
    } else if ((input & INPUT_DOWN) != 0 && PauseKeyLatch == 0) {
        PlayMenuSound(SE_MENU_MOVE);
        PauseChoice += 1;
        PauseKeyLatch = 1;
    }
    if (PauseChoice < 0) PauseChoice = 0;
    if (PauseChoice > 1) PauseChoice = 1;

    // Quirk kept: a held button confirms, so a button already down when the
    // game was paused confirms at once.
    if ((input & INPUT_B2_HOLD) != 0 && PauseKeyLatch == 0) {
        PlayMenuSound(SE_MENU_CONFIRM);
        if (PauseChoice == 0) {
            play->GamePaused = 0;
        } else {
            ShutdownMusic();
            plat::PostQuitMessage(0);
        }
    }
    if (input == 0) PauseKeyLatch = 0;

    FillRect(0, 240, 441, 110, COLOUR_BLACK);
    Cell(SLOT_PAUSE, 0, 0, 150, 30, 150, 240);
    Cell(SLOT_PAUSE2, 0, 0, 200, 30, 150, 280);
    Cell(SLOT_PAUSE2, 0, 30, 200, 30, 150, 320);
    Cell(SLOT_ARROW, 0, 0, 25, 25, 110, 282 + 40 * PauseChoice);
}

void PulseNumber(GameRecord* record, PlayState* play, i32 index) {
    if (play->GamePaused == 1) return;
    f32* scale = index == 1 ? &play->KillsScale : &play->MilestoneScale;
    if (record->LastKills != record->Kills) {
        *scale = 1.5f;
        record->LastKills = record->Kills;
    } else {
        *scale = Settle(*scale);
    }
}

void DrawKillNumbers(GameRecord* record, PlayState* play) {
    Cell(SLOT_ENEXP, 0, 0, 72, 25, 455, 355);
    Cell(SLOT_ENEXP, 0, 25, 72, 25, 550, 355);
    DrawPulsingDigits(462, 391, SLOT_VALUE, "%05d", static_cast<i32>(record->Kills), play->KillsScale, 4);
    PulseNumber(record, play, 1);
    DrawPulsingDigits(558, 391, SLOT_VALUE2, "%05d", static_cast<i32>(record->KillMilestone), play->MilestoneScale, 4);
    PulseNumber(record, play, 2);
}

void DrawMenuBackdrop() {
    BackdropX -= 1;
    BackdropY -= 1;
    for (i32 c = 0; c < 10; ++c) {
        for (i32 r = 0; r < 10; ++r) {
            i32 x = kTileWidth * c + BackdropX;
            if (x >= SCREEN_WIDTH) {
                BackdropX -= kPatternWidth;
                x -= kPatternWidth;
            } else if (x < -kTileWidth) {
                BackdropX += kPatternWidth;
                x += kPatternWidth;
            }
            i32 y = kTileHeight * r + BackdropY;
            if (y >= SCREEN_HEIGHT) {
                BackdropY -= kPatternHeight;
                y -= kPatternHeight;
            } else if (y < -kTileHeight) {
                BackdropY += kPatternHeight;
                y += kPatternHeight;
            }
            BlitClipped(x, y, SLOT_SC_BACK, SourceRect{0, 0, kTileWidth, kTileHeight}, BLIT_KEYED);
        }
    }
}
