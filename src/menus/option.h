#pragma once

#include "app/frame.h"
#include "game/record.h"

void OptionScene(SceneSequence* sequence, GameRecord* record, PlayState* play);

// The scene's states.
constexpr i32 OPTION_ACTIVE = 0;   // captions sliding in, then cursor and choices live
constexpr i32 OPTION_CLOSING = 1;  // everything slides out
constexpr i32 OPTION_APPLY = 2;    // the choices take effect, back to the title

// Option scene state, kept for the whole run.
extern bool OptionInitDone;     // the first visit has taken its choices
extern i32 ModeChoice;          // 0 FULL, 1 WINDOW
extern i32 SeChoice;            // 0 ON, 1 OFF (sound effects)
extern i32 MusicChoice;         // 0 ON, 1 OFF
extern i32 OptionRow;           // 0 MODE, 1 SE, 2 MUSIC, 3 EXIT
extern i32 OptionState;
extern u8 OptionKeyLatch;       // set by a move, cleared by a frame without input
extern i32 OptionLabelX[6];     // MODE, FULL, SE, ON (effects), MUSIC, ON (music)
extern i32 OptionValueX[3];     // WINDOW, OFF (effects), OFF (music)
extern i32 OptionLogoX;         // left edge of the title logo

// Back to the start values of a fresh process (for tests).
void ResetOptionState();
