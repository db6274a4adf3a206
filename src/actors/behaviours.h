// The behaviour table: one routine per BehaviourId, run by the list pass for
// every live actor.
#pragma once

#include "actors/actor.h"

// Indexed by BehaviourId. Ids 14 and 18 share one routine, and so do 16, 23
// and 24, and 9, 10 and 11.
extern const BehaviourRoutine BehaviourTable[BEHAVIOUR_COUNT];
