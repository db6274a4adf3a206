// Joystick 0 in the SDL backend: the first device plugged in, opened as a
// game controller where SDL knows a mapping for it (its buttons by their
// place on the pad) and as a plain joystick otherwise (axes 0 and 1, buttons
// as the device numbers them, 0 to 3 unless the settings say otherwise).
// Devices come and go while the game runs.
#include <algorithm>

#include "platform/common/demo_internal.h"
#include "platform/controller.h"
#include "platform/sdl/sdl_internal.h"

namespace plat {

namespace {

SDL_Joystick* joystick = nullptr;
SDL_GameController* controller = nullptr;  // set when joystick is opened as one

// A device that is there but cannot be opened is tried again at every poll;
// its failure is told once.
sdl::RepeatedCall controllerOpen("SDL_GameControllerOpen");
sdl::RepeatedCall joystickOpen("SDL_JoystickOpen");

void OpenFirstJoystick() {
    if (joystick != nullptr) return;
    const bool controllers = SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0;
    int count = SDL_NumJoysticks();
    for (int i = 0; i < count && joystick == nullptr; ++i) {
        if (controllers && SDL_IsGameController(i)) {
            controller = SDL_GameControllerOpen(i);
            if (controllerOpen.Check(controller != nullptr)) {
                joystick = SDL_GameControllerGetJoystick(controller);
                if (joystick == nullptr) {
                    SDL_GameControllerClose(controller);
                    controller = nullptr;
                }
                continue;
            }
            // SDL could not use its mapping: the device still works as a
            // plain joystick.
        }
        joystick = SDL_JoystickOpen(i);
        joystickOpen.Check(joystick != nullptr);
    }
}

void CloseJoystick() {
    if (controller != nullptr) {
        SDL_GameControllerClose(controller);  // closes its joystick as well
    } else if (joystick != nullptr) {
        SDL_JoystickClose(joystick);
    }
    controller = nullptr;
    joystick = nullptr;
}

// Hot-plugging; none of it reaches the game as an event.
void WatchDevices(const SDL_Event& e) {
    switch (e.type) {
    case SDL_JOYDEVICEADDED:
        OpenFirstJoystick();
        break;
    case SDL_JOYDEVICEREMOVED:
        if (joystick != nullptr && e.jdevice.which == SDL_JoystickInstanceID(joystick)) {
            CloseJoystick();
            OpenFirstJoystick();  // another one may still be plugged in
        }
        break;
    default:
        break;
    }
}

JoystickReading RawReading() {
    auto position = [](Sint16 axis) { return static_cast<uint32_t>(static_cast<int32_t>(axis) + 32768); };
    JoystickReading reading;
    int axes = SDL_JoystickNumAxes(joystick);
    if (axes > 0) reading.x = position(SDL_JoystickGetAxis(joystick, 0));
    if (axes > 1) reading.y = position(SDL_JoystickGetAxis(joystick, 1));
    uint32_t held = 0;
    int buttons = std::min(SDL_JoystickNumButtons(joystick), 32);
    for (int i = 0; i < buttons; ++i) {
        if (SDL_JoystickGetButton(joystick, i) != 0) held |= 1u << i;
    }
    reading.buttons = JoystickGameButtons(held, GetJoystickButtons());
    return reading;
}

JoystickReading PadReading() {
    ControllerState state;
    state.leftX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
    state.leftY = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY);
    for (int b = 0; b < static_cast<int>(PadButton::Count); ++b)
        if (SDL_GameControllerGetButton(controller, static_cast<SDL_GameControllerButton>(b)) != 0)
            state.buttons |= 1u << b;
    return ControllerReading(state, GetJoystickButtons());
}

}  // namespace

namespace sdl {

void InitJoysticks() {
    // The joystick is optional: without its subsystem the keyboard alone
    // drives the game. Without controller mappings every device is a plain
    // joystick.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0 && SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        common::ReportFailure("SDL_InitSubSystem(SDL_INIT_JOYSTICK)", SDL_GetError());
        return;
    }
    AddEventWatcher(WatchDevices);
    OpenFirstJoystick();
}

void CloseJoysticks() {
    RemoveEventWatcher(WatchDevices);
    CloseJoystick();
}

}  // namespace sdl

bool ReadJoystick(JoystickReading* out) {
    if (DemoInputOn()) return common::DemoJoystick(out);
    if (joystick == nullptr && SDL_WasInit(SDL_INIT_JOYSTICK) != 0) OpenFirstJoystick();
    if (joystick == nullptr || !SDL_JoystickGetAttached(joystick)) return false;
    const JoystickReading reading = controller != nullptr ? PadReading() : RawReading();
    if (out != nullptr) *out = reading;
    return true;
}

}  // namespace plat
