// The player's tank on small fixtures: its template, driving and the bounds,
// the speed item's time, firing and loading the main weapon, the machine
// gun's cadence, burning out, and a selection past the last weapon.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "actors/frames.h"
#include "player_fixture.h"

namespace {

using ::testing::ElementsAre;

class Tank : public PlayerFixture {};

std::vector<i32> Rect(const ActorRect& r) { return {r.left, r.top, r.right, r.bottom}; }

TEST_F(Tank, SpawnPlayerBuildsTheWholeTemplateAndMendsTheThreeParts) {
    R().HullHealth = 0;
    R().CannonHealth = 3;
    R().GunHealth = 130;
    Actor* tank = SpawnTank();
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(PlayerList.tail, tank);
    EXPECT_EQ(tank->next, nullptr);

    Actor expected{};
    expected.x = 200.0f;
    expected.y = 425.0f;
    expected.minX = 0;
    expected.maxX = 360;
    expected.minY = 55;
    expected.maxY = 425;
    expected.width = 80;
    expected.height = 55;
    expected.vx = 1.5f;
    expected.vy = 2.0f;
    expected.hitWidth = 71;
    expected.hitHeight = 25;
    expected.hitOffsetX = 4;
    expected.hitOffsetY = 22;
    expected.behaviour = BEHAVIOUR_PLAYER_TANK;
    expected.alive = 1;
    expected.srcRect = {0, 0, 80, 55};
    expected.scaleX = 1.0f;
    expected.scaleY = 1.0f;
    expected.hp = 1.0f;
    expected.surface = 7;
    // The box sits at its offset from the top-left corner, not centred.
    expected.hitRect = {204, 447, 275, 472};
    StateWriter want, got;
    ZOR_DUMP_FIELDS(want, expected, ACTOR_FIELDS);
    ZOR_DUMP_FIELDS(got, *tank, ACTOR_FIELDS);
    EXPECT_EQ(got.Text(), want.Text());

    EXPECT_EQ(R().HullHealth, 100);
    EXPECT_EQ(R().CannonHealth, 100);
    EXPECT_EQ(R().GunHealth, 100);
    for (const ActorList* list : {&PlayerShotList, &EnemyList, &EffectList, &DecorList, &PickupList, &AuxList})
        EXPECT_EQ(list->head, nullptr);
}

TEST_F(Tank, DrivesAtItsSpeedUpToBothBoundsAndNeverPastThem) {
    Actor* tank = SpawnTank();
    f32 previous = tank->x;
    for (int i = 1; i <= 200; ++i) {
        Frame({Key::Right});
        // The centre is taken before the move.
        EXPECT_EQ(P().PlayerCentreX, previous + 40.0f);
        const f32 want = std::min(200.0f + 1.5f * static_cast<f32>(i), 360.0f);
        ASSERT_EQ(tank->x, want) << "frame " << i;
        EXPECT_EQ(Rect(tank->hitRect), (std::vector<i32>{static_cast<i32>(want) + 4, 447, static_cast<i32>(want) + 75, 472}));
        previous = tank->x;
    }
    for (int i = 1; i <= 250; ++i) {
        Frame({Key::Left});
        ASSERT_EQ(tank->x, std::max(360.0f - 1.5f * static_cast<f32>(i), 0.0f)) << "frame " << i;
    }
    EXPECT_EQ(tank->x, 0.0f);
    EXPECT_EQ(tank->y, 425.0f);
}

TEST_F(Tank, TracksTurnWhileDrivingStandStillOtherwiseAndFreezeWhilePaused) {
    Actor* tank = SpawnTank();
    // Five frames a cell, the cell of the old frame shown in the frame it
    // turns; four cells round.
    const std::vector<std::vector<i32>> cells = {{0, 55, 80, 110}, {80, 55, 160, 110}, {0, 110, 80, 165}, {80, 110, 160, 165}};
    for (int i = 0; i < 25; ++i) {
        Frame({Key::Left});
        ASSERT_EQ(Rect(tank->srcRect), cells[static_cast<size_t>((i / 5) % 4)]) << "frame " << i + 1;
    }
    Frame();
    EXPECT_EQ(Rect(tank->srcRect), (std::vector<i32>{0, 0, 80, 55}));

    // Standing kept the track where it was (cell 1, tick 0).
    Frames(7, {Key::Right});  // cell 2, tick 2
    const f32 x = tank->x;
    P().GamePaused = 1;
    Frames(30, {Key::Right});
    EXPECT_EQ(tank->x, x);
    EXPECT_EQ(tank->frame, 2);
    EXPECT_EQ(tank->tick, 2);
    EXPECT_EQ(Rect(tank->srcRect), cells[2]);
    P().GamePaused = 0;
    Frame({Key::Right});
    EXPECT_EQ(tank->x, x + 1.5f);
    EXPECT_EQ(tank->tick, 3);
}

TEST_F(Tank, SpeedItemLasts250FramesAlsoAcrossAPause) {
    struct Case {
        const char* name;
        int pausedFrom;  // frame from which the game is paused
        int pausedFor;
    };
    for (Case c : {Case{"unpaused", 0, 0}, Case{"paused from frame 100 for 60 frames", 100, 60}}) {
        SCOPED_TRACE(c.name);
        Restart();
        Actor* tank = SpawnTank();
        tank->vx = 3.5f;  // as the speed item leaves it
        for (int i = 1; i <= 250; ++i) {
            P().GamePaused = (c.pausedFor > 0 && i >= c.pausedFrom && i < c.pausedFrom + c.pausedFor) ? 1 : 0;
            if (i > 240)
                Frame({Key::Right});
            else
                Frame();
            if (i < 250) {
                ASSERT_EQ(tank->vx, 3.5f) << "frame " << i;
                ASSERT_EQ(P().SpeedBoostFrames, i);
            }
        }
        EXPECT_EQ(tank->vx, 1.5f);
        EXPECT_EQ(P().SpeedBoostFrames, 0);
        // Driven for the last ten frames: 3.5 a frame, but the last one
        // already at 1.5.
        EXPECT_EQ(tank->x, 200.0f + 9 * 3.5f + 1.5f);
        Frames(10, {Key::Right});
        EXPECT_EQ(P().SpeedBoostFrames, 0);
    }
}

TEST_F(Tank, Button2FiresOnlyInPlayWithACannonAStockAndNothingOut) {
    struct Case {
        const char* name;
        u8 phase;
        i32 cannon;
        u16 stock;
        u8 paused;
        u8 fireState;
        u32 sounds;     // effect 7
        u8 fireAfter;   // FireState after the press frame
        u16 stockAfter;
    };
    const Case cases[] = {
        {"in play", 2, 100, 5, 0, 0, 1, 1, 4},
        {"countdown", 0, 100, 5, 0, 0, 0, 0, 5},
        {"game over", 7, 100, 5, 0, 0, 0, 0, 5},
        {"cannon destroyed", 2, 0, 5, 0, 0, 0, 0, 5},
        {"empty stock only sounds", 2, 100, 0, 0, 0, 1, 0, 0},
        {"paused", 2, 100, 5, 1, 0, 0, 0, 5},
        {"while the shot is out", 2, 100, 5, 0, 2, 0, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SpawnTank();
        R().ScenePhase = c.phase;
        R().CannonHealth = c.cannon;
        R().WeaponStock[0] = c.stock;
        R().FireState = c.fireState;
        P().GamePaused = c.paused;
        const u32 before = Starts(7);
        PressFire();
        EXPECT_EQ(Starts(7) - before, c.sounds);
        EXPECT_EQ(R().FireState, c.fireAfter);
        EXPECT_EQ(R().WeaponStock[0], c.stockAfter);
        EXPECT_EQ(LoadFrame, c.fireAfter == 1 ? 1 : 0);
    }
}

TEST_F(Tank, ShellLeavesAfter20FramesOfLoadingAndFurtherPressesWait) {
    Actor* tank = SpawnTank();
    R().WeaponStock[0] = 3;
    WeaponCueDone = 1;
    PressFire();
    ASSERT_EQ(R().FireState, 1);
    EXPECT_EQ(WeaponCueDone, 0);
    for (int i = 2; i <= 19; ++i) {
        // Pressed again, and driven: neither does anything while loading.
        Frame(i % 2 ? std::initializer_list<Key>{Key::Z, Key::Right} : std::initializer_list<Key>{Key::Right});
        ASSERT_EQ(R().FireState, 1) << "frame " << i;
        ASSERT_EQ(LoadFrame, i);
        EXPECT_EQ(Rect(tank->srcRect), (std::vector<i32>{80, 0, 160, 55}));
        EXPECT_TRUE(Shots(BEHAVIOUR_MAIN_SHELL).empty());
    }
    EXPECT_EQ(tank->x, 200.0f);
    Frame({Key::Right});  // the 20th
    EXPECT_EQ(R().FireState, 2);
    EXPECT_EQ(LoadFrame, 0);
    EXPECT_EQ(Rect(tank->srcRect), (std::vector<i32>{0, 0, 80, 55}));
    auto shells = Shots(BEHAVIOUR_MAIN_SHELL);
    ASSERT_EQ(shells.size(), 1u);
    EXPECT_EQ(shells[0]->x, 245.0f);
    EXPECT_EQ(shells[0]->y, 417.5f);  // spawned at 420 and moved once in the same frame
    EXPECT_EQ(R().ShellActive, 1);
    EXPECT_EQ(R().WeaponStock[0], 2);
    EXPECT_EQ(Starts(7), 1u);

    // While the shell is out the tank drives again, and presses wait.
    for (int i = 0; i < 20; ++i) Frame(i % 2 ? std::initializer_list<Key>{Key::Z, Key::Right} : std::initializer_list<Key>{Key::Right});
    EXPECT_EQ(R().FireState, 2);
    EXPECT_EQ(R().WeaponStock[0], 2);
    EXPECT_EQ(Starts(7), 1u);
    EXPECT_EQ(tank->x, 230.0f);
}

TEST_F(Tank, LoadingFlashShowsFourCellsOfFiveFramesAboveTheGun) {
    MakeCodedSlot(11, 48, 15);  // the flash sheet; the tank's own sheet stays empty
    Actor* tank = SpawnTank();
    tank->x = 100.7f;
    tank->y = 300.9f;
    R().WeaponStock[0] = 1;
    for (int i = 0; i < 20; ++i) {
        FillScreen(0);
        Frame(i == 0 ? std::initializer_list<Key>{Key::Z} : std::initializer_list<Key>{});
        const int fx = (i / 5) * 12;
        SCOPED_TRACE(i);
        // Top-left at the truncated (x + 39, y - 8).
        EXPECT_EQ(SourceAt(139, 292), (std::pair<int, int>{fx, 0}));
        EXPECT_EQ(SourceAt(150, 306), (std::pair<int, int>{fx + 11, 14}));
        EXPECT_EQ(DrawnCount(), 12 * 15);
    }
    FillScreen(0);
    Frame();
    EXPECT_EQ(SourceAt(139, 292), (std::pair<int, int>{-1, -1}));
}

TEST_F(Tank, MachineGunFiresEveryFifthHeldFrame) {
    struct Case {
        const char* name;
        i32 gunHealth;
        i32 upgrade;
        u8 heatState;
        u8 phase;
        u8 paused;
        size_t bullets;    // of the bullet behaviour
        u8 behaviour;
        int effect;        // its sound
        i32 cadence;       // GunCadence after the 50 frames
    };
    // 50 frames with button 1 down: a press, then 49 held frames.
    const Case cases[] = {
        {"gun", 100, 0, 0, 2, 0, 9, BEHAVIOUR_GUN_BULLET, 2, 4},
        {"upgraded gun", 100, 1, 0, 2, 0, 9, BEHAVIOUR_THUNDER_BULLET, 15, 4},
        {"destroyed gun keeps its cadence", 0, 0, 0, 2, 0, 0, BEHAVIOUR_GUN_BULLET, 2, 4},
        {"overheated", 100, 0, 1, 2, 0, 0, BEHAVIOUR_GUN_BULLET, 2, 0},
        {"countdown", 100, 0, 0, 0, 0, 0, BEHAVIOUR_GUN_BULLET, 2, 0},
        {"coolant item outside play", 100, 0, 2, 0, 0, 9, BEHAVIOUR_GUN_BULLET, 2, 4},
        {"paused", 100, 0, 0, 2, 1, 0, BEHAVIOUR_GUN_BULLET, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SpawnTank();
        R().GunHealth = c.gunHealth;
        R().GunUpgrade = c.upgrade;
        R().GunHeatState = c.heatState;
        R().ScenePhase = c.phase;
        P().GamePaused = c.paused;
        int cadenceResets = 0;
        for (int i = 0; i < 50; ++i) {
            const i32 before = GunCadence;
            Frame({Key::X});
            if (GunCadence < before) ++cadenceResets;
        }
        EXPECT_EQ(Shots(c.behaviour).size(), c.bullets);
        EXPECT_EQ(Count(PlayerShotList), static_cast<int>(c.bullets));
        EXPECT_EQ(Starts(c.effect), c.bullets);
        EXPECT_EQ(GunCadence, c.cadence);
        EXPECT_EQ(cadenceResets, c.cadence == 0 ? 0 : 9);
    }
}

TEST_F(Tank, HullAtZeroBurns251UnpausedFramesThenTheGameIsOver) {
    Actor* tank = SpawnTank();
    PlayMusic(1, 0);
    ASSERT_EQ(MusicPlaying, 1);
    R().WeaponStock[0] = 5;
    Frames(3, {Key::Right});
    tank->tick = 3;
    const ActorRect cell = tank->srcRect;
    const f32 x = tank->x;
    R().HullHealth = 0;

    int unpaused = 0;
    for (int i = 0; unpaused < 250; ++i) {
        // Paused now and then: those frames do not count and stay silent.
        P().GamePaused = (i % 7 == 3) ? 1 : 0;
        unpaused += P().GamePaused == 0;
        Frame({Key::Right, Key::X, i % 2 ? Key::Z : Key::C});
        ASSERT_EQ(DeathFrames, unpaused);
    }
    EXPECT_EQ(R().GameOver, 0);
    EXPECT_EQ(PlayerList.head, tank);
    // It neither moved, nor changed its cell, nor fired.
    EXPECT_EQ(tank->x, x);
    EXPECT_EQ(Rect(tank->srcRect), Rect(cell));
    EXPECT_EQ(PlayerShotList.head, nullptr);
    EXPECT_EQ(R().WeaponStock[0], 5);
    // The burning is heard every fourth unpaused frame.
    EXPECT_EQ(Starts(5), 250u / 4);
    EXPECT_EQ(Starts(6), 0u);

    Frame();
    EXPECT_EQ(R().GameOver, 1);
    EXPECT_EQ(R().ShakeScreen, 1);
    EXPECT_EQ(DeathFrames, 0);
    EXPECT_EQ(Starts(6), 1u);
    EXPECT_EQ(MusicPlaying, 0);
    // The tank ended itself and was freed by the same pass.
    EXPECT_EQ(PlayerList.head, nullptr);

    Frames(10);
    EXPECT_EQ(Starts(6), 1u);
    EXPECT_EQ(DeathFrames, 0);
}

TEST_F(Tank, LoadingStateOutlivesATankLostWhileLoading) {
    SpawnTank();
    R().WeaponStock[0] = 2;
    PressFire();
    Frames(6);
    ASSERT_EQ(LoadFrame, 7);
    R().HullHealth = 0;
    Frames(251);
    ASSERT_EQ(R().GameOver, 1);
    EXPECT_EQ(LoadFrame, 7);
    EXPECT_EQ(R().FireState, 1);

    // The next tank takes the loading up where the last one left it.
    R().GameOver = 0;
    SpawnTank();
    Frames(12);
    EXPECT_EQ(LoadFrame, 19);
    EXPECT_TRUE(Shots(BEHAVIOUR_MAIN_SHELL).empty());
    Frame();
    EXPECT_EQ(Shots(BEHAVIOUR_MAIN_SHELL).size(), 1u);
    EXPECT_EQ(R().WeaponStock[0], 1);
}

TEST_F(Tank, SelectionPastTheLastWeaponHasNoStock) {
    for (u8 weapon : {u8{6}, u8{7}, u8{255}}) {
        SCOPED_TRACE(static_cast<int>(weapon));
        Restart();
        SpawnTank();
        for (u16& stock : R().WeaponStock) stock = 9;
        // What lies right behind the stock array must be neither read as a
        // stock nor changed.
        R().ShakeScreen = 3;
        R().HitEvent = 1;
        R().SelectedWeapon = weapon;
        EXPECT_EQ(SelectedWeaponStock(&R()), 0);
        const u32 before = Starts(7);
        PressFire();
        Frames(30);
        EXPECT_EQ(Starts(7) - before, 1u);
        EXPECT_EQ(R().FireState, 0);
        EXPECT_EQ(PlayerShotList.head, nullptr);
        EXPECT_THAT(R().WeaponStock, ElementsAre(9, 9, 9, 9, 9, 9));
        EXPECT_EQ(R().ShakeScreen, 3);
        EXPECT_EQ(R().HitEvent, 1);
    }
    for (u8 weapon = 0; weapon < WEAPON_COUNT; ++weapon) {
        R().SelectedWeapon = weapon;
        R().WeaponStock[weapon] = static_cast<u16>(10 + weapon);
        EXPECT_EQ(SelectedWeaponStock(&R()), 10 + weapon);
    }
}

}  // namespace
