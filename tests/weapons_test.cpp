// The tank's shots on small fixtures: the phase tables, every spawner's
// template, the beam's narrowing, each of the six main weapons fired from
// the tank until the weapon is free again, and the rules of the single shots.
#include <gtest/gtest.h>

#include <functional>

#include "player_fixture.h"

namespace {

class Weapons : public PlayerFixture {};

std::string Dump(const Actor& actor) {
    StateWriter writer;
    ZOR_DUMP_FIELDS(writer, actor, ACTOR_FIELDS);
    return writer.Text();
}

// What GameRand() % n - offset will give next, without drawing it.
f32 NextRandom(i32 n, i32 offset) {
    const u32 saved = GameRandState;
    const i32 value = GameRand() % n - offset;
    GameRandState = saved;
    return static_cast<f32>(value);
}

// A shot as its spawner must build it: the template's fields, the box
// centred on the truncated position.
Actor Expected(u8 behaviour, f32 x, f32 y, i32 w, i32 h, ActorRect src, std::array<i32, 4> bounds, f32 vx, f32 vy,
               f32 power, f32 hp, f32 sx, f32 sy, i32 hitW, i32 hitH, u8 kind, i32 surface) {
    Actor a{};
    a.x = x;
    a.y = y;
    a.minX = bounds[0];
    a.maxX = bounds[1];
    a.minY = bounds[2];
    a.maxY = bounds[3];
    a.width = w;
    a.height = h;
    a.vx = vx;
    a.vy = vy;
    a.hitWidth = hitW;
    a.hitHeight = hitH;
    a.power = power;
    a.behaviour = behaviour;
    a.alive = 1;
    a.srcRect = src;
    a.scaleX = sx;
    a.scaleY = sy;
    a.hp = hp;
    a.collisionKind = kind;
    a.surface = surface;
    const i32 ix = static_cast<i32>(x), iy = static_cast<i32>(y);
    a.hitRect = {ix - (hitW >> 1), iy - (hitH >> 1), ix + (hitW >> 1), iy + (hitH >> 1)};
    return a;
}

TEST_F(Weapons, PhaseTablesUseTheGamesOwnPi) {
    EXPECT_EQ(SineTable[0], 0);
    EXPECT_EQ(SineTable[256], 65535);  // just short of a whole
    EXPECT_EQ(CosineTable[0], 65536);
    EXPECT_EQ(CosineTable[512], -65535);
    EXPECT_EQ(SineTable[15], 6023);
    EXPECT_EQ(SineTable[768], -65535);
    // Truncated towards zero on both sides.
    EXPECT_EQ(SineTable[1], 402);
    EXPECT_EQ(SineTable[1023], -402);
    EXPECT_EQ(CosineTable[256], 0);
}

TEST_F(Weapons, EverySpawnerBuildsItsTemplate) {
    Actor tank{};
    tank.x = 100.75f;
    tank.y = 425.0f;
    tank.behaviour = BEHAVIOUR_PLAYER_TANK;
    Actor shell{};
    shell.x = 145.5f;
    shell.y = 250.25f;
    shell.scaleX = 0.75f;
    shell.scaleY = 0.5f;
    shell.behaviour = BEHAVIOUR_MAIN_SHELL;
    Actor orb = shell;
    orb.behaviour = BEHAVIOUR_ORB_SHOT;
    Actor explosion{};
    explosion.x = 300.5f;
    explosion.y = 200.75f;
    explosion.scaleX = 0.5f;
    explosion.scaleY = 0.25f;
    explosion.behaviour = BEHAVIOUR_LARGE_EXPLOSION;
    R().QuadFlameSelected = 0;

    struct Case {
        const char* name;
        std::function<void()> spawn;
        std::function<Actor()> expected;  // evaluated before the spawn (it peeks at the next random number)
    };
    const Case cases[] = {
        {"main shell", [&] { SpawnMainShell(&R(), &tank); },
         [&] {
             return Expected(1, 145.75f, 420.0f, 12, 12, {0, 0, 0, 0}, {-12, 428, -12, 492}, 0, -2.5f, 5.0f, 1.0f,
                             1, 1, 12, 12, 1, 8);
         }},
        {"gun bullet", [&] { SpawnGunBullet(&R(), &tank); },
         [&] {
             return Expected(4, 133.75f, 442.0f, 4, 12, {12, 0, 16, 12}, {-4, 444, -12, 492}, NextRandom(3, 1),
                             -7.5f, 0.8f, 1.0f, 1, 1, 4, 12, 3, 8);
         }},
        {"beam from a shell", [&] { SpawnBeamShot(&R(), &shell); },
         [&] {
             return Expected(12, 145.5f, 241.25f, 14, 12, {16, 0, 30, 12}, {-14, 454, -14, 494}, 0, -6.0f, 2.0f,
                             1.0f, 0, 1, 14, 12, 9, 8);
         }},
        {"beam from an orb", [&] { SpawnBeamShot(&R(), &orb); },
         [&] {
             return Expected(12, 145.5f, 238.25f, 14, 12, {16, 0, 30, 12}, {-14, 454, -14, 494}, 0, -6.0f, 2.0f,
                             1.0f, 0, 1, 14, 12, 9, 8);
         }},
        {"flame 0", [&] { SpawnFlameShot(&R(), &shell, 0); },
         [&] {
             return Expected(13, 153.5f, 250.25f, 16, 16, {0, 0, 16, 16}, {-16, 456, -16, 496}, -8, 0, 0.03f, 0.0f,
                             0.75f, 0.5f, 16, 16, 10, 23);
         }},
        {"thunder bullet", [&] { SpawnThunderBullet(&R(), &tank); },
         [&] {
             return Expected(17, 133.75f, 442.0f, 15, 15, {0, 0, 15, 15}, {-15, 455, -15, 495}, NextRandom(3, 1),
                             -7.5f, 0.8f, 1.0f, 1, 1, 15, 15, 12, 38);
         }},
        {"bomblet", [&] { SpawnBomblet(&R(), &explosion); },
         [&] {
             return Expected(19, 300.5f, 200.75f, 15, 15, {0, 0, 15, 15}, {-15, 455, -15, 495}, NextRandom(20, 10),
                             -7.5f, 1.5f, 1.0f, 0.5f, 0.25f, 15, 15, 14, 40);
         }},
        {"shrapnel", [&] { SpawnShrapnel(&R(), &explosion); },
         [&] {
             return Expected(21, 300.5f, 200.75f, 15, 15, {0, 0, 15, 15}, {-15, 455, -15, 495}, NextRandom(8, 3),
                             -2.5f, 1.2f, 1.0f, 0.5f, 0.25f, 15, 15, 16, 42);
         }},
        {"orb 0", [&] { SpawnOrb(&R(), &tank, 0); },
         [&] {
             return Expected(22, 94.75f, 425.0f, 14, 14, {0, 0, 14, 14}, {-15, 455, -15, 495}, 0, 0, 0.3f, 1.0f,
                             0.001f, 0.001f, 15, 15, 17, 41);
         }},
        {"orb 4", [&] { SpawnOrb(&R(), &tank, 4); },
         [&] {
             return Expected(22, 194.75f, 425.0f, 14, 14, {0, 0, 14, 14}, {-15, 455, -15, 495}, 0, 0, 0.3f, 1.0f,
                             0.001f, 0.001f, 15, 15, 17, 41);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A few draws apart, so that a spawner that draws too often or too
        // rarely shows.
        GameRand();
        const Actor want = c.expected();
        const u32 randomBefore = GameRandState;
        c.spawn();
        ASSERT_NE(PlayerShotList.tail, nullptr);
        EXPECT_EQ(Dump(*PlayerShotList.tail), Dump(want));
        const bool draws = want.behaviour == 4 || want.behaviour == 17 || want.behaviour == 19 || want.behaviour == 21;
        // One draw for the sideways speed of bullets, bomblets and shrapnel; none
        // for the others.
        EXPECT_EQ(GameRandState, draws ? randomBefore * 214013u + 2531011u : randomBefore);
    }
}

TEST_F(Weapons, SpawnersSideEffects) {
    Actor tank{};
    tank.x = 200;
    tank.y = 425;
    BeamWidth = 0.25f;
    SpawnMainShell(&R(), &tank);
    EXPECT_EQ(R().ShellActive, 1);
    EXPECT_EQ(BeamWidth, 1.0f);

    BeamWidth = 0.25f;
    SpawnOrb(&R(), &tank, 2);
    EXPECT_EQ(BeamWidth, 1.0f);

    R().BombletsOut = 2;
    SpawnBomblet(&R(), &tank);
    EXPECT_EQ(R().BombletsOut, 3);
    SpawnShrapnel(&R(), &tank);
    EXPECT_EQ(R().BombletsOut, 3);

    SpawnGunBullet(&R(), &tank);
    SpawnThunderBullet(&R(), &tank);
    SpawnThunderBullet(&R(), &tank);
    EXPECT_EQ(Starts(2), 1u);
    EXPECT_EQ(Starts(15), 2u);
    // Flames, beams, orbs, bomblets and shrapnel are silent at their birth;
    // the shell never sounds on its own.
    for (int e : {3, 7, 9, 10, 16}) {
        EXPECT_EQ(Starts(e), 0u) << e;
    }
    EXPECT_EQ(R().FireState, 0);
}

TEST_F(Weapons, BeamNarrowsAfter100SegmentsAVolleyAfter500) {
    struct Case {
        u8 weapon;
        i32 countBefore;
        u8 paused;
        i32 countAfter;
        f32 widthAfter;
    };
    const Case cases[] = {
        {WEAPON_BEAM, 98, 0, 99, 1.0f},       {WEAPON_BEAM, 99, 0, 100, 0.95f},
        {WEAPON_BEAM, 150, 0, 151, 0.95f},    {WEAPON_BEAM, 99, 1, 99, 1.0f},
        {WEAPON_BEAM, 100, 1, 100, 0.95f},    // the count stands still, the rule does not
        {WEAPON_ORB_VOLLEY, 498, 0, 499, 1.0f}, {WEAPON_ORB_VOLLEY, 499, 0, 500, 0.99f},
        {WEAPON_ORB_VOLLEY, 150, 0, 151, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.weapon) << " " << c.countBefore << " paused " << int(c.paused));
        Actor source{};
        R().SelectedWeapon = c.weapon;
        P().GamePaused = c.paused;
        BeamCount = c.countBefore;
        BeamWidth = 1.0f;
        SpawnBeamShot(&R(), &source);
        EXPECT_EQ(BeamCount, c.countAfter);
        EXPECT_EQ(BeamWidth, c.widthAfter);
    }
}

// The six main weapons fired from the tank: the press, the loading (none for
// the volley), the shot, and the frame in which the weapon is free again.
TEST_F(Weapons, EachMainWeaponFromPressToRelease) {
    struct Case {
        const char* name;
        u8 weapon;
        int fireSound;
        int cueSound;         // the shot's own sound, once a shot; -1 none
        u32 explosions;       // starts of effect 3
        int releaseFrame;     // frame (the press is frame 1) in which FireState is 0 again; 0: see below
        std::function<void(int frame)> motion;  // checks after each frame
    };
    auto shell = [] {
        auto s = Shots(BEHAVIOUR_MAIN_SHELL);
        return s.empty() ? nullptr : s[0];
    };
    const Case cases[] = {
        {"shell", WEAPON_SHELL, 7, -1, 0, 164,
         [&](int f) {
             Actor* s = shell();
             if (f < 20 || f >= 164) {
                 EXPECT_EQ(s, nullptr) << f;
                 return;
             }
             ASSERT_NE(s, nullptr) << f;
             EXPECT_EQ(s->x, 245.0f);
             EXPECT_EQ(s->y, 420.0f - 2.5f * (f - 19));
             // Full size up to y 300, then 0.008 smaller each frame.
             const int shrinking = std::max(0, f - 19 - 48);
             EXPECT_NEAR(s->scaleX, 1.0f - 0.008f * shrinking, 1e-4f) << f;
             if (f == 163) {
                 EXPECT_NEAR(s->scaleY, 0.232f, 1e-4f);
             }
         }},
        {"beam", WEAPON_BEAM, 7, 9, 1, 169,
         [&](int f) {
             const auto segments = Shots(BEHAVIOUR_BEAM_SHOT);
             if (f >= 20 && f < 169) {
                 ASSERT_NE(shell(), nullptr) << f;
                 EXPECT_EQ(shell()->y, 420.0f);  // stays at the muzzle
                 EXPECT_EQ(shell()->tick, f >= 20 ? f - 19 : 0);
             }
             if (f == 20) {
                 ASSERT_EQ(segments.size(), 1u);
                 EXPECT_EQ(segments[0]->y, 411.0f - 6.0f);
                 EXPECT_EQ(segments[0]->scaleX, 1.0f);
             }
             if (f >= 20 && f < 119) {
                 EXPECT_EQ(BeamCount, f - 19);
                 EXPECT_EQ(BeamWidth, 1.0f);
             }
             if (f == 119) {
                 EXPECT_EQ(BeamWidth, 0.95f);
             }
             if (f == 137) {
                 EXPECT_GT(BeamWidth, 0.0f);
             }
             if (f == 137) {
                 EXPECT_FALSE(segments.empty());
             }
             // The 119th segment brings the width to zero: every segment ends.
             if (f == 138) {
                 EXPECT_LE(BeamWidth, 0.0f);
             }
             if (f >= 138) {
                 EXPECT_TRUE(segments.empty()) << f;
             }
             // Reset as the shell explodes, then counted once more: the
             // exploding shell still emits its 150th segment.
             if (f == 169) {
                 EXPECT_EQ(BeamCount, 1);
             }
         }},
        {"twin flame", WEAPON_TWIN_FLAME, 7, 10, 0, 164,
         [&](int f) {
             const auto flames = Shots(BEHAVIOUR_FLAME_SHOT);
             if (f == 20) {
                 // The first flames of the run: one straight left, one right.
                 ASSERT_EQ(flames.size(), 2u);
                 EXPECT_EQ(flames[0]->vx, -8.0f);
                 EXPECT_EQ(flames[1]->vx, 8.0f);
                 EXPECT_EQ(flames[0]->vy, 0.0f);
                 EXPECT_EQ(flames[1]->vy, 0.0f);
                 EXPECT_EQ(flames[0]->y, 417.5f);
                 EXPECT_EQ(FlamePhaseC, 2);
                 EXPECT_EQ(FlamePhaseF, 17);
             }
             // Two a frame, each living at most 36 frames.
             EXPECT_LE(flames.size(), 72u);
             for (Actor* a : flames) {
                 EXPECT_TRUE(a->vx == -8.0f || a->vx == 8.0f);
             }
         }},
        {"quad flame", WEAPON_QUAD_FLAME, 7, 10, 0, 164,
         [&](int f) {
             const auto flames = Shots(BEHAVIOUR_FLAME_SHOT);
             if (f == 20) {
                 ASSERT_EQ(flames.size(), 4u);
                 EXPECT_EQ(flames[0]->vx, -8.0f);
                 EXPECT_EQ(flames[1]->vx, 8.0f);
                 EXPECT_EQ(flames[0]->x, 244.0f - 8.0f);
                 EXPECT_EQ(flames[0]->y, 416.5f);
                 // Flames 2 and 3 leave together, 16 pixels apart.
                 EXPECT_EQ(flames[2]->vx, flames[3]->vx);
                 EXPECT_EQ(flames[2]->vy, flames[3]->vy);
                 EXPECT_EQ(flames[2]->x, flames[3]->x);
                 EXPECT_EQ(flames[3]->y - flames[2]->y, 16.0f);
             }
             EXPECT_LE(flames.size(), 144u);
         }},
        {"fire bomb", WEAPON_FIRE_BOMB, 7, -1, 1, 0,
         [&](int f) {
             if (f >= 20 && f < 24) {
                 ASSERT_NE(shell(), nullptr) << f;
                 EXPECT_EQ(shell()->y, 420.0f);
                 EXPECT_EQ(shell()->burstOnEnd, 1);
                 EXPECT_EQ(shell()->tick, f - 19);
             }
             // It explodes on its fifth frame.
             if (f == 24) {
                 EXPECT_EQ(shell(), nullptr);
             }
         }},
        {"orb volley", WEAPON_ORB_VOLLEY, 16, 9, 5, 219,
         [&](int f) {
             const auto orbs = Shots(BEHAVIOUR_ORB_SHOT);
             if (f < 219) {
                 ASSERT_EQ(orbs.size(), 5u) << f;
                 for (int i = 0; i < 5; ++i) {
                     EXPECT_EQ(orbs[static_cast<size_t>(i)]->x, 194.0f + 25.0f * i);
                     EXPECT_EQ(orbs[static_cast<size_t>(i)]->y, 425.0f);
                 }
                 EXPECT_NEAR(orbs[0]->scaleX, std::min(0.001f + 0.08f * f, 1.521f), 1e-4f) << f;
                 // Grown after 19 frames, then a segment a frame each.
                 EXPECT_EQ(orbs[0]->counter, std::max(0, f - 18)) << f;
             }
             if (f == 19) {
                 const auto segments = Shots(BEHAVIOUR_BEAM_SHOT);
                 ASSERT_EQ(segments.size(), 5u);
                 EXPECT_EQ(segments[0]->y, 413.0f - 6.0f);
             }
             if (f == 117) {
                 EXPECT_EQ(BeamWidth, 1.0f);
             }
             if (f == 118) {
                 EXPECT_EQ(BeamCount, 500);
                 EXPECT_EQ(BeamWidth, 0.99f);
             }
             if (f == 219) {
                 EXPECT_TRUE(orbs.empty());
                 EXPECT_EQ(BeamCount, 0);
             }
         }},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Actor* tank = SpawnTank();
        R().SelectedWeapon = c.weapon;
        R().QuadFlameSelected = c.weapon == WEAPON_QUAD_FLAME ? 1 : 0;
        R().WeaponStock[c.weapon] = 2;
        int released = 0;
        int freeFrom = 0;  // the fire bomb's: the first frame that begins with the shell and its bomblets gone
        for (int f = 1; f <= 400 && released == 0; ++f) {
            if (freeFrom == 0 && f > 20 && shell() == nullptr && R().BombletsOut == 0) freeFrom = f;
            Frame(f == 1 ? std::initializer_list<Key>{Key::Z} : std::initializer_list<Key>{});
            c.motion(f);
            if (f == 1) {
                EXPECT_EQ(R().FireState, c.weapon == WEAPON_ORB_VOLLEY ? 2 : 1);
            }
            if (f == 20 && c.weapon != WEAPON_ORB_VOLLEY) {
                EXPECT_EQ(R().ShellActive, 1);
            }
            if (R().FireState == 0) released = f;
        }
        EXPECT_EQ(released, c.releaseFrame != 0 ? c.releaseFrame : freeFrom);
        EXPECT_NE(released, 0);
        EXPECT_EQ(R().ShellActive, 0);
        EXPECT_EQ(R().WeaponStock[c.weapon], 1);
        EXPECT_EQ(Starts(c.fireSound), 1u);
        if (c.cueSound >= 0) {
            EXPECT_EQ(Starts(c.cueSound), 1u);
        }
        for (int e : {9, 10})
            if (e != c.cueSound) {
                EXPECT_EQ(Starts(e), 0u) << e;
            }
        EXPECT_EQ(Starts(3), c.explosions);
        EXPECT_EQ(tank->x, 200.0f);
        // Everything it threw ends by itself.
        Frames(300);
        EXPECT_EQ(PlayerShotList.head, nullptr);
        EXPECT_EQ(R().FireState, 0);
    }
}

TEST_F(Weapons, FireBombHoldsTheWeaponUntilTheLastBombletIsGone) {
    Actor* tank = SpawnTank();
    R().SelectedWeapon = WEAPON_FIRE_BOMB;
    R().FireState = 2;
    Actor explosion{};
    explosion.x = 100;
    explosion.y = 200;
    explosion.scaleX = explosion.scaleY = 1.0f;
    for (int i = 0; i < 3; ++i) SpawnBomblet(&R(), &explosion);
    ASSERT_EQ(R().BombletsOut, 3);
    int frames = 0;
    while (R().BombletsOut > 0 && frames < 100) {
        Frame();
        ++frames;
        ASSERT_EQ(R().FireState, 2);
    }
    // From y 200 at 7.5 a frame the bomblets reach y 68 in their 18th frame
    // (or leave sideways first); the next tank pass frees the weapon.
    EXPECT_LE(frames, 18);
    EXPECT_EQ(PlayerShotList.head, nullptr);
    Frame();
    EXPECT_EQ(R().FireState, 0);
    EXPECT_EQ(R().BombletsOut, 0);
    (void)tank;

}

// A bomblet that reaches the top counts one bomblet less, but never below
// none: a count below 0 would hold the fire bomb (FireState 2) for the rest
// of the run. Thrown straight up, so that it meets the top, not a side.
TEST_F(Weapons, ABombletAtTheTopNeverTakesTheCountBelowNone) {
    for (const i32 counted : {0, 1, 2}) {
        SCOPED_TRACE(counted);
        Restart();
        Actor explosion{};
        explosion.x = 200;
        explosion.y = 200;
        explosion.scaleX = explosion.scaleY = 1.0f;
        SpawnBomblet(&R(), &explosion);
        Actor* bomblet = PlayerShotList.tail;
        bomblet->vx = 0;
        R().BombletsOut = counted;
        // 200 - 7.5 * 17 = 72.5 (still out), 200 - 7.5 * 18 = 65 (at the top)
        Frames(17);
        ASSERT_EQ(Count(PlayerShotList), 1);
        EXPECT_EQ(R().BombletsOut, counted);
        Frame();
        EXPECT_EQ(Count(PlayerShotList), 0);
        EXPECT_EQ(R().BombletsOut, counted > 0 ? counted - 1 : 0);
    }
}

// The thrown shots and the upgraded gun's bullet: straight up, a scale step
// of 0.01 once above y 300 and a pixel of box lost each frame up there, the
// end at y 68 or above.
TEST_F(Weapons, ThrownShotsAndTheThunderBulletShrinkAHundredthAFrameAboveY300) {
    struct Case {
        const char* name;
        std::function<void(Actor*)> spawn;
        f32 speed;
    };
    const Case cases[] = {
        {"bomblet", [](Actor* source) { SpawnBomblet(&R(), source); }, 7.5f},
        {"shrapnel", [](Actor* source) { SpawnShrapnel(&R(), source); }, 2.5f},
        {"thunder", [](Actor* source) { SpawnThunderBullet(&R(), source); }, 7.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Actor source{};
        source.x = 167;  // the thunder bullet leaves at x + 33, y + 17
        source.y = 363;
        source.scaleX = source.scaleY = 1.0f;
        c.spawn(&source);
        Actor* shot = PlayerShotList.tail;
        shot->vx = 0;
        f32 y = shot->y, scale = 1.0f;
        i32 box = 15;
        for (int frame = 1; frame < 200; ++frame) {
            y -= c.speed;
            if (y < 300.0f) {
                scale -= 0.01f;
                box -= 1;
            }
            Frame();
            const bool ends = y <= 68.0f || (c.speed == 2.5f && scale < 0.1f);
            if (ends) {
                EXPECT_EQ(Count(PlayerShotList), 0) << frame;
                // The frame before the end was the last above the line.
                EXPECT_GT(y + c.speed, 68.0f);
                break;
            }
            ASSERT_EQ(Count(PlayerShotList), 1) << frame;
            ASSERT_EQ(shot->y, y) << frame;
            ASSERT_FLOAT_EQ(shot->scaleX, scale) << frame;
            ASSERT_FLOAT_EQ(shot->scaleY, scale) << frame;
            ASSERT_EQ(shot->hitWidth, box) << frame;
            ASSERT_EQ(shot->hitHeight, box) << frame;
        }
    }
}

// A flame ends on the frame it reaches y 68, not a frame later.
TEST_F(Weapons, AFlameEndsAtY68) {
    Actor shell{};
    shell.x = 200;
    shell.y = 71;
    shell.scaleX = shell.scaleY = 1.0f;
    SpawnFlameShot(&R(), &shell, 0);
    Actor* flame = PlayerShotList.tail;
    flame->x = 200;
    flame->vx = 0;
    flame->vy = -1;
    Frames(2);  // y 69
    ASSERT_EQ(Count(PlayerShotList), 1);
    EXPECT_EQ(flame->y, 69.0f);
    Frame();  // y 68
    EXPECT_EQ(Count(PlayerShotList), 0);
}

TEST_F(Weapons, PausingABeamStopsItsEmissionAndItsTime) {
    SpawnTank();
    R().SelectedWeapon = WEAPON_BEAM;
    R().WeaponStock[WEAPON_BEAM] = 1;
    PressFire();
    Frames(18 + 50);  // the shell's 50th frame
    ASSERT_EQ(BeamCount, 50);
    P().GamePaused = 1;
    Frames(40);
    EXPECT_EQ(BeamCount, 50);
    EXPECT_EQ(Shots(BEHAVIOUR_MAIN_SHELL).at(0)->tick, 50);
    P().GamePaused = 0;
    Frames(99);
    EXPECT_EQ(R().FireState, 2);
    Frame();
    EXPECT_EQ(R().FireState, 0);
    EXPECT_TRUE(Shots(BEHAVIOUR_MAIN_SHELL).empty());
}

TEST_F(Weapons, FlamesTurnThePhasesOncePerLiveFlameAlsoWhilePaused) {
    Actor shell{};
    shell.x = 200;
    shell.y = 300;
    shell.scaleX = shell.scaleY = 1.0f;
    for (int i = 0; i < 3; ++i) {
        SpawnFlameShot(&R(), &shell, 0);
        // Held in place, so that only its animation ends it.
        PlayerShotList.tail->vx = 0;
        PlayerShotList.tail->vy = 0;
    }
    P().GamePaused = 1;
    Frames(10);
    EXPECT_EQ(FlamePhaseA, 512);
    EXPECT_EQ(FlamePhaseB, 0);
    EXPECT_EQ(FlamePhaseC, 30);
    EXPECT_EQ(FlamePhaseD, 30);
    EXPECT_EQ(FlamePhaseE, 30);
    EXPECT_EQ(FlamePhaseF, 45);
    // Paused, the flames stand still and stay alive.
    EXPECT_EQ(Count(PlayerShotList), 3);
    EXPECT_EQ(PlayerShotList.head->x, 208.0f);

    // Unpaused, a flame lives six cells of six frames; the phases wrap.
    P().GamePaused = 0;
    FlamePhaseD = 1020;
    Frames(35);
    EXPECT_EQ(Count(PlayerShotList), 3);
    EXPECT_EQ(FlamePhaseD, (1020 + 3 * 35) % 1024);
    Frame();
    EXPECT_EQ(PlayerShotList.head, nullptr);

    // A new flame 0 leaves with 8 times the sine of phase D plus its start
    // coordinate, in 16.16, rounded down.
    FlamePhaseD = 256;
    SpawnFlameShot(&R(), &shell, 0);
    EXPECT_EQ(PlayerShotList.tail->vy, 8.0f);  // (300 + 8 * 65535) >> 16
    Actor high = shell;
    high.y = 4.5f;
    SpawnFlameShot(&R(), &high, 0);
    EXPECT_EQ(PlayerShotList.tail->vy, 7.0f);  // (4 + 8 * 65535) >> 16
    FlamePhaseD = 768;
    SpawnFlameShot(&R(), &shell, 0);
    EXPECT_EQ(PlayerShotList.tail->vy, -8.0f);
}

TEST_F(Weapons, SingleShotsEndAndShrinkWhereTheySay) {
    Actor tank{};
    tank.x = 200;
    tank.y = 425;

    // The gun's bullet shrinks above y 300 and ends above y 68.
    SpawnGunBullet(&R(), &tank);
    Actor* bullet = PlayerShotList.head;
    int frames = 0;
    while (PlayerShotList.head != nullptr && frames < 100) {
        const f32 y = bullet->y - 7.5f;
        const f32 scale = bullet->scaleX;
        Frame();
        ++frames;
        if (PlayerShotList.head == nullptr) {
            EXPECT_LT(y, 68.0f);
            break;
        }
        EXPECT_EQ(bullet->y, y);
        EXPECT_EQ(bullet->scaleX, y < 300.0f ? scale - 0.008f : scale);
        EXPECT_EQ(bullet->srcRect.right, 0);  // drawn by the move step, not the list pass
    }
    EXPECT_EQ(frames, 50);  // 442 - 7.5 * 50 = 67

    // The upgraded gun's bullet loses a pixel of its box a frame above y 300.
    SpawnThunderBullet(&R(), &tank);
    Actor* thunder = PlayerShotList.head;
    for (int i = 1; i <= 30; ++i) {
        Frame();
        const int above = std::max(0, i - 18);  // y 442 - 7.5 i < 300 from the 19th frame
        ASSERT_EQ(thunder->hitWidth, 15 - above) << i;
        ASSERT_EQ(thunder->hitHeight, 15 - above);
    }
    FreeAllActors();

    // Shrapnel thrown from a small explosion ends once its scale is below 0.1.
    Actor explosion{};
    explosion.x = 200;
    explosion.y = 250;
    explosion.scaleX = explosion.scaleY = 0.12f;
    SpawnShrapnel(&R(), &explosion);
    Frame();  // y 247.5, scale 0.11
    EXPECT_NE(PlayerShotList.head, nullptr);
    Frame();  // scale 0.1 or a hair above it
    Frame();
    EXPECT_EQ(PlayerShotList.head, nullptr);
}

}  // namespace
