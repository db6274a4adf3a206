// The per-frame driver: the scene table, one frame in its fixed order, and
// the frame pacing.
#pragma once

#include "core/sequencer.h"
#include "core/record.h"

using SceneRoutine = void (*)(SceneSequence*, GameRecord*, PlayState*);

// The six scene routines, indexed by SceneId.
using SceneRoutineTable = SceneRoutine[6];

// One game frame.
void RunFrame(SceneSequence* sequence, GameRecord* record, PlayState* play);

// What the frame driver does once it sees the quit message posted (by
// Escape in a frame, or by the window's close request between frames):
// keeps what an ended play on the results screen has earned
// (KeepFinishedPlay). Saving it twice is harmless: nothing is saved again.
void KeepProgressOnQuit(GameRecord* record);

// Paces to at least 17 ms between two calls (unsigned, wrap-safe, no catch-up).
void WaitFrameTime();

#define FRAME_STATE(F)       \
    F(u32, LastFrameTime)    /* the last pacing point */ \
    F(u32, FrameCounter)     /* frames run since start-up (the replay runner counts with it) */
ZOR_DECLARE_GLOBALS(FRAME_STATE)
extern SceneRoutineTable SceneTable;

