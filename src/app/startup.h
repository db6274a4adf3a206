// The start-up data load, the last step before the message loop: the input
// reset, the scene sequence that starts the title, the progress files with
// their defaults, the number pulses and the first surface sets.
#pragma once

#include "core/sequencer.h"
#include "core/record.h"

void LoadGameData(SceneSequence* sequence, GameRecord* record, PlayState* play);
