/*
 * Turns the text of a replay script into steps, each a number of frames and the keys and joystick
 * inputs held during them. ParseScript takes the text line by line, has ParseCount check the count
 * and passes each name between '+' signs to AddKey, which fills the step's Held. Held::Joystick
 * later turns the joystick part of a step into axis and button values, and TotalFrames adds up the
 * counts.
 */
#include "script.h"

#include <cctype>
#include <sstream>

namespace replay {

namespace {

struct KeyName {
    const char* name;
    plat::Key key;
};

const KeyName kKeys[] = {
    {"Left", plat::Key::Left},   {"Right", plat::Key::Right}, {"Up", plat::Key::Up},
    {"Down", plat::Key::Down},   {"X", plat::Key::X},         {"Z", plat::Key::Z},
    {"C", plat::Key::C},         {"V", plat::Key::V},         {"Escape", plat::Key::Escape},
    {"Enter", plat::Key::Enter}, {"F1", plat::Key::F1},       {"F2", plat::Key::F2},
    {"F3", plat::Key::F3},       {"F4", plat::Key::F4},       {"F5", plat::Key::F5},
    {"F6", plat::Key::F6},       {"F7", plat::Key::F7},       {"F8", plat::Key::F8},
    {"F9", plat::Key::F9},       {"F10", plat::Key::F10},     {"F11", plat::Key::F11},
    {"F12", plat::Key::F12},     {"PrintScreen", plat::Key::PrintScreen},
    {"KP1", plat::Key::KP1},     {"KP3", plat::Key::KP3},     {"KP7", plat::Key::KP7},
    {"KP9", plat::Key::KP9},
};

// Adds one named key to what is held; false for a name that is no key.
// *joystick tells whether it was one of joystick 0's.
bool AddKey(const std::string& name, Held* held, bool* joystick) {
    // Names match exactly, case included, and a name given twice is pushed twice.
    for (const KeyName& k : kKeys) {
        if (name == k.name) {
            held->keys.push_back(k.key);
            return true;
        }
    }
    // The two arrays are paired by index, so their order must stay the same.
    bool Held::*const directions[] = {&Held::joyLeft, &Held::joyRight, &Held::joyUp, &Held::joyDown};
    const char* const directionNames[] = {"JoyLeft", "JoyRight", "JoyUp", "JoyDown"};
    for (int i = 0; i < 4; ++i) {
        if (name == directionNames[i]) {
            held->*directions[i] = true;
            *joystick = true;
            return true;
        }
    }
    // Joy1 to Joy4 become bits 0 to 3: "Joy3" sets 1u << 2, which is 4.
    if (name.size() == 4 && name.compare(0, 3, "Joy") == 0 && name[3] >= '1' && name[3] <= '4') {
        held->joyButtons |= 1u << (name[3] - '1');
        *joystick = true;
        return true;
    }
    return false;
}

// A count is a whole number of frames, 1 or more.
bool ParseCount(const std::string& word, uint64_t* count) {
    // Ten digits at most keep the sum below far from overflowing 64 bits; leading zeros count
    // towards the ten.
    if (word.empty() || word.size() > 10) return false;
    uint64_t value = 0;
    for (char c : word) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    if (value == 0 || value > 0x7FFFFFFFu) return false;
    *count = value;
    return true;
}

}  // namespace

// Left wins over right and up over down when both are held; an axis with neither keeps the
// reading's default.
plat::JoystickReading Held::Joystick() const {
    plat::JoystickReading r;
    if (joyLeft) r.x = 0;
    else if (joyRight) r.x = 65535;
    if (joyUp) r.y = 0;
    else if (joyDown) r.y = 65535;
    r.buttons = joyButtons;
    return r;
}

uint64_t Script::TotalFrames() const {
    uint64_t total = 0;
    for (const Step& s : steps) total += s.count;
    return total;
}

// The script is reset first, so on failure it holds the steps before the bad line; error is
// written only on failure.
bool ParseScript(const std::string& text, Script* script, std::string* error) {
    *script = Script{};
    // Mended: an editor's UTF-8 byte-order mark at the start made the first
    // count a bad one, shown with a character nobody can see.
    static constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
    const bool marked = text.compare(0, 3, kByteOrderMark) == 0;
    std::istringstream lines(marked ? text.substr(3) : text);
    std::string line;
    // Blank and comment lines are counted too, so the number in an error matches the text.
    for (int number = 1; std::getline(lines, line); ++number) {
        auto fail = [&](const std::string& what) {
            *error = "script line " + std::to_string(number) + ": " + what;
            return false;
        };
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        // Reading by whitespace also drops the carriage return that getline leaves on a CRLF line.
        std::istringstream words(line);
        std::string countWord, keysWord, extra;
        if (!(words >> countWord)) continue;  // blank or only a comment
        words >> keysWord;
        if (words >> extra) return fail("unexpected '" + extra + "' (join keys with '+')");

        Step step;
        if (!ParseCount(countWord, &step.count))
            return fail("bad count '" + countWord + "' (a whole number of frames, 1 or more)");
        // A count alone, or with "-", gives a step with nothing held.
        if (!keysWord.empty() && keysWord != "-") {
            size_t start = 0;
            while (true) {
                size_t plus = keysWord.find('+', start);
                // For "Left+Z", plus is 4 and the name "Left"; start then becomes 5, no further
                // '+' is found, and "Z" is the last name.
                std::string name = keysWord.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
                // Catches "+Z", "Left++Z" and also "Left+", where start equals the length and
                // substr returns an empty string.
                if (name.empty()) return fail("empty key name in '" + keysWord + "'");
                bool joystick = false;
                if (!AddKey(name, &step.held, &joystick)) return fail("unknown key '" + name + "'");
                if (joystick) script->usesJoystick = true;
                if (plus == std::string::npos) break;
                start = plus + 1;
            }
        }
        script->steps.push_back(std::move(step));
    }
    return true;
}

}  // namespace replay
