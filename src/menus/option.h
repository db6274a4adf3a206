#pragma once

#include "core/sequencer.h"
#include "core/record.h"

void OptionScene(SceneSequence* sequence, GameRecord* record, PlayState* play);

// The scene's states.
constexpr i32 OPTION_ACTIVE = 0;   // captions sliding in, then cursor and choices live
constexpr i32 OPTION_CLOSING = 1;  // everything slides out
constexpr i32 OPTION_APPLY = 2;    // the choices take effect, back to the title

using i32x3 = i32[3];
using i32x6 = i32[6];

// Option scene state, kept for the whole run: (type, name, initial value).
#define OPTION_STATE(F)                                                                        \
    F(bool, OptionInitDone)            /* the first visit has taken its choices */             \
    F(i32, ModeChoice)                 /* 0 FULL, 1 WINDOW */                                  \
    F(i32, SeChoice)                   /* 0 ON, 1 OFF (sound effects) */                       \
    F(i32, MusicChoice)                /* 0 ON, 1 OFF */                                       \
    F(i32, OptionRow)                  /* 0 MODE, 1 SE, 2 MUSIC, 3 EXIT */                     \
    F(i32, OptionState, OPTION_ACTIVE)                                                         \
    F(u8, OptionKeyLatch)              /* set by a move, cleared by a frame without input */   \
    /* MODE, FULL, SE, ON (effects), MUSIC, ON (music) */                                      \
    F(i32x6, OptionLabelX, -200, -300, -200, -200, -200, -200)                                 \
    F(i32x3, OptionValueX, -300, -300, -300) /* WINDOW, OFF (effects), OFF (music) */          \
    F(i32, OptionLogoX, 740)           /* left edge of the title logo */
ZOR_DECLARE_GLOBALS(OPTION_STATE)
