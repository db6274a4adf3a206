// The staff roll: a small scenery on the right of the screen in which the
// tank drives its passes, lower and larger each time, while the credits
// scroll up on the black band on the left; the roll plays its piece once and
// closes by confirm or when the tank has reached the bottom.
#pragma once

#include "core/sequencer.h"
#include "core/record.h"

// One frame of the staff roll (the scene table's entry for SCENE_STAFFROLL).
void StaffRollScene(SceneSequence* sequence, GameRecord* record, PlayState* play);

// One step of the credit scroll: with running 0 the current block moves up
// 0.613 pixels (the next block starts below the screen once this one has
// left at the top) and is drawn; otherwise the scroll is set back to its
// first block and nothing is drawn. The debug read-out is drawn either way.
void RunCredits(GameRecord* record, u8 running);

// Staff roll state, kept for the whole run: (type, name, initial value).
#define STAFFROLL_STATE(F)                                                                              \
    F(i32, StaffState)             /* 0 running, 1 curtain closing, 2 curtain wiping away */            \
    F(i32, StaffCurtainX, 640)     /* right edge of the black curtain over (0, 0)-(x, 480) */           \
    F(i32, StaffCloudFrames)       /* frames since the last cloud */                                   \
    F(i32, StaffTankLeg)           /* 0 driving right, 1 driving left, 2 arrived */                     \
    F(f32, StaffTankX, 280.0f)     /* centre of the tank sprite */                                     \
    F(f32, StaffTankY, 60.0f)                                                                           \
    F(f32, StaffTankScaleX, 0.1f)  /* the tank's draw scales, always equal */                           \
    F(f32, StaffTankScaleY, 0.1f)                                                                       \
    F(f32, CreditY, 505.0f)        /* top edge of the credit block on screen */                         \
    F(i32, siPos)                  /* source y of the current block in the credits sheet */             \
    F(i32, nHeight, 50)            /* height of the current block */                                    \
    F(i32, siLoop)                 /* number of the current block */                                    \
    F(i32, siYMin, -50)            /* the block is finished once CreditY is at or below this */         \
    F(i32, siYMax, 50)             /* -siYMin; shown in the debug read-out only */
ZOR_DECLARE_GLOBALS(STAFFROLL_STATE)
