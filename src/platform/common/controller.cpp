// How a game controller and a plain joystick read as joystick 0; both
// backends call this.
#include <SDL.h>

#include "platform/controller.h"

namespace plat {

namespace {

constexpr uint32_t kAxisLow = 0, kAxisHigh = 65535;

// Shifts the signed range up to start at zero: -32768 gives 0, centre 0 gives 32768, 32767 gives
// 65535.
uint32_t StickPosition(int16_t axis) { return static_cast<uint32_t>(static_cast<int32_t>(axis) + 32768); }

// The pad's numbering is SDL's own.
static_assert(static_cast<int>(PadButton::South) == SDL_CONTROLLER_BUTTON_A);
static_assert(static_cast<int>(PadButton::North) == SDL_CONTROLLER_BUTTON_Y);
static_assert(static_cast<int>(PadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
static_assert(static_cast<int>(PadButton::Count) == SDL_CONTROLLER_BUTTON_MAX);

JoystickButtons& Layout() {
    static JoystickButtons layout;
    return layout;
}

}  // namespace

PadButton FindPadButton(const std::string& name) {
    if (name.empty()) return PadButton::None;
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
    if (b <= SDL_CONTROLLER_BUTTON_INVALID || b >= SDL_CONTROLLER_BUTTON_MAX) return PadButton::None;
    return static_cast<PadButton>(b);
}

std::string PadButtonName(PadButton button) {
    if (button <= PadButton::None || button >= PadButton::Count) return {};
    const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
    return name != nullptr ? name : "";
}

void SetJoystickButtons(const JoystickButtons& buttons) { Layout() = buttons; }
const JoystickButtons& GetJoystickButtons() { return Layout(); }

// Platform choice: a pad SDL knows counts by the place of its buttons
// (by default bottom 2, left 1, top 3, right 4), its left stick and d-pad as
// the joystick's position, the d-pad deciding its axis over the stick.
JoystickReading ControllerReading(const ControllerState& state, const JoystickButtons& layout) {
    JoystickReading reading;
    reading.x = state.Held(PadButton::DpadLeft)    ? kAxisLow
                : state.Held(PadButton::DpadRight) ? kAxisHigh
                                                   : StickPosition(state.leftX);
    reading.y = state.Held(PadButton::DpadDown) ? kAxisHigh
                : state.Held(PadButton::DpadUp) ? kAxisLow
                                                : StickPosition(state.leftY);
    for (int i = 0; i < 4; ++i)
        if ((state.buttons & layout.pad[i]) != 0) reading.buttons |= 1u << i;
    return reading;
}

uint32_t JoystickGameButtons(uint32_t deviceButtons, const JoystickButtons& layout) {
    uint32_t game = 0;
    for (int i = 0; i < 4; ++i)
        if ((deviceButtons & layout.joystick[i]) != 0) game |= 1u << i;
    return game;
}

}  // namespace plat
