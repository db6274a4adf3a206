// How a game controller reads as joystick 0; both backends call this.
#include "platform/controller.h"

namespace plat {

namespace {

constexpr uint32_t kAxisLow = 0, kAxisHigh = 65535;

uint32_t StickPosition(int16_t axis) { return static_cast<uint32_t>(static_cast<int32_t>(axis) + 32768); }

}  // namespace

// Platform choice: a pad SDL knows counts by the place of its buttons
// (bottom 2, left 1, top 3, right 4), its left stick and d-pad as the
// joystick's position, the d-pad deciding its axis over the stick.
JoystickReading ControllerReading(const ControllerState& state) {
    JoystickReading reading;
    reading.x = state.dpadLeft ? kAxisLow : state.dpadRight ? kAxisHigh : StickPosition(state.leftX);
    reading.y = state.dpadDown ? kAxisHigh : state.dpadUp ? kAxisLow : StickPosition(state.leftY);
    reading.buttons = (state.west ? 1u : 0u) | (state.south ? 2u : 0u) | (state.north ? 4u : 0u) |
                      (state.east ? 8u : 0u);
    return reading;
}

}  // namespace plat
