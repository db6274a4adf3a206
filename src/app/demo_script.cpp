/*
 * Turns the text of a demo script into steps of held input, and turns held input back into key
 * words. ParseScript goes through the text line by line: ParseCount reads the frame count, Lookup
 * resolves each key name and Add merges the result into the step's Held. KeyWord goes the other
 * way with the same key table, but the joystick names are spelt out in both Lookup and KeyWord, so
 * a change to one needs the same change in the other. The calls share nothing but that constant
 * table.
 */
#include "app/demo_script.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace replay {

namespace {

// The runner's own names, which keep the meaning they always had.
struct KeyName {
    const char* name;
    plat::Key key;
};

// Searched before SDL's names both in reading and in writing, so an entry here decides how its key
// is spelt in both directions.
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

// One held thing a name stands for.
struct Named {
    plat::KeyCode key = plat::kNoKeyCode;
    bool Held::*direction = nullptr;  // a joystick direction
    uint32_t joyButtons = 0;          // joystick buttons (bit 0 = button 1)
    bool noJoystick = false;          // NoJoy
};

// What a name stands for; false for a name that is no key.
bool Lookup(const std::string& name, Named* out) {
    for (const KeyName& k : kKeys) {
        if (name == k.name) {
            out->key = plat::KeyCodeOf(k.key);
            return true;
        }
    }
    bool Held::*const directions[] = {&Held::joyLeft, &Held::joyRight, &Held::joyUp, &Held::joyDown};
    const char* const directionNames[] = {"JoyLeft", "JoyRight", "JoyUp", "JoyDown"};
    for (int i = 0; i < 4; ++i) {
        if (name == directionNames[i]) {
            out->direction = directions[i];
            return true;
        }
    }
    if (name == "NoJoy") {
        out->noJoystick = true;
        return true;
    }
    // "Joy3" gives 1u << 2, which is 4; "Joy5" is outside the range and goes on to the SDL lookup.
    if (name.size() == 4 && name.compare(0, 3, "Joy") == 0 && name[3] >= '1' && name[3] <= '4') {
        out->joyButtons = 1u << (name[3] - '1');
        return true;
    }
    // Platform choice: any other key by SDL's name, '_' standing for a space, spelt exactly
    // as SDL spells it (as the runner's own names are).
    std::string sdlName = name;
    std::replace(sdlName.begin(), sdlName.end(), '_', ' ');
    out->key = plat::FindKeyCode(sdlName);
    // The found key is turned back into its name and compared, so a spelling that the search
    // accepts but SDL would not write itself is refused.
    return out->key != plat::kNoKeyCode && plat::KeyCodeName(out->key) == sdlName;
}

// Needs a Named filled by a successful Lookup, since an empty one would end in the button branch
// and count as joystick use. The flag is only ever set, so the caller clears it first. A key named
// twice is listed twice, while buttons merge by OR.
void Add(const Named& named, Held* held, bool* joystick) {
    if (named.key != plat::kNoKeyCode) {
        held->keys.push_back(named.key);
    } else if (named.direction != nullptr) {
        held->*named.direction = true;
        *joystick = true;
    } else if (named.noJoystick) {
        held->noJoystick = true;
        *joystick = true;
    } else {
        held->joyButtons |= named.joyButtons;
        *joystick = true;
    }
}

// A count is a whole number of frames, 1 or more.
bool ParseCount(const std::string& word, uint64_t* count) {
    // Ten digits at most keep the sum far below the 64-bit limit, so the range check after the
    // loop sees the true value. Leading zeros count towards the ten.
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

// Left wins over right and up over down when both are held. An axis with no direction held keeps
// the value of a fresh reading. noJoystick is not looked at here.
plat::JoystickReading Held::Joystick() const {
    plat::JoystickReading r;
    if (joyLeft) r.x = 0;
    else if (joyRight) r.x = 65535;
    if (joyUp) r.y = 0;
    else if (joyDown) r.y = 65535;
    r.buttons = joyButtons;
    return r;
}

std::string KeyWord(const Held& held) {
    std::string word;
    auto add = [&](const char* name) {
        if (!word.empty()) word += '+';
        word += name;
    };
    for (plat::KeyCode key : held.keys) {
        bool named = false;
        for (const KeyName& k : kKeys)
            if (plat::KeyCodeOf(k.key) == key) {
                add(k.name);
                named = true;
                break;
            }
        if (named) continue;
        // The reverse of the replacement in Lookup: a space inside a name would split the word
        // when the script is read again.
        std::string sdlName = plat::KeyCodeName(key);
        std::replace(sdlName.begin(), sdlName.end(), ' ', '_');
        add(sdlName.c_str());
    }
    // NoJoy hides directions and buttons that are also set, as an absent joystick has none to
    // report.
    if (held.noJoystick) {
        add("NoJoy");
    } else {
        if (held.joyLeft) add("JoyLeft");
        if (held.joyRight) add("JoyRight");
        if (held.joyUp) add("JoyUp");
        if (held.joyDown) add("JoyDown");
        const char* const buttons[] = {"Joy1", "Joy2", "Joy3", "Joy4"};
        // Only the four buttons that have names are written: joyButtons 5 gives "Joy1+Joy3", and
        // higher bits are left out.
        for (int i = 0; i < 4; ++i)
            if ((held.joyButtons >> i & 1u) != 0) add(buttons[i]);
    }
    return word.empty() ? "-" : word;
}

uint64_t Script::TotalFrames() const {
    uint64_t total = 0;
    for (const Step& s : steps) total += s.count;
    return total;
}

// The script is emptied first, then filled as lines are read, so after a failure it still holds
// the steps before the bad line. The error text is written only on failure.
bool ParseScript(const std::string& text, Script* script, std::string* error) {
    *script = Script{};
    // Mended: an editor's UTF-8 byte-order mark at the start made the first
    // count a bad one, shown with a character nobody can see.
    static constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
    const bool marked = text.compare(0, 3, kByteOrderMark) == 0;
    std::istringstream lines(marked ? text.substr(3) : text);
    std::string line;
    // The number also advances over blank and comment lines, so messages match the line an editor
    // shows.
    for (int number = 1; std::getline(lines, line); ++number) {
        auto fail = [&](const std::string& what) {
            *error = "script line " + std::to_string(number) + ": " + what;
            return false;
        };
        size_t hash = line.find('#');
        // Cut before the line is split into words, so "60 Left#jump" reads as "60 Left", and no
        // key name can contain '#'.
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string countWord, keysWord, extra;
        if (!(words >> countWord)) continue;  // blank or only a comment
        // With a count alone the word stays empty, which, like "-", makes a step that holds
        // nothing.
        words >> keysWord;
        if (words >> extra) return fail("unexpected '" + extra + "' (join keys with '+')");

        Step step;
        if (!ParseCount(countWord, &step.count))
            return fail("bad count '" + countWord + "' (a whole number of frames, 1 or more)");
        if (!keysWord.empty() && keysWord != "-") {
            size_t start = 0;
            while (start <= keysWord.size()) {
                // The shortest run up to a '+' (or the end) that names a key,
                // so that names holding a '+' (Keypad_+) still read.
                Named named;
                size_t end = start;
                bool found = false;
                for (; end <= keysWord.size(); ++end) {
                    if (end < keysWord.size() && keysWord[end] != '+') continue;
                    // In "Keypad_++X" the run "Keypad_" names no key, the longer "Keypad_+" does,
                    // and the next name starts at the X.
                    if (end > start && Lookup(keysWord.substr(start, end - start), &named)) {
                        found = true;
                        break;
                    }
                }
                if (!found) {
                    // For the message, the name is cut at the first '+', so "Foo+X" reports 'Foo',
                    // and "+X" reports an empty name.
                    const size_t plus = keysWord.find('+', start);
                    std::string name = keysWord.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
                    if (name.empty()) return fail("empty key name in '" + keysWord + "'");
                    return fail("unknown key '" + name + "'");
                }
                bool joystick = false;
                Add(named, &step.held, &joystick);
                if (joystick) script->usesJoystick = true;
                if (end == keysWord.size()) break;
                start = end + 1;
                // A '+' at the very end, as in "Left+", leaves no name to read and is refused
                // here.
                if (start == keysWord.size()) return fail("empty key name in '" + keysWord + "'");
            }
        }
        script->steps.push_back(std::move(step));
    }
    return true;
}

}  // namespace replay
