// A game controller: a device whose buttons and sticks SDL knows by their
// place on the pad (it has a mapping for it), as opposed to a plain joystick
// of numbered buttons and axes. Both backends read joystick 0 through the
// same mapping from this layout, so a pad plays the same whichever layout
// its maker numbered its buttons in.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace plat {

// A pad button by its place, numbered as SDL numbers game-controller
// buttons (south is A on an Xbox pad, cross on a PlayStation pad).
enum class PadButton : int8_t {
    None = -1,
    South, East, West, North,
    Back, Guide, Start,
    LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    Misc1, Paddle1, Paddle2, Paddle3, Paddle4, Touchpad,
    Count
};

// The pad button of one of SDL's names ("a", "b", "x", "y", "back",
// "guide", "start", "leftstick", "rightstick", "leftshoulder",
// "rightshoulder", "dpup", "dpdown", "dpleft", "dpright", "misc1",
// "paddle1" .. "paddle4", "touchpad"; any case); None for another name.
// Needs no device.
PadButton FindPadButton(const std::string& name);
std::string PadButtonName(PadButton button);

struct ControllerState {
    // The left stick: -32768 (left, up) .. 32767 (right, down), centred at 0.
    int16_t leftX = 0, leftY = 0;
    uint32_t buttons = 0;  // bit n: PadButton n held

    bool Held(PadButton b) const {
        return b > PadButton::None && b < PadButton::Count && (buttons >> static_cast<int>(b) & 1u) != 0;
    }
    void Set(PadButton b, bool held) {
        if (b <= PadButton::None || b >= PadButton::Count) return;
        const uint32_t bit = 1u << static_cast<int>(b);
        buttons = held ? buttons | bit : buttons & ~bit;
    }
};

// Which buttons of the device stand for the game's buttons 1 to 4: on a
// pad by place (each a set of PadButton bits), on a plain joystick by the
// numbers SDL gives its buttons, from 0 (each a set of those bits). Today's
// layout by default: west, south, north, east; joystick buttons 0 to 3.
struct JoystickButtons {
    uint32_t pad[4] = {1u << static_cast<int>(PadButton::West), 1u << static_cast<int>(PadButton::South),
                       1u << static_cast<int>(PadButton::North), 1u << static_cast<int>(PadButton::East)};
    uint32_t joystick[4] = {1u << 0, 1u << 1, 1u << 2, 1u << 3};
    bool operator==(const JoystickButtons&) const = default;
};

// From now on ReadJoystick reports the game's buttons through this layout.
void SetJoystickButtons(const JoystickButtons& buttons);
const JoystickButtons& GetJoystickButtons();

// The controller as joystick 0: the left stick as the position, the d-pad
// (where pressed) at the end of its axis, left before right and down before
// up as on the keyboard; the game's buttons 1 to 4 from the layout's pad sets
// (by default west = button 1, the machine gun; south = button 2, confirm
// and main weapon; north = button 3, switch weapon; east = button 4).
JoystickReading ControllerReading(const ControllerState& state, const JoystickButtons& layout = {});

// A plain joystick's reading with its own buttons (bit n = device button n)
// turned into the game's buttons 1 to 4 through the layout.
uint32_t JoystickGameButtons(uint32_t deviceButtons, const JoystickButtons& layout);

}  // namespace plat
