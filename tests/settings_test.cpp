// zorumina.cfg: every setting read from its text, the defaults, the bad
// lines that keep a setting at its default, keys bound twice, and the
// window-scale rewrite that keeps the player's own file as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings.h"
#include "core/settings_file.h"
#include "platform/headless.h"
#include "support/workdir.h"

namespace {

using plat::KeyCode;
using plat::PadButton;

KeyCode K(const char* name) {
    const KeyCode code = plat::FindKeyCode(name);
    EXPECT_NE(code, plat::kNoKeyCode) << name;
    return code;
}

std::vector<KeyCode> Keys(std::initializer_list<const char*> names) {
    std::vector<KeyCode> keys;
    for (const char* n : names) keys.push_back(K(n));
    return keys;
}

uint32_t Pad(std::initializer_list<PadButton> buttons) {
    uint32_t bits = 0;
    for (PadButton b : buttons) bits |= 1u << static_cast<int>(b);
    return bits;
}

TEST(Settings, TheDefaultsAreTodaysGame) {
    const PlayerSettings d = DefaultPlayerSettings();
    EXPECT_EQ(d.windowScale, WINDOW_SCALE_AUTO);
    EXPECT_EQ(d.scaling, plat::PictureScaling::Fit);
    EXPECT_EQ(d.musicVolume, 100);
    EXPECT_EQ(d.effectsVolume, 100);
    // The arrows, each keypad diagonal in its two direction lists, X Z C V.
    EXPECT_EQ(d.keys[KEYS_LEFT], Keys({"Left", "Keypad 1", "Keypad 7"}));
    EXPECT_EQ(d.keys[KEYS_RIGHT], Keys({"Right", "Keypad 3", "Keypad 9"}));
    EXPECT_EQ(d.keys[KEYS_UP], Keys({"Up", "Keypad 7", "Keypad 9"}));
    EXPECT_EQ(d.keys[KEYS_DOWN], Keys({"Down", "Keypad 1", "Keypad 3"}));
    EXPECT_EQ(d.keys[KEYS_BUTTON1], Keys({"X"}));
    EXPECT_EQ(d.keys[KEYS_BUTTON2], Keys({"Z"}));
    EXPECT_EQ(d.keys[KEYS_BUTTON3], Keys({"C"}));
    EXPECT_EQ(d.keys[KEYS_BUTTON4], Keys({"V"}));
    // Pad: west, south, north, east; a plain joystick's buttons 0 to 3.
    const plat::JoystickButtons b = d.joystickButtons;
    EXPECT_EQ(b.pad[0], Pad({PadButton::West}));
    EXPECT_EQ(b.pad[1], Pad({PadButton::South}));
    EXPECT_EQ(b.pad[2], Pad({PadButton::North}));
    EXPECT_EQ(b.pad[3], Pad({PadButton::East}));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(b.joystick[i], 1u << i);
}

TEST(Settings, TheFileWrittenOnAFirstStartReadsAsTheDefaultsWithACommentAboveEachSetting) {
    const std::string text = DefaultSettingsText();
    const ParsedSettings parsed = ParseSettings(text);
    EXPECT_TRUE(parsed.problems.empty()) << parsed.problems[0].line << ": " << parsed.problems[0].text;
    const PlayerSettings d = DefaultPlayerSettings();
    EXPECT_EQ(parsed.settings.windowScale, d.windowScale);
    for (int i = 0; i < KEY_LIST_COUNT; ++i) EXPECT_EQ(parsed.settings.keys[i], d.keys[i]) << i;
    EXPECT_EQ(parsed.settings.joystickButtons, d.joystickButtons);
    const char* names[] = {"window_scale", "scaling", "music_volume", "effects_volume", "key_left", "key_right",
                           "key_up", "key_down", "key_button1", "key_button2", "key_button3", "key_button4",
                           "pad_button1", "pad_button2", "pad_button3", "pad_button4", "joy_button1",
                           "joy_button2", "joy_button3", "joy_button4"};
    for (const char* name : names) {
        const size_t at = text.find(std::string("\n") + name + " = ");
        ASSERT_NE(at, std::string::npos) << name;
        // The line before it is a comment.
        const size_t before = text.rfind('\n', at - 1);
        EXPECT_EQ(text[before + 1], '#') << name;
    }
    EXPECT_NE(text.find("key_left = Left, Keypad 1, Keypad 7\n"), std::string::npos);
    EXPECT_NE(text.find("pad_button2 = a\n"), std::string::npos);
    EXPECT_NE(text.find("joy_button4 = 3\n"), std::string::npos);
}

TEST(Settings, EverySettingIsRead) {
    const ParsedSettings parsed = ParseSettings(
        "# my settings\n"
        "  window_scale=3  \r\n"
        "scaling = integer\n"
        "\n"
        "music_volume = 0\n"
        "effects_volume = 55\n"
        "key_left = A, keypad 4\n"
        "key_right = D\n"
        "key_up = W, Q\n"
        "key_down = S\n"
        "key_button1 = Left Shift\n"
        "key_button2 = Space, Return\n"
        "key_button3 = Tab\n"
        "key_button4 = ,\n"
        "pad_button1 = leftshoulder, X\n"
        "pad_button2 = a\n"
        "pad_button3 = rightshoulder\n"
        "pad_button4 = dpup\n"
        "joy_button1 = 5\n"
        "joy_button2 = 0, 7\n"
        "joy_button3 = 31\n"
        "joy_button4 = 2\n");
    EXPECT_TRUE(parsed.problems.empty()) << parsed.problems[0].line << ": " << parsed.problems[0].text;
    const PlayerSettings& s = parsed.settings;
    EXPECT_EQ(s.windowScale, 3);
    EXPECT_EQ(s.scaling, plat::PictureScaling::Integer);
    EXPECT_EQ(s.musicVolume, 0);
    EXPECT_EQ(s.effectsVolume, 55);
    EXPECT_EQ(s.keys[KEYS_LEFT], Keys({"A", "Keypad 4"}));
    EXPECT_EQ(s.keys[KEYS_RIGHT], Keys({"D"}));
    EXPECT_EQ(s.keys[KEYS_UP], Keys({"W", "Q"}));
    EXPECT_EQ(s.keys[KEYS_DOWN], Keys({"S"}));
    EXPECT_EQ(s.keys[KEYS_BUTTON1], Keys({"Left Shift"}));
    EXPECT_EQ(s.keys[KEYS_BUTTON2], Keys({"Space", "Return"}));
    EXPECT_EQ(s.keys[KEYS_BUTTON3], Keys({"Tab"}));
    EXPECT_EQ(s.keys[KEYS_BUTTON4], Keys({","}));  // a key whose name is the separator
    EXPECT_EQ(s.joystickButtons.pad[0], Pad({PadButton::LeftShoulder, PadButton::West}));
    EXPECT_EQ(s.joystickButtons.pad[1], Pad({PadButton::South}));
    EXPECT_EQ(s.joystickButtons.pad[2], Pad({PadButton::RightShoulder}));
    EXPECT_EQ(s.joystickButtons.pad[3], Pad({PadButton::DpadUp}));
    EXPECT_EQ(s.joystickButtons.joystick[0], 1u << 5);
    EXPECT_EQ(s.joystickButtons.joystick[1], 1u << 0 | 1u << 7);
    EXPECT_EQ(s.joystickButtons.joystick[2], 1u << 31);
    EXPECT_EQ(s.joystickButtons.joystick[3], 1u << 2);
}

// Each bad line is told with its number and what was expected; its setting
// keeps its default, and every other line still counts.
TEST(Settings, ABadLineKeepsItsSettingAtItsDefault) {
    struct Case {
        const char* line;
        const char* told;  // part of the problem's text
    };
    const Case cases[] = {
        {"window_size = 2", "unknown setting 'window_size'"},
        {"just words", "expected a line 'name = value'"},
        {"window_scale = 0", "expected a whole number from 1 to 8 or auto, not '0'"},
        {"window_scale = 9", "from 1 to 8"},
        {"window_scale = 2x", "not '2x'"},
        {"window_scale =", "not ''"},
        {"scaling = stretch", "expected fit or integer, not 'stretch'"},
        {"music_volume = 101", "expected a whole number from 0 to 100, not '101'"},
        {"effects_volume = -1", "from 0 to 100"},
        {"effects_volume = 50 # quieter", "not '50 # quieter'"},
        {"key_left = Lefty", "unknown key 'Lefty'"},
        {"key_left = Left, , A", "an empty entry"},
        {"key_left = Left,", "an empty entry after the last comma"},
        {"key_button1 =", "expected one or more key names"},
        {"key_button1 = Escape", "'Escape' cannot be bound"},
        {"key_button4 = PrintScreen", "'PrintScreen' cannot be bound"},
        {"pad_button1 = square", "unknown gamepad button 'square'"},
        {"joy_button1 = 32", "unknown joystick button '32'"},
        {"joy_button1 = one", "unknown joystick button 'one'"},
    };
    // Every setting at its default but the good first line's.
    PlayerSettings d = DefaultPlayerSettings();
    d.joystickButtons.joystick[3] = 1u << 9;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ParsedSettings parsed = ParseSettings(std::string("joy_button4 = 9\n") + c.line + "\n");
        ASSERT_EQ(parsed.problems.size(), 1u);
        EXPECT_EQ(parsed.problems[0].line, 2);
        EXPECT_NE(parsed.problems[0].text.find(c.told), std::string::npos) << parsed.problems[0].text;
        EXPECT_EQ(parsed.settings.musicVolume, d.musicVolume);
        EXPECT_EQ(parsed.settings.windowScale, d.windowScale);
        EXPECT_EQ(parsed.settings.scaling, d.scaling);
        EXPECT_EQ(parsed.settings.effectsVolume, d.effectsVolume);
        for (int i = 0; i < KEY_LIST_COUNT; ++i) EXPECT_EQ(parsed.settings.keys[i], d.keys[i]) << i;
        EXPECT_EQ(parsed.settings.joystickButtons, d.joystickButtons);
    }
}

TEST(Settings, ASettingGivenTwiceKeepsItsFirstLine) {
    const ParsedSettings parsed = ParseSettings("music_volume = 20\nmusic_volume = 80\n");
    EXPECT_EQ(parsed.settings.musicVolume, 20);
    ASSERT_EQ(parsed.problems.size(), 1u);
    EXPECT_EQ(parsed.problems[0].line, 2);
    EXPECT_NE(parsed.problems[0].text.find("already set on line 1"), std::string::npos);
    // A first line that could not be used does not count as given.
    EXPECT_EQ(ParseSettings("music_volume = loud\nmusic_volume = 80\n").settings.musicVolume, 80);
}

// One key, pad button or joystick button stands for one thing; only a key
// in one up/down and one left/right list is a diagonal and may be in both.
TEST(Settings, AKeyBoundTwiceIsABadLine) {
    struct Case {
        const char* text;
        int badLine;       // 0: none
        const char* told;
    };
    const Case cases[] = {
        {"key_button1 = Space\nkey_button2 = Space\n", 2, "'Space' is already bound to key_button1 on line 1"},
        {"key_left = A\nkey_right = A\n", 2, "'A' is already bound to key_left"},
        {"key_up = W\nkey_down = W, S\n", 2, "'W' is already bound to key_up"},
        {"key_up = W\nkey_button3 = W\n", 2, "'W' is already bound to key_up"},
        {"key_up = Q\nkey_left = Q\n", 0, ""},  // a diagonal
        {"pad_button1 = a\npad_button2 = a\n", 2, "'a' is already bound to pad_button1"},
        {"joy_button1 = 4\njoy_button3 = 4, 5\n", 2, "'4' is already bound to joy_button1"},
        // Keys and pad buttons are different devices.
        {"key_button1 = A\npad_button2 = a\n", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ParsedSettings parsed = ParseSettings(c.text);
        if (c.badLine == 0) {
            EXPECT_TRUE(parsed.problems.empty()) << parsed.problems[0].text;
            continue;
        }
        ASSERT_FALSE(parsed.problems.empty());
        EXPECT_EQ(parsed.problems[0].line, c.badLine);
        EXPECT_NE(parsed.problems[0].text.find(c.told), std::string::npos) << parsed.problems[0].text;
        EXPECT_NE(parsed.problems[0].text.find("keeps its default"), std::string::npos);
    }
    // The bad line's list keeps its default.
    EXPECT_EQ(ParseSettings("key_button1 = Space\nkey_button2 = Space\n").settings.keys[KEYS_BUTTON2], Keys({"Z"}));
}

// A list left at its default gives up the keys a list of the file took, so
// that no key stands for two buttons; that is told as well.
TEST(Settings, ADefaultListGivesUpWhatTheFileBindsElsewhere) {
    ParsedSettings parsed = ParseSettings("key_button1 = Z\n");
    EXPECT_EQ(parsed.settings.keys[KEYS_BUTTON1], Keys({"Z"}));
    EXPECT_TRUE(parsed.settings.keys[KEYS_BUTTON2].empty());
    ASSERT_EQ(parsed.problems.size(), 1u);
    EXPECT_EQ(parsed.problems[0].line, 0);
    EXPECT_NE(parsed.problems[0].text.find("key_button2: its default Z is bound to key_button1"), std::string::npos)
        << parsed.problems[0].text;

    // A diagonal taken for a button leaves both its direction lists.
    parsed = ParseSettings("key_button4 = Keypad 7\n");
    EXPECT_EQ(parsed.settings.keys[KEYS_LEFT], Keys({"Left", "Keypad 1"}));
    EXPECT_EQ(parsed.settings.keys[KEYS_UP], Keys({"Up", "Keypad 9"}));
    EXPECT_EQ(parsed.problems.size(), 2u);

    // Swapped buttons: both given, nothing lost, nothing told.
    parsed = ParseSettings("pad_button1 = a\npad_button2 = x\n");
    EXPECT_TRUE(parsed.problems.empty());
    EXPECT_EQ(parsed.settings.joystickButtons.pad[0], Pad({PadButton::South}));
    EXPECT_EQ(parsed.settings.joystickButtons.pad[1], Pad({PadButton::West}));
}

TEST(Settings, TheScaleRewriteKeepsThePlayersFile) {
    const std::string mine =
        "# my own notes\r\n"
        "key_button2 = Space   \r\n"
        "#window_scale = 5\r\n"
        "window_scale\t=  auto\r\n"
        "music_volume = 40\r\n"
        "window_scale = 7\r\n";
    const std::string expected =
        "# my own notes\r\n"
        "key_button2 = Space   \r\n"
        "#window_scale = 5\r\n"
        "window_scale\t=  3\r\n"
        "music_volume = 40\r\n"
        "window_scale = 7\r\n";
    EXPECT_EQ(WithWindowScale(mine, 3), expected);

    // No window_scale line: one is added at the end, with its comment.
    const std::string added = WithWindowScale("music_volume = 40", 2);
    EXPECT_EQ(added.rfind("music_volume = 40\n#", 0), 0u) << added;
    EXPECT_NE(added.find("\nwindow_scale = 2\n"), std::string::npos) << added;
    const ParsedSettings parsed = ParseSettings(added);
    EXPECT_TRUE(parsed.problems.empty());
    EXPECT_EQ(parsed.settings.windowScale, 2);
    EXPECT_EQ(parsed.settings.musicVolume, 40);
}

// The file itself: written whole on a first start, read on later ones,
// rewritten only for the window's scale.
TEST(SettingsFile, WrittenOnAFirstStartThenReadAndOnlyTheScaleRewritten) {
    ScopedWorkDir work("zor-settings");
    plat::headless::Reset();
    LoadSettingsFile();
    EXPECT_EQ(testfiles::ReadText(SETTINGS_FILE), DefaultSettingsText());

    const std::string mine = "# quieter, please\nmusic_volume = 25\nkey_button2 = Space\n";
    testfiles::WriteBytes(SETTINGS_FILE, std::vector<uint8_t>(mine.begin(), mine.end()));
    LoadSettingsFile();
    EXPECT_EQ(TheSettings.musicVolume, 25);
    EXPECT_EQ(TheSettings.keys[KEYS_BUTTON2], Keys({"Space"}));
    EXPECT_EQ(testfiles::ReadText(SETTINGS_FILE), mine) << "a read never writes";

    RememberWindowScale(3);
    EXPECT_EQ(testfiles::ReadText(SETTINGS_FILE), WithWindowScale(mine, 3));
    // Deleting the file brings every default back.
    std::filesystem::remove(SETTINGS_FILE);
    LoadSettingsFile();
    EXPECT_EQ(TheSettings.musicVolume, 100);
    EXPECT_EQ(TheSettings.keys[KEYS_BUTTON2], Keys({"Z"}));
}

}  // namespace
