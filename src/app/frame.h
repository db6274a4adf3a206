// The scene sequencer and the per-frame driver.
#pragma once

#include "game/record.h"

enum SceneId : u8 {
    SCENE_TITLE = 0,
    SCENE_SHOP = 1,
    SCENE_OPTION = 2,
    SCENE_RANKING = 3,
    SCENE_STAFFROLL = 4,
    SCENE_GAME = 5,
};

// Nine bytes: the current phase and, for each of the four phases, the scene
// to run and the hold predicate that decides whether the phase is kept.
struct SceneSequence {
    u8 phase;
    u8 scene[4];
    u8 hold[4];
};
static_assert(sizeof(SceneSequence) == 9, "the sequencer record is nine bytes");

extern SceneSequence TheSceneSequence;

using SceneRoutine = void (*)(SceneSequence*, GameRecord*, PlayState*);
using HoldPredicate = int (*)(SceneSequence*);

extern SceneRoutine SceneTable[6];
extern HoldPredicate HoldPredicates[3];

int AdvanceAlways(SceneSequence* sequence);  // 0: leave the phase
int HoldAlways(SceneSequence* sequence);     // 1: stay

void RequestScene(SceneSequence* sequence, u8 first, u8 next, u8 holdFirst, u8 holdThird);
// The start-up value: phase 0, scenes 0 0 0 0, holds 1 0 2 2.
void SetInitialSceneSequence(SceneSequence* sequence);

// One game frame.
void RunFrame(SceneSequence* sequence, GameRecord* record, PlayState* play);

// Paces to at least 17 ms between two calls (unsigned, wrap-safe, no catch-up).
void WaitFrameTime();
extern u32 LastFrameTime;

// Frames run since start-up (the replay runner counts with it).
extern u32 FrameCounter;

// The sequencer, both tables and the pacing state back to their values of a
// fresh process (part of ResetGameState).
void ResetFrameDriver();
