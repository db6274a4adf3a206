// The player's settings of zorumina.cfg, the game's own file beside the
// launcher's Config.dat: the window, the volumes, the keys and the joystick
// buttons. This unit is text in, settings out: the parser, the default file
// and the window-scale rewrite are pure functions; settings_file.h reads and
// writes the file itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/types.h"
#include "platform/controller.h"
#include "platform/platform.h"

constexpr const char* SETTINGS_FILE = "zorumina.cfg";

constexpr i32 WINDOW_SCALE_AUTO = 0;  // the largest whole multiple that fits the desktop
constexpr i32 WINDOW_SCALE_MAX = 8;
constexpr i32 VOLUME_FULL = 100;      // the level the game has always played at

// The key lists, in the file's order: key_left, key_right, key_up, key_down,
// key_button1 .. key_button4.
enum KeyList : u8 {
    KEYS_LEFT,
    KEYS_RIGHT,
    KEYS_UP,
    KEYS_DOWN,
    KEYS_BUTTON1,
    KEYS_BUTTON2,
    KEYS_BUTTON3,
    KEYS_BUTTON4,
    KEY_LIST_COUNT
};

struct PlayerSettings {
    i32 windowScale = WINDOW_SCALE_AUTO;  // 1 .. WINDOW_SCALE_MAX, or auto
    plat::PictureScaling scaling = plat::PictureScaling::Fit;
    i32 musicVolume = VOLUME_FULL;        // 0 .. 100
    i32 effectsVolume = VOLUME_FULL;      // 0 .. 100
    // The keys of each list; a keypad diagonal stands in one vertical and
    // one horizontal direction list.
    std::vector<plat::KeyCode> keys[KEY_LIST_COUNT];
    plat::JoystickButtons joystickButtons;  // pad_button1 .. 4, joy_button1 .. 4
};

// Every setting at its default: today's window (auto), fit, full volumes,
// today's keys (arrows and the keypad diagonals, X Z C V) and buttons.
PlayerSettings DefaultPlayerSettings();

// A line of the file that could not be used: its number (from 1; 0 for the
// file as a whole) and what was expected.
struct SettingsProblem {
    int line = 0;
    std::string text;
};

struct ParsedSettings {
    PlayerSettings settings;
    std::vector<SettingsProblem> problems;
};

// Reads the text of a settings file: "name = value" lines, comment lines
// starting with '#', blank lines. A bad line (an unknown name, a value out of
// range, an unknown key or button name, a key or button already bound to
// another list) is a problem, and its setting keeps its default; a setting
// given twice keeps its first line. A default key list loses the keys that a
// list given in the file has taken (told as a problem of line 0).
ParsedSettings ParseSettings(std::string_view text);

// The file the game writes the first time it starts without one: every
// setting at its default, a comment above each.
std::string DefaultSettingsText();

// The text with window_scale set to `scale`, everything else (comments, the
// order, blank lines, line ends) as it was: the first window_scale line gets
// the new value, or a line is added at the end when there is none.
std::string WithWindowScale(std::string_view text, i32 scale);

// The settings of this run: the defaults until the start-up reads the file.
extern PlayerSettings TheSettings;
