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

void CountKill(Actor* enemy, GameRecord* record) {
    // Two shots can finish the same enemy in one frame; only the first one
    // that finds it still alive counts it.
    if (enemy->alive != 1) return;
    record->Kills += 1;
    record->HitChain += 1;
    record->ChainTimer = 3.5f;
}
