// Demo scripts: one step a line, "COUNT [KEY[+KEY...]]", holding those
// keys for COUNT frames. A key is any of SDL's key names with '_' for a
// space (Left_Shift, Keypad_4), or one of the runner's own names (Enter,
// KP1, KP3, KP7, KP9, PrintScreen and the joystick's JoyLeft ... Joy4,
// NoJoy). The keys mean what the game's settings (zorumina.cfg) bind them
// to. The replay runner plays them, the game plays them with --playdemo and
// --timedemo, and a recording holds its input so.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace replay {

// Everything held during one frame: keyboard keys and joystick 0.
struct Held {
    std::vector<plat::KeyCode> keys;
    bool joyLeft = false, joyRight = false, joyUp = false, joyDown = false;
    uint32_t joyButtons = 0;  // bit 0 = button 1
    bool noJoystick = false;  // NoJoy: joystick 0 does not answer (unplugged)

    // The joystick as the game reads it: a direction at its end of the
    // axis, otherwise centred.
    plat::JoystickReading Joystick() const;
};

struct Step {
    uint64_t count = 0;
    Held held;
};

struct Script {
    std::vector<Step> steps;
    bool usesJoystick = false;  // some step names a Joy key
    uint64_t TotalFrames() const;
};

// The step's keys as a script writes them ("Left+X", "-" for none).
std::string KeyWord(const Held& held);

// Parses a whole script (a UTF-8 byte-order mark at its start is skipped).
// On an error returns false with a message that names the line, e.g.
// "script line 7: unknown key 'Foo'".
bool ParseScript(const std::string& text, Script* script, std::string* error);

}  // namespace replay
