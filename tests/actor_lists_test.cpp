// The actor lists: spawning, unlinking, the list pass with its behaviour
// call and keyed blit, the order of the passes, freeing everything, and the
// runner's dump of the lists.
#include <new>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "actor_fixture.h"
#include "support/scenario.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// SpawnActor asks the heap without exceptions; a test can make that request
// fail. Every other request goes to the ordinary allocator, so that the
// actors are freed by the one that made them.
static bool gRefuseNothrowNew = false;
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (gRefuseNothrowNew) return nullptr;
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

namespace {

constexpr int kSheet = 9;

// What the stand-in behaviours saw, in call order: each actor's points
// serve as its name.
std::vector<i32> gCalls;
void LogCall(GameRecord*, Actor* a, PlayState*) { gCalls.push_back(a->points); }
void EndSelf(GameRecord*, Actor* a, PlayState*) {
    gCalls.push_back(a->points);
    a->alive = 0;
}

class ActorLists : public ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        gCalls.clear();
        gRefuseNothrowNew = false;
    }
    void TearDown() override {
        gRefuseNothrowNew = false;
        ActorTest::TearDown();
    }

    static Actor Named(i32 name, u8 behaviour = BEHAVIOUR_SLOW_ENEMY) {
        Actor a = MakeActor(behaviour);
        a.points = name;
        return a;
    }
    static std::vector<i32> Names(const ActorList& list) {
        std::vector<i32> names;
        for (Actor* a : Members(list)) names.push_back(a->points);
        return names;
    }
};

TEST_F(ActorLists, SpawnCopiesTheWholeTemplateToTheTail) {
    Actor t = Named(7);
    t.x = 12.5f;
    t.srcRect = {1, 2, 3, 4};
    t.hp = 2.25f;
    t.steerCount = 9;
    t.next = reinterpret_cast<Actor*>(&t);  // never copied as a link
    Actor* first = Spawn(t, LIST_PICKUP);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, &t);
    EXPECT_EQ(first->next, nullptr);
    EXPECT_EQ(first->x, 12.5f);
    EXPECT_EQ(first->srcRect.bottom, 4);
    EXPECT_EQ(first->hp, 2.25f);
    EXPECT_EQ(first->steerCount, 9);
    EXPECT_EQ(PickupList.head, first);
    EXPECT_EQ(PickupList.tail, first);

    t.points = 8;
    Actor* second = Spawn(t, LIST_PICKUP);
    EXPECT_EQ(first->next, second);
    EXPECT_EQ(PickupList.tail, second);
    EXPECT_EQ(Names(PickupList), (std::vector<i32>{7, 8}));
}

TEST_F(ActorLists, EachNumberSelectsItsListAndOthersAddNothing) {
    for (i32 n = 0; n < ACTOR_LIST_COUNT; ++n) {
        const Actor t = Named(n);
        SpawnActor(&t, n);
    }
    const ActorList* lists[] = {&PlayerList, &PlayerShotList, &EnemyList, &EffectList,
                                &DecorList,  &PickupList,     &AuxList};
    for (i32 n = 0; n < ACTOR_LIST_COUNT; ++n) EXPECT_EQ(Names(*lists[n]), std::vector<i32>{n}) << n;

    const Actor t = Named(99);
    SpawnActor(&t, -1);
    SpawnActor(&t, 7);
    SpawnActor(&t, 255);
    for (i32 n = 0; n < ACTOR_LIST_COUNT; ++n) EXPECT_EQ(Names(*lists[n]).size(), 1u) << n;
}

TEST_F(ActorLists, AHeapThatRefusesAddsNothingAndTheGameGoesOn) {
    Spawn(Named(1), LIST_ENEMY);
    gRefuseNothrowNew = true;
    const Actor t = Named(2);
    SpawnActor(&t, LIST_ENEMY);
    SpawnActor(&t, LIST_DECOR);
    gRefuseNothrowNew = false;
    EXPECT_EQ(Names(EnemyList), std::vector<i32>{1});
    EXPECT_EQ(DecorList.head, nullptr);
    // The list is intact: the next spawn goes after the old tail.
    Spawn(Named(3), LIST_ENEMY);
    EXPECT_EQ(Names(EnemyList), (std::vector<i32>{1, 3}));
}

TEST_F(ActorLists, UnlinkingTheHeadTheTailAndTheMiddle) {
    // Head: the list starts at its successor.
    Actor* a = Spawn(Named(1), LIST_ENEMY);
    Actor* b = Spawn(Named(2), LIST_ENEMY);
    Actor* c = Spawn(Named(3), LIST_ENEMY);
    EXPECT_EQ(UnlinkActor(&EnemyList, a, nullptr), b);
    EXPECT_EQ(EnemyList.head, b);
    EXPECT_EQ(EnemyList.tail, c);
    EXPECT_EQ(Names(EnemyList), (std::vector<i32>{2, 3}));

    // Tail: its predecessor becomes the tail, and the next spawn follows it.
    EXPECT_EQ(UnlinkActor(&EnemyList, c, b), nullptr);
    EXPECT_EQ(EnemyList.tail, b);
    EXPECT_EQ(b->next, nullptr);
    Actor* d = Spawn(Named(4), LIST_ENEMY);
    EXPECT_EQ(b->next, d);
    EXPECT_EQ(Names(EnemyList), (std::vector<i32>{2, 4}));

    // Middle: the predecessor links past it.
    Actor* e = Spawn(Named(5), LIST_ENEMY);
    EXPECT_EQ(UnlinkActor(&EnemyList, d, b), e);
    EXPECT_EQ(b->next, e);
    EXPECT_EQ(EnemyList.tail, e);
    EXPECT_EQ(Names(EnemyList), (std::vector<i32>{2, 5}));
}

TEST_F(ActorLists, RemovingTheOnlyActorEmptiesTheListAndTheNextSpawnStartsAfresh) {
    Actor* only = Spawn(Named(1), LIST_EFFECT);
    EXPECT_EQ(UnlinkActor(&EffectList, only, nullptr), nullptr);
    EXPECT_EQ(EffectList.head, nullptr);
    Actor* fresh = Spawn(Named(2), LIST_EFFECT);
    EXPECT_EQ(EffectList.head, fresh);
    EXPECT_EQ(EffectList.tail, fresh);
    EXPECT_EQ(fresh->next, nullptr);

    // The same through the list pass.
    StandIn(BEHAVIOUR_SLOW_ENEMY, EndSelf);
    CombatPass();
    EXPECT_EQ(EffectList.head, nullptr);
    Actor* again = Spawn(Named(3), LIST_EFFECT);
    EXPECT_EQ(EffectList.head, again);
    EXPECT_EQ(EffectList.tail, again);
}

TEST_F(ActorLists, APassRunsLiveActorsAndFreesDeadOnesWhereverTheyStand) {
    StandIn(BEHAVIOUR_SLOW_ENEMY, LogCall);
    StandIn(BEHAVIOUR_ALERT_ENEMY, EndSelf);
    // Dead before the pass at the head, in the middle and at the tail; one
    // ended by its own behaviour between live ones.
    for (i32 name : {1, 2, 3, 4, 5, 6, 7}) Spawn(Named(name), LIST_ENEMY);
    std::vector<Actor*> m = Members(EnemyList);
    m[0]->alive = 0;
    m[2]->alive = 0;
    m[4]->behaviour = BEHAVIOUR_ALERT_ENEMY;
    m[6]->alive = 0;
    CombatPass();
    EXPECT_EQ(gCalls, (std::vector<i32>{2, 4, 5, 6}));
    EXPECT_EQ(Names(EnemyList), (std::vector<i32>{2, 4, 6}));
    EXPECT_EQ(EnemyList.tail->points, 6);
    EXPECT_EQ(EnemyList.tail->next, nullptr);
    // The tail is sound: a new actor follows the survivor.
    Spawn(Named(8), LIST_ENEMY);
    EXPECT_EQ(Names(EnemyList), (std::vector<i32>{2, 4, 6, 8}));
}

TEST_F(ActorLists, AnActorEndedBeforeThePassIsNeitherRunNorDrawn) {
    MakeCodedSlot(kSheet, 100, 60);
    StandIn(BEHAVIOUR_SLOW_ENEMY, LogCall);
    Actor t = Named(1);
    t.surface = kSheet;
    t.x = 100;
    t.y = 100;
    t.srcRect = {0, 0, 20, 20};
    t.alive = 0;
    Spawn(t, LIST_ENEMY);
    CombatPass();
    EXPECT_TRUE(gCalls.empty());
    EXPECT_EQ(DrawnCount(), 0);
    EXPECT_EQ(EnemyList.head, nullptr);
}

TEST_F(ActorLists, AnActorItsBehaviourEndsIsDrawnOnceMoreThenFreed) {
    MakeCodedSlot(kSheet, 100, 60);
    StandIn(BEHAVIOUR_SLOW_ENEMY, EndSelf);
    Actor t = Named(1);
    t.surface = kSheet;
    t.x = 30.9f;  // drawn at the truncated position
    t.y = 40.2f;
    t.srcRect = {10, 5, 30, 25};
    Spawn(t, LIST_ENEMY);
    CombatPass();
    EXPECT_EQ(gCalls, std::vector<i32>{1});
    EXPECT_EQ(DrawnBox(), (Box{30, 40, 50, 60}));
    EXPECT_EQ(SourceAt(30, 40), std::make_pair(10, 5));
    EXPECT_EQ(EnemyList.head, nullptr);

    // A second pass meets nothing.
    FillScreen(0);
    CombatPass();
    EXPECT_EQ(gCalls.size(), 1u);
    EXPECT_EQ(DrawnCount(), 0);
}

TEST_F(ActorLists, TheBlitTruncatesTowardsZeroAndIsKeyed) {
    MakeCodedSlot(kSheet, 100, 60);
    StandIn(BEHAVIOUR_FIRE_TRAIL, LogCall);
    Actor t = Named(1, BEHAVIOUR_FIRE_TRAIL);
    t.surface = kSheet;
    t.x = -0.75f;  // column 0, not -1
    t.y = 7.99f;
    t.srcRect = {4, 3, 14, 13};
    Spawn(t, LIST_DECOR);
    // A black (key) pixel of the cell leaves the back buffer as it was.
    SetPixel(Surfaces[kSheet], 5, 3, 0);
    FillRect(0, 0, 20, 20, 0x123456);
    PlayerPass();
    EXPECT_EQ(SourceAt(0, 7), std::make_pair(4, 3));
    EXPECT_EQ(SourceAt(9, 16), std::make_pair(13, 12));
    EXPECT_EQ(Back(1, 7), GetPixel(GetBackBuffer(), 19, 19));  // the fill shows through the key
}

TEST_F(ActorLists, AnEmptyCellDrawsNothing) {
    MakeCodedSlot(kSheet, 100, 60);
    StandIn(BEHAVIOUR_SLOW_ENEMY, LogCall);
    Actor t = Named(1);
    t.surface = kSheet;
    t.x = 50;
    t.y = 50;
    Spawn(t, LIST_ENEMY);  // srcRect (0, 0, 0, 0), as MoveAndDrawActor leaves it
    t.x = 700;             // and one past the right edge
    t.srcRect = {0, 0, 10, 10};
    Spawn(t, LIST_ENEMY);
    CombatPass();
    EXPECT_EQ(gCalls.size(), 2u);
    EXPECT_EQ(DrawnCount(), 0);
}

// Spawns a child (named 100 + its own name) into the list whose number is
// its counter, once.
void SpawnInto(GameRecord*, Actor* a, PlayState*) {
    gCalls.push_back(a->points);
    if (a->points >= 100 || a->counter < 0) return;
    Actor child = *a;
    child.points = 100 + a->points;
    SpawnActor(&child, a->counter);
    a->counter = -1;
}

TEST_F(ActorLists, ABornActorRunsThisFrameOnlyIfItsListIsStillToBeWalked) {
    StandIn(BEHAVIOUR_SLOW_ENEMY, SpawnInto);
    // A pickup spawning into the enemy list (walked before it), an enemy
    // into its own list (being walked), an effect into the pickup list
    // (walked after it).
    Actor p = Named(3);
    p.counter = LIST_ENEMY;
    Spawn(p, LIST_PICKUP);
    Actor e = Named(1);
    e.counter = LIST_ENEMY;
    Spawn(e, LIST_ENEMY);
    Actor f = Named(2);
    f.counter = LIST_PICKUP;
    Spawn(f, LIST_EFFECT);

    CombatPass();
    // Enemies (1 and its child), effects (2), pickups (3, then 2's child).
    EXPECT_EQ(gCalls, (std::vector<i32>{1, 101, 2, 3, 102}));
    EXPECT_EQ(Names(EnemyList), (std::vector<i32>{1, 101, 103}));

    gCalls.clear();
    CombatPass();
    EXPECT_EQ(gCalls, (std::vector<i32>{1, 101, 103, 2, 3, 102}));
}

TEST_F(ActorLists, TheTwoPassesWalkTheirListsInTheirOrder) {
    StandIn(BEHAVIOUR_SLOW_ENEMY, LogCall);
    for (i32 n : {6, 5, 4, 3, 2, 1, 0}) Spawn(Named(n), n);
    PlayerPass();
    EXPECT_EQ(gCalls, (std::vector<i32>{LIST_PLAYER, LIST_DECOR}));
    gCalls.clear();
    CombatPass();
    EXPECT_EQ(gCalls, (std::vector<i32>{LIST_ENEMY, LIST_PLAYER_SHOT, LIST_EFFECT, LIST_PICKUP, LIST_AUX}));
}

TEST_F(ActorLists, AListThatIsNotWalkedKeepsItsActorsDeadOrAlive) {
    StandIn(BEHAVIOUR_SLOW_ENEMY, LogCall);
    Spawn(Named(1), LIST_ENEMY)->alive = 0;
    Spawn(Named(2), LIST_ENEMY);
    PlayerPass();
    EXPECT_EQ(Names(EnemyList), (std::vector<i32>{1, 2}));
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(ActorLists, AnIdOutsideTheTableRunsNothingButIsStillDrawn) {
    MakeCodedSlot(kSheet, 100, 60);
    Actor t = Named(1, 200);
    t.surface = kSheet;
    t.x = 10;
    t.y = 10;
    t.srcRect = {0, 0, 5, 5};
    Spawn(t, LIST_AUX);
    CombatPass();
    EXPECT_EQ(DrawnBox(), (Box{10, 10, 15, 15}));
    EXPECT_EQ(Names(AuxList), std::vector<i32>{1});
}

TEST_F(ActorLists, FreeAllActorsEmptiesEveryListAndSpawningStartsAfresh) {
    for (int round = 0; round < 3; ++round)
        for (i32 n = 0; n < ACTOR_LIST_COUNT; ++n) Spawn(Named(n), n)->alive = round % 2;
    FreeAllActors();
    for (i32 n = 0; n < ACTOR_LIST_COUNT; ++n) EXPECT_EQ(ListByNumber(n)->head, nullptr) << n;
#if defined(__SANITIZE_ADDRESS__)
    // Every record went back to the heap, none was only forgotten.
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
    // Nothing stale is left behind as a tail.
    Actor* a = Spawn(Named(1), LIST_PLAYER_SHOT);
    EXPECT_EQ(PlayerShotList.head, a);
    EXPECT_EQ(PlayerShotList.tail, a);
    FreeAllActors();
    FreeAllActors();  // on empty lists: nothing happens
    EXPECT_EQ(PlayerShotList.head, nullptr);
}

TEST_F(ActorLists, ResetPutsTheGamesBehavioursBack) {
    const BehaviourRoutine own = BehaviourTable[BEHAVIOUR_CLOUD];
    StandIn(BEHAVIOUR_CLOUD, LogCall);
    Spawn(Named(1), LIST_DECOR);
    ResetProcessState();
    EXPECT_EQ(BehaviourTable[BEHAVIOUR_CLOUD], own);
    EXPECT_EQ(DecorList.head, nullptr);  // a fresh process has no actors
}

TEST_F(ActorLists, TheBehaviourTableSharesTheRoutinesItShould) {
    EXPECT_EQ(BehaviourTable[BEHAVIOUR_SMALL_EXPLOSION], BehaviourTable[BEHAVIOUR_CHAIN_EXPLOSION]);
    EXPECT_EQ(BehaviourTable[BEHAVIOUR_REPAIR_ITEM], BehaviourTable[BEHAVIOUR_SPEED_ITEM]);
    EXPECT_EQ(BehaviourTable[BEHAVIOUR_REPAIR_ITEM], BehaviourTable[BEHAVIOUR_COOLANT_ITEM]);
    for (int id = 0; id < BEHAVIOUR_COUNT; ++id) EXPECT_NE(BehaviourTable[id], nullptr) << id;
}

// The dump: every list by its name, its actors in order, every field but
// the link.
TEST_F(ActorLists, TheDumpShowsEveryListAndEveryField) {
    Actor t = Named(5);
    t.x = 0.1f;
    t.hitRect = {-1, 2, 3, 4};
    t.behaviour = 20;
    t.tick = 65535;
    Spawn(t, LIST_ENEMY);
    Spawn(Named(6), LIST_ENEMY);
    StateWriter w;
    w.BeginObject(nullptr);
    WriteRegisteredState(w);
    w.EndObject();
    // Ordered: the order of the lists and of the fields is part of the dump.
    const nlohmann::ordered_json state = nlohmann::ordered_json::parse(w.Text());
    const nlohmann::ordered_json& actors = state.at("Actors");
    const char* names[] = {"PlayerList", "PlayerShotList", "EnemyList", "EffectList",
                           "DecorList",  "PickupList",     "AuxList"};
    ASSERT_EQ(actors.size(), 7u);
    size_t i = 0;
    for (auto it = actors.begin(); it != actors.end(); ++it, ++i) EXPECT_EQ(it.key(), names[i]);
    EXPECT_EQ(actors["PlayerList"], nlohmann::ordered_json::array());
    ASSERT_EQ(actors["EnemyList"].size(), 2u);
    const nlohmann::ordered_json& first = actors["EnemyList"][0];
    const std::vector<std::string> fields = {
        "x",          "y",          "minX",          "maxX",       "minY",        "maxY",   "width",
        "height",     "vx",         "vy",            "hitWidth",   "hitHeight",   "power",  "behaviour",
        "alive",      "srcRect",    "scaleX",        "scaleY",     "hitRect",     "tick",   "points",
        "hp",         "hitOffsetX", "hitOffsetY",    "collisionKind", "surface", "alertFlag", "burstOnEnd",
        "stepCounter", "shrapnelOnEnd", "counter",   "frame",      "steerCount"};
    std::vector<std::string> keys;
    for (auto it = first.begin(); it != first.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, fields);
    EXPECT_EQ(first["hitRect"], nlohmann::ordered_json::parse("[-1,2,3,4]"));
    EXPECT_EQ(first["tick"], 65535);
    EXPECT_EQ(first["behaviour"], 20);
    EXPECT_EQ(first["points"], 5);
    EXPECT_EQ(actors["EnemyList"][1]["points"], 6);
    // Nine significant digits.
    EXPECT_NE(w.Text().find("\"x\":0.100000001"), std::string::npos);
}

TEST(ActorDump, TheRunnerWritesTheLists) {
    scenario::GameFolder game;
    scenario::Run run = game.Play("3\n");
    ASSERT_TRUE(run.Ok()) << run.err;
    const nlohmann::json& actors = run.state.at("Actors");
    for (const char* name : {"PlayerList", "PlayerShotList", "EnemyList", "EffectList", "DecorList", "PickupList",
                             "AuxList"})
        EXPECT_EQ(actors.at(name), nlohmann::json::array()) << name;
}

}  // namespace
