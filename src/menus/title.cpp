// The title scene: the intro logo on the first visit, then the main menu
// with the title logo, the gold and the way to every other scene.
#include "menus/title.h"

#include "actors/player/tank.h"
#include "game/hud.h"
#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "input/input.h"
#include "platform/platform.h"
#include "sound/effects.h"
#include "sound/music.h"

ZOR_DEFINE_GLOBALS(TITLE_STATE)
ZOR_REGISTER_GLOBALS("Title", TITLE_STATE);

namespace {

// Off-screen start positions of the logo (right) and the menu (left).
constexpr i32 kLogoOffX = 740;
constexpr i32 kMenuOffX = -200;
constexpr i32 kLogoRestX = 140;

enum TitleActions : i32 {
    ACTION_NONE = 0,
    ACTION_GAME = 1,
    ACTION_OPTION = 2,
    ACTION_RANKING = 3,
    ACTION_SHOP = 4,
    ACTION_STAFFROLL = 5,
};

// The opening zoom of the small logo: it opens vertically, widens, holds
// and shrinks away. Once done, the shrink rule keeps being applied to
// scales already below zero, which changes nothing that is seen.
void StepIntro() {
    if (IntroPhase == 0) {
        if (IntroScaleY < 1.0f) IntroScaleY += 0.1f;
        if (IntroScaleX >= 1.0f)
            IntroPhase = 1;
        else if (IntroScaleY > 0.9f)
            IntroScaleX += 0.2f;
    } else if (IntroPhase == 1) {
        if (IntroFrames > 150) {
            IntroDone = 1;
            IntroFrames = 0;
        } else {
            IntroFrames += 1;
        }
        if (IntroFrames > 100) {
            if (IntroScaleY >= 0.0f) IntroScaleY -= 0.05f;
            if (IntroScaleX >= 0.0f && IntroScaleY > 0.1f) IntroScaleX -= 0.07f;
        }
    }
}

void ConfirmEntry(GameRecord* record) {
    switch (MenuCursor) {
    case 0:
        record->ScenePhase = PHASE_START_CHOSEN;
        break;
    case 1:
        record->LeavingShop = 0;
        record->ScenePhase = PHASE_SHOP_CHOSEN;
        break;
    case 2:
        record->ScenePhase = PHASE_OPTION_CHOSEN;
        break;
    case 3:
        record->ScenePhase = PHASE_RANKING_CHOSEN;
        break;
    case 4:
        // EXIT: nothing more is heard; the loop ends after this frame.
        ReleaseSoundEffects();
        ShutdownMusic();
        plat::PostQuitMessage(0);
        break;
    case 5:
        record->ScenePhase = PHASE_STAFF_CHOSEN;
        break;
    default:
        break;  // -1: the menu has never been usable yet
    }
}

// Every way out of the title starts the next visit with logo and menu
// sliding in again.
void LeaveTitle(GameRecord* record) {
    TitleLogoX = kLogoOffX;
    MenuX = kMenuOffX;
    TitleAction = ACTION_NONE;
    record->ScenePhase = PHASE_IDLE;
}

void CarryOutAction(SceneSequence* sequence, GameRecord* record) {
    switch (TitleAction) {
    case ACTION_GAME:
        StartPlay(sequence, record);
        break;
    case ACTION_OPTION:
        LeaveTitle(record);
        RequestScene(sequence, SCENE_TITLE, SCENE_OPTION, 1, 1);
        break;
    case ACTION_RANKING:
        LeaveTitle(record);
        RequestScene(sequence, SCENE_TITLE, SCENE_RANKING, 1, 1);
        break;
    case ACTION_SHOP:
        LeaveTitle(record);
        RequestScene(sequence, SCENE_TITLE, SCENE_SHOP, 1, 1);
        break;
    case ACTION_STAFFROLL:
        LeaveTitle(record);
        LoadStageSurfaces();
        StopMusic();
        RequestScene(sequence, SCENE_TITLE, SCENE_STAFFROLL, 1, 1);
        break;
    default:
        break;
    }
}

}  // namespace

void RunTitleMenu(SceneSequence* sequence, GameRecord* record) {
    const u32 input = GetInput();

    if (MenuX >= 30) {
        if (MenuCursor == -1) MenuCursor = 0;
        if ((input & INPUT_UP) != 0 && MenuKeyLatch == 0 && MenuCursor > 0) {
            PlaySoundEffectThrottled(THROTTLE_NONE, SE_MENU_MOVE);
            MenuCursor -= 1;
            MenuKeyLatch = 1;
        }
        if ((input & INPUT_DOWN) != 0 && MenuKeyLatch == 0 && MenuCursor < MenuLastItem) {
            PlaySoundEffectThrottled(THROTTLE_NONE, SE_MENU_MOVE);
            MenuCursor += 1;
            MenuKeyLatch = 1;
        }
        if ((input & INPUT_B2_PRESS) != 0 && record->ScenePhase == PHASE_IDLE) PlaySoundEffectThrottled(THROTTLE_NONE, SE_MENU_CONFIRM);
    }

    // Quirk kept: confirm works on the remembered entry whether or not the
    // menu has arrived yet, and replaces a choice whose wipe is running.
    if ((input & INPUT_B2_PRESS) != 0) ConfirmEntry(record);

    if (input == 0) MenuKeyLatch = 0;

    if (record->ScenePhase == PHASE_IDLE && TitleLogoX > kLogoRestX) TitleLogoX -= 15;
    if (TitleLogoX <= kLogoRestX) {
        if (MenuX < 40)
            MenuX += 10;
        else
            DrawSprite(0, 0, 25, 25, 10, 45 + 20 * MenuCursor, SLOT_ARROW, BLIT_KEYED);
    }

    const u8 phase = record->ScenePhase;
    if (phase == PHASE_SHOP_CHOSEN || phase == PHASE_OPTION_CHOSEN || phase == PHASE_RANKING_CHOSEN) {
        if (TitleLogoX < kLogoOffX) TitleLogoX += 15;
        if (MenuX > kMenuOffX) {
            MenuX -= 5;
        } else if (MenuCursor == 1) {
            TitleAction = ACTION_SHOP;
        } else if (MenuCursor == 2) {
            TitleAction = ACTION_OPTION;
        } else if (MenuCursor == 3) {
            TitleAction = ACTION_RANKING;
        }
    }

    DrawSprite(0, 0, 500, 100, TitleLogoX, 380, SLOT_TITLE_LOGO, BLIT_KEYED);

    DrawFontText(MenuX, 50, "START", SLOT_FONT1);
    DrawFontText(MenuX, 70, "SHOP", SLOT_FONT1);
    DrawFontText(MenuX, 90, "OPTION", SLOT_FONT1);
    DrawFontText(MenuX, 110, "RANKING", SLOT_FONT1);
    DrawFontText(MenuX, 130, "EXIT", SLOT_FONT1);
    if (record->GamesFinished >= GAMES_FINISHED_LIMIT) {
        MenuLastItem = 5;
        DrawFontText(MenuX, 150, "STAFF", SLOT_FONT2);
    } else {
        MenuLastItem = 4;
    }

    DrawFontText(450, 180, "GOLD", SLOT_FONT1);
    DrawNumber(550, 210, 16, 16, SLOT_VALUE3, 0, 0, "%05d", record->Gold, BLIT_KEYED);

    if (record->ScenePhase == PHASE_START_CHOSEN || record->ScenePhase == PHASE_STAFF_CHOSEN) {
        if (WipeStep(640, 10, 0, 0, 0) == 1) {
            FillScreen(COLOUR_BLACK);
            TitleAction = record->ScenePhase == PHASE_START_CHOSEN ? ACTION_GAME : ACTION_STAFFROLL;
        }
    }

    CarryOutAction(sequence, record);
}

void StartPlay(SceneSequence* sequence, GameRecord* record) {
    StopMusic();
    TitleLogoX = kLogoOffX;
    MenuX = kMenuOffX;
    TitleAction = ACTION_NONE;
    ResetPlayFields(record);
    record->Score = 0;
    // Mended: a new play starts with the one-shot sound guard open, or the
    // countdown's start banner of a second play would stay silent.
    WeaponCueDone = 0;
    LoadEnemySurfaces();
    LoadStageSurfaces();
    SpawnPlayer(record);
    ResetSpawnSchedule(record);
    StopMusic();
    RequestScene(sequence, SCENE_TITLE, SCENE_GAME, 1, 1);
}

void TitleScene(SceneSequence* sequence, GameRecord* record, PlayState*) {
    FillScreen(COLOUR_WHITE);
    PlayMusic(MUSIC_MENU, MUSIC_REPEATS);
    DrawMenuBackdrop();
    StepIntro();
    // Drawn every frame; with a scale at or below zero nothing shows.
    DrawSpriteScaled(SLOT_HPLOGO, 320.0f, 240.0f, 0, 0, 200, 30, IntroScaleX, IntroScaleY);
    if (IntroDone == 1) RunTitleMenu(sequence, record);
}
