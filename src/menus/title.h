#pragma once

#include "app/frame.h"
#include "game/record.h"

void TitleScene(SceneSequence* sequence, GameRecord* record, PlayState* play);
void RunTitleMenu(SceneSequence* sequence, GameRecord* record);

// Title state, kept for the whole run.
extern u8 IntroPhase;      // 0 the intro logo opens, 1 it holds and shrinks
extern i32 IntroFrames;    // frames of intro phase 1
extern u8 IntroDone;       // 1 once the intro has finished
extern f32 IntroScaleX;
extern f32 IntroScaleY;
extern i32 TitleLogoX;     // left edge of the title logo
extern i32 MenuX;          // left edge of the menu labels
extern i32 MenuCursor;     // -1 until the menu is first usable
extern i32 MenuLastItem;   // 4, or 5 while STAFF is offered
extern u8 MenuKeyLatch;    // set by a cursor move, cleared by a frame without input
extern i32 TitleAction;    // 0 none, 1 game, 2 option, 3 ranking, 4 shop, 5 staff roll
