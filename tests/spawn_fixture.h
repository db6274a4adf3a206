// Hand-built play for the spawners and behaviours of enemies, effects and
// pickups, on the actor fixture (a fresh process, a windowed display, the
// sound effects loaded): whole frames of the list passes, and a look ahead
// at the program's random generator.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "actor_fixture.h"
#include "actors/pass.h"

class SpawnTest : public ActorTest {
protected:
    static GameRecord& Record() { return TheGameRecord; }
    static PlayState& Play() { return ThePlayState; }

    static int Count(const ActorList& list) { return static_cast<int>(Members(list).size()); }
    static int Count(const ActorList& list, u8 behaviour) {
        int n = 0;
        for (Actor* a = list.head; a != nullptr; a = a->next) n += a->behaviour == behaviour;
        return n;
    }
    // The last actor of a list (the one spawned last), or null.
    static Actor* Last(const ActorList& list) { return list.head == nullptr ? nullptr : list.tail; }

    // Frames of the actors as the game scene runs them: the list passes,
    // and, with collisions, the collision step after them.
    static void Frame(int frames = 1, bool collisions = false) {
        for (int i = 0; i < frames; ++i) {
            PlayerPass();
            CombatPass();
            if (collisions) Collisions();
        }
    }

    // A tank standing still at x (its cell's left edge) on the ground, with
    // the tank's own collision box and its three parts whole. Its own
    // behaviour is stood in for: it only keeps its box where it is.
    static Actor* ParkedTank(f32 x) {
        Actor t = MakeActor(BEHAVIOUR_PLAYER_TANK, KindPlayer, x, 425.0f);
        t.minX = 0;
        t.maxX = 360;
        t.minY = 55;
        t.maxY = 425;
        t.width = 80;
        t.height = 55;
        t.vx = 1.5f;
        t.hitWidth = 71;
        t.hitHeight = 25;
        t.hitOffsetX = 4;
        t.hitOffsetY = 22;
        t.scaleX = t.scaleY = 1.0f;
        t.surface = 7;
        StandIn(BEHAVIOUR_PLAYER_TANK, [](GameRecord*, Actor* tank, PlayState*) { UpdateActorRect(tank); });
        TheGameRecord.HullHealth = TheGameRecord.CannonHealth = TheGameRecord.GunHealth = 100;
        return Spawn(t, LIST_PLAYER);
    }

    // The next n results of the generator, left undrawn.
    static std::vector<i32> PeekRands(int n) {
        const u32 saved = GameRandState;
        std::vector<i32> r;
        for (int i = 0; i < n; ++i) r.push_back(GameRand());
        GameRandState = saved;
        return r;
    }
    // Results drawn since `before` (a state saved earlier): how many draws
    // took the generator to where it is now (up to a limit).
    static int DrawsSince(u32 before, int limit = 1000) {
        const u32 now = GameRandState;
        u32 s = before;
        for (int n = 0; n <= limit; ++n) {
            if (s == now) return n;
            s = s * 214013u + 2531011u;
        }
        return -1;
    }
    // Sets the generator to the first state (counting from 1) whose next
    // draws satisfy the test; the test is handed a function that draws one.
    static void SeedWhere(const std::function<bool(const std::function<i32()>&)>& test) {
        for (u32 s = 1; s < 1000000; ++s) {
            GameRandState = s;
            if (test([] { return GameRand(); })) {
                GameRandState = s;
                return;
            }
        }
        FAIL() << "no generator state found";
    }
};
