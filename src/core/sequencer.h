// The scene sequencer: which scene runs, which comes next, and for how long a
// phase holds. Scenes switch only through RequestScene.
#pragma once

#include "base/fields.h"
#include "base/types.h"

enum SceneId : u8 {
    SCENE_TITLE = 0,
    SCENE_SHOP = 1,
    SCENE_OPTION = 2,
    SCENE_RANKING = 3,
    SCENE_STAFFROLL = 4,
    SCENE_GAME = 5,
};

using u8x4 = u8[4];

// Nine bytes: the current phase and, for each of the four phases, the scene
// to run and the hold predicate that decides whether the phase is kept.
#define SCENE_SEQUENCE_FIELDS(F) \
    F(u8, phase)                 \
    F(u8x4, scene)               \
    F(u8x4, hold)
struct SceneSequence {
    SCENE_SEQUENCE_FIELDS(ZOR_MEMBER)
};
static_assert(sizeof(SceneSequence) == 9, "the sequencer record is nine bytes");

extern SceneSequence TheSceneSequence;

using HoldPredicate = int (*)(SceneSequence*);

int AdvanceAlways(SceneSequence* sequence);  // 0: leave the phase
int HoldAlways(SceneSequence* sequence);     // 1: stay

using HoldPredicateTable = HoldPredicate[3];
#define SEQUENCER_STATE(F) \
    F(HoldPredicateTable, HoldPredicates, AdvanceAlways, AdvanceAlways, HoldAlways)
ZOR_DECLARE_GLOBALS(SEQUENCER_STATE)

void RequestScene(SceneSequence* sequence, u8 first, u8 next, u8 holdFirst, u8 holdThird);
// The start-up value: phase 0, scenes 0 0 0 0, holds 1 0 2 2.
void SetInitialSceneSequence(SceneSequence* sequence);
// The sequencer step at the end of a frame: the phase advances (up to the
// last) unless its hold predicate keeps it. Out-of-range values run nothing.
void StepSceneSequence(SceneSequence* sequence);
