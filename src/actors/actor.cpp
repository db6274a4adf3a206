#include "actors/actor.h"

#include <new>

#include "base/arith.h"
#include "gfx/draw.h"

ActorList PlayerList, PlayerShotList, EnemyList, EffectList, DecorList, PickupList, AuxList;

namespace {

ActorList* const kListsByNumber[ACTOR_LIST_COUNT] = {&PlayerList, &PlayerShotList, &EnemyList, &EffectList,
                                                     &DecorList,  &PickupList,     &AuxList};

void FreeList(ActorList* list) {
    Actor* actor = list->head;
    while (actor != nullptr) {
        Actor* next = actor->next;
        delete actor;
        actor = next;
    }
    list->head = nullptr;
    list->tail = nullptr;
}

// Ends an actor at its bounds. Whatever it was: a bomblet out of play, the
// hold of the game-over menu and the actor's own alert released.
void EndAtBounds(Actor* actor) {
    if (TheGameRecord.BombletsOut > 0) TheGameRecord.BombletsOut -= 1;
    ThePlayState.MenuHold = 0;
    actor->alertFlag = 0;
    actor->alive = 0;
}

}  // namespace

void DumpValue(StateWriter& w, const char* name, const ActorRect& rect) {
    w.BeginArray(name);
    w.Element(rect.left);
    w.Element(rect.top);
    w.Element(rect.right);
    w.Element(rect.bottom);
    w.EndArray();
}

void SpawnActor(const Actor* actorTemplate, i32 listNumber) {
    if (listNumber < 0 || listNumber >= ACTOR_LIST_COUNT) return;
    Actor* actor = new (std::nothrow) Actor(*actorTemplate);
    if (actor == nullptr) return;
    actor->next = nullptr;
    ActorList* list = kListsByNumber[listNumber];
    if (list->head == nullptr) {
        list->head = actor;
    } else {
        list->tail->next = actor;
    }
    list->tail = actor;
}

Actor* UnlinkActor(ActorList* list, Actor* actor, Actor* previous) {
    Actor* following;
    if (actor == list->head) {
        list->head = actor->next;
        following = actor->next;
    } else if (actor == list->tail) {
        previous->next = nullptr;
        list->tail = previous;
        following = nullptr;
    } else {
        previous->next = actor->next;
        following = actor->next;
    }
    delete actor;
    return following;
}

void FreeAllActors() {
    ActorList* const order[ACTOR_LIST_COUNT] = {&AuxList,   &PlayerList, &PlayerShotList, &EnemyList,
                                                &EffectList, &DecorList,  &PickupList};
    for (ActorList* list : order) FreeList(list);
}

void AnimateActor(Actor* actor, const AnimFrame* frame, i32 endAlive) {
    if (frame == nullptr) return;
    actor->srcRect = {frame->srcX, frame->srcY, WrapAdd(frame->srcX, actor->width),
                      WrapAdd(frame->srcY, actor->height)};
    if (ThePlayState.GamePaused == 0) actor->tick = static_cast<u16>(actor->tick + 1);
    if (actor->tick == frame->ticks) {
        actor->tick = 0;
        actor->frame = WrapAdd(actor->frame, 1);
        if (actor->frame == frame->frames) {
            actor->frame = 0;
            actor->alive = endAlive;
        }
    }
}

void MoveAndDrawActor(Actor* actor, const AnimFrame* frame, f32 stepX, f32 stepY, f32 limitX, f32 limitY,
                      i32 endAlive, i32 cellX, i32 cellY, i32 shrink) {
    AnimateActor(actor, frame, endAlive);
    if (ThePlayState.GamePaused == 1) {
        // Quirk kept: the box is not restored when the pause ends; only the
        // enemies grow theirs back.
        actor->hitWidth = 0;
        actor->hitHeight = 0;
        actor->hitOffsetX = 0;
        actor->hitOffsetY = 0;
    } else {
        actor->x += actor->vx;
        actor->y += actor->vy;
        if (shrink == 0) {
            // Overshoots the limit by at most one step, then stays.
            if (actor->scaleX <= limitX || actor->scaleY <= limitY) {
                actor->scaleX += stepX;
                actor->scaleY += stepY;
            }
        } else {
            if (actor->y < 300.0f) {
                actor->scaleX -= stepX;
                actor->scaleY -= stepY;
            }
            if (TheGameRecord.GameOver == 1) {
                actor->scaleX -= stepX;
                actor->scaleY -= stepY;
            }
        }
        // Quirk kept: both tests run, so an actor outside both bounds is
        // ended twice (two bomblets fewer).
        if (actor->x < static_cast<f32>(actor->minX) || actor->x > static_cast<f32>(actor->maxX)) EndAtBounds(actor);
        if (actor->y < static_cast<f32>(actor->minY) || actor->y > static_cast<f32>(actor->maxY)) EndAtBounds(actor);
        UpdateActorRect(actor);
        CentreActorRect(actor);
    }
    if (frame == nullptr)
        actor->srcRect = {cellX, cellY, WrapAdd(cellX, actor->width), WrapAdd(cellY, actor->height)};
    const ActorRect& r = actor->srcRect;
    DrawSpriteScaled(actor->surface, actor->x, actor->y, r.left, r.top, r.right, r.bottom, actor->scaleX,
                     actor->scaleY);
    actor->srcRect = {0, 0, 0, 0};
}

void CountKill(Actor* enemy, GameRecord* record) {
    // Two shots can finish the same enemy in one frame; only the first one
    // that finds it still alive counts it.
    if (enemy->alive != 1) return;
    record->Kills += 1;
    record->HitChain = WrapAdd(record->HitChain, 1);
    record->ChainTimer = 3.5f;
}

namespace {

// Each list by its name, its actors in list order with every field but the
// link.
void DumpActors(StateWriter& writer) {
    static const char* const kNames[ACTOR_LIST_COUNT] = {"PlayerList", "PlayerShotList", "EnemyList", "EffectList",
                                                         "DecorList",  "PickupList",     "AuxList"};
    for (i32 n = 0; n < ACTOR_LIST_COUNT; ++n) {
        writer.BeginArray(kNames[n]);
        for (const Actor* actor = kListsByNumber[n]->head; actor != nullptr; actor = actor->next) {
            writer.BeginObject(nullptr);
            ZOR_DUMP_FIELDS(writer, *actor, ACTOR_FIELDS);
            writer.EndObject();
        }
        writer.EndArray();
    }
}

const StateRegistration actorsState("Actors", DumpActors);
// A fresh process has no actors.
const ResetRegistration actorsReset(FreeAllActors);

}  // namespace
