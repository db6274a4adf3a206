/*
 * Turns the text of the settings file into a PlayerSettings value and back into text. The table
 * kSettings drives both ways: the parser looks names up in it, and the default file is written by
 * walking it. Key, gamepad and joystick lists all pass through plain ints, so one splitter, one
 * clash test and one printer serve the three kinds. Parsing first takes the lines in order, then
 * removes from the untouched default lists whatever the file has bound elsewhere. Problems are
 * collected beside the settings and never stop the parse.
 */
#include "core/settings.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>

#include "base/statedump.h"

// Initialised before main runs, so DefaultPlayerSettings may lean only on what is ready that
// early.
PlayerSettings TheSettings = DefaultPlayerSettings();

namespace {

// The registered function assigns a freshly built value, so key lists that a file has changed are
// replaced too.
const ResetRegistration settingsReset([] { TheSettings = DefaultPlayerSettings(); });

using plat::KeyCode;
using plat::PadButton;

// ---------------------------------------------------------------- the settings

enum class Kind : u8 { WindowScale, Scaling, Volume, Keys, PadButtons, JoyButtons };

// One row per name in the file. The row's position in kSettings also serves as its number in
// ParseSettings, so rows can be reordered, but name, kind and index must stay together.
struct Setting {
    const char* name;
    Kind kind;
    int index;  // which volume (0 music, 1 effects), key list or button
    // DefaultSettingsText puts the name straight after this text, so it must end in a newline, and
    // each of its lines must start with # to be skipped when read back.
    const char* comment;
};

// In the order of the default file; each with the comment written above it.
const Setting kSettings[] = {
    // Platform choice: auto, the written default of window_scale, is the
    // largest scale that fits the desktop (the original's window is 1x).
    {"window_scale", Kind::WindowScale, 0,
     "# The window's size as a whole multiple of 640 x 480: 1 to 8, or auto for the largest\n"
     "# whose window fits the desktop. Resize the window as you like: its size when the game\n"
     "# ends is remembered here (the nearest whole multiple).\n"},
    {"scaling", Kind::Scaling, 0,
     "# How the picture fills the window and the full screen, always 4:3 and centred on black:\n"
     "# fit (as large as fits) or integer (the largest whole multiple: every pixel the same size).\n"},
    {"music_volume", Kind::Volume, 0,
     "# Music volume, 0 to 100 (100 is full). The launcher's Music ON still switches it on or off.\n"},
    {"effects_volume", Kind::Volume, 1,
     "# Sound effects volume, 0 to 100 (100 is full). The launcher's SE ON still switches them on or off.\n"},
    {"key_left", Kind::Keys, KEYS_LEFT,
     "# Keys, by their place on the keyboard (SDL's key names: Left, Z, Space, Left Shift,\n"
     "# Keypad 4, ...), several separated by commas. A key may stand in one up/down and one\n"
     "# left/right list (a diagonal, as the keypad's 1, 3, 7 and 9 do), never in two others.\n"
     "# Escape (pause, quit) and Print Screen (screenshot) stay as they are.\n"
     "# Left:\n"},
    {"key_right", Kind::Keys, KEYS_RIGHT, "# Right:\n"},
    {"key_up", Kind::Keys, KEYS_UP, "# Up:\n"},
    {"key_down", Kind::Keys, KEYS_DOWN, "# Down:\n"},
    {"key_button1", Kind::Keys, KEYS_BUTTON1, "# Button 1, the machine gun:\n"},
    {"key_button2", Kind::Keys, KEYS_BUTTON2, "# Button 2, confirm in the menus and fire the main weapon:\n"},
    {"key_button3", Kind::Keys, KEYS_BUTTON3, "# Button 3, switch the main weapon:\n"},
    {"key_button4", Kind::Keys, KEYS_BUTTON4, "# Button 4:\n"},
    {"pad_button1", Kind::PadButtons, 0,
     "# Gamepad buttons for buttons 1 to 4, by their place on the pad (SDL's names: a bottom,\n"
     "# b right, x left, y top, leftshoulder, rightshoulder, back, start, leftstick, rightstick,\n"
     "# dpup, dpdown, dpleft, dpright, ...), several separated by commas.\n"
     "# Button 1:\n"},
    {"pad_button2", Kind::PadButtons, 1, "# Button 2:\n"},
    {"pad_button3", Kind::PadButtons, 2, "# Button 3:\n"},
    {"pad_button4", Kind::PadButtons, 3, "# Button 4:\n"},
    {"joy_button1", Kind::JoyButtons, 0,
     "# Buttons of a joystick that SDL knows no gamepad layout for, by the numbers SDL gives\n"
     "# them (0 is the first, up to 31), several separated by commas.\n"
     "# Button 1:\n"},
    {"joy_button2", Kind::JoyButtons, 1, "# Button 2:\n"},
    {"joy_button3", Kind::JoyButtons, 2, "# Button 3:\n"},
    {"joy_button4", Kind::JoyButtons, 3, "# Button 4:\n"},
};
constexpr int kSettingCount = static_cast<int>(std::size(kSettings));

// The match is exact, including case. The result points into kSettings itself, which ParseSettings
// relies on when it subtracts the table's start to get the row number.
const Setting* FindSetting(std::string_view name) {
    for (const Setting& s : kSettings)
        if (name == s.name) return &s;
    return nullptr;
}

// Returns a view into the caller's text, so that text must outlive it. The '\r' is dropped only at
// the back, which makes a line ending in "\r\n" read like one ending in "\n".
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::optional<i32> WholeNumber(std::string_view text, i32 low, i32 high) {
    i32 value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be the number: for "8x" from_chars stops before the x, so ptr != end
    // refuses it. A number too large for i32 comes back as an error in ec, and empty text is
    // refused as well.
    if (text.empty() || ec != std::errc{} || ptr != end || value < low || value > high) return std::nullopt;
    return value;
}

// ---------------------------------------------------------------- lists

// Splits a list at its commas into items that `find` knows, taking at each
// place the shortest run up to a comma (or the end) that is a known name, so
// that names holding a comma ("," itself, "Keypad ,") still read.
// Returns the items, or the error text.
// `many` and `one` name the items in the messages ("key names", "key").
template <typename Item>
bool ReadList(std::string_view value, const std::function<std::optional<Item>(const std::string&)>& find,
              const char* many, const char* one, std::vector<Item>* items, std::string* error) {
    items->clear();
    size_t pos = 0;
    while (true) {
        while (pos < value.size() && (value[pos] == ' ' || value[pos] == '\t')) ++pos;
        // Reached at the start for an empty value, or after a comma with nothing behind it.
        // Whether items is empty tells the two apart: "Z," already holds Z and gets the second
        // message.
        if (pos >= value.size()) {
            *error = items->empty() ? std::string("expected one or more ") + many + " separated by commas"
                                    : std::string("an empty entry after the last comma");
            return false;
        }
        bool taken = false;
        // The end of the value counts as a separator too, hence <=. For the value "," the run up
        // to the comma at 0 is empty and skipped, then the run up to the end is ",", which can be
        // looked up as a name.
        for (size_t end = pos; end <= value.size() && !taken; ++end) {
            if (end < value.size() && value[end] != ',') continue;
            const std::string candidate(Trim(value.substr(pos, end - pos)));
            if (candidate.empty()) continue;
            if (std::optional<Item> item = find(candidate)) {
                // An item repeated within one list is dropped quietly and keeps its first place;
                // only repeats across lists are reported, by ParseSettings.
                if (std::find(items->begin(), items->end(), *item) == items->end()) items->push_back(*item);
                pos = end;
                taken = true;
            }
        }
        if (!taken) {
            // No run from here was a known name, so the message quotes just the piece up to the
            // next comma: "Foo, Z" reports Foo. In "Z,,X" the piece after the first comma is
            // empty, which gives the other message.
            const size_t comma = value.find(',', pos);
            const std::string unknown(Trim(value.substr(pos, comma == std::string_view::npos ? comma : comma - pos)));
            *error = unknown.empty() ? std::string("an empty entry in the list")
                                     : std::string("unknown ") + one + " '" + unknown + "'";
            return false;
        }
        // An item was taken on this round, so success means the list holds at least one. Otherwise
        // pos stands on the comma that ended the item.
        if (pos >= value.size()) return true;
        ++pos;  // the comma
    }
}

// The three groups of lists whose items must not repeat across lists.
enum class Group : u8 { Keys, Pad, Joy };

// Anything that is neither Keys nor PadButtons falls into Joy, volumes included, so callers test
// IsList first.
Group GroupOf(Kind kind) {
    return kind == Kind::Keys ? Group::Keys : kind == Kind::PadButtons ? Group::Pad : Group::Joy;
}

// These two make sense only for KeyList values; the index of a pad or joystick row runs over the
// same numbers 0 to 3.
bool Vertical(int list) { return list == KEYS_UP || list == KEYS_DOWN; }
bool Horizontal(int list) { return list == KEYS_LEFT || list == KEYS_RIGHT; }

// Whether one item may stand in both lists: only a key in one up/down and
// one left/right list (a diagonal).
bool MayShare(Group group, int a, int b) {
    // The group test keeps pad_button1 (index 0, the same number as KEYS_LEFT) from passing as a
    // direction. With keys, key_left and key_up may share an item, while key_left and key_right
    // may not.
    return group == Group::Keys && ((Vertical(a) && Horizontal(b)) || (Horizontal(a) && Vertical(b)));
}

// The items of a list as plain numbers.
std::vector<int> Items(const PlayerSettings& s, const Setting& setting) {
    // Kinds that are not lists give an empty result. Keys come out in their stored order.
    std::vector<int> out;
    switch (setting.kind) {
    case Kind::Keys:
        for (KeyCode k : s.keys[setting.index]) out.push_back(k);
        break;
    case Kind::PadButtons:
    case Kind::JoyButtons: {
        const uint32_t bits = setting.kind == Kind::PadButtons ? s.joystickButtons.pad[setting.index]
                                                               : s.joystickButtons.joystick[setting.index];
        // Buttons come out in rising order whatever order the file gave, since a mask keeps none:
        // bits 5 gives 0, 2.
        for (int b = 0; b < 32; ++b)
            if ((bits >> b & 1u) != 0) out.push_back(b);
        break;
    }
    default:
        break;
    }
    return out;
}

// The counterpart of Items: it replaces the whole list, so an empty vector leaves the setting with
// nothing bound.
void SetItems(PlayerSettings* s, const Setting& setting, const std::vector<int>& items) {
    if (setting.kind == Kind::Keys) {
        s->keys[setting.index].clear();
        for (int k : items) s->keys[setting.index].push_back(static_cast<KeyCode>(k));
        return;
    }
    uint32_t bits = 0;
    // Each item must lie in 0 to 31, as a longer shift of a 32-bit value is undefined; the
    // joystick reader enforces that range. Items 0 and 2 give 5.
    for (int b : items) bits |= 1u << b;
    (setting.kind == Kind::PadButtons ? s->joystickButtons.pad : s->joystickButtons.joystick)[setting.index] = bits;
}

// Meant for list kinds only. A joystick button has no name and is shown as its number, the same
// form the file uses.
std::string ItemName(Kind kind, int item) {
    switch (kind) {
    case Kind::Keys: return plat::KeyCodeName(static_cast<KeyCode>(item));
    case Kind::PadButtons: return plat::PadButtonName(static_cast<PadButton>(item));
    default: return std::to_string(item);
    }
}

bool IsList(Kind kind) { return kind == Kind::Keys || kind == Kind::PadButtons || kind == Kind::JoyButtons; }

// Reads the value of a list setting into its numbers.
bool ReadListValue(const Setting& setting, std::string_view value, std::vector<int>* items, std::string* error) {
    // The switch only picks the lookup and the wording; ReadList does the splitting. Each lookup
    // turns its own "not found" value into nullopt, which is what lets ReadList try a longer run.
    std::function<std::optional<int>(const std::string&)> find;
    const char* many = "";
    const char* one = "";
    const char* hint = "";
    switch (setting.kind) {
    case Kind::Keys:
        many = "key names";
        one = "key";
        hint = " (SDL's key names: Left, Z, Space, Left Shift, Keypad 4, ...)";
        find = [](const std::string& name) -> std::optional<int> {
            const KeyCode code = plat::FindKeyCode(name);
            if (code == plat::kNoKeyCode) return std::nullopt;
            return code;
        };
        break;
    case Kind::PadButtons:
        many = "gamepad button names";
        one = "gamepad button";
        hint = " (SDL's names: a, b, x, y, leftshoulder, rightshoulder, back, start, dpup, ...)";
        find = [](const std::string& name) -> std::optional<int> {
            const PadButton b = plat::FindPadButton(name);
            if (b == PadButton::None) return std::nullopt;
            return static_cast<int>(b);
        };
        break;
    default:
        many = "joystick button numbers (0 to 31)";
        one = "joystick button";
        hint = " (a number from 0 to 31)";
        find = [](const std::string& name) { return WholeNumber(name, 0, 31); };
        break;
    }
    if (!ReadList<int>(value, find, many, one, items, error)) {
        // A prefix test on ReadList's own wording, so the two must change together. The hint helps
        // with an unknown name but is left off the messages about empty entries.
        if (error->rfind("unknown", 0) == 0) *error += hint;
        return false;
    }
    if (setting.kind == Kind::Keys) {
        // One reserved key refuses the whole line, not just that key. By then items is already
        // filled, so the caller must not use it after a false return.
        for (int k : *items) {
            const auto code = static_cast<KeyCode>(k);
            if (code == plat::KeyCodeOf(plat::Key::Escape) || code == plat::KeyCodeOf(plat::Key::PrintScreen)) {
                *error = "'" + ItemName(Kind::Keys, k) +
                         "' cannot be bound: Escape pauses and quits, Print Screen takes screenshots";
                return false;
            }
        }
    }
    return true;
}

// Joins with the separator that ReadList splits at, which lets the default file be read back. An
// empty list gives empty text.
std::string ListText(Kind kind, const std::vector<int>& items) {
    std::string text;
    for (int item : items) {
        if (!text.empty()) text += ", ";
        text += ItemName(kind, item);
    }
    return text;
}

}  // namespace

PlayerSettings DefaultPlayerSettings() {
    using plat::Key;
    // The scale, scaling and volumes come from the member initialisers in the struct; just the key
    // lists are filled here.
    PlayerSettings s;
    auto code = [](Key k) { return plat::KeyCodeOf(k); };
    // Keypad 7 stands here and in the up list, keypad 1 here and in the down list: the pairing of
    // one horizontal and one vertical list that MayShare allows.
    s.keys[KEYS_LEFT] = {code(Key::Left), code(Key::KP1), code(Key::KP7)};
    s.keys[KEYS_RIGHT] = {code(Key::Right), code(Key::KP3), code(Key::KP9)};
    s.keys[KEYS_UP] = {code(Key::Up), code(Key::KP7), code(Key::KP9)};
    s.keys[KEYS_DOWN] = {code(Key::Down), code(Key::KP1), code(Key::KP3)};
    s.keys[KEYS_BUTTON1] = {code(Key::X)};
    s.keys[KEYS_BUTTON2] = {code(Key::Z)};
    s.keys[KEYS_BUTTON3] = {code(Key::C)};
    s.keys[KEYS_BUTTON4] = {code(Key::V)};
    return s;
}

ParsedSettings ParseSettings(std::string_view text) {
    ParsedSettings out;
    // Starting from the defaults means a refused line needs no undoing: its setting was simply
    // never written.
    out.settings = DefaultPlayerSettings();
    PlayerSettings& s = out.settings;
    int givenOn[kSettingCount] = {};  // the line a setting was taken from, 0 while at its default
    auto problem = [&](int line, std::string what) { out.problems.push_back({line, std::move(what)}); };
    // A value that cannot be used: the setting stays at its default.
    auto bad = [&](int line, const Setting& setting, const std::string& what) {
        problem(line, std::string(setting.name) + ": " + what + "; it keeps its default");
    };

    int number = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = Trim(text.substr(start, end - start));
        // Steps past the newline. On the last line this passes text.size() and ends the loop, so a
        // closing newline does not count as one more line.
        start = end + 1;
        // Counted before blank and comment lines are skipped, so the reported numbers match what a
        // text editor shows.
        ++number;
        if (line.empty() || line.front() == '#') continue;

        // The first '=' splits the line, so the value may hold another: "key_button1 = =" leaves
        // "=" as the value.
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            problem(number, "expected a line 'name = value' (or a comment starting with #)");
            continue;
        }
        const std::string_view name = Trim(line.substr(0, equals));
        const std::string_view value = Trim(line.substr(equals + 1));
        const Setting* setting = FindSetting(name);
        if (setting == nullptr) {
            std::string known;
            for (const Setting& k : kSettings) known += std::string(known.empty() ? "" : ", ") + k.name;
            problem(number, "unknown setting '" + std::string(name) + "' (the settings are " + known + ")");
            continue;
        }
        const int index = static_cast<int>(setting - kSettings);
        if (givenOn[index] != 0) {
            problem(number, std::string(setting->name) + ": already set on line " + std::to_string(givenOn[index]) +
                                ", which stands");
            continue;
        }

        // Inside this switch, continue goes on to the next line of the file and skips the
        // assignment to givenOn below, while break reaches it. Every refusal must therefore use
        // continue, or the setting would count as given.
        switch (setting->kind) {
        case Kind::WindowScale:
            if (value == "auto") {
                s.windowScale = WINDOW_SCALE_AUTO;
            } else if (std::optional<i32> v = WholeNumber(value, 1, WINDOW_SCALE_MAX)) {
                s.windowScale = *v;
            } else {
                bad(number, *setting, "expected a whole number from 1 to 8 or auto, not '" + std::string(value) + "'");
                continue;
            }
            break;
        case Kind::Scaling:
            if (value == "fit") {
                s.scaling = plat::PictureScaling::Fit;
            } else if (value == "integer") {
                s.scaling = plat::PictureScaling::Integer;
            } else {
                bad(number, *setting, "expected fit or integer, not '" + std::string(value) + "'");
                continue;
            }
            break;
        case Kind::Volume:
            // The messages spell out the limits as text, here 100 and above 8, so a change to
            // VOLUME_FULL or WINDOW_SCALE_MAX has to be made there too.
            if (std::optional<i32> v = WholeNumber(value, 0, VOLUME_FULL)) {
                (setting->index == 0 ? s.musicVolume : s.effectsVolume) = *v;
            } else {
                bad(number, *setting, "expected a whole number from 0 to 100, not '" + std::string(value) + "'");
                continue;
            }
            break;
        case Kind::Keys:
        case Kind::PadButtons:
        case Kind::JoyButtons: {
            std::vector<int> items;
            std::string error;
            if (!ReadListValue(*setting, value, &items, &error)) {
                bad(number, *setting, error);
                continue;
            }
            // Against the lists of its group taken from earlier lines.
            std::string clash;
            // Lists still at their default are passed over, so key_button1 = Z is accepted
            // although Z is the default of key_button2; the pass after the loop settles that. The
            // row itself is passed over as well, since its givenOn is still 0.
            for (int other = 0; other < kSettingCount && clash.empty(); ++other) {
                const Setting& o = kSettings[other];
                if (givenOn[other] == 0 || !IsList(o.kind) || GroupOf(o.kind) != GroupOf(setting->kind) ||
                    MayShare(GroupOf(o.kind), o.index, setting->index))
                    continue;
                // Earlier lists are already stored in s, and within one group the ints mean the
                // same thing, so plain comparison is enough. The first clash found ends the search
                // and refuses the whole line.
                for (int item : Items(s, o)) {
                    if (std::find(items.begin(), items.end(), item) == items.end()) continue;
                    clash = "'" + ItemName(setting->kind, item) + "' is already bound to " + o.name + " on line " +
                            std::to_string(givenOn[other]);
                    break;
                }
            }
            if (!clash.empty()) {
                bad(number, *setting, clash);
                continue;
            }
            SetItems(&s, *setting, items);
            break;
        }
        }
        givenOn[index] = number;
    }

    // A list left at its default gives up what a list of the file has taken.
    for (int i = 0; i < kSettingCount; ++i) {
        // This has to wait until all lines are read: only then is it known which lists stayed at
        // their default, and the outcome does not depend on the order of the lines.
        const Setting& d = kSettings[i];
        if (givenOn[i] != 0 || !IsList(d.kind)) continue;
        std::vector<int> kept, lost;
        std::string takers;
        // With key_button1 = Z in the file, the default Z of key_button2 is lost and that list
        // ends up empty. A default keypad 7 bound to key_up stays in key_left, because those two
        // may share.
        for (int item : Items(s, d)) {
            const Setting* taker = nullptr;
            for (int j = 0; j < kSettingCount && taker == nullptr; ++j) {
                const Setting& g = kSettings[j];
                if (givenOn[j] == 0 || !IsList(g.kind) || GroupOf(g.kind) != GroupOf(d.kind) ||
                    MayShare(GroupOf(g.kind), g.index, d.index))
                    continue;
                const std::vector<int> taken = Items(s, g);
                if (std::find(taken.begin(), taken.end(), item) != taken.end()) taker = &g;
            }
            if (taker == nullptr) {
                kept.push_back(item);
                continue;
            }
            lost.push_back(item);
            // Names each taker once, even when it took several items. The substring test is enough
            // because no list name in kSettings lies inside another.
            if (takers.find(taker->name) == std::string::npos)
                takers += std::string(takers.empty() ? "" : ", ") + taker->name;
        }
        // Nothing was taken, so the default stands and no problem is told.
        if (lost.empty()) continue;
        SetItems(&s, d, kept);
        problem(0, std::string(d.name) + ": its default " + ListText(d.kind, lost) + " is bound to " + takers +
                       (kept.empty() ? std::string(", so it has nothing left")
                                     : ", so it keeps only " + ListText(d.kind, kept)));
    }
    return out;
}

std::string DefaultSettingsText() {
    // Volumes and lists are printed from this value, so they follow a change in
    // DefaultPlayerSettings on their own.
    const PlayerSettings d = DefaultPlayerSettings();
    std::string text =
        "# Zorumina's own settings, beside the launcher's Config.dat (which keeps the screen mode and\n"
        "# music and effects on or off). Each line is \"name = value\"; a line starting with # is a\n"
        "# comment. A setting missing here or written wrongly keeps its default (the game says which\n"
        "# on the terminal); delete this file to have every default back.\n";
    for (const Setting& s : kSettings) {
        text += "\n";
        text += s.comment;
        text += s.name;
        text += " = ";
        switch (s.kind) {
        // The words auto and fit are fixed here rather than taken from d, so a changed default for
        // either must be changed here too.
        case Kind::WindowScale: text += "auto"; break;
        case Kind::Scaling: text += "fit"; break;
        case Kind::Volume: text += std::to_string(s.index == 0 ? d.musicVolume : d.effectsVolume); break;
        default: text += ListText(s.kind, Items(d, s)); break;
        }
        text += "\n";
    }
    return text;
}

std::string WithWindowScale(std::string_view text, i32 scale) {
    // The scale is written as given, without a range check; the caller must pass 1 to
    // WINDOW_SCALE_MAX for ParseSettings to accept the line later.
    const std::string number = std::to_string(scale);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        // The untrimmed line is kept because the rewrite below works with positions in it; the
        // trimmed view serves only to recognise comments and blank lines.
        const std::string_view line = text.substr(start, end - start);
        const std::string_view trimmed = Trim(line);
        const size_t equals = line.find('=');
        if (!trimmed.empty() && trimmed.front() != '#' && equals != std::string_view::npos &&
            Trim(line.substr(0, equals)) == "window_scale") {
            // Keep the line's own spacing and line end; only the value changes.
            size_t valueStart = equals + 1;
            while (valueStart < line.size() && (line[valueStart] == ' ' || line[valueStart] == '\t')) ++valueStart;
            // All from the value's start to the line's end is replaced, except a final '\r'. With
            // scale 2, "window_scale =  auto" keeps its two spaces and becomes "window_scale =
            // 2".
            size_t valueEnd = line.size();
            if (valueEnd > 0 && line[valueEnd - 1] == '\r') --valueEnd;
            std::string out(text.substr(0, start));
            out += line.substr(0, equals + 1);
            // With no space after the '=', one is put in: "window_scale=3" becomes "window_scale=
            // 2".
            out += valueStart == equals + 1 ? " " : std::string(line.substr(equals + 1, valueStart - equals - 1));
            out += number;
            out += line.substr(valueEnd);
            // Starts at the newline itself, so the line end and everything after it are copied as
            // they were. Returning here leaves any later window_scale line alone.
            out += text.substr(end);
            return out;
        }
        start = end + 1;
    }
    // A single "\r\n" anywhere in the text is enough for the added lines to end that way.
    const std::string newline = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
    std::string out(text);
    // Ends an unfinished last line first; without this the added comment would run on from it and
    // become part of its value.
    if (!out.empty() && out.back() != '\n') out += newline;
    out += "# The window's size when the game last ended, a whole multiple of 640 x 480 (1 to 8 or auto)." + newline;
    out += "window_scale = " + number + newline;
    return out;
}
