// A game controller as joystick 0: buttons by their place on the pad, the
// left stick and the d-pad as the directions at the joystick's thresholds;
// a plain joystick keeps the device's own numbering.
#include <gtest/gtest.h>

#include "app/main.h"
#include "core/record.h"
#include "input/input.h"
#include "platform/controller.h"
#include "platform/headless.h"

namespace {

namespace hl = plat::headless;
using plat::ControllerState;
using plat::PadButton;

ControllerState Holding(std::initializer_list<PadButton> buttons) {
    ControllerState s;
    for (PadButton b : buttons) s.Set(b, true);
    return s;
}

class ControllerInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        hl::Reset();
        ResetProcessState();
    }
    // One frame's sample with the controller in this state (and no key down).
    static u32 Frame(const ControllerState& state) {
        hl::SetGameController(true, state);
        SampleInput();
        return GetInput();
    }
};

TEST_F(ControllerInputTest, FaceButtonsMapByPosition) {
    struct Button {
        const char* name;
        PadButton held;
        u32 press, hold, release;
    };
    const Button buttons[] = {
        {"west", PadButton::West, INPUT_B1_PRESS, INPUT_B1_HOLD, INPUT_B1_RELEASE},    // machine gun
        {"south", PadButton::South, INPUT_B2_PRESS, INPUT_B2_HOLD, INPUT_B2_RELEASE},  // confirm, main weapon
        {"north", PadButton::North, INPUT_B3_PRESS, INPUT_B3_HOLD, INPUT_B3_RELEASE},  // switch weapon
        {"east", PadButton::East, INPUT_B4_PRESS, INPUT_B4_HOLD, INPUT_B4_RELEASE},
    };
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.name);
        ResetInput();
        const ControllerState down = Holding({b.held});
        EXPECT_EQ(Frame(down), b.press);
        EXPECT_EQ(Frame(down), b.hold);
        EXPECT_EQ(Frame({}), b.release);
        EXPECT_EQ(Frame({}), 0u);
    }
    // All four at once: each on its own bit.
    ResetInput();
    const ControllerState all = Holding({PadButton::West, PadButton::South, PadButton::North, PadButton::East});
    EXPECT_EQ(Frame(all), INPUT_B1_PRESS | INPUT_B2_PRESS | INPUT_B3_PRESS | INPUT_B4_PRESS);
}

TEST_F(ControllerInputTest, StickAndDpadGiveDirectionsAtTheJoystickThresholds) {
    struct Case {
        const char* what;
        int16_t x, y;
        bool left, right, up, down;  // the d-pad
        u32 word;
    };
    // The stick's -32768 .. 32767 is the joystick's 0 .. 65535: left below
    // 8192 (-24576), right from 57344 (24576) on.
    const Case cases[] = {
        {"centred", 0, 0, false, false, false, false, 0},
        {"partly left", -20000, 0, false, false, false, false, 0},
        {"full left", -32768, 0, false, false, false, false, INPUT_LEFT},
        {"last left", -24577, 0, false, false, false, false, INPUT_LEFT},
        {"first not left", -24576, 0, false, false, false, false, 0},
        {"last not right", 24575, 0, false, false, false, false, 0},
        {"first right", 24576, 0, false, false, false, false, INPUT_RIGHT},
        {"full right", 32767, 0, false, false, false, false, INPUT_RIGHT},
        {"last up", 0, -24577, false, false, false, false, INPUT_UP},
        {"first not up", 0, -24576, false, false, false, false, 0},
        {"first down", 0, 24576, false, false, false, false, INPUT_DOWN},
        {"down left", -32768, 32767, false, false, false, false, INPUT_LEFT | INPUT_DOWN},
        {"d-pad left", 0, 0, true, false, false, false, INPUT_LEFT},
        {"d-pad right", 0, 0, false, true, false, false, INPUT_RIGHT},
        {"d-pad up", 0, 0, false, false, true, false, INPUT_UP},
        {"d-pad down", 0, 0, false, false, false, true, INPUT_DOWN},
        {"d-pad up right", 0, 0, false, true, true, false, INPUT_UP | INPUT_RIGHT},
        // Where the d-pad is pressed it decides that axis, whatever the stick
        // does; the other axis stays the stick's.
        {"d-pad left, stick right", 32767, 0, true, false, false, false, INPUT_LEFT},
        {"d-pad up, stick down left", -32768, 32767, false, false, true, false, INPUT_UP | INPUT_LEFT},
        // Both ends of one axis at once: left and down win, as on the keyboard.
        {"d-pad left and right", 0, 0, true, true, false, false, INPUT_LEFT},
        {"d-pad up and down", 0, 0, false, false, true, true, INPUT_DOWN},
    };
    for (const Case& c : cases) {
        ControllerState s;
        s.leftX = c.x;
        s.leftY = c.y;
        s.Set(PadButton::DpadLeft, c.left);
        s.Set(PadButton::DpadRight, c.right);
        s.Set(PadButton::DpadUp, c.up);
        s.Set(PadButton::DpadDown, c.down);
        EXPECT_EQ(Frame(s), c.word) << c.what;
    }
}

TEST_F(ControllerInputTest, PluggingAndUnpluggingKeepTheJoystickRules) {
    ControllerState s = Holding({PadButton::South});
    s.leftX = -32768;
    EXPECT_EQ(Frame(s), INPUT_LEFT | INPUT_B2_PRESS);
    // Unplugged: the word of its last reading stays in force.
    hl::SetGameController(false);
    EXPECT_EQ(SampleJoystick(), 0);
    SampleInput();
    EXPECT_EQ(GetInput(), INPUT_LEFT | INPUT_B2_PRESS);
    // A plain joystick plugged in its place is read by its own numbering:
    // its second button (bit 1) is button 2, so the edges go on from the
    // controller's last reading.
    hl::SetJoystick(true, plat::JoystickReading{32768, 32768, 2});
    SampleInput();
    EXPECT_EQ(GetInput(), INPUT_B2_HOLD);
    hl::SetJoystick(true, plat::JoystickReading{32768, 32768, 1});
    SampleInput();
    EXPECT_EQ(GetInput(), INPUT_B1_PRESS | INPUT_B2_RELEASE);
    // And a controller again: its west button is button 1.
    EXPECT_EQ(Frame(Holding({PadButton::West})), INPUT_B1_HOLD);
}

}  // namespace
