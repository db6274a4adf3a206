// The collision step: the overlap rule, the table of responses, the pairs
// of lists, and what each response does to the actors and the records.
#include <string>
#include <vector>

#include "actor_fixture.h"
#include "actors/effects.h"
#include "app/frame.h"
#include "core/sequencer.h"

namespace {

// Runs the game's collision step and its response functions and checks what they change: actors,
// the game record, the play state, sound starts and the random generator. Many tests place actors
// in the lists with the Add helpers, call Collisions() and read the outcome through the pointers
// they kept; others call one response directly on actors that sit in no list. The records, lists
// and generator are shared globals, so a loop over cases must undo what the previous case left.
// Dead actors stay listed after a step, which keeps their pointers readable but also lets them
// collide again.
constexpr u32 kBlast = 3, kPrize = 4, kItem = 8, kHit = 11;

// The helpers use small round boxes, so that contacts can be worked out in the head. An enemy at x
// = 100 spans 90 to 110 and a shot reaches 3 to each side; with edges counted as contact, shots
// centred from x = 87 to x = 113 touch it at the same height.
class CollisionTest : public ActorTest {
protected:
    // The base set-up has to run first, so that these healths are the ones a test starts with. The
    // hull must be above zero or the tank neither rams nor collects. At 50 a ram of 10 gives 40
    // and a repair of 20 gives 70, both clear of the limits 0 and 100.
    void SetUp() override {
        ActorTest::SetUp();
        TheGameRecord.HullHealth = 50;
        TheGameRecord.CannonHealth = 50;
        TheGameRecord.GunHealth = 50;
    }

    // An enemy centred at (x, y) with a 20 x 20 box.
    static Actor* AddEnemy(f32 x, f32 y, f32 hp = 10, i32 points = 50, u8 behaviour = BEHAVIOUR_SLOW_ENEMY) {
        // The collision kind picks the table entry, so it must match the behaviour. A behaviour
        // not named here ends up with the accelerating enemy's kind.
        const u8 kind = behaviour == BEHAVIOUR_SLOW_ENEMY          ? KindSlowEnemy
                        : behaviour == BEHAVIOUR_FIRE_TRAIL_ENEMY  ? KindFireTrailEnemy
                        : behaviour == BEHAVIOUR_ALERT_ENEMY       ? KindAlertEnemy
                                                                   : KindAcceleratingEnemy;
        Actor t = MakeActor(behaviour, kind, x, y);
        t.hitWidth = 20;
        t.hitHeight = 20;
        t.hp = hp;
        t.points = points;
        // A ram takes this power from one part of the tank: 50 becomes 40.
        t.power = 10;
        // The local actor is only a template. Tests must watch the returned pointer, since that is
        // the actor in the list.
        return Spawn(t, LIST_ENEMY);
    }
    // A player shot centred at (x, y) with a 6 x 6 box.
    static Actor* AddShot(u8 behaviour, u8 kind, f32 x, f32 y, f32 power = 1) {
        // Behaviour and kind are passed separately, so that a test can pair a real behaviour with
        // a kind the table does not have.
        Actor t = MakeActor(behaviour, kind, x, y);
        t.hitWidth = 6;
        t.hitHeight = 6;
        t.power = power;
        return Spawn(t, LIST_PLAYER_SHOT);
    }
    // The tank with its top-left corner at (x, y) and its box at an offset.
    static Actor* AddTank(f32 x, f32 y) {
        Actor t = MakeActor(BEHAVIOUR_PLAYER_TANK, KindPlayer, x, y);
        // The box is measured from the corner: a tank at x = 100 gets 100 + 10 = 110 as its left
        // edge and 110 + 60 = 170 as its right.
        t.hitOffsetX = 10;
        t.hitOffsetY = 5;
        t.hitWidth = 60;
        t.hitHeight = 40;
        // A known starting speed, so that the speed item's change to 3.5 can be seen.
        t.vx = 1.5f;
        return Spawn(t, LIST_PLAYER);
    }
    // A pickup centred at (x, y), 21 x 21.
    static Actor* AddPickup(u8 behaviour, f32 x, f32 y, i32 points = 0) {
        // Repair, speed and coolant items all fall through to KindItem: one table entry serves the
        // three, and their behaviour tells them apart.
        const u8 kind = behaviour == BEHAVIOUR_PRIZE_1000  ? KindPrize1000
                        : behaviour == BEHAVIOUR_PRIZE_500 ? KindPrize500
                        : behaviour == BEHAVIOUR_PRIZE_100 ? KindPrize100
                                                           : KindItem;
        Actor t = MakeActor(behaviour, kind, x, y);
        t.hitWidth = 21;
        t.hitHeight = 21;
        t.points = points;
        return Spawn(t, LIST_PICKUP);
    }

    // The generator's state after n more draws from now.
    static u32 StateAfterDraws(int n) {
        // Repeats the generator's step on a copy and leaves GameRandState alone; unsigned
        // arithmetic wraps at 32 bits as the step needs. Call it after rigging the roll and before
        // the collision step. Comparing the result with GameRandState afterwards proves how many
        // draws were made, whatever their values were.
        u32 s = GameRandState;
        for (int i = 0; i < n; ++i) s = s * 214013u + 2531011u;
        return s;
    }

    // Whether the explosions' spawners add their actors yet; the checks on
    // the explosions a response leaves run once they do.
    static bool ExplosionsBuilt() {
        // Finds out by trying: one spawn from a throwaway source, then a look at the effect list.
        // It ends by freeing all actors, so a test must call it before placing its own.
        Actor source = MakeActor(BEHAVIOUR_GUN_BULLET, KindGunBullet, 100, 100);
        SpawnSmallExplosion(&TheGameRecord, &source);
        const bool built = EffectList.head != nullptr;
        FreeAllActors();
        return built;
    }
};

// ---- The overlap rule ----

struct OverlapCase {
    const char* what;
    ActorRect a, b;
    // The size fields are given apart from the rectangles, so that a case can make the two
    // disagree and show which one the rule reads.
    i32 wa, wb, ha, hb;
    bool overlap;
};

// Each axis takes the box with the larger field as the wide one and asks whether an end of the
// other lies within it. For 0..100 with field 1 against 40..50 with field 10, the second is wide;
// 0 and 100 both lie outside 40..50, so there is no overlap. With the true field 100 the roles
// swap, and 40 lies within 0..100.
TEST_F(CollisionTest, OverlapIsInclusiveAndTheWideBoxIsTheOneWithTheLargerSizeField) {
    const OverlapCase cases[] = {
        {"edges touching across", {0, 0, 10, 10}, {10, 0, 20, 10}, 10, 10, 10, 10, true},
        {"edges touching down", {0, 0, 10, 10}, {0, 10, 10, 20}, 10, 10, 10, 10, true},
        {"corners touching", {0, 0, 10, 10}, {10, 10, 20, 20}, 10, 10, 10, 10, true},
        {"a pixel apart across", {0, 0, 10, 10}, {11, 0, 21, 10}, 10, 10, 10, 10, false},
        {"a pixel apart down", {0, 0, 10, 10}, {0, 11, 10, 21}, 10, 10, 10, 10, false},
        {"overlapping", {0, 0, 10, 10}, {5, 5, 15, 15}, 10, 10, 10, 10, true},
        {"small inside large", {0, 0, 100, 100}, {40, 40, 50, 50}, 100, 10, 100, 10, true},
        {"large around small, second", {40, 40, 50, 50}, {0, 0, 100, 100}, 10, 100, 10, 100, true},
        {"point inside", {5, 5, 5, 5}, {0, 0, 10, 10}, 0, 10, 0, 10, true},
        {"point on the edge", {10, 10, 10, 10}, {0, 0, 10, 10}, 0, 10, 0, 10, true},
        {"point on the corner, second", {0, 0, 10, 10}, {0, 10, 0, 10}, 10, 0, 10, 0, true},
        {"point just outside", {11, 5, 11, 5}, {0, 0, 10, 10}, 0, 10, 0, 10, false},
        {"two points at one place", {3, 4, 3, 4}, {3, 4, 3, 4}, 0, 0, 0, 0, true},
        // The fields, not the rectangles, pick the wide box: a rectangle
        // whose field says narrow is tested by its ends only.
        {"wide box with a narrow width field", {0, 0, 100, 10}, {40, 0, 50, 10}, 1, 10, 10, 10, false},
        {"the same with true fields", {0, 0, 100, 10}, {40, 0, 50, 10}, 100, 10, 10, 10, true},
        {"tall box with a short height field", {0, 0, 10, 100}, {0, 40, 10, 50}, 10, 10, 1, 10, false},
        {"the same with true fields, down", {0, 0, 10, 100}, {0, 40, 10, 50}, 10, 10, 100, 10, true},
        // Equal fields: the first counts as the wide one.
        {"equal fields, second inside first", {0, 0, 100, 100}, {40, 40, 50, 50}, 10, 10, 10, 10, true},
        {"equal fields, first inside second", {40, 40, 50, 50}, {0, 0, 100, 100}, 10, 10, 10, 10, false},
    };
    for (const OverlapCase& c : cases)
        EXPECT_EQ(RectsOverlap(c.a, c.b, c.wa, c.wb, c.ha, c.hb), c.overlap) << c.what;
}

// ---- The table ----

TEST_F(CollisionTest, TheTableHoldsEveryEntryOfEveryRow) {
    // '-' no response, A ram, B shell, C shot, D piercing, E prize, F item.
    const char* rows[COLLISION_KIND_COUNT] = {
        "--A-AAEEEEEFEEEAEE",  // 0 player
        "--B-BB---------B--",  // 1 main shell
        "A--B--------------",  // 2 slow enemy
        "--C-CC---------C--",  // 3 gun bullet
        "A--B--------------",  // 4 fire-trail enemy
        "A--B--------------",  // 5 alert enemy
        "E-----------------",  // 6 prize 1000
        "E-----------------",  // 7 prize 500
        "E-----------------",  // 8 prize 100
        "--C-CC---------C--",  // 9 beam
        "--D-DD---------D--",  // 10 flame
        "F-----------------",  // 11 item
        "--C-CC---------C--",  // 12 thunder bullet
        "--D-DD---------D--",  // 13 chain explosion
        "--C-CC---------C--",  // 14 bomblet
        "A--B--------------",  // 15 accelerating enemy
        "--C-CC---------C--",  // 16 shrapnel
        "--D-DD---------D--",  // 17 orb
    };
    // Turns a response into its letter by comparing it with the known functions. An unexpected one
    // becomes '?', which matches no row and so fails the test.
    auto code = [](CollisionResponse r) {
        if (r == NoResponse) return '-';
        if (r == RamEnemy) return 'A';
        if (r == ShellHitsEnemy) return 'B';
        if (r == ShotHitsEnemy) return 'C';
        if (r == PiercingHit) return 'D';
        if (r == CollectPrize) return 'E';
        if (r == CollectItem) return 'F';
        return '?';
    };
    // The table is not symmetric, so the order of the indices matters: [3][2] is C while [2][3] is
    // B, and row 0 has E in column 9 while row 9 has nothing in column 0. Comparing whole strings
    // shows the complete row when one entry is wrong.
    for (int row = 0; row < COLLISION_KIND_COUNT; ++row) {
        std::string got;
        for (int col = 0; col < COLLISION_KIND_COUNT; ++col) got += code(CollisionMatrix[row][col]);
        EXPECT_EQ(got, rows[row]) << "row " << row;
    }
}

// ---- The pairs of lists ----

TEST_F(CollisionTest, TheTanksBoxSitsAtItsOffsetAndEveryOtherIsCentred) {
    // Tank box (110, 405) .. (170, 445); the enemy's centred box touches its
    // bottom-right corner. Centred on the tank's corner it would miss.
    AddTank(100, 400);
    Actor* enemy = AddEnemy(180, 455);
    // A roll of 0 damages no part of the tank, so the enemy's death alone shows the contact.
    RigNextRoll(4, 0);
    Collisions();
    EXPECT_EQ(enemy->alive, 0);
    EXPECT_EQ(PlayerList.head->hitRect, (ActorRect{110, 405, 170, 445}));
    EXPECT_EQ(enemy->hitRect, (ActorRect{170, 445, 190, 465}));

    // One pixel further: no contact.
    FreeAllActors();
    AddTank(100, 400);
    // The left edge is now 181 - 10 = 171, one past the tank's right edge at 170.
    Actor* clear = AddEnemy(181, 455);
    Collisions();
    EXPECT_EQ(clear->alive, 1);
}

TEST_F(CollisionTest, ADestroyedHullNeitherRamsNorCollectsButShotsStillHit) {
    AddTank(100, 400);
    Actor* enemy = AddEnemy(140, 420);
    Actor* prize = AddPickup(BEHAVIOUR_PRIZE_100, 140, 420, 100);
    Actor* shot = AddShot(BEHAVIOUR_GUN_BULLET, KindGunBullet, 140, 420);
    // Set after the actors are placed, and all of them overlap the tank's box, so the hull's
    // health is the only thing that can hold back the ram and the prize.
    TheGameRecord.HullHealth = 0;
    Collisions();
    EXPECT_EQ(prize->alive, 1);
    EXPECT_EQ(Starts(kBlast), 0u);
    EXPECT_EQ(Starts(kPrize), 0u);
    EXPECT_EQ(enemy->hp, 9.0f);  // the shot's hit only
    EXPECT_EQ(shot->alive, 0);
    EXPECT_EQ(enemy->alive, 1);

    // With health the tank rams the enemy and collects the prize.
    TheGameRecord.HullHealth = 50;
    // The roll is not rigged here. Even if the ram picks the hull, 50 - 10 = 40 is still above
    // zero, so the prize is collected whichever part is hit.
    Collisions();
    EXPECT_EQ(enemy->alive, 0);
    EXPECT_EQ(prize->alive, 0);
    EXPECT_EQ(Starts(kPrize), 1u);
}

// A cleared alive flag does not take an actor out of the step; it goes when its list is next
// walked. Two steps with power 2 therefore take the enemy from 10 to 6, with one point and one hit
// sound each time.
TEST_F(CollisionTest, DeadActorsAreStillTestedUntilTheirListIsWalked) {
    Actor* enemy = AddEnemy(100, 100, 10);
    enemy->alive = 0;
    Actor* shot = AddShot(BEHAVIOUR_BEAM_SHOT, KindBeamShot, 100, 100, 2);
    shot->alive = 0;
    Collisions();
    Collisions();
    EXPECT_EQ(enemy->hp, 6.0f);
    EXPECT_EQ(TheGameRecord.Score, 2);
    EXPECT_EQ(Starts(kHit), 2u);
}

TEST_F(CollisionTest, EffectsAndDecorAreNeverTested) {
    AddTank(100, 400);
    // The same kind and box as an enemy the tank would ram at this spot, so the list alone decides
    // that nothing happens.
    Actor t = MakeActor(BEHAVIOUR_SLOW_ENEMY, KindSlowEnemy, 140, 420);
    t.hitWidth = t.hitHeight = 20;
    Actor* inEffects = Spawn(t, LIST_EFFECT);
    Actor* inDecor = Spawn(t, LIST_DECOR);
    Actor* inAux = Spawn(t, LIST_AUX);
    Collisions();
    // Each alive flag is 1, so a sum of 3 means that none of the three was hit.
    EXPECT_EQ(inEffects->alive + inDecor->alive + inAux->alive, 3);
    EXPECT_EQ(Starts(kBlast), 0u);
}

TEST_F(CollisionTest, AKindOutsideTheTableGetsNoResponse) {
    Actor* enemy = AddEnemy(100, 100);
    // The table's kinds run from 0 to 17, so 18 is the first one past the end. The shot's 200
    // covers a value far outside it.
    enemy->collisionKind = 18;
    Actor* shot = AddShot(BEHAVIOUR_GUN_BULLET, 200, 100, 100);
    Collisions();
    EXPECT_EQ(enemy->hp, 10.0f);
    EXPECT_EQ(shot->alive, 1);
}

// ---- A: ramming ----

TEST_F(CollisionTest, RammingDamagesThePartTheRollPicksAndExplodesTheEnemyWithoutAKill) {
    struct Case {
        i32 roll, cannon, gun, hull;
    };
    // The draw modulo 4 chooses the part: 0 none, 1 the cannon, 2 the gun, 3 the hull.
    const Case cases[] = {{0, 50, 50, 50}, {1, 40, 50, 50}, {2, 50, 40, 50}, {3, 50, 50, 40}};
    for (const Case& c : cases) {
        FreeAllActors();
        TheGameRecord.CannonHealth = TheGameRecord.GunHealth = TheGameRecord.HullHealth = 50;
        TheGameRecord.Score = 0;
        TheGameRecord.Kills = 0;
        // Sound starts add up over the cases, so each case compares with the count it began with.
        const u32 blasts = Starts(kBlast);
        AddTank(100, 400);
        Actor* enemy = AddEnemy(140, 420, 10, 50);
        enemy->power = 10.9f;  // truncated: 10
        RigNextRoll(4, c.roll);
        // Taken after the rigging, because it counts on from the rigged state.
        const u32 after = StateAfterDraws(1);
        Collisions();
        EXPECT_EQ(GameRandState, after) << "one draw, roll " << c.roll;
        EXPECT_EQ(TheGameRecord.CannonHealth, c.cannon) << c.roll;
        EXPECT_EQ(TheGameRecord.GunHealth, c.gun) << c.roll;
        EXPECT_EQ(TheGameRecord.HullHealth, c.hull) << c.roll;
        EXPECT_EQ(enemy->alive, 0);
        EXPECT_EQ(Starts(kBlast), blasts + 1);
        EXPECT_EQ(TheGameRecord.Score, 0);
        EXPECT_EQ(TheGameRecord.Kills, 0u);
        // The ram clears the alive flag without touching hp, which fits its giving neither points
        // nor a kill.
        EXPECT_EQ(enemy->hp, 10.0f);
    }
}

TEST_F(CollisionTest, RammingClampsAtOnceAndWorksWithEitherActorFirst) {
    // The enemy's power is 10, so a hull of 4 would fall to -6; the response itself has to stop it
    // at 0, as no frame driver runs here.
    TheGameRecord.HullHealth = 4;
    Actor* tank = AddTank(100, 400);
    Actor* enemy = AddEnemy(140, 420);
    RigNextRoll(4, 3);
    RamEnemy(enemy, tank, &TheGameRecord, &ThePlayState);  // the tank second
    EXPECT_EQ(TheGameRecord.HullHealth, 0);
    EXPECT_EQ(enemy->alive, 0);
    EXPECT_EQ(tank->alive, 1);
}

// ---- B: the main shell ----

TEST_F(CollisionTest, AShellOfEqualPowerDestroysTheEnemyAndEndsTheFireCycle) {
    // Power equal to hp leaves exactly 0, and that already counts as destroyed.
    Actor* enemy = AddEnemy(100, 100, 5.0f, 300);
    Actor* shell = AddShot(BEHAVIOUR_MAIN_SHELL, KindMainShell, 100, 100, 5.0f);
    TheGameRecord.FireState = 2;
    TheGameRecord.ShellActive = 1;
    Collisions();
    EXPECT_EQ(enemy->hp, 0.0f);
    EXPECT_EQ(enemy->alive, 0);
    EXPECT_EQ(shell->alive, 0);
    // One point for the hit and 300 for the kill.
    EXPECT_EQ(TheGameRecord.Score, 301);
    EXPECT_EQ(TheGameRecord.Kills, 1u);
    EXPECT_EQ(TheGameRecord.FireState, 0);
    EXPECT_EQ(TheGameRecord.HitEvent, 1);
    EXPECT_EQ(TheGameRecord.ShellActive, 0);
    EXPECT_EQ(Starts(kBlast), 1u);
    EXPECT_EQ(Starts(kHit), 0u);
}

TEST_F(CollisionTest, AShellThatDoesNotKillKeepsTheFireCycle) {
    // Half a point of health is left over, and both values are exact in binary, so the comparisons
    // below need no tolerance.
    Actor* enemy = AddEnemy(100, 100, 5.5f, 300);
    Actor* shell = AddShot(BEHAVIOUR_MAIN_SHELL, KindMainShell, 100, 100, 5.0f);
    TheGameRecord.FireState = 2;
    TheGameRecord.ShellActive = 1;
    Collisions();
    EXPECT_EQ(enemy->hp, 0.5f);
    EXPECT_EQ(enemy->alive, 1);
    EXPECT_EQ(shell->alive, 0);
    EXPECT_EQ(TheGameRecord.Score, 1);
    // Only a kill resets FireState. HitEvent and ShellActive change on any hit, since the shell is
    // spent either way.
    EXPECT_EQ(TheGameRecord.FireState, 2);
    EXPECT_EQ(TheGameRecord.HitEvent, 1);
    EXPECT_EQ(TheGameRecord.ShellActive, 0);
}

// ---- C: shots that stop ----

TEST_F(CollisionTest, TwoShotsOnOneEnemyRepeatTheKillSequenceButCountOneKill) {
    // The first bullet brings hp to 0 and the second, still tested against the dead enemy, to -1.
    // Points and blast come with each of them, but the kill count and the hit chain move only
    // once, from 4 to 5.
    Actor* enemy = AddEnemy(100, 100, 1.0f, 50);
    Actor* first = AddShot(BEHAVIOUR_GUN_BULLET, KindGunBullet, 98, 100, 1.0f);
    Actor* second = AddShot(BEHAVIOUR_GUN_BULLET, KindGunBullet, 102, 100, 1.0f);
    TheGameRecord.HitChain = 4;
    Collisions();
    EXPECT_EQ(enemy->hp, -1.0f);
    EXPECT_EQ(enemy->alive, 0);
    EXPECT_EQ(first->alive, 0);
    EXPECT_EQ(second->alive, 0);
    EXPECT_EQ(TheGameRecord.Score, 1 + 50 + 1 + 50);
    EXPECT_EQ(TheGameRecord.Kills, 1u);
    EXPECT_EQ(TheGameRecord.HitChain, 5);
    EXPECT_EQ(TheGameRecord.ChainTimer, 3.5f);
    EXPECT_EQ(Starts(kBlast), 2u);
    EXPECT_EQ(Starts(kHit), 2u);
}

// The bullet spans 97 to 103, and the enemies span 80 to 100 and 100 to 120. Its first hit clears
// its alive flag, yet the same step still tests it against the other enemy.
TEST_F(CollisionTest, ABulletOverTwoEnemiesDamagesBoth) {
    Actor* left = AddEnemy(90, 100);
    Actor* right = AddEnemy(110, 100);
    Actor* bullet = AddShot(BEHAVIOUR_GUN_BULLET, KindGunBullet, 100, 100, 2.0f);
    Collisions();
    EXPECT_EQ(left->hp, 8.0f);
    EXPECT_EQ(right->hp, 8.0f);
    EXPECT_EQ(bullet->alive, 0);
    EXPECT_EQ(TheGameRecord.Score, 2);
    EXPECT_EQ(Starts(kHit), 2u);
}

TEST_F(CollisionTest, AKillEndsTheFireCycleOnlyForTheWeaponsAndShotsThatOwnIt) {
    struct Case {
        u8 weapon, shot, kind;
        bool cycleEnds;
    };
    // The cycle ends only when both conditions hold: weapon 0, 2 or 3 is selected and the shot is
    // a beam. The last five rows keep weapon 0 and change the shot, so they test the second
    // condition alone.
    const Case cases[] = {
        {0, BEHAVIOUR_BEAM_SHOT, KindBeamShot, true},
        {2, BEHAVIOUR_BEAM_SHOT, KindBeamShot, true},
        {3, BEHAVIOUR_BEAM_SHOT, KindBeamShot, true},
        {1, BEHAVIOUR_BEAM_SHOT, KindBeamShot, false},
        {4, BEHAVIOUR_BEAM_SHOT, KindBeamShot, false},
        {5, BEHAVIOUR_BEAM_SHOT, KindBeamShot, false},
        {0, BEHAVIOUR_GUN_BULLET, KindGunBullet, false},
        {0, BEHAVIOUR_THUNDER_BULLET, KindThunderBullet, false},
        {0, BEHAVIOUR_BOMBLET, KindBomblet, false},
        {0, BEHAVIOUR_SHRAPNEL, KindShrapnel, false},
        {0, BEHAVIOUR_ORB_SHOT, KindOrbShot, false},
    };
    for (const Case& c : cases) {
        // These actors are on the stack and in no list; the response is called directly, so
        // neither the overlap rule nor the table plays a part.
        Actor enemy = MakeActor(BEHAVIOUR_ALERT_ENEMY, KindAlertEnemy);
        enemy.hp = 1;
        Actor shot = MakeActor(c.shot, c.kind);
        shot.power = 1;
        TheGameRecord.SelectedWeapon = c.weapon;
        TheGameRecord.FireState = 2;
        ShotHitsEnemy(&shot, &enemy, &TheGameRecord, &ThePlayState);
        EXPECT_EQ(enemy.alive, 0);
        EXPECT_EQ(TheGameRecord.FireState, c.cycleEnds ? 0 : 2) << int(c.weapon) << " " << int(c.shot);
        // Removes the explosions the response may have put in the lists; the two local actors are
        // not affected.
        FreeAllActors();
    }
}

TEST_F(CollisionTest, WithTheFireBombEveryStoppedShotCountsABombletLess) {
    struct Case {
        u8 weapon;
        i32 before, after;
    };
    // Only weapon 4 lowers the count, and never below zero: 3 becomes 2, 0 stays 0. It is the
    // selected weapon that matters, as the shot is a gun bullet in each case.
    const Case cases[] = {{4, 3, 2}, {4, 0, 0}, {0, 3, 3}, {5, 3, 3}};
    for (const Case& c : cases) {
        Actor enemy = MakeActor(BEHAVIOUR_SLOW_ENEMY, KindSlowEnemy);
        enemy.hp = 100;
        Actor shot = MakeActor(BEHAVIOUR_GUN_BULLET, KindGunBullet);
        TheGameRecord.SelectedWeapon = c.weapon;
        TheGameRecord.BombletsOut = c.before;
        TheGameRecord.HitEvent = 0;
        ShotHitsEnemy(&shot, &enemy, &TheGameRecord, &ThePlayState);
        EXPECT_EQ(TheGameRecord.BombletsOut, c.after) << int(c.weapon) << " " << c.before;
        EXPECT_EQ(TheGameRecord.HitEvent, 1);
        FreeAllActors();
    }
}

// The response finds out for itself which of the two is the enemy, so callers may pass the pair in
// either order.
TEST_F(CollisionTest, AShotResponseWorksWithTheEnemyFirst) {
    Actor enemy = MakeActor(BEHAVIOUR_ACCELERATING_ENEMY, KindAcceleratingEnemy);
    enemy.hp = 3;
    Actor shot = MakeActor(BEHAVIOUR_SHRAPNEL, KindShrapnel);
    shot.power = 1;
    ShotHitsEnemy(&enemy, &shot, &TheGameRecord, &ThePlayState);
    EXPECT_EQ(enemy.hp, 2.0f);
    EXPECT_EQ(shot.alive, 0);
    // Not an enemy (a pickup's behaviour): only the common part happens.
    Actor other = MakeActor(BEHAVIOUR_PRIZE_100, KindPrize100);
    other.hp = 3;
    Actor bullet = MakeActor(BEHAVIOUR_GUN_BULLET, KindGunBullet);
    bullet.power = 1;
    // Cleared because the first call has already set it; otherwise the check below would prove
    // nothing about the second.
    TheGameRecord.HitEvent = 0;
    ShotHitsEnemy(&bullet, &other, &TheGameRecord, &ThePlayState);
    EXPECT_EQ(other.hp, 3.0f);
    EXPECT_EQ(bullet.alive, 1);
    EXPECT_EQ(TheGameRecord.HitEvent, 1);
    FreeAllActors();
}

// ---- D: shots that go through ----

TEST_F(CollisionTest, AFlameInsideAnEnemyStaysAndDamagesItEveryFrame) {
    // Three hits of 0.5 bring hp from 10 to 8.5. The flame's alive flag stays set, so the next
    // step damages the enemy again.
    Actor* enemy = AddEnemy(100, 100, 10);
    Actor* flame = AddShot(BEHAVIOUR_FLAME_SHOT, KindFlameShot, 100, 100, 0.5f);
    // Taken before the loop: one draw per hit makes three in all.
    const u32 after = StateAfterDraws(3);
    for (int frame = 0; frame < 3; ++frame) Collisions();
    EXPECT_EQ(GameRandState, after);  // one roll for a small explosion per hit
    EXPECT_EQ(enemy->hp, 8.5f);
    EXPECT_EQ(flame->alive, 1);
    EXPECT_EQ(enemy->alive, 1);
    EXPECT_EQ(TheGameRecord.Score, 0);  // no point for a piercing hit
    EXPECT_EQ(TheGameRecord.HitEvent, 1);
    EXPECT_EQ(Starts(kHit), 0u);
}

TEST_F(CollisionTest, APiercingKillEndsTheFireCycleOnlyForTheWeaponsThatOwnIt) {
    struct Case {
        u8 weapon, shot, kind;
        bool cycleEnds;
        int draws;
    };
    // Flames and orbs end the cycle with weapon 0, 1 or 4, a different set from the one that goes
    // with the beam. The chain explosion leaves it running even with weapon 0.
    const Case cases[] = {
        {0, BEHAVIOUR_FLAME_SHOT, KindFlameShot, true, 1},
        {1, BEHAVIOUR_ORB_SHOT, KindOrbShot, true, 1},
        {4, BEHAVIOUR_FLAME_SHOT, KindFlameShot, true, 1},
        {2, BEHAVIOUR_FLAME_SHOT, KindFlameShot, false, 1},
        {3, BEHAVIOUR_FLAME_SHOT, KindFlameShot, false, 1},
        {5, BEHAVIOUR_ORB_SHOT, KindOrbShot, false, 1},
        // The chain explosion neither ends the cycle nor rolls.
        {0, BEHAVIOUR_CHAIN_EXPLOSION, KindChainExplosion, false, 0},
    };
    for (const Case& c : cases) {
        Actor enemy = MakeActor(BEHAVIOUR_FIRE_TRAIL_ENEMY, KindFireTrailEnemy);
        enemy.hp = 0.01f;
        enemy.points = 20;
        Actor shot = MakeActor(c.shot, c.kind);
        shot.power = 0.02f;
        TheGameRecord.SelectedWeapon = c.weapon;
        TheGameRecord.FireState = 1;
        TheGameRecord.Score = 0;
        // With 0 draws this is the current state, so the chain explosion's row checks that the
        // generator was not touched.
        const u32 after = StateAfterDraws(c.draws);
        PiercingHit(&shot, &enemy, &TheGameRecord, &ThePlayState);
        EXPECT_EQ(GameRandState, after) << int(c.shot);
        EXPECT_EQ(enemy.alive, 0);
        EXPECT_EQ(shot.alive, 1);
        // The score is reset for each case, so 20 is the kill's reward with no extra point for the
        // hit.
        EXPECT_EQ(TheGameRecord.Score, 20);  // the kill's points only
        EXPECT_EQ(TheGameRecord.FireState, c.cycleEnds ? 0 : 1) << int(c.weapon) << " " << int(c.shot);
        FreeAllActors();
    }
}

// A flame or an orb throws a small explosion where it is on a draw of 1
// modulo 8 and on no other; the chain explosion draws nothing.
TEST_F(CollisionTest, APiercingHitThrowsASmallExplosionOnADrawOfOneInEight) {
    struct Case {
        u8 shot, kind;
    };
    const Case shots[] = {{BEHAVIOUR_FLAME_SHOT, KindFlameShot}, {BEHAVIOUR_ORB_SHOT, KindOrbShot}};
    // Probed before any actor is placed, since the probe frees them all.
    const bool built = ExplosionsBuilt();
    for (const Case& c : shots) {
        for (i32 roll = 0; roll < 8; ++roll) {
            SCOPED_TRACE(std::to_string(c.shot) + " roll " + std::to_string(roll));
            Actor* enemy = AddEnemy(100, 100, 10);
            // Placed off the enemy's centre, so that the explosion's position shows it came from
            // the shot and not from the enemy.
            AddShot(c.shot, c.kind, 103, 98, 0.5f);
            // Rigged as the last thing before the step, so that the hit's roll is the next draw.
            RigNextRoll(8, roll);
            Collisions();
            EXPECT_EQ(enemy->alive, 1);
            std::vector<Actor*> effects = Members(EffectList);
            if (roll == 1 && built) {
                ASSERT_EQ(effects.size(), 1u);
                EXPECT_EQ(effects[0]->behaviour, BEHAVIOUR_SMALL_EXPLOSION);
                EXPECT_EQ(effects[0]->x, 103.0f);
                EXPECT_EQ(effects[0]->y, 98.0f);
            } else {
                EXPECT_TRUE(effects.empty());
            }
            FreeAllActors();
        }
    }
    // Every roll of 1 modulo 8 counts, not just the draw 1 itself.
    for (u32 state = 0;; ++state) {
        // Looks one step ahead: a draw is bits 16 to 30 of the state after the step, while the
        // state to store is the one before it.
        const u32 next = state * 214013u + 2531011u;
        const i32 draw = static_cast<i32>((next >> 16) & 0x7FFFu);
        // Draws below 8 are passed over, so the one found is 9, 17 or another larger number that
        // leaves 1. A test for the draw 1 itself would miss it.
        if (draw % 8 != 1 || draw < 8) continue;
        GameRandState = state;
        break;
    }
    AddEnemy(100, 100, 10);
    AddShot(BEHAVIOUR_FLAME_SHOT, KindFlameShot, 100, 100, 0.5f);
    Collisions();
    EXPECT_EQ(Members(EffectList).size(), built ? 1u : 0u);
    FreeAllActors();

    AddEnemy(100, 100, 10);
    AddShot(BEHAVIOUR_CHAIN_EXPLOSION, KindChainExplosion, 100, 100, 0.02f);
    // This roll would throw an explosion if the response drew at all, so the empty effect list
    // means more than bad luck with the draw.
    RigNextRoll(8, 1);
    const u32 before = GameRandState;
    Collisions();
    EXPECT_EQ(GameRandState, before);
    EXPECT_EQ(EffectList.head, nullptr);
}

// The tank meets the enemies before the pickups: with an enemy and a large
// prize on it in one frame, the ram takes the first draw and the prize the
// second.
TEST_F(CollisionTest, TheTankRamsEnemiesBeforeItCollectsPickups) {
    // First draw: 1 of 4 (the cannon) and 0 of 7 (a shell); second: 2 of 4
    // (the gun) and 1 of 7 (a cannon point). Only the order of the two
    // pairs tells which roll goes where.
    for (u32 state = 1;; ++state) {
        // Works out two draws in a row from each candidate, since the ram and the prize take one
        // each.
        u32 s = state * 214013u + 2531011u;
        const i32 first = static_cast<i32>((s >> 16) & 0x7FFFu);
        s = s * 214013u + 2531011u;
        const i32 second = static_cast<i32>((s >> 16) & 0x7FFFu);
        // Draws of 21 and then 22 would fit: 21 leaves 1 of 4 and 0 of 7, 22 leaves 2 of 4 and 1
        // of 7. As 4 and 7 share no factor, each pair of remainders does occur.
        if (first % 4 == 1 && first % 7 == 0 && second % 4 == 2 && second % 7 == 1) {
            GameRandState = state;
            break;
        }
    }
    AddTank(100, 100);
    AddEnemy(140, 125, 10);
    AddPickup(BEHAVIOUR_PRIZE_1000, 140, 125, 1000);
    TheGameRecord.WeaponStock[0] = 5;
    Collisions();
    // The ram takes 10 from the cannon and the prize gives 1 back, which makes 41. In the other
    // order the prize would add a shell, making 6, and the ram would bring the gun to 40.
    EXPECT_EQ(TheGameRecord.CannonHealth, 50 - 10 + 1);
    EXPECT_EQ(TheGameRecord.GunHealth, 50);
    EXPECT_EQ(TheGameRecord.HullHealth, 50);
    EXPECT_EQ(TheGameRecord.WeaponStock[0], 5);
    EXPECT_EQ(TheGameRecord.Score, 1000);
}

// ---- E: prizes ----

TEST_F(CollisionTest, ALargePrizeGivesWhatTheRollPicksAndEveryPrizeItsPoints) {
    struct Case {
        u8 prize;
        i32 roll;
        u16 stock;
        i32 cannon, gun, hull;
    };
    const Case cases[] = {
        {BEHAVIOUR_PRIZE_1000, 0, 6, 50, 50, 50}, {BEHAVIOUR_PRIZE_1000, 1, 5, 51, 50, 50},
        {BEHAVIOUR_PRIZE_500, 2, 5, 50, 51, 50},  {BEHAVIOUR_PRIZE_500, 3, 5, 50, 50, 51},
        {BEHAVIOUR_PRIZE_1000, 4, 5, 50, 50, 50}, {BEHAVIOUR_PRIZE_1000, 5, 5, 50, 50, 50},
        {BEHAVIOUR_PRIZE_500, 6, 5, 50, 50, 50},  {BEHAVIOUR_PRIZE_100, 0, 5, 50, 50, 50},
        {BEHAVIOUR_PRIZE_100, 3, 5, 50, 50, 50},
    };
    // Of the seven rolls, 0 gives a shell, 1 to 3 give one point to the cannon, gun or hull, and 4
    // to 6 give nothing. The small prize gives no bonus even on rolls 0 and 3, yet it still uses
    // up a draw.
    for (const Case& c : cases) {
        FreeAllActors();
        TheGameRecord.WeaponStock[0] = 5;
        TheGameRecord.CannonHealth = TheGameRecord.GunHealth = TheGameRecord.HullHealth = 50;
        TheGameRecord.Score = 0;
        const u32 sounds = Starts(kPrize);
        AddTank(100, 400);
        // Each prize gets 1000 points whatever its behaviour, so the score check shows that the
        // points come from the actor's own field.
        Actor* prize = AddPickup(c.prize, 140, 420, 1000);
        RigNextRoll(7, c.roll);
        const u32 after = StateAfterDraws(1);
        Collisions();
        EXPECT_EQ(GameRandState, after);
        EXPECT_EQ(TheGameRecord.WeaponStock[0], c.stock) << int(c.prize) << " " << c.roll;
        EXPECT_EQ(TheGameRecord.CannonHealth, c.cannon) << int(c.prize) << " " << c.roll;
        EXPECT_EQ(TheGameRecord.GunHealth, c.gun) << int(c.prize) << " " << c.roll;
        EXPECT_EQ(TheGameRecord.HullHealth, c.hull) << int(c.prize) << " " << c.roll;
        EXPECT_EQ(TheGameRecord.Score, 1000);
        EXPECT_EQ(prize->alive, 0);
        EXPECT_EQ(Starts(kPrize), sounds + 1);
    }
}

TEST_F(CollisionTest, APrizesBonusIsClampedAtOnce) {
    TheGameRecord.HullHealth = 100;
    TheGameRecord.WeaponStock[0] = 99;
    AddTank(100, 400);
    AddPickup(BEHAVIOUR_PRIZE_1000, 140, 420, 1000);
    // Roll 3 would raise the hull from 100 to 101, and roll 0 further down the stock from 99 to
    // 100. Both limits are applied within the collision step, without a frame driver.
    RigNextRoll(7, 3);
    Collisions();
    EXPECT_EQ(TheGameRecord.HullHealth, 100);
    FreeAllActors();
    AddTank(100, 400);
    AddPickup(BEHAVIOUR_PRIZE_500, 140, 420, 500);
    RigNextRoll(7, 0);
    Collisions();
    EXPECT_EQ(TheGameRecord.WeaponStock[0], 99);
}

// ---- F: items ----

TEST_F(CollisionTest, ARepairItemAtNinetyFiveLeavesOneHundredAndFifteenUntilTheFrameDriverClamps) {
    TheGameRecord.CannonHealth = 95;
    TheGameRecord.GunHealth = 10;
    TheGameRecord.HullHealth = 90;
    // Static, so that the lambda can write to it without capturing anything.
    static i32 seenInScene[3];
    // A frame of play: the collision step inside the scene, as the game
    // scene calls it, and the frame driver's clamp around it.
    for (SceneRoutine& scene : SceneTable)
        scene = [](SceneSequence*, GameRecord* record, PlayState* play) {
            // Reads the healths right after the step and still inside the scene, before the frame
            // driver's clamp can hide the overshoot: 95 + 20 = 115 and 90 + 20 = 110.
            TestCollisions(record, play);
            seenInScene[0] = record->CannonHealth;
            seenInScene[1] = record->GunHealth;
            seenInScene[2] = record->HullHealth;
        };
    AddTank(100, 400);
    Actor* item = AddPickup(BEHAVIOUR_REPAIR_ITEM, 140, 420);
    // Each entry of the scene table has been replaced, so the routine above runs whichever scene
    // the sequence selects.
    RunFrame(&TheSceneSequence, &TheGameRecord, &ThePlayState);
    EXPECT_EQ(seenInScene[0], 115);
    EXPECT_EQ(seenInScene[1], 30);
    EXPECT_EQ(seenInScene[2], 110);
    EXPECT_EQ(TheGameRecord.CannonHealth, 100);
    EXPECT_EQ(TheGameRecord.GunHealth, 30);
    EXPECT_EQ(TheGameRecord.HullHealth, 100);
    EXPECT_EQ(item->alive, 0);
    EXPECT_EQ(Starts(kItem), 1u);
    EXPECT_EQ(TheGameRecord.Score, 0);
}

TEST_F(CollisionTest, SpeedAndCoolantItemsSetTheirStateAndScoreNothing) {
    Actor* tank = AddTank(100, 400);
    Actor* speed = AddPickup(BEHAVIOUR_SPEED_ITEM, 140, 420, 77);
    // A value left over from an earlier boost: collecting the item must set the counter back to 0,
    // not let it go on from 120.
    ThePlayState.SpeedBoostFrames = 120;
    const u32 state = GameRandState;
    Collisions();
    EXPECT_EQ(tank->vx, 3.5f);
    EXPECT_EQ(speed->alive, 0);
    EXPECT_EQ(ThePlayState.SpeedBoostFrames, 0);
    // An unchanged state means that this item makes no random draw, unlike a prize.
    EXPECT_EQ(GameRandState, state);

    // The tank from the first part is still in its list and collects this item too.
    Actor* coolant = AddPickup(BEHAVIOUR_COOLANT_ITEM, 140, 420);
    TheGameRecord.GunHeatState = 1;
    ThePlayState.CoolantFrames = 99;
    Collisions();
    EXPECT_EQ(coolant->alive, 0);
    EXPECT_EQ(TheGameRecord.GunHeatState, 2);
    EXPECT_EQ(ThePlayState.CoolantFrames, 0);
    // The speed item, still in its list until the next pass, is collected
    // again: one more sound.
    EXPECT_EQ(Starts(kItem), 3u);
    EXPECT_EQ(TheGameRecord.Score, 0);
    EXPECT_EQ(TheGameRecord.HullHealth, 50);
}

// ---- The explosions the responses leave (once the effects add them) ----

TEST_F(CollisionTest, ResponsesLeaveTheirExplosionsWhereThePartnersAre) {
    if (!ExplosionsBuilt()) GTEST_SKIP() << "the explosions' spawners add nothing yet";
    // A kill: a small explosion at the shot, a large one at the enemy.
    Actor* enemy = AddEnemy(100, 150, 1.0f);
    // Offset from the enemy by (4, 2), so that the two explosions can be told apart by position.
    AddShot(BEHAVIOUR_GUN_BULLET, KindGunBullet, 104, 152, 1.0f);
    Collisions();
    std::vector<Actor*> effects = Members(EffectList);
    ASSERT_EQ(effects.size(), 2u);
    // The order in the list is part of the check: the enemy's large explosion comes before the
    // shot's small one.
    EXPECT_EQ(effects[0]->behaviour, BEHAVIOUR_LARGE_EXPLOSION);
    // The enemy is dead by now, but it stays in its list until that is walked, so it can still be
    // read.
    EXPECT_EQ(effects[0]->x, enemy->x);
    EXPECT_EQ(effects[1]->behaviour, BEHAVIOUR_SMALL_EXPLOSION);
    EXPECT_EQ(effects[1]->x, 104.0f);

    // A bullet over two enemies: two small explosions.
    FreeAllActors();
    AddEnemy(90, 100);
    AddEnemy(110, 100);
    AddShot(BEHAVIOUR_GUN_BULLET, KindGunBullet, 100, 100);
    Collisions();
    EXPECT_EQ(Members(EffectList).size(), 2u);

    // A thunder bullet leaves a chain explosion in the shots' list, which the
    // same collision step reaches and lets hurt the enemy at once.
    FreeAllActors();
    Actor* target = AddEnemy(100, 100, 10);
    AddShot(BEHAVIOUR_THUNDER_BULLET, KindThunderBullet, 100, 100, 1.0f);
    Collisions();
    std::vector<Actor*> shots = Members(PlayerShotList);
    // The bullet is still listed although it is spent, and the explosion it left follows it. That
    // place lets the running pass over the shots reach the new actor.
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[1]->behaviour, BEHAVIOUR_CHAIN_EXPLOSION);
    // The bullet takes 1 and the chain explosion takes its own power in the same step; that power
    // is read from the actor, so the test does not fix its value.
    EXPECT_EQ(target->hp, 10.0f - 1.0f - shots[1]->power);
    EXPECT_EQ(EffectList.head, nullptr);

    // A ram: one large explosion at the enemy.
    FreeAllActors();
    AddTank(100, 400);
    AddEnemy(140, 420);
    // The roll is left to chance, because the part of the tank that suffers makes no difference to
    // the number of explosions.
    Collisions();
    EXPECT_EQ(Members(EffectList).size(), 1u);
}

}  // namespace
