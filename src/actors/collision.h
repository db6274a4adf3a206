// The collision step of a frame of play: the tested pairs of lists, the
// overlap rule, and the 18 x 18 table of responses by the two actors' kinds.
#pragma once

#include "actors/actor.h"

// A response to an overlap: the actor of the first list, that of the second.
using CollisionResponse = void (*)(Actor* first, Actor* second, GameRecord* record, PlayState* play);
extern const CollisionResponse CollisionMatrix[COLLISION_KIND_COUNT][COLLISION_KIND_COUNT];

// The whole collision step of one frame.
void TestCollisions(GameRecord* record, PlayState* play);
void TestListPair(ActorList* first, ActorList* second, GameRecord* record, PlayState* play);
// Inclusive on every edge; which box is the wide one is decided by the
// width and height fields, not by the rectangles.
bool RectsOverlap(const ActorRect& a, const ActorRect& b, i32 widthA, i32 widthB, i32 heightA, i32 heightB);

// The kill sequence shared by the shot responses.
void DestroyEnemy(GameRecord* record, Actor* enemy);

void NoResponse(Actor* first, Actor* second, GameRecord* record, PlayState* play);
void RamEnemy(Actor* first, Actor* second, GameRecord* record, PlayState* play);        // A
void ShellHitsEnemy(Actor* first, Actor* second, GameRecord* record, PlayState* play);  // B
void ShotHitsEnemy(Actor* first, Actor* second, GameRecord* record, PlayState* play);   // C
void PiercingHit(Actor* first, Actor* second, GameRecord* record, PlayState* play);     // D
void CollectPrize(Actor* first, Actor* second, GameRecord* record, PlayState* play);    // E
void CollectItem(Actor* first, Actor* second, GameRecord* record, PlayState* play);     // F
