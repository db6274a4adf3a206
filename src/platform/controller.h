// A game controller: a device whose buttons and sticks SDL knows by their
// place on the pad (it has a mapping for it), as opposed to a plain joystick
// of numbered buttons and axes. Both backends read joystick 0 through the
// same mapping from this layout, so a pad plays the same whichever layout
// its maker numbered its buttons in.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace plat {

struct ControllerState {
    // The left stick: -32768 (left, up) .. 32767 (right, down), centred at 0.
    int16_t leftX = 0, leftY = 0;
    bool dpadLeft = false, dpadRight = false, dpadUp = false, dpadDown = false;
    // The four face buttons by position (south is A on an Xbox pad, cross on
    // a PlayStation pad).
    bool south = false, east = false, west = false, north = false;
};

// The controller as joystick 0: the left stick as the position, the d-pad
// (where pressed) at the end of its axis, left before right and down before
// up as on the keyboard; west = button 1 (machine gun), south = button 2
// (confirm, main weapon), north = button 3 (switch weapon), east = button 4.
JoystickReading ControllerReading(const ControllerState& state);

}  // namespace plat
