// A long play of the real game, frame by frame, watching what comes and goes
// in the actor lists: every enemy type comes down growing from nothing,
// every pickup is earned the way the game earns it, prizes steer, and the
// lost tank goes up in its huge explosion.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "actors/effects.h"
#include "actors/player/weapons.h"
#include "play_fixture.h"

namespace {

using plat::Key;

// The scale an actor reaches after n unpaused updates of grow mode from 0,
// step by step in f32 as the game adds it.
f32 GrownScale(f32 step, int n) {
    f32 scale = 0.0f;
    for (int i = 0; i < n; ++i)
        if (scale <= 1.0f) scale += step;
    return scale;
}

std::vector<Actor*> Members(const ActorList& list) {
    std::vector<Actor*> all;
    for (Actor* a = list.head; a != nullptr; a = a->next) all.push_back(a);
    return all;
}

const Actor* OldestLargeExplosion() {
    for (Actor* a = EffectList.head; a != nullptr; a = a->next)
        if (a->behaviour == BEHAVIOUR_LARGE_EXPLOSION) return a;
    return nullptr;
}

// What one long play showed.
struct Seen {
    std::set<int> enemyTypes;
    int enemyFrames = 0;                 // enemy-frames checked
    std::vector<std::string> faults;     // the first few broken rules
    std::map<int, int> rolledDrops;      // pickups born from a drop roll, by behaviour
    int timerRepairs = 0;                // repair items born from the scene's timer (after the passes)
    int repairsMovedOnce = 0;            // repair items one frame after that
    int steeringPrizes = 0;              // prize-frames with turns taken
    int puffs = 0, clouds = 0, shrapnel = 0, bomblets = 0;
    int bonusFrames = 0;
    int playerExplosionFrames = 0;
    int holdFrames = 0;

    void Fault(int frame, const std::string& what) {
        if (faults.size() < 10) faults.push_back("frame " + std::to_string(frame) + ": " + what);
    }
};

class SpawnsInPlay : public PlayFixture {
protected:
    // One enemy against its path: it has moved n frames down from its base
    // line, its scale is what n growth steps give, and its box has grown a
    // pixel a frame up to its full size.
    static bool OnItsPath(const Actor& e, std::string* why) {
        if (e.behaviour == BEHAVIOUR_ACCELERATING_ENEMY) {
            // Its speed changes, so it grows by its distance / 200.
            for (int base = 60; base <= 66; ++base) {
                const f32 down = e.y - static_cast<f32>(base);
                if (down < 0.0f) continue;
                const f32 want = down / 200.0f;
                if (want <= 1.0f ? std::fabs(e.scaleX - want) < 0.01f
                                 : e.scaleX > 1.0f && e.scaleX <= 1.0f + e.vy / 200.0f + 0.01f)
                    return true;
            }
            *why = "accelerating enemy at y " + std::to_string(e.y) + " with scale " + std::to_string(e.scaleX);
            return false;
        }
        f32 step = 0.0f;
        int fullW = 0, fullH = 0, firstBase = 60, lastBase = 60;
        switch (e.behaviour) {
        case BEHAVIOUR_SLOW_ENEMY: step = 0.004f, fullW = 60, fullH = 50, lastBase = 66; break;
        case BEHAVIOUR_FIRE_TRAIL_ENEMY: step = 0.006f, fullW = 9, fullH = 39; break;
        case BEHAVIOUR_ALERT_ENEMY: step = e.vy / 200.0f, fullW = 61, fullH = 51; break;
        default: *why = "not an enemy: behaviour " + std::to_string(e.behaviour); return false;
        }
        for (int base = firstBase; base <= lastBase; ++base) {
            const f32 frames = (e.y - static_cast<f32>(base)) / e.vy;
            if (frames < 0.0f || frames != std::floor(frames)) continue;
            const int n = static_cast<int>(frames);
            if (e.scaleX == GrownScale(step, n) && e.scaleY == e.scaleX && e.hitWidth == std::min(n, fullW) &&
                e.hitHeight == std::min(n, fullH))
                return true;
        }
        std::ostringstream out;
        out << "enemy " << int(e.behaviour) << " at y " << e.y << " vy " << e.vy << " scale " << e.scaleX << " box "
            << e.hitWidth << "x" << e.hitHeight;
        *why = out.str();
        return false;
    }

    // Watches one frame, given the record as the frame before left it.
    static void Watch(int frame, const GameRecord& before, const PlayState& playBefore, bool alertBefore,
                      Seen* seen) {
        const GameRecord& r = TheGameRecord;
        const PlayState& p = ThePlayState;
        seen->bonusFrames += r.BonusTime;

        bool alertNow = false;
        for (const Actor* e : Members(EnemyList)) {
            seen->enemyTypes.insert(e->behaviour);
            alertNow |= e->behaviour == BEHAVIOUR_ALERT_ENEMY || e->behaviour == BEHAVIOUR_ACCELERATING_ENEMY;
            if (e->alive != 1) continue;  // ended by a hit this frame, freed by the next pass
            ++seen->enemyFrames;
            std::string why;
            if (!OnItsPath(*e, &why)) seen->Fault(frame, why);
            // One spawned at the end of this frame meets its bounds in its
            // first update.
            const bool updated = e->hitWidth > 0;
            if (updated && (e->x < e->minX || e->x > e->maxX || e->y < e->minY || e->y > e->maxY))
                seen->Fault(frame, "enemy alive outside its bounds");
        }
        // Only the alert and the accelerating enemy set the hold (it stays
        // until any actor leaves its bounds).
        seen->holdFrames += p.MenuHold;
        if (p.MenuHold == 1 && playBefore.MenuHold == 0 && !alertNow && !alertBefore)
            seen->Fault(frame, "menu held with no alert or accelerating enemy");

        const Actor* oldest = OldestLargeExplosion();
        for (const Actor* a : Members(PickupList)) {
            const bool item = a->behaviour == BEHAVIOUR_REPAIR_ITEM || a->behaviour == BEHAVIOUR_SPEED_ITEM ||
                              a->behaviour == BEHAVIOUR_COOLANT_ITEM;
            if (item && a->y == 60.0f) {
                // Spawned after the passes: the scene's repair timer.
                ++seen->timerRepairs;
                if (a->behaviour != BEHAVIOUR_REPAIR_ITEM) seen->Fault(frame, "a timer item that is no repair item");
                if (r.HullHealth > 0 && r.CannonHealth > 0 && r.GunHealth > 0)
                    seen->Fault(frame, "a repair item with every part whole");
            } else if (item && a->y == 61.5f && a->behaviour == BEHAVIOUR_REPAIR_ITEM) {
                ++seen->repairsMovedOnce;
            } else if (item && a->y == 61.5f) {
                // Spawned by the effects pass and moved once by the pickups'.
                ++seen->rolledDrops[a->behaviour];
                if (before.HitEvent != 1) seen->Fault(frame, "an item dropped without a hit");
                if (a->behaviour == BEHAVIOUR_COOLANT_ITEM && r.BonusTime != 1 && before.BonusTime != 1)
                    seen->Fault(frame, "a coolant item outside bonus time");
            } else if (!item && a->steerCount == 1 && oldest != nullptr && a->x == oldest->x + a->vx &&
                       a->y == oldest->y + 3.0f) {
                // Out of the oldest large explosion this frame.
                ++seen->rolledDrops[a->behaviour];
                if (before.HitEvent != 1) seen->Fault(frame, "a prize dropped without a hit");
            }
            if (!item && a->steerCount > 1) {
                ++seen->steeringPrizes;
                if (a->steerCount > 80) seen->Fault(frame, "a prize past its last turn");
            }
        }
        for (const Actor* d : Members(DecorList)) {
            if (d->behaviour == BEHAVIOUR_FIRE_TRAIL) ++seen->puffs;
            if (d->behaviour == BEHAVIOUR_CLOUD) {
                ++seen->clouds;
                bool speed = false;
                for (f32 s : CloudSpeeds) speed |= d->vx == s;
                if (!speed || d->y < 0.0f || d->y >= 50.0f || d->scaleX != 0.5f)
                    seen->Fault(frame, "a cloud off its band or speeds");
            }
        }
        for (const Actor* s : Members(PlayerShotList)) {
            seen->shrapnel += s->behaviour == BEHAVIOUR_SHRAPNEL;
            seen->bomblets += s->behaviour == BEHAVIOUR_BOMBLET;
        }
        for (const Actor* e : Members(EffectList)) {
            if (e->behaviour != BEHAVIOUR_PLAYER_EXPLOSION) continue;
            ++seen->playerExplosionFrames;
            if (r.GameOver != 1) seen->Fault(frame, "the huge explosion before game over");
        }
    }
};

TEST_F(SpawnsInPlay, ALongPlayShowsEveryEnemyEveryDropAndTheLostTank) {
    BeginPlaying();
    ASSERT_NE(PlayerList.head, nullptr);
    // A well-armed tank: everything in stock and the upgraded gun, fire
    // bombs selected.
    GameRecord& r = TheGameRecord;
    const u16 stock[6] = {99, 50, 45, 10, 30, 20};
    for (int i = 0; i < 6; ++i) r.WeaponStock[i] = stock[i];
    r.GunUpgrade = 1;
    r.SelectedWeapon = WEAPON_FIRE_BOMB;

    constexpr int kFightFrames = 12000;
    Seen seen;
    int frame = 0, overAt = 0;
    bool alertBefore = false;
    // Sweeps left and right with the gun held, a main shot every second.
    while (frame < 20000 && (overAt == 0 || frame < overAt + 300)) {
        const GameRecord before = TheGameRecord;
        const PlayState playBefore = ThePlayState;
        const int phase = (frame / 60) % 2;
        const bool fire = frame % 60 == 0;
        const Key side = phase == 0 ? Key::Left : Key::Right;
        if (frame >= kFightFrames)
            Frame();  // hands off: the enemies win
        else if (fire)
            Frame({side, Key::X, Key::Z});
        else
            Frame({side, Key::X});
        ++frame;
        Watch(frame, before, playBefore, alertBefore, &seen);
        alertBefore = false;
        for (const Actor* e : Members(EnemyList))
            alertBefore |= e->behaviour == BEHAVIOUR_ALERT_ENEMY || e->behaviour == BEHAVIOUR_ACCELERATING_ENEMY;
        if (overAt == 0 && r.GameOver == 1) overAt = frame;
    }
    std::ostringstream summary;
    summary << "frames " << frame << " game over at " << overAt << ", kills " << r.Kills << ", bonus frames "
            << seen.bonusFrames << ", enemy frames " << seen.enemyFrames << ", drops";
    for (auto [b, n] : seen.rolledDrops) summary << " " << b << ":" << n;
    summary << ", timer repairs " << seen.timerRepairs << "/" << seen.repairsMovedOnce << ", steering " << seen.steeringPrizes << ", puffs "
            << seen.puffs << ", clouds " << seen.clouds << ", shrapnel " << seen.shrapnel << ", bomblets "
            << seen.bomblets << ", hold " << seen.holdFrames << ", huge " << seen.playerExplosionFrames;
    SCOPED_TRACE(summary.str());

    for (const std::string& f : seen.faults) ADD_FAILURE() << f;
    for (int type : {BEHAVIOUR_SLOW_ENEMY, BEHAVIOUR_FIRE_TRAIL_ENEMY, BEHAVIOUR_ALERT_ENEMY,
                     BEHAVIOUR_ACCELERATING_ENEMY})
        EXPECT_EQ(seen.enemyTypes.count(type), 1u) << "enemy " << type;
    for (int drop : {BEHAVIOUR_PRIZE_1000, BEHAVIOUR_PRIZE_500, BEHAVIOUR_PRIZE_100, BEHAVIOUR_SPEED_ITEM,
                     BEHAVIOUR_COOLANT_ITEM})
        EXPECT_GT(seen.rolledDrops[drop], 0) << "drop " << drop;
    EXPECT_GT(seen.timerRepairs, 0);
    // Every repair item came from the timer: born at y 60, moved once.
    EXPECT_LE(seen.repairsMovedOnce, seen.timerRepairs);
    EXPECT_GE(seen.repairsMovedOnce, seen.timerRepairs - 1);
    EXPECT_GT(seen.steeringPrizes, 0);
    EXPECT_GT(seen.puffs, 0);
    EXPECT_GT(seen.clouds, 0);
    EXPECT_GT(seen.shrapnel, 0);
    EXPECT_GT(seen.bomblets, 0);
    EXPECT_GT(seen.holdFrames, 0);
    EXPECT_GT(seen.bonusFrames, 0);
    EXPECT_NE(overAt, 0);
    EXPECT_GT(seen.playerExplosionFrames, 0);
}

}  // namespace
