#include "actors/actor.h"

ActorList PlayerList, PlayerShotList, EnemyList, EffectList, DecorList, PickupList, AuxList;

static void FreeList(ActorList* list) {
    Actor* actor = list->head;
    while (actor != nullptr) {
        Actor* next = actor->next;
        delete actor;
        actor = next;
    }
    list->head = nullptr;
    list->tail = nullptr;
}

void FreeAllActors() {
    FreeList(&PlayerList);
    FreeList(&PlayerShotList);
    FreeList(&EnemyList);
    FreeList(&EffectList);
    FreeList(&DecorList);
    FreeList(&PickupList);
    FreeList(&AuxList);
}
