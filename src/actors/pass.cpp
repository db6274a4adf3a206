/*
 * Walks each actor list once a frame, running, drawing and unlinking in a single loop. The two
 * wrappers fix the list order, which is also the drawing order.
 */
#include "actors/pass.h"

#include "actors/behaviours.h"
#include "base/arith.h"
#include "gfx/draw.h"

void UpdateActorList(ActorList* list, GameRecord* record, PlayState* play) {
    Actor* previous = nullptr;
    Actor* actor = list->head;
    while (actor != nullptr) {
        if (actor->alive != 0) {
            // Mended: every spawner stores one of the table's ids; any other
            // runs nothing rather than a stray address.
            if (actor->behaviour < BEHAVIOUR_COUNT) BehaviourTable[actor->behaviour](record, actor, play);
            // Read after the routine, so its changes to cell and position show this frame.
            const ActorRect& r = actor->srcRect;
            BlitClipped(TruncateToInt(actor->x), TruncateToInt(actor->y), actor->surface,
                        SourceRect{r.left, r.top, r.right, r.bottom}, BLIT_KEYED);
        }
        // Tested again because the routine may have cleared it; next is read only now, so actors
        // just appended are not missed.
        if (actor->alive != 0) {
            previous = actor;
            actor = actor->next;
        } else {
            // previous stays put: with B dead in A, B, C, it is still A when C is visited.
            actor = UnlinkActor(list, actor, previous);
        }
    }
}

void UpdateCombatLists(GameRecord* record, PlayState* play) {
    UpdateActorList(&EnemyList, record, play);
    UpdateActorList(&PlayerShotList, record, play);
    UpdateActorList(&EffectList, record, play);
    UpdateActorList(&PickupList, record, play);
    UpdateActorList(&AuxList, record, play);
}

void UpdatePlayerAndDecor(GameRecord* record, PlayState* play) {
    UpdateActorList(&PlayerList, record, play);
    UpdateActorList(&DecorList, record, play);
}
