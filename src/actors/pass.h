// The frame pass over the actor lists: every live actor runs the routine of
// its BehaviourId and is drawn; the dead are freed on the way.
#pragma once

#include "actors/actor.h"

// One pass over a list: each live actor runs its behaviour and is then
// blitted (keyed, at its truncated position) even when the behaviour has
// just ended it; dead actors are unlinked and freed in the same pass, so one
// ended between passes is freed without a behaviour call or a blit. An actor
// appended to the list being walked is reached by the same pass.
void UpdateActorList(ActorList* list, GameRecord* record, PlayState* play);
// Enemies, player shots, effects, pickups, then the auxiliary list.
void UpdateCombatLists(GameRecord* record, PlayState* play);
// The tank, then the decor: drawn beneath everything of the combat lists.
void UpdatePlayerAndDecor(GameRecord* record, PlayState* play);
