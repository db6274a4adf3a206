// The option screen: screen mode, sound effects and music for the rest of
// the run. The choices take effect only once EXIT has been confirmed and
// the captions have slid out; nothing is stored, the launcher owns the
// settings file.
#include "menus/option.h"

#include "core/window.h"
#include "game/hud.h"
#include "gfx/display.h"
#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "input/input.h"
#include "sound/effects.h"
#include "sound/music.h"

ZOR_DEFINE_GLOBALS(OPTION_STATE)
ZOR_REGISTER_GLOBALS("Option", OPTION_STATE);

namespace {

constexpr i32 kRowExit = 3;

constexpr i32 kLabelHome = 63;    // labels stop once they are past this (at 70)
constexpr i32 kLabelAway = -200;
constexpr i32 kValueHome = 220;
constexpr i32 kValueAway = -300;
constexpr i32 kLogoHome = 140;
constexpr i32 kLogoAway = 740;

// The choice of each of the three settings rows.
i32* ChoiceOfRow(i32 row) {
    switch (row) {
        case 0: return &ModeChoice;
        case 1: return &SeChoice;
        case 2: return &MusicChoice;
        default: return nullptr;
    }
}

bool ValuesArrived() {
    for (i32 x : OptionValueX)
        if (x < kValueHome) return false;
    return true;
}

void DrawCursorAndMarks() {
    DrawSprite(0, 0, 25, 25, 25, 50 + 80 * OptionRow, SLOT_ARROW, BLIT_KEYED);
    for (i32 k = 0; k < 3; ++k) DrawSprite(0, 16, 16, 16, 25 + 160 * *ChoiceOfRow(k), 90 + 80 * k, SLOT_SE_BO, BLIT_KEYED);
    if (const i32* choice = ChoiceOfRow(OptionRow))
        DrawSprite(0, 0, 16, 16, 25 + 160 * *choice, 90 + 80 * OptionRow, SLOT_SE_BO, BLIT_KEYED);
}

void HandleKeys(u32 input) {
    if ((input & INPUT_UP) && OptionKeyLatch == 0 && OptionRow > 0) {
        PlaySoundEffectThrottled(THROTTLE_NONE, SE_MENU_MOVE);
        --OptionRow;
        OptionKeyLatch = 1;
    }
    if ((input & INPUT_DOWN) && OptionKeyLatch == 0 && OptionRow < kRowExit) {
        PlaySoundEffectThrottled(THROTTLE_NONE, SE_MENU_MOVE);
        ++OptionRow;
        OptionKeyLatch = 1;
    }
    i32* choice = ChoiceOfRow(OptionRow);
    if ((input & INPUT_LEFT) && OptionKeyLatch == 0 && choice != nullptr && *choice > 0) {
        PlaySoundEffectThrottled(THROTTLE_NONE, SE_MENU_MOVE);
        --*choice;
        OptionKeyLatch = 1;
    }
    if ((input & INPUT_RIGHT) && OptionKeyLatch == 0 && choice != nullptr && *choice < 1) {
        PlaySoundEffectThrottled(THROTTLE_NONE, SE_MENU_MOVE);
        ++*choice;
        OptionKeyLatch = 1;
    }
    if ((input & INPUT_B2_PRESS) && OptionRow == kRowExit) {
        PlaySoundEffectThrottled(THROTTLE_NONE, SE_MENU_CONFIRM);
        OptionState = OPTION_CLOSING;
    }
}

void SlideIn(u32 input) {
    DrawFontText(440, 50, "OPTION", SLOT_FONT1);
    DrawSprite(0, 0, 500, 100, OptionLogoX, 380, SLOT_TITLE_LOGO, BLIT_KEYED);
    if (OptionLogoX > kLogoHome) OptionLogoX -= 15;

    for (i32& x : OptionLabelX)
        if (x < kLabelHome) x += 10;
    // Small steps, so that the column stops exactly at its place.
    for (i32& x : OptionValueX)
        for (int step = 0; step < 6; ++step)
            if (x < kValueHome) x += 2;

    if (ValuesArrived()) {
        DrawCursorAndMarks();
        HandleKeys(input);
    }
    if (input == 0) OptionKeyLatch = 0;
}

void SlideOut() {
    if (OptionLogoX < kLogoAway) OptionLogoX += 15;
    for (i32& x : OptionLabelX)
        if (x > kLabelAway) x -= 10;
    // The column is checked before it moves: the choices are applied in the
    // frame after it has left.
    for (i32& x : OptionValueX) {
        if (x > kValueAway)
            x -= 13;
        else
            OptionState = OPTION_APPLY;
    }
}

void ApplyChoices(SceneSequence* sequence) {
    // Only a change of mode rebuilds the display.
    if ((ModeChoice == 0 && FullScreen == 0) || (ModeChoice == 1 && FullScreen == 1)) ToggleDisplayMode();
    EffectsOff = SeChoice == 1 ? 1 : 0;
    if (MusicChoice == 1) {
        MusicOff = 1;
        StopMusic();
    } else {
        MusicOff = 0;
        PlayMusic(MUSIC_MENU, MUSIC_REPEATS);
    }
    OptionState = OPTION_ACTIVE;
    OptionRow = 0;
    RequestScene(sequence, SCENE_OPTION, SCENE_TITLE, 1, 1);
}

void DrawCaptions() {
    DrawFontText(OptionLabelX[0], 50, "MODE", SLOT_FONT1);
    DrawFontText(OptionLabelX[1], 90, "FULL", SLOT_FONT1);
    DrawFontText(OptionLabelX[2], 130, "SE", SLOT_FONT1);
    DrawFontText(OptionLabelX[3], 170, "ON", SLOT_FONT1);
    DrawFontText(OptionLabelX[4], 210, "MUSIC", SLOT_FONT1);
    DrawFontText(OptionLabelX[5], 250, "ON", SLOT_FONT1);
    DrawFontText(OptionValueX[0], 90, "WINDOW", SLOT_FONT1);
    DrawFontText(OptionValueX[1], 170, "OFF", SLOT_FONT1);
    DrawFontText(OptionValueX[2], 250, "OFF", SLOT_FONT1);
    DrawFontText(OptionLabelX[0], 295, "EXIT", SLOT_FONT1);
}


}  // namespace

void OptionScene(SceneSequence* sequence, GameRecord* record, PlayState*) {
    const u32 input = GetInput();

    if (!OptionInitDone) {
        OptionInitDone = true;
        ModeChoice = record->StartedWindowed;
        SeChoice = 0;
        MusicChoice = 0;
    }

    FillScreen(COLOUR_WHITE);
    PlayMusic(MUSIC_MENU, MUSIC_REPEATS);
    DrawMenuBackdrop();

    // The launcher has been confirmed since the last visit: show what it set.
    if (record->OptionsChanged == 1) {
        ModeChoice = FullScreen == 1 ? 0 : 1;
        SeChoice = EffectsOff == 1 ? 1 : 0;
        MusicChoice = MusicOff == 1 ? 1 : 0;
        record->OptionsChanged = 0;
    }

    if (OptionState == OPTION_ACTIVE) SlideIn(input);
    if (OptionState == OPTION_CLOSING) SlideOut();
    if (OptionState == OPTION_APPLY) ApplyChoices(sequence);

    DrawCaptions();
}
