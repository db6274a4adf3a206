// The input word from keyboard and joystick, SystemKeys and the escape key.
#include "input/input.h"

#include <gtest/gtest.h>

#include "app/main.h"
#include "core/record.h"
#include "platform/headless.h"

namespace {

using plat::Key;
namespace hl = plat::headless;

// Splits the word in two: what lies under this mask is compared with the direction rule, what lies
// outside it must stay 0 while only direction keys are down.
constexpr u32 DIRECTIONS = INPUT_RIGHT | INPUT_LEFT | INPUT_DOWN | INPUT_UP;

class InputTest : public ::testing::Test {
protected:
    // The simulated devices and the program's globals outlive a single test. A key or previous
    // sample left over from an earlier test would change the edges expected in the next one.
    void SetUp() override {
        hl::Reset();
        ResetProcessState();
    }
    // One frame's sample with exactly these keys down.
    static u32 Frame(std::initializer_list<Key> keys) {
        // Releasing first makes the list complete: a key of the last frame that is not named again
        // comes up. The previous sample is kept between calls, so successive calls act as
        // successive frames and Frame({}) yields the release edges.
        hl::ReleaseAllKeys();
        for (Key k : keys) hl::SetKeyDown(k, true);
        SampleInput();
        return GetInput();
    }
    static void Joystick(uint32_t x, uint32_t y, uint32_t buttons) {
        // The reading stays in place until it is changed. Frame releases only keys, so it samples
        // this position and these buttons as well.
        hl::SetJoystick(true, plat::JoystickReading{x, y, buttons});
    }
};

// The eight keys of the direction index, in index bit order.
const Key kIndexKeys[8] = {Key::KP1, Key::Down, Key::KP3, Key::Left, Key::Right, Key::KP7, Key::Up, Key::KP9};

// The rule written out as its cases: the first keypad diagonal held (in the
// order 1, 3, 7, 9) decides both directions; otherwise each axis on its own,
// down before up and left before right.
u32 ExpectedDirection(unsigned index) {
    struct Diagonal {
        unsigned bit;
        u32 result;
    };
    // The order decides between two diagonals: keypad 9 with keypad 3 is index 0x84, and 0x04 is
    // met before 0x80, so the result is down and right.
    const Diagonal diagonals[] = {{0x01, INPUT_DOWN | INPUT_LEFT},
                                  {0x04, INPUT_DOWN | INPUT_RIGHT},
                                  {0x20, INPUT_UP | INPUT_LEFT},
                                  {0x80, INPUT_UP | INPUT_RIGHT}};
    // The early return drops the arrow keys altogether: keypad 7 with Down is index 0x22 and gives
    // up and left, although Down is held.
    for (const Diagonal& d : diagonals)
        if (index & d.bit) return d.result;
    // The masks follow the positions in kIndexKeys: Down is entry 1 (0x02), Left entry 3 (0x08),
    // Right entry 4 (0x10) and Up entry 6 (0x40). Reordering that array means changing these and
    // the diagonal bits too.
    const bool down = index & 0x02, left = index & 0x08, right = index & 0x10, up = index & 0x40;
    static const u32 vertical[2][2] = {{0, INPUT_UP}, {INPUT_DOWN, INPUT_DOWN}};    // [down][up]
    static const u32 horizontal[2][2] = {{0, INPUT_RIGHT}, {INPUT_LEFT, INPUT_LEFT}};  // [left][right]
    // The flags serve as indices 0 and 1. Left with Right is index 0x18: vertical[0][0] is 0 and
    // horizontal[1][1] is left, so opposite keys never put both bits of an axis in the word.
    return vertical[down][up] | horizontal[left][right];
}

TEST_F(InputTest, DirectionRuleForAll256KeyCombinations) {
    for (unsigned index = 0; index < 256; ++index) {
        hl::ReleaseAllKeys();
        for (int bit = 0; bit < 8; ++bit)
            if (index & (1u << bit)) hl::SetKeyDown(kIndexKeys[bit], true);
        SampleInput();
        ASSERT_EQ(GetInput() & DIRECTIONS, ExpectedDirection(index)) << "index " << index;
        // The input is not reset between combinations, so keys go down and come up from one index
        // to the next; even then no press, hold or release bit may appear.
        ASSERT_EQ(GetInput() & ~DIRECTIONS, 0u) << "directions have no edge bits, index " << index;
    }
}

// Answers written by hand, so that a mistake shared by ExpectedDirection and the sampled code
// would still show. The whole word is compared, edge bits included.
TEST_F(InputTest, DirectionExamples) {
    struct Case {
        std::initializer_list<Key> keys;
        u32 word;
    };
    const Case cases[] = {
        {{Key::Left, Key::Right}, INPUT_LEFT},
        {{Key::Up, Key::Down}, INPUT_DOWN},
        {{Key::Up, Key::Left}, INPUT_UP | INPUT_LEFT},
        {{Key::KP7, Key::Down}, INPUT_UP | INPUT_LEFT},
        {{Key::KP9, Key::KP3}, INPUT_DOWN | INPUT_RIGHT},
        {{Key::Right}, INPUT_RIGHT},
        {{}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Frame(c.keys), c.word);
}

TEST_F(InputTest, EachButtonPressHoldRelease) {
    struct Button {
        Key key;
        u32 joystickBit;
        u32 press, release, hold;
    };
    const Button buttons[] = {
        {Key::X, 1, INPUT_B1_PRESS, INPUT_B1_RELEASE, INPUT_B1_HOLD},
        {Key::Z, 2, INPUT_B2_PRESS, INPUT_B2_RELEASE, INPUT_B2_HOLD},
        {Key::C, 4, INPUT_B3_PRESS, INPUT_B3_RELEASE, INPUT_B3_HOLD},
        {Key::V, 8, INPUT_B4_PRESS, INPUT_B4_RELEASE, INPUT_B4_HOLD},
    };
    for (const Button& b : buttons) {
        // Keyboard: held for three frames, then released.
        ResetInput();
        // Press, hold and release exclude each other for one device: the first frame down carries
        // the press bit without the hold bit, and the first frame up carries only the release bit.
        EXPECT_EQ(Frame({b.key}), b.press);
        EXPECT_EQ(Frame({b.key}), b.hold);
        EXPECT_EQ(Frame({b.key}), b.hold);
        EXPECT_EQ(Frame({}), b.release);
        EXPECT_EQ(Frame({}), 0u);
        // Joystick: the same edges.
        ResetInput();
        // The joystick half calls SampleInput directly instead of Frame, so it has to make sure
        // itself that no key is down.
        hl::ReleaseAllKeys();
        const u32 expected[] = {b.press, b.hold, b.hold, b.release, 0};
        // Runs parallel to expected: three frames down, two up. The fifth frame shows that the
        // release bit lasts a single frame.
        const uint32_t held[] = {b.joystickBit, b.joystickBit, b.joystickBit, 0, 0};
        for (int frame = 0; frame < 5; ++frame) {
            Joystick(32768, 32768, held[frame]);
            SampleInput();
            EXPECT_EQ(GetInput(), expected[frame]) << "joystick button " << b.joystickBit << " frame " << frame;
        }
        // The next button's keyboard half is to run without a joystick. The ResetInput at its
        // start also clears the word that a vanished joystick would leave behind.
        hl::SetJoystick(false);
    }
}

TEST_F(InputTest, JoystickPositions) {
    struct Case {
        uint32_t x, y;
        u32 word;
    };
    // Each axis acts as eight steps of 8192, of which only the outer two give a direction: 8191 /
    // 8192 is step 0, 8192 is already step 1, 57343 is still step 6 and 57344 is step 7. The cases
    // sit on both sides of these borders.
    const Case cases[] = {
        {0, 32768, INPUT_LEFT},     {8191, 32768, INPUT_LEFT},   {8192, 32768, 0},
        {57343, 32768, 0},          {57344, 32768, INPUT_RIGHT}, {65535, 32768, INPUT_RIGHT},
        {32768, 0, INPUT_UP},       {32768, 8191, INPUT_UP},     {32768, 8192, 0},
        {32768, 57344, INPUT_DOWN}, {0, 65535, INPUT_LEFT | INPUT_DOWN},
        {70000, 70000, 0},  // beyond the range: index 8, no direction
    };
    for (const Case& c : cases) {
        Joystick(c.x, c.y, 0);
        // Returns 1 when a joystick answered. No button is down here, so sampling it again through
        // SampleInput cannot disturb an edge.
        EXPECT_EQ(SampleJoystick(), 1);
        SampleInput();
        EXPECT_EQ(GetInput(), c.word) << c.x << ", " << c.y;
    }
}

TEST_F(InputTest, KeyboardAndJoystickAreCombined) {
    // X held on the keyboard while joystick button 1 goes down.
    Frame({Key::X});
    Joystick(32768, 32768, 1);
    // The edges are formed for each device before the words are joined, so one button can show
    // hold and press in the same frame. Code reading the word must not take these bits as
    // exclusive.
    EXPECT_EQ(Frame({Key::X}), INPUT_B1_HOLD | INPUT_B1_PRESS);
    // Directions of both devices together; each device's own edges.
    Joystick(0, 32768, 1);
    // X came up on the keyboard, which gives the release, while joystick button 1 is still down
    // and gives the hold. Up comes from the keyboard, left from the joystick's x of 0.
    EXPECT_EQ(Frame({Key::Up}), INPUT_UP | INPUT_LEFT | INPUT_B1_HOLD | INPUT_B1_RELEASE);
}

TEST_F(InputTest, WithoutAJoystickTheKeyboardAloneDrives) {
    EXPECT_EQ(SampleJoystick(), 0);
    EXPECT_EQ(Frame({Key::Right, Key::Z}), INPUT_RIGHT | INPUT_B2_PRESS);
}

TEST_F(InputTest, AJoystickThatStopsAnsweringKeepsItsLastWord) {
    Joystick(0, 32768, 1);
    EXPECT_EQ(Frame({}), INPUT_LEFT | INPUT_B1_PRESS);
    hl::SetJoystick(false);
    EXPECT_EQ(SampleJoystick(), 0);
    // The joystick's word is left as it was, not worked out anew, so even the press bit repeats in
    // each frame instead of turning into a hold.
    EXPECT_EQ(Frame({}), INPUT_LEFT | INPUT_B1_PRESS);
    EXPECT_EQ(Frame({}), INPUT_LEFT | INPUT_B1_PRESS);
    // Back again (or another one plugged in): edges against the last reading.
    Joystick(32768, 32768, 1);
    // Button 1 was down in the last reading that arrived and is down now, hence a hold and no
    // second press. The centred stick clears the left bit.
    EXPECT_EQ(Frame({}), INPUT_B1_HOLD);
}

TEST_F(InputTest, SystemKeysAreSetOnlyInTheFrameTheKeyWentDown) {
    struct Case {
        Key key;
        u32 bit;
    };
    std::vector<Case> cases = {{Key::Escape, SYSKEY_ESCAPE}, {Key::Enter, SYSKEY_ENTER},
                               {Key::PrintScreen, SYSKEY_PRINTSCREEN}};
    const Key functionKeys[12] = {Key::F1, Key::F2, Key::F3, Key::F4, Key::F5,  Key::F6,
                                  Key::F7, Key::F8, Key::F9, Key::F10, Key::F11, Key::F12};
    for (int i = 0; i < 12; ++i) cases.push_back({functionKeys[i], SYSKEY_F1 << i});
    // The loop relies on the twelve function keys having consecutive bits; this ties the last
    // shift to the named constant.
    EXPECT_EQ(SYSKEY_F1 << 11, SYSKEY_F12);
    for (const Case& c : cases) {
        hl::ReleaseAllKeys();
        hl::SetKeyDown(c.key, true);
        EXPECT_EQ(SampleKeyboard(), 1);
        EXPECT_EQ(SystemKeys, c.bit);
        // Sampling alone clears the bit, since the key was already down in the sample before. A
        // reader of SystemKeys has to look between two samples or it misses the key.
        SampleKeyboard();
        EXPECT_EQ(SystemKeys, 0u) << "held";
        hl::ReleaseAllKeys();
        SampleKeyboard();
        EXPECT_EQ(SystemKeys, 0u) << "released";
    }
    // System keys never reach the input word.
    hl::SetKeyDown(Key::F5, true);
    SampleKeyboard();
    EXPECT_EQ(GetInput(), 0u);
}

TEST_F(InputTest, EscapeQuitsOutsidePlayAndPausesDuringIt) {
    struct Case {
        u8 scenePhase, paused;
        bool quits;
        u8 pausedAfter;
    };
    const Case cases[] = {
        {0, 0, true, 0},   // title, menus, opening
        {1, 0, true, 0},
        {3, 0, true, 0},   // game over
        {2, 0, false, 1},  // play running: pause
        {2, 1, false, 1},  // already paused: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "ScenePhase " << int(c.scenePhase) << " paused " << int(c.paused));
        // A quit message or a held Escape from the previous case would falsify this one, so each
        // case starts afresh; phase and pause are set only after the resets.
        hl::Reset();
        ResetProcessState();
        TheGameRecord.ScenePhase = c.scenePhase;
        ThePlayState.GamePaused = c.paused;
        // Sampling is enough to quit or pause: SampleInput itself acts on the escape key.
        Frame({Key::Escape});
        // Starts at a value other than 0, so the check below proves that an exit code of 0 was
        // really delivered.
        int exitCode = -1;
        EXPECT_EQ(plat::QuitMessagePosted(&exitCode), c.quits);
        if (c.quits) {
            EXPECT_EQ(exitCode, 0);
        }
        EXPECT_EQ(ThePlayState.GamePaused, c.pausedAfter);
        // Held on: no second reaction.
        ThePlayState.GamePaused = 0;
        // The pause was lifted by hand just before, so a second reaction to the held key would set
        // it again and be seen.
        Frame({Key::Escape});
        EXPECT_EQ(ThePlayState.GamePaused, 0);
    }
}

TEST_F(InputTest, HandleEscapeResult) {
    EXPECT_EQ(HandleEscape(), 1);
    hl::SetKeyDown(Key::Escape, true);
    // Samples the key without acting on it. The escape bit then stays in SystemKeys for both calls
    // below, which differ only in ScenePhase.
    SampleKeyboard();
    TheGameRecord.ScenePhase = 2;
    EXPECT_EQ(HandleEscape(), 1);
    TheGameRecord.ScenePhase = 0;
    // 0 means the program is to end. Without Escape, or during play, the result is 1.
    EXPECT_EQ(HandleEscape(), 0);
}

TEST_F(InputTest, ResetClearsWordsAndPreviousSamples) {
    Joystick(0, 32768, 1);
    Frame({Key::Z, Key::F1});
    ResetInput();
    EXPECT_EQ(GetInput(), 0u);
    EXPECT_EQ(SystemKeys, 0u);
    // Still held after the reset: reported as newly pressed.
    EXPECT_EQ(Frame({Key::Z, Key::F1}), INPUT_LEFT | INPUT_B1_PRESS | INPUT_B2_PRESS);
    // The reset forgot the previous keyboard sample too, so a key held all along counts as having
    // just gone down.
    EXPECT_EQ(SystemKeys, SYSKEY_F1);
}

}  // namespace
