#include "actors/collision.h"

#include "actors/effects.h"
#include "base/arith.h"
#include "sound/effects.h"

namespace {

bool IsEnemy(const Actor* actor) {
    switch (actor->behaviour) {
        case BEHAVIOUR_SLOW_ENEMY:
        case BEHAVIOUR_FIRE_TRAIL_ENEMY:
        case BEHAVIOUR_ALERT_ENEMY:
        case BEHAVIOUR_ACCELERATING_ENEMY:
            return true;
        default:
            return false;
    }
}

bool IsPlayer(const Actor* actor) { return actor->behaviour == BEHAVIOUR_PLAYER_TANK; }

// Inclusive on both ends. The overlap rule is evaluated for every pair the
// collision test meets, so it is written without branches.
inline bool Within(i32 value, i32 low, i32 high) { return (low <= value) & (value <= high); }

// One axis of the overlap rule: whether an end of the narrow span lies
// within the wide one; the size fields say which span is the wide one.
inline bool SpansMeet(i32 lowA, i32 highA, i32 lowB, i32 highB, i32 sizeA, i32 sizeB) {
    const bool aWide = sizeA >= sizeB;
    const i32 wideLow = aWide ? lowA : lowB;
    const i32 wideHigh = aWide ? highA : highB;
    const i32 narrowLow = aWide ? lowB : lowA;
    const i32 narrowHigh = aWide ? highB : highA;
    return Within(narrowLow, wideLow, wideHigh) | Within(narrowHigh, wideLow, wideHigh);
}

inline bool Overlap(const ActorRect& a, const ActorRect& b, i32 widthA, i32 widthB, i32 heightA, i32 heightB) {
    return SpansMeet(a.left, a.right, b.left, b.right, widthA, widthB) &
           SpansMeet(a.top, a.bottom, b.top, b.bottom, heightA, heightB);
}

// The box of an actor as the collision test sees it: the tank's at its
// offset from the top-left corner, every other actor's centred on it.
void PrepareRect(Actor* actor) {
    UpdateActorRect(actor);
    if (actor->behaviour != BEHAVIOUR_PLAYER_TANK) CentreActorRect(actor);
}

void RamOne(Actor* enemy, GameRecord* record) {
    PlaySoundEffectThrottled(THROTTLE_NONE, SE_BLAST);
    const i32 damage = TruncateToInt(enemy->power);
    switch (GameRand() % 4) {
        case 1: record->CannonHealth = WrapSub(record->CannonHealth, damage); break;
        case 2: record->GunHealth = WrapSub(record->GunHealth, damage); break;
        case 3: record->HullHealth = WrapSub(record->HullHealth, damage); break;
        default: break;  // the enemy glances off
    }
    ClampGameRecord(record);
    SpawnLargeExplosion(record, enemy);
    enemy->alive = 0;
}

void ShellHitsOne(Actor* enemy, Actor* shell, GameRecord* record) {
    enemy->hp -= shell->power;
    AddScore(record, 1);
    if (enemy->hp <= 0.0f) {
        DestroyEnemy(record, enemy);
        record->FireState = 0;
    }
    shell->alive = 0;
}

void ShotHitsOne(Actor* enemy, Actor* shot, GameRecord* record) {
    enemy->hp -= shot->power;
    AddScore(record, 1);
    if (enemy->hp <= 0.0f) {
        DestroyEnemy(record, enemy);
        // The beam, the fire bomb and the orbs, and the shots the gun and
        // the explosions throw, leave the main weapon's cycle alone.
        const u8 weapon = record->SelectedWeapon;
        const bool weaponKeepsCycle = weapon == 1 || weapon == 4 || weapon == 5;
        const u8 b = shot->behaviour;
        const bool shotKeepsCycle = b == BEHAVIOUR_GUN_BULLET || b == BEHAVIOUR_THUNDER_BULLET ||
                                    b == BEHAVIOUR_BOMBLET || b == BEHAVIOUR_SHRAPNEL || b == BEHAVIOUR_ORB_SHOT;
        if (!weaponKeepsCycle && !shotKeepsCycle) record->FireState = 0;
    }
    PlaySoundEffectThrottled(THROTTLE_NONE, SE_HIT);
    if (shot->behaviour == BEHAVIOUR_THUNDER_BULLET) {
        SpawnChainExplosion(record, shot);
    } else {
        SpawnSmallExplosion(record, shot);
    }
    shot->alive = 0;
}

void PiercingHitOne(Actor* enemy, Actor* shot, GameRecord* record) {
    enemy->hp -= shot->power;
    if (enemy->hp <= 0.0f) {
        DestroyEnemy(record, enemy);
        const u8 weapon = record->SelectedWeapon;
        const bool weaponKeepsCycle = weapon == 2 || weapon == 3 || weapon == 5;
        if (!weaponKeepsCycle && shot->behaviour != BEHAVIOUR_CHAIN_EXPLOSION) record->FireState = 0;
    }
    if (shot->behaviour != BEHAVIOUR_CHAIN_EXPLOSION) {
        if (GameRand() % 8 == 1) SpawnSmallExplosion(record, shot);
    }
}

void CollectPrizeOne(Actor* prize, GameRecord* record, i32 roll) {
    if (prize->behaviour == BEHAVIOUR_PRIZE_1000 || prize->behaviour == BEHAVIOUR_PRIZE_500) {
        switch (roll) {
            case 0: record->WeaponStock[0] = static_cast<u16>(record->WeaponStock[0] + 1); break;
            case 1: record->CannonHealth = WrapAdd(record->CannonHealth, 1); break;
            case 2: record->GunHealth = WrapAdd(record->GunHealth, 1); break;
            case 3: record->HullHealth = WrapAdd(record->HullHealth, 1); break;
            default: break;
        }
        ClampGameRecord(record);
    }
    AddScore(record, prize->points);
    prize->alive = 0;
}

void CollectItemOne(Actor* player, Actor* item, GameRecord* record, PlayState* play) {
    switch (item->behaviour) {
        case BEHAVIOUR_REPAIR_ITEM:
            // Quirk kept: not clamped here; the frame driver's clamp brings
            // the values back to 100.
            record->CannonHealth = WrapAdd(record->CannonHealth, 20);
            record->GunHealth = WrapAdd(record->GunHealth, 20);
            record->HullHealth = WrapAdd(record->HullHealth, 20);
            item->alive = 0;
            break;
        case BEHAVIOUR_SPEED_ITEM:
            player->vx = 3.5f;
            item->alive = 0;
            play->SpeedBoostFrames = 0;
            break;
        case BEHAVIOUR_COOLANT_ITEM:
            record->GunHeatState = 2;
            play->CoolantFrames = 0;
            item->alive = 0;
            break;
        default:
            break;
    }
}

// The table's codes; N: no response.
constexpr CollisionResponse N = NoResponse;
constexpr CollisionResponse A = RamEnemy;
constexpr CollisionResponse B = ShellHitsEnemy;
constexpr CollisionResponse C = ShotHitsEnemy;
constexpr CollisionResponse D = PiercingHit;
constexpr CollisionResponse E = CollectPrize;
constexpr CollisionResponse F = CollectItem;

}  // namespace

// Row: the kind of the actor of the first list; column: that of the second.
// Only the rows of the tank and of the player's shots are ever consulted
// (the first list is always PlayerList or PlayerShotList); the enemy and
// pickup rows hold the mirrored entries all the same.
const CollisionResponse CollisionMatrix[COLLISION_KIND_COUNT][COLLISION_KIND_COUNT] = {
    // 0  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 17
    {N, N, A, N, A, A, E, E, E, E, E, F, E, E, E, A, E, E},  // 0 player
    {N, N, B, N, B, B, N, N, N, N, N, N, N, N, N, B, N, N},  // 1 main shell
    {A, N, N, B, N, N, N, N, N, N, N, N, N, N, N, N, N, N},  // 2 slow enemy
    {N, N, C, N, C, C, N, N, N, N, N, N, N, N, N, C, N, N},  // 3 gun bullet
    {A, N, N, B, N, N, N, N, N, N, N, N, N, N, N, N, N, N},  // 4 fire-trail enemy
    {A, N, N, B, N, N, N, N, N, N, N, N, N, N, N, N, N, N},  // 5 alert enemy
    {E, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N},  // 6 prize 1000
    {E, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N},  // 7 prize 500
    {E, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N},  // 8 prize 100
    {N, N, C, N, C, C, N, N, N, N, N, N, N, N, N, C, N, N},  // 9 beam
    {N, N, D, N, D, D, N, N, N, N, N, N, N, N, N, D, N, N},  // 10 flame
    {F, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N},  // 11 item
    {N, N, C, N, C, C, N, N, N, N, N, N, N, N, N, C, N, N},  // 12 thunder bullet
    {N, N, D, N, D, D, N, N, N, N, N, N, N, N, N, D, N, N},  // 13 chain explosion
    {N, N, C, N, C, C, N, N, N, N, N, N, N, N, N, C, N, N},  // 14 bomblet
    {A, N, N, B, N, N, N, N, N, N, N, N, N, N, N, N, N, N},  // 15 accelerating enemy
    {N, N, C, N, C, C, N, N, N, N, N, N, N, N, N, C, N, N},  // 16 shrapnel
    {N, N, D, N, D, D, N, N, N, N, N, N, N, N, N, D, N, N},  // 17 orb
};

void TestCollisions(GameRecord* record, PlayState* play) {
    // A destroyed tank neither rams nor collects; its shots still hit.
    if (record->HullHealth > 0) {
        TestListPair(&PlayerList, &EnemyList, record, play);
        TestListPair(&PlayerList, &PickupList, record, play);
    }
    TestListPair(&PlayerShotList, &EnemyList, record, play);
}

void TestListPair(ActorList* first, ActorList* second, GameRecord* record, PlayState* play) {
    // Quirk kept: dead actors are tested like live ones until their list's
    // next pass frees them. Actors the responses append are reached by these
    // loops.
    for (Actor* a = first->head; a != nullptr; a = a->next) {
        PrepareRect(a);
        for (Actor* b = second->head; b != nullptr; b = b->next) {
            // Recomputed for every actor of the first list.
            PrepareRect(b);
            if (!Overlap(a->hitRect, b->hitRect, a->hitWidth, b->hitWidth, a->hitHeight, b->hitHeight))
                continue;
            // Mended: kinds come from the spawners' templates; one outside the
            // table has no response rather than a stray address.
            if (a->collisionKind >= COLLISION_KIND_COUNT || b->collisionKind >= COLLISION_KIND_COUNT) continue;
            CollisionMatrix[a->collisionKind][b->collisionKind](a, b, record, play);
        }
    }
}

bool RectsOverlap(const ActorRect& a, const ActorRect& b, i32 widthA, i32 widthB, i32 heightA, i32 heightB) {
    return Overlap(a, b, widthA, widthB, heightA, heightB);
}

void DestroyEnemy(GameRecord* record, Actor* enemy) {
    PlaySoundEffectThrottled(THROTTLE_NONE, SE_BLAST);
    AddScore(record, enemy->points);
    SpawnLargeExplosion(record, enemy);
    // Quirk kept: a second hit on an enemy already finished this frame
    // repeats the blast and the points, but CountKill sees it dead and
    // counts nothing.
    CountKill(enemy, record);
    enemy->alive = 0;
}

void NoResponse(Actor*, Actor*, GameRecord*, PlayState*) {}

// Each response looks at both actors, the first one first, and acts for
// every one of them that has its role, with the other as its partner.

void RamEnemy(Actor* first, Actor* second, GameRecord* record, PlayState*) {
    if (IsPlayer(first)) RamOne(second, record);
    if (IsPlayer(second)) RamOne(first, record);
}

void ShellHitsEnemy(Actor* first, Actor* second, GameRecord* record, PlayState*) {
    if (IsEnemy(first)) ShellHitsOne(first, second, record);
    if (IsEnemy(second)) ShellHitsOne(second, first, record);
    record->HitEvent = 1;
    record->ShellActive = 0;
}

void ShotHitsEnemy(Actor* first, Actor* second, GameRecord* record, PlayState*) {
    if (IsEnemy(first)) ShotHitsOne(first, second, record);
    if (IsEnemy(second)) ShotHitsOne(second, first, record);
    // Quirk kept: while the fire bomb is the weapon, every shot that stops
    // in an enemy, a bullet too, counts one bomblet fewer in the air.
    if (record->SelectedWeapon == 4 && record->BombletsOut > 0) record->BombletsOut -= 1;
    record->HitEvent = 1;
}

void PiercingHit(Actor* first, Actor* second, GameRecord* record, PlayState*) {
    // The shot goes on through the enemy and hurts it again every frame.
    if (IsEnemy(first)) PiercingHitOne(first, second, record);
    if (IsEnemy(second)) PiercingHitOne(second, first, record);
    record->HitEvent = 1;
}

void CollectPrize(Actor* first, Actor* second, GameRecord* record, PlayState*) {
    const i32 roll = GameRand() % 7;
    if (IsPlayer(first)) CollectPrizeOne(second, record, roll);
    if (IsPlayer(second)) CollectPrizeOne(first, record, roll);
    PlaySoundEffectThrottled(THROTTLE_NONE, SE_PRIZE);
}

void CollectItem(Actor* first, Actor* second, GameRecord* record, PlayState* play) {
    if (IsPlayer(first)) CollectItemOne(first, second, record, play);
    if (IsPlayer(second)) CollectItemOne(second, first, record, play);
    PlaySoundEffectThrottled(THROTTLE_NONE, SE_ITEM);
}
