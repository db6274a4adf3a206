#include "actors/pickups.h"

#include <cfloat>
#include <cmath>

#include "actors/frames.h"
#include "gfx/surfaces.h"

// The steering below must round every step to single precision, the way
// the game has always moved its prizes; a compiler that evaluates float
// expressions in a wider type would change their paths.
static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must be evaluated in float");

const f32 PrizeStartVx[3] = {-0.3f, 0.0f, 0.3f};

namespace {

constexpr f32 kDegreesToRadians = 0.017453292f;

// Where the prizes aim: the tank's centre on the ground line.
constexpr f32 kPrizeTargetY = 480.0f;
constexpr f32 kPrizeSteerSpeed = 1.5f;
constexpr f32 kPrizeTurnDegrees = 5.0f;

struct ItemKind {
    u8 behaviour;
    i32 column;  // of ItemFrames on the item sheet
};
constexpr ItemKind kItems[3] = {
    {BEHAVIOUR_REPAIR_ITEM, 0},
    {BEHAVIOUR_SPEED_ITEM, 21},
    {BEHAVIOUR_COOLANT_ITEM, 42},
};

struct PrizeKind {
    u8 behaviour;
    u8 collisionKind;
    i32 points;
    i32 hitWidth, hitHeight;
    i32 cellX;  // on the prize sheet, row 0
};
constexpr PrizeKind kPrizes[3] = {
    {BEHAVIOUR_PRIZE_1000, KindPrize1000, 1000, 18, 20, 0},
    {BEHAVIOUR_PRIZE_500, KindPrize500, 500, 13, 42, 32},
    {BEHAVIOUR_PRIZE_100, KindPrize100, 100, 10, 11, 64},
};

const PrizeKind* FindPrize(u8 behaviour) {
    for (const PrizeKind& kind : kPrizes)
        if (kind.behaviour == behaviour) return &kind;
    return nullptr;
}

i32 ItemColumn(u8 behaviour) {
    for (const ItemKind& kind : kItems)
        if (kind.behaviour == behaviour) return kind.column;
    return 0;
}

// How many turns a prize may take in its life (one fewer than this): the
// longer the hit chain, the more eagerly it follows the tank.
u8 TurnLimit(const GameRecord* record) {
    const i32 chain = record->HitChain;
    if (chain >= 150) return 80;
    if (chain >= 99) return 40;
    if (chain >= 25) return 10;
    if (chain >= 10) return 2;
    return 0;
}

}  // namespace

void SpawnItem(GameRecord*, i32 item) {
    // Mended: only the three items exist; any other number drops nothing.
    if (item < 0 || item > 2) return;
    Actor pickup{};
    // Wherever the item was earned, it falls from a random place at the top.
    pickup.x = static_cast<f32>(GameRand() % 440);
    pickup.y = 60.0f;
    pickup.minX = -21;
    pickup.maxX = 461;
    pickup.minY = -21;
    pickup.maxY = 501;
    pickup.width = 21;
    pickup.height = 21;
    pickup.vy = 1.5f;
    pickup.behaviour = kItems[item].behaviour;
    pickup.surface = SLOT_ITEM;
    pickup.hitWidth = 21;
    pickup.hitHeight = 21;
    pickup.collisionKind = KindItem;
    pickup.alive = 1;
    SpawnActor(&pickup, LIST_PICKUP);
}

void SpawnPrize(GameRecord*, Actor* source, u8 prize) {
    // Mended: an id that is no prize drops nothing.
    const PrizeKind* kind = FindPrize(prize);
    if (kind == nullptr) return;
    Actor pickup{};
    // Out of the explosion, at the size the explosion has.
    pickup.x = source->x;
    pickup.y = source->y;
    pickup.minX = -32;
    pickup.maxX = 472;
    pickup.minY = -32;
    pickup.maxY = 512;
    pickup.width = 32;
    pickup.height = 32;
    pickup.vy = 3.0f;
    pickup.scaleX = source->scaleX;
    pickup.scaleY = source->scaleY;
    pickup.points = kind->points;
    pickup.hitWidth = kind->hitWidth;
    pickup.hitHeight = kind->hitHeight;
    pickup.behaviour = kind->behaviour;
    pickup.collisionKind = kind->collisionKind;
    pickup.surface = SLOT_DECORA;
    pickup.alive = 1;
    SpawnActor(&pickup, LIST_PICKUP);
}

void SteerPrize(GameRecord* record, Actor* prize, PlayState* play) {
    const u8 limit = TurnLimit(record);
    if (prize->steerCount == 0) {
        // The first update only picks a sideways drift, paused or not.
        prize->steerCount = 1;
        prize->vx = PrizeStartVx[GameRand() % 3];
        return;
    }
    if (play->GamePaused == 0)
        SteerTowards(prize, play->PlayerCentreX, kPrizeTargetY, kPrizeSteerSpeed, kPrizeTurnDegrees, limit);
}

void SteerTowards(Actor* actor, f32 tx, f32 ty, f32 speed, f32 angle, u8 limit) {
    // Every step is its own f32, in the order the game has always taken.
    const f32 vx = actor->vx;
    const f32 vy = actor->vy;

    const f32 ex = tx - actor->x;
    const f32 ey = ty - actor->y;
    const f32 ex2 = ex * ex;
    const f32 ey2 = ey * ey;
    const f32 distanceSquared = ex2 + ey2;
    const f32 distance = std::sqrt(distanceSquared);

    // The velocity that would head straight for the target.
    f32 wx = 0.0f;
    f32 wy = speed;
    if (distance != 0.0f) {
        const f32 sx = speed * ex;
        const f32 sy = speed * ey;
        wx = sx / distance;
        wy = sy / distance;
    }

    // The velocity turned by +a and by -a.
    const f32 a = angle * kDegreesToRadians;
    const f32 cosA = std::cos(a);
    const f32 sinA = std::sin(a);
    const f32 vxCos = vx * cosA;
    const f32 vxSin = vx * sinA;
    const f32 vyCos = vy * cosA;
    const f32 vySin = vy * sinA;
    const f32 plusX = vxCos - vySin;
    const f32 plusY = vxSin + vyCos;
    const f32 minusX = vxCos + vySin;
    const f32 minusY = vyCos - vxSin;

    const f32 vPlusX = vx * plusX;
    const f32 vPlusY = vy * plusY;
    const f32 vDotPlus = vPlusX + vPlusY;
    const f32 vWantedX = vx * wx;
    const f32 vWantedY = vy * wy;
    const f32 vDotWanted = vWantedX + vWantedY;

    f32 newVx = vx;
    f32 newVy = vy;
    if (vDotPlus <= vDotWanted) {
        // Already within one turn of the target's heading.
        newVx = wx;
        newVy = wy;
    } else if (actor->steerCount < limit) {
        actor->steerCount = static_cast<u8>(actor->steerCount + 1);
        const f32 eMinusX = ex * minusX;
        const f32 eMinusY = ey * minusY;
        const f32 eDotMinus = eMinusX + eMinusY;
        const f32 ePlusX = ex * plusX;
        const f32 ePlusY = ey * plusY;
        const f32 eDotPlus = ePlusX + ePlusY;
        // A tie turns by +a.
        if (eDotMinus > eDotPlus) {
            newVx = minusX;
            newVy = minusY;
        } else {
            newVx = plusX;
            newVy = plusY;
        }
    }
    actor->vx = newVx;
    actor->vy = newVy;
    actor->x += newVx;
    actor->y += newVy;
}

void RepairItem(GameRecord*, Actor* actor, PlayState*) {
    // The three items share ItemFrames, each in its own column.
    AnimFrame frame = ItemFrames[static_cast<u32>(actor->frame) % 9u];
    frame.srcX = ItemColumn(actor->behaviour);
    MoveAndDrawActor(actor, &frame, 0.004f, 0.004f, 1.0f, 1.0f, 1, 0, 0, 0);
}

void Prize1000(GameRecord* record, Actor* actor, PlayState* play) {
    SteerPrize(record, actor, play);
    // Quirk kept: since steering moves it too, an unpaused prize moves twice
    // a frame.
    const f32 step = actor->vy / 200.0f;
    const PrizeKind* kind = FindPrize(actor->behaviour);
    const i32 cellX = kind != nullptr ? kind->cellX : 0;
    MoveAndDrawActor(actor, nullptr, step, step, 1.0f, 1.0f, 1, cellX, 0, 0);
}
