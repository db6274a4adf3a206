/*
 * Fills the record of four phases and steps through it: a request restarts at phase 0, and each
 * step asks the predicate that the phase's hold selects whether to stay.
 */
#include "core/sequencer.h"

SceneSequence TheSceneSequence;
ZOR_REGISTER_RECORD("SceneSequence", TheSceneSequence, SCENE_SEQUENCE_FIELDS);

ZOR_DEFINE_GLOBALS(SEQUENCER_STATE)
ZOR_REGISTER_RESET(SEQUENCER_STATE);

int AdvanceAlways(SceneSequence*) { return 0; }
int HoldAlways(SceneSequence*) { return 1; }

void RequestScene(SceneSequence* sequence, u8 first, u8 next, u8 holdFirst, u8 holdThird) {
    sequence->phase = 0;
    sequence->scene[0] = first;
    sequence->scene[1] = next;
    sequence->scene[2] = next;
    sequence->scene[3] = next;
    sequence->hold[0] = holdFirst;
    // Entry 2 of HoldPredicates is HoldAlways, so while this value stands, stepping goes from
    // phase 0 to phase 1 and no further.
    sequence->hold[1] = 2;
    sequence->hold[2] = holdThird;
}

void SetInitialSceneSequence(SceneSequence* sequence) {
    sequence->phase = 0;
    for (int i = 0; i < 4; ++i) sequence->scene[i] = SCENE_TITLE;
    sequence->hold[0] = 1;
    sequence->hold[1] = 0;
    sequence->hold[2] = 2;
    sequence->hold[3] = 2;
}

// Mended: a phase or hold id outside the tables advances nothing.
void StepSceneSequence(SceneSequence* sequence) {
    if (sequence->phase >= 4) return;
    u8 hold = sequence->hold[sequence->phase];
    if (hold < 3 && HoldPredicates[hold](sequence) == 0 && sequence->phase < 3) sequence->phase += 1;
}
