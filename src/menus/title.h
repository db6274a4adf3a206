#pragma once

#include "core/sequencer.h"
#include "core/record.h"

void TitleScene(SceneSequence* sequence, GameRecord* record, PlayState* play);
void RunTitleMenu(SceneSequence* sequence, GameRecord* record);
// What START does once its black wipe has covered the screen: the music
// stopped, the play's fields reset, the stage and enemy pictures loaded, a
// new tank, the spawn schedule from its start, and the game scene requested.
void StartPlay(SceneSequence* sequence, GameRecord* record);

// Title state, kept for the whole run: (type, name, initial value).
#define TITLE_STATE(F)                                                                     \
    F(u8, IntroPhase)          /* 0 the intro logo opens, 1 it holds and shrinks */        \
    F(i32, IntroFrames)        /* frames of intro phase 1 */                               \
    F(u8, IntroDone)           /* 1 once the intro has finished */                         \
    F(f32, IntroScaleX, 0.01f)                                                             \
    F(f32, IntroScaleY)                                                                    \
    F(i32, TitleLogoX, 740)    /* left edge of the title logo */                           \
    F(i32, MenuX, -200)        /* left edge of the menu labels */                          \
    F(i32, MenuCursor, -1)     /* -1 until the menu is first usable */                     \
    F(i32, MenuLastItem, 4)    /* 4, or 5 while STAFF is offered */                        \
    F(u8, MenuKeyLatch)        /* set by a cursor move, cleared by a frame without input */ \
    F(i32, TitleAction)        /* 0 none, 1 game, 2 option, 3 ranking, 4 shop, 5 staff roll */
ZOR_DECLARE_GLOBALS(TITLE_STATE)
