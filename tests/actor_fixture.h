// A fresh process for tests of actors: an empty temporary game folder, the
// window-mode display with its 640 x 480 back buffer, every sound effect
// loaded (so that EffectStarts counts what the game plays), and helpers to
// build actors, put them into lists and run the list passes.
//
//     class MyTest : public ActorTest {};
//     TEST_F(MyTest, Something) {
//         Actor t = MakeActor(BEHAVIOUR_SLOW_ENEMY, KindSlowEnemy, 100, 50);
//         t.hp = 5;
//         Actor* enemy = Spawn(t, LIST_ENEMY);
//         StandIn(BEHAVIOUR_SLOW_ENEMY, [](GameRecord*, Actor* a, PlayState*) { a->y += 1; });
//         CombatPass();
//         EXPECT_EQ(Members(EnemyList).size(), 1u);
//     }
//
// Whatever is left in the lists is freed when the test ends; StandIn
// routines go back to the game's own with the next test's fresh process.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "actors/actor.h"
#include "actors/behaviours.h"
#include "actors/collision.h"
#include "actors/frames.h"
#include "actors/pass.h"
#include "core/record.h"
#include "gfx_fixture.h"
#include "sound/effects.h"
#include "sound/wavefile.h"

inline bool operator==(const ActorRect& a, const ActorRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline std::ostream& operator<<(std::ostream& out, const ActorRect& r) {
    return out << "[" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "]";
}

class ActorTest : public GfxTest {
protected:
    void SetUp() override {
        GfxTest::SetUp();
        StartDisplay(false);
        LoadAllEffects();
    }

    void TearDown() override {
        FreeAllActors();
        ReleaseSoundEffects();
        GfxTest::TearDown();
    }

    // A spawner's template before it fills anything in: every field 0,
    // alive 1.
    static Actor MakeActor(u8 behaviour, u8 kind = 0, f32 x = 0, f32 y = 0) {
        Actor a{};
        a.behaviour = behaviour;
        a.collisionKind = kind;
        a.x = x;
        a.y = y;
        a.alive = 1;
        return a;
    }

    // A copy of the template at the tail of list 0..6: the new actor.
    static Actor* Spawn(const Actor& actorTemplate, i32 listNumber) {
        SpawnActor(&actorTemplate, listNumber);
        ActorList* list = ListByNumber(listNumber);
        return list != nullptr && list->head != nullptr ? list->tail : nullptr;
    }

    static ActorList* ListByNumber(i32 n) {
        ActorList* const lists[ACTOR_LIST_COUNT] = {&PlayerList, &PlayerShotList, &EnemyList, &EffectList,
                                                    &DecorList,  &PickupList,     &AuxList};
        return n >= 0 && n < ACTOR_LIST_COUNT ? lists[n] : nullptr;
    }

    // The actors of a list, head first.
    static std::vector<Actor*> Members(const ActorList& list) {
        std::vector<Actor*> all;
        for (Actor* a = list.head; a != nullptr; a = a->next) all.push_back(a);
        return all;
    }

    // The routine of one BehaviourId, for this test only.
    static void StandIn(u8 behaviour, BehaviourRoutine routine) { BehaviourTable[behaviour] = routine; }

    // The two passes of a frame of play, in the game scene's order.
    static void PlayerPass() { UpdatePlayerAndDecor(&TheGameRecord, &ThePlayState); }
    static void CombatPass() { UpdateCombatLists(&TheGameRecord, &ThePlayState); }
    static void Collisions() { TestCollisions(&TheGameRecord, &ThePlayState); }

    // How often an effect has started since the test began.
    static u32 Starts(int effect) { return plat::SoundVoiceStarts(effect); }

    // Sets the program-wide generator so that its next draw, taken modulo
    // `choices`, is `want`.
    static void RigNextRoll(i32 choices, i32 want) {
        for (u32 state = 0;; ++state) {
            const u32 next = state * 214013u + 2531011u;
            if (static_cast<i32>((next >> 16) & 0x7FFFu) % choices == want) {
                GameRandState = state;
                return;
            }
        }
    }

private:
    // A few samples each: enough for a buffer that plays.
    static void LoadAllEffects() {
        ASSERT_TRUE(CreateSoundDevice());
        WaveFormatRecord format;
        format.formatTag = WAVE_FORMAT_PCM;
        format.channels = 2;
        format.samplesPerSec = 44100;
        format.bitsPerSample = 16;
        format.blockAlign = 4;
        format.avgBytesPerSec = 44100 * 4;
        const std::vector<u8> samples(64, 1);
        for (int effect = 0; effect < SOUND_EFFECT_COUNT; ++effect)
            ASSERT_TRUE(CreateEffectBuffer(effect, format, static_cast<u32>(samples.size()), samples.data()));
    }
};
