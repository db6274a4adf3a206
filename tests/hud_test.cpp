// The rules the head-up display carries: the machine gun's heat, weapon
// switching, the lagging health values, the pulsing numbers, the hit chain's
// payout and the pause menu.
#include <gtest/gtest.h>

#include <vector>

#include "input/input.h"
#include "play_fixture.h"

namespace {

using plat::Key;

class HudTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        BeginPlaying();
    }
    GameRecord& R() { return TheGameRecord; }
    PlayState& P() { return ThePlayState; }

    // One sample of the input with these keys down, then the display.
    void Hud(std::initializer_list<Key> keys = {}) {
        plat::headless::ReleaseAllKeys();
        for (Key k : keys) plat::headless::SetKeyDown(k, true);
        SampleInput();
        DrawHud(&R(), &P());
    }
};

TEST_F(HudTest, HeatRisesWithTheGunLocksAtTheLimitAndCools) {
    struct Case {
        const char* what;
        u8 state;
        f32 heat;
        bool fire;  // button 1 held (not just pressed)
        u8 phase;
        i32 gunHealth;
        u8 paused, gameOver;
        i32 coolant, alarm;
        // after one frame
        u8 stateAfter;
        f32 heatAfter;
        i32 coolantAfter, alarmAfter;
        int alarms, cooled;  // effects 14 and 18 started
    };
    const Case cases[] = {
        {"firing in play", 0, 10, true, 2, 100, 0, 0, 0, 0, 0, 10.2f, 0, 0, 0, 0},
        {"not firing", 0, 10, false, 2, 100, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0},
        {"firing outside play", 0, 10, true, 0, 100, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0},
        {"firing with the gun destroyed", 0, 10, true, 2, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0},
        {"firing while paused", 0, 10, true, 2, 100, 1, 0, 0, 0, 0, 10, 0, 0, 0, 0},
        // The limit locks the gun, and it starts to cool in the same frame.
        {"at the limit", 0, 200, true, 2, 100, 0, 0, 0, 0, 1, 199.5f, 0, 1, 0, 0},
        {"overheated", 1, 100, true, 2, 100, 0, 0, 0, 3, 1, 99.5f, 0, 4, 0, 0},
        {"the alarm's 26th frame", 1, 100, false, 2, 100, 0, 0, 0, 25, 1, 99.5f, 0, 0, 1, 0},
        {"overheated, paused", 1, 100, false, 2, 100, 1, 0, 0, 25, 1, 100, 0, 0, 0, 0},
        {"cooled down", 1, 0.5f, false, 2, 100, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1},
        {"coolant", 2, 50, true, 2, 100, 0, 0, 10, 0, 2, 48, 11, 0, 0, 0},
        {"coolant, paused", 2, 50, true, 2, 100, 1, 0, 10, 0, 2, 50, 10, 0, 0, 0},
        // The item's last frame passes through the overheated state, which
        // ends at once with the signal.
        {"coolant's end", 2, 50, false, 2, 100, 0, 0, 99, 0, 0, -0.5f, 0, 0, 0, 1},
        {"game over drains", 0, 10, false, 7, 100, 0, 1, 0, 0, 0, 8, 0, 0, 0, 0},
        {"game over, overheated", 1, 100, false, 7, 100, 0, 1, 0, 0, 1, 97.5f, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        R().GunHeatState = c.state;
        GunHeat = c.heat;
        R().ScenePhase = c.phase;
        R().GunHealth = c.gunHealth;
        R().GameOver = c.gameOver;
        P().CoolantFrames = c.coolant;
        AlarmFrames = c.alarm;
        // Button 1 down in the sample before, so that it counts as held.
        if (c.fire) {
            plat::headless::SetKeyDown(Key::X, true);
            SampleInput();
        }
        P().GamePaused = c.paused;
        const int alarms = Starts(14), cooled = Starts(18);
        Hud(c.fire ? std::initializer_list<Key>{Key::X} : std::initializer_list<Key>{});
        P().GamePaused = 0;
        EXPECT_EQ(R().GunHeatState, c.stateAfter);
        EXPECT_FLOAT_EQ(GunHeat, c.heatAfter);
        EXPECT_EQ(P().CoolantFrames, c.coolantAfter);
        EXPECT_EQ(AlarmFrames, c.alarmAfter);
        EXPECT_EQ(Starts(14) - alarms, c.alarms);
        EXPECT_EQ(Starts(18) - cooled, c.cooled);
    }
}

TEST_F(HudTest, HoldingButtonOneForAThousandFramesOverheatsTheGun) {
    R().GunHeatState = 0;
    GunHeat = 0;
    int frames = 0;
    while (R().GunHeatState == 0 && frames < 2000) {
        Hud({Key::X});
        ++frames;
    }
    // 0.2 a frame after the first (a press, not a hold); the state follows
    // the frame after the limit is reached.
    EXPECT_NEAR(frames, 1002, 2);
    // 400 frames from the limit at 0.5 a frame, an alarm every 26.
    const int alarms = Starts(14), cooled = Starts(18);
    frames = 0;
    while (R().GunHeatState == 1 && frames < 2000) {
        Hud();
        ++frames;
    }
    EXPECT_NEAR(frames, 400, 2);
    EXPECT_NEAR(Starts(14) - alarms, 15, 1);
    EXPECT_EQ(Starts(18) - cooled, 1);
}

// Overheated, the alarm sounds on the 26th frame of its count and every 26
// frames after: not on the 25th, 51st or 77th.
TEST_F(HudTest, TheOverheatAlarmSoundsEveryTwentySixthFrame) {
    R().GunHeatState = 1;
    GunHeat = 150;
    AlarmFrames = 0;
    const int before = Starts(14);
    for (int frame = 1; frame <= 78; ++frame) {
        Hud();
        const int expected = frame / 26;
        ASSERT_EQ(Starts(14) - before, expected) << "frame " << frame;
        ASSERT_EQ(AlarmFrames, frame % 26) << "frame " << frame;
    }
}

TEST_F(HudTest, ButtonThreeSwitchesWeaponsAndSkipsEmptyOnes) {
    struct Case {
        const char* what;
        std::vector<u16> stock;
        u8 selected, fireState, shellActive;
        std::vector<int> after;  // SelectedWeapon after each frame, the button held
        int switches;            // effect 17
        int quadFlame;           // QuadFlameSelected at the end
    };
    const Case cases[] = {
        {"all empty but the shell", {5, 0, 0, 0, 0, 0}, 0, 0, 0, {2, 3, 4, 5, 6, 0, 0}, 1, 0},
        {"stops at a stocked weapon", {5, 0, 0, 2, 0, 0}, 0, 0, 0, {2, 3, 3, 3}, 1, 1},
        {"the shell is never skipped", {0, 4, 0, 0, 0, 0}, 0, 0, 0, {1, 1}, 1, 0},
        {"from the last weapon", {5, 4, 4, 4, 4, 4}, 5, 0, 0, {0, 0}, 1, 0},
        {"loading", {5, 0, 0, 0, 0, 0}, 2, 1, 0, {2, 2}, 0, 0},
        {"a shell out", {5, 0, 0, 0, 0, 0}, 0, 0, 1, {0, 0}, 0, 0},
        // Past the last weapon the panel goes back to the first, also from
        // a number a switch pushed beyond 6.
        {"from 6", {5, 4, 4, 4, 4, 4}, 6, 0, 0, {0, 0}, 1, 0},
        {"from 200", {5, 4, 4, 4, 4, 4}, 200, 0, 0, {0, 0}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 6; ++i) R().WeaponStock[i] = c.stock[static_cast<size_t>(i)];
        R().SelectedWeapon = c.selected;
        R().FireState = c.fireState;
        R().ShellActive = c.shellActive;
        R().QuadFlameSelected = 0;
        plat::headless::ReleaseAllKeys();
        SampleInput();  // the button up before, so that the first frame is a press
        const int switches = Starts(17);
        std::vector<int> seen;
        for (size_t i = 0; i < c.after.size(); ++i) {
            Hud({Key::C});
            seen.push_back(R().SelectedWeapon);
        }
        EXPECT_EQ(seen, c.after);
        EXPECT_EQ(Starts(17) - switches, c.switches);
        EXPECT_EQ(R().QuadFlameSelected, c.quadFlame);
    }
}

TEST_F(HudTest, AWeaponNumberPastTheLastHasNoStock) {
    for (int i = 0; i < 6; ++i) R().WeaponStock[i] = static_cast<u16>(10 + i);
    EXPECT_EQ(StockOfWeapon(&R(), 0), 10);
    EXPECT_EQ(StockOfWeapon(&R(), 5), 15);
    EXPECT_EQ(StockOfWeapon(&R(), 6), 0);
    EXPECT_EQ(StockOfWeapon(&R(), 255), 0);
}

TEST_F(HudTest, ShownHealthFollowsOnePointAFrameUnlessPaused) {
    R().HullHealth = 90;
    R().GunHealth = 100;
    Hud();
    EXPECT_EQ(HullShown, 99);
    P().GamePaused = 1;
    Hud();
    EXPECT_EQ(HullShown, 99);
    P().GamePaused = 0;
    for (int i = 0; i < 20; ++i) Hud();
    EXPECT_EQ(HullShown, 90);
    R().HullHealth = 95;
    Hud();
    EXPECT_EQ(HullShown, 91);
    EXPECT_EQ(GunShown, 100);
}

TEST_F(HudTest, ScoreAndKillNumbersPulseOnAChange) {
    Hud();
    EXPECT_FLOAT_EQ(P().ScoreScale, 1.0f);
    AddScore(&R(), 30);
    Hud();
    EXPECT_FLOAT_EQ(P().ScoreScale, 1.5f);
    EXPECT_EQ(R().LastScore, R().Score);
    // Paused, the pulse holds.
    P().GamePaused = 1;
    Hud();
    EXPECT_FLOAT_EQ(P().ScoreScale, 1.5f);
    P().GamePaused = 0;
    for (int i = 0; i < 10; ++i) Hud();
    EXPECT_FLOAT_EQ(P().ScoreScale, 1.0f);

    R().Kills = 3;
    DrawKillNumbers(&R(), &P());
    EXPECT_FLOAT_EQ(P().KillsScale, 1.5f);
    EXPECT_FLOAT_EQ(P().MilestoneScale, 1.0f) << "the kill number takes up the change";
    EXPECT_EQ(R().LastKills, 3u);
    DrawKillNumbers(&R(), &P());
    EXPECT_FLOAT_EQ(P().KillsScale, 1.45f);
    P().GamePaused = 1;
    R().Kills = 4;
    DrawKillNumbers(&R(), &P());
    EXPECT_FLOAT_EQ(P().KillsScale, 1.45f);
    EXPECT_EQ(R().LastKills, 3u);
}

TEST_F(HudTest, AChainPaysTenPointsAKillOnItsEightyEighthFrame) {
    struct Case {
        i32 chain;
        i32 paid;
    };
    for (Case c : {Case{1, 10}, Case{12, 120}, Case{1500, 15000}}) {
        SCOPED_TRACE(c.chain);
        R().Score = 100;
        R().HitChain = c.chain;
        R().BestChain = 5;
        R().ChainTimer = 3.5f;  // as the kill left it
        for (int i = 0; i < 87; ++i) Hud();
        EXPECT_EQ(R().HitChain, c.chain);
        EXPECT_EQ(R().Score, 100);
        EXPECT_EQ(R().BestChain, c.chain > 5 ? c.chain : 5);
        // Paused frames do not count.
        P().GamePaused = 1;
        Hud();
        P().GamePaused = 0;
        EXPECT_EQ(R().HitChain, c.chain);
        Hud();
        EXPECT_EQ(R().HitChain, 0);
        EXPECT_EQ(R().Score, 100 + c.paid);
        EXPECT_FLOAT_EQ(R().ChainTimer, 0.0f);
    }
    // A chain above its limit is clamped before it is drawn and paid.
    R().HitChain = 12000;
    R().ChainTimer = 0.01f;
    R().Score = 0;
    Hud();
    EXPECT_EQ(R().Score, 99990);
}

// The chain number stands with its first digit centred on x 382, moved 30
// pixels left from 10, 60 from 100 and 90 from 1000; its digits are 32
// pixels apart.
TEST_F(HudTest, TheChainNumberMovesLeftAtTenHundredAndAThousand) {
    struct Case {
        i32 chain, offset;
    };
    const Case cases[] = {{1, 0}, {9, 0}, {10, 30}, {99, 30}, {100, 60}, {999, 60}, {1000, 90}, {9999, 90}};
    plat::headless::RecordDraws(true);
    // Paused, so that the timer (the digits' scale) stays at 1: each 16 x 16
    // digit then covers its centre less 8 to its centre plus 8.
    P().GamePaused = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chain);
        R().HitChain = c.chain;
        R().ChainTimer = 1.0f;
        Frame();
        std::vector<int> centres;
        for (const plat::DrawCall& call : plat::headless::LastFrameDraws())
            if (call.surface == 45) {
                EXPECT_EQ(call.target.top, 42);
                EXPECT_EQ(call.target.bottom, 58);
                EXPECT_EQ(call.target.right - call.target.left, 16);
                centres.push_back(static_cast<int>(call.target.left + 8));
            }
        const int digits = static_cast<int>(std::to_string(c.chain).size());
        ASSERT_EQ(static_cast<int>(centres.size()), digits);
        for (int i = 0; i < digits; ++i) EXPECT_EQ(centres[i], 382 - c.offset + 32 * i) << "digit " << i;
    }
    plat::headless::RecordDraws(false);
}

class PauseMenuTest : public HudTest {
protected:
    void Menu(std::initializer_list<Key> keys = {}) {
        plat::headless::ReleaseAllKeys();
        for (Key k : keys) plat::headless::SetKeyDown(k, true);
        SampleInput();
        DrawPauseMenu(&R(), &P());
    }
};

TEST_F(PauseMenuTest, UpAndDownChooseAHeldButtonConfirms) {
    P().GamePaused = 1;
    Menu();
    // Down held moves once; the sound plays although the game is paused.
    for (int i = 0; i < 5; ++i) Menu({Key::Down});
    EXPECT_EQ(PauseChoice, 1);
    EXPECT_EQ(Starts(0), 1);
    Menu();
    Menu({Key::Down});
    EXPECT_EQ(PauseChoice, 1) << "limited to the two choices";
    Menu();
    Menu({Key::Up});
    EXPECT_EQ(PauseChoice, 0);
    Menu();
    // The first frame of the button is a press, not yet a hold.
    Menu({Key::Z});
    EXPECT_EQ(P().GamePaused, 1);
    Menu({Key::Z});
    EXPECT_EQ(P().GamePaused, 0);
    EXPECT_EQ(Starts(1), 1);
    EXPECT_FALSE(plat::QuitMessagePosted());

    // Not paused, the menu does nothing.
    Menu({Key::Down});
    EXPECT_EQ(PauseChoice, 0);
}

// A direction taken sets the latch, and the held button confirms only once
// the input has been empty since: not while the direction is still held,
// nor while the button alone stays down after it.
TEST_F(PauseMenuTest, TheConfirmWaitsForTheLatchToClear) {
    P().GamePaused = 1;
    Menu();
    Menu({Key::Up});  // at the first choice already: only the sound and the latch
    ASSERT_EQ(PauseChoice, 0);
    for (int i = 0; i < 3; ++i) Menu({Key::Up, Key::Z});
    EXPECT_EQ(P().GamePaused, 1);
    for (int i = 0; i < 3; ++i) Menu({Key::Z});
    EXPECT_EQ(P().GamePaused, 1);
    EXPECT_EQ(Starts(1), 0);
    Menu();  // the button's release is still in the input word
    Menu();  // an empty input word: the latch clears
    Menu({Key::Z});
    EXPECT_EQ(P().GamePaused, 1);
    Menu({Key::Z});
    EXPECT_EQ(P().GamePaused, 0);
    EXPECT_EQ(Starts(1), 1);
}

// In the running game: Escape pauses in its own frame; the button pressed
// in frame n and held in n + 1 resumes in n + 1, after that frame's actors
// stood still, so the tank drives again from frame n + 2.
TEST_F(PauseMenuTest, PlayResumesInTheFrameTheButtonIsHeld) {
    Frames(3, {Key::Right});
    Frame({Key::Right, Key::Escape});
    EXPECT_EQ(P().GamePaused, 1);
    Actor* tank = PlayerList.head;
    ASSERT_NE(tank, nullptr);
    const f32 x = tank->x;
    Frames(5, {Key::Right});
    Frame();
    Frame({Key::Right, Key::Z});
    EXPECT_EQ(P().GamePaused, 1);
    Frame({Key::Right, Key::Z});
    EXPECT_EQ(P().GamePaused, 0);
    EXPECT_EQ(tank->x, x);
    Frame({Key::Right, Key::Z});
    EXPECT_EQ(tank->x, x + 1.5f);
}

TEST_F(PauseMenuTest, TheChoiceIsKeptAndTheSecondEndsTheProgram) {
    P().GamePaused = 1;
    Menu();
    Menu({Key::Down});
    Menu();
    P().GamePaused = 0;
    Menu();
    P().GamePaused = 1;
    Menu();
    EXPECT_EQ(PauseChoice, 1);
    Menu({Key::Z});
    Menu({Key::Z});
    int code = -1;
    EXPECT_TRUE(plat::QuitMessagePosted(&code));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(MusicPieceCount, 0) << "the music is shut down";
}

}  // namespace
