// Rebound keys and buttons: the one table of which physical key stands for
// which action (and which default key stands for an action), the keyboard
// and pad through it in play and in the menus, and the runner reading the
// same zorumina.cfg as the game, so a demo's keys mean what they mean there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main.h"
#include "core/settings.h"
#include "input/bindings.h"
#include "input/input.h"
#include "platform/controller.h"
#include "platform/headless.h"
#include "shell_fixture.h"
#include "support/scenario.h"

namespace {

namespace hl = plat::headless;
using plat::KeyCode;
using scenario::GameFolder;
using scenario::Options;

KeyCode K(const char* name) { return plat::FindKeyCode(name); }

KeyActions Bits(std::initializer_list<KeyList> lists) {
    KeyActions a = 0;
    for (KeyList l : lists) a |= KeyActionBit(l);
    return a;
}

class BindingsTest : public ShellFixture {
protected:
    // This run's settings from a file's text, as the start-up reads them.
    static void Use(const std::string& text) {
        const ParsedSettings parsed = ParseSettings(text);
        ASSERT_TRUE(parsed.problems.empty()) << parsed.problems[0].text;
        TheSettings = parsed.settings;
        plat::SetJoystickButtons(TheSettings.joystickButtons);
    }
};

TEST_F(BindingsTest, EachKeyStandsForItsActionsAndEachActionHasItsDefaultKey) {
    EXPECT_EQ(ActionsOfKey(K("Left")), Bits({KEYS_LEFT}));
    EXPECT_EQ(ActionsOfKey(K("Keypad 1")), Bits({KEYS_DOWN, KEYS_LEFT}));
    EXPECT_EQ(ActionsOfKey(K("Z")), Bits({KEYS_BUTTON2}));
    EXPECT_EQ(ActionsOfKey(K("Space")), 0);

    Use("key_button2 = Space\nkey_up = W, Q\nkey_left = A, Q\n");
    EXPECT_EQ(ActionsOfKey(K("Space")), Bits({KEYS_BUTTON2}));
    EXPECT_EQ(ActionsOfKey(K("Z")), 0);
    EXPECT_EQ(ActionsOfKey(K("Q")), Bits({KEYS_UP, KEYS_LEFT}));
    // Whatever the bindings, the default key of each action.
    const struct {
        KeyActions actions;
        const char* key;
    } defaults[] = {
        {Bits({KEYS_LEFT}), "Left"},     {Bits({KEYS_RIGHT}), "Right"},   {Bits({KEYS_UP}), "Up"},
        {Bits({KEYS_DOWN}), "Down"},     {Bits({KEYS_BUTTON1}), "X"},     {Bits({KEYS_BUTTON2}), "Z"},
        {Bits({KEYS_BUTTON3}), "C"},     {Bits({KEYS_BUTTON4}), "V"},     {Bits({KEYS_DOWN, KEYS_LEFT}), "Keypad 1"},
        {Bits({KEYS_DOWN, KEYS_RIGHT}), "Keypad 3"}, {Bits({KEYS_UP, KEYS_LEFT}), "Keypad 7"},
        {Bits({KEYS_UP, KEYS_RIGHT}), "Keypad 9"},
    };
    for (const auto& d : defaults) EXPECT_EQ(DefaultKeyFor(d.actions), K(d.key)) << d.key;
    EXPECT_EQ(DefaultKeyFor(Bits({KEYS_LEFT, KEYS_RIGHT})), plat::kNoKeyCode);
    EXPECT_EQ(DefaultKeyFor(Bits({KEYS_BUTTON1, KEYS_BUTTON2})), plat::kNoKeyCode);
    EXPECT_EQ(DefaultKeyFor(ActionsOfKey(K("Q"))), K("Keypad 7"));
}

// The keyboard rules hold for any keys: a diagonal key wins over the plain
// directions, down over up, left over right; each button has its edges.
TEST_F(BindingsTest, ReboundKeysFollowTheKeyboardRules) {
    Use("key_right = D\nkey_up = W, Q\nkey_down = S\nkey_button1 = Left Shift\n"
        "key_button2 = Space, Return\nkey_left = A, Q\n");
    struct Case {
        std::vector<const char*> keys;
        u32 word;
    };
    ResetInput();
    const Case cases[] = {
        {{"A", "D"}, INPUT_LEFT},
        {{"W", "S"}, INPUT_DOWN},
        {{"Q", "S", "D"}, INPUT_UP | INPUT_LEFT},  // the diagonal wins
        {{"Left"}, 0},                              // not bound any more
        {{"Left Shift"}, INPUT_B1_PRESS},
        {{"Left Shift", "Space"}, INPUT_B1_HOLD | INPUT_B2_PRESS},
        {{"Return"}, INPUT_B1_RELEASE | INPUT_B2_HOLD},  // a second key of the same button holds it
        {{"Z"}, INPUT_B2_RELEASE},
    };
    for (const Case& c : cases) {
        hl::ReleaseAllKeys();
        for (const char* k : c.keys) hl::SetKeyCodeDown(K(k), true);
        SampleInput();
        EXPECT_EQ(GetInput(), c.word) << c.keys[0];
    }
    // Escape stays the game's own, whatever the lists.
    hl::SetKeyDown(plat::Key::Escape, true);
    SampleInput();
    EXPECT_EQ(SystemKeys & SYSKEY_ESCAPE, SYSKEY_ESCAPE);
}

TEST_F(BindingsTest, ReboundPadAndJoystickButtonsReachTheGame) {
    Use("pad_button1 = leftshoulder\npad_button2 = a, rightshoulder\njoy_button1 = 1\njoy_button2 = 0\n");
    plat::ControllerState pad;
    pad.Set(plat::PadButton::RightShoulder, true);
    hl::SetGameController(true, pad);
    SampleInput();
    EXPECT_EQ(GetInput(), INPUT_B2_PRESS);
    pad = {};
    pad.Set(plat::PadButton::West, true);  // no longer button 1
    pad.Set(plat::PadButton::LeftShoulder, true);
    hl::SetGameController(true, pad);
    SampleInput();
    EXPECT_EQ(GetInput(), INPUT_B1_PRESS | INPUT_B2_RELEASE);
    // A plain joystick's buttons by number: its first button is button 2 now.
    hl::SetJoystick(true, plat::JoystickReading{32768, 32768, 1u << 0});
    SampleInput();
    EXPECT_EQ(GetInput(), INPUT_B1_RELEASE | INPUT_B2_PRESS);
}

// The game's own start-up reads the file: a first start writes it, the
// volumes reach the mixer and the buttons the joystick.
TEST_F(BindingsTest, TheStartUpAppliesTheFile) {
    int exitCode = 0;
    ASSERT_TRUE(StartProgram(&exitCode));
    EndProgram();
    EXPECT_EQ(ReadText(SETTINGS_FILE), DefaultSettingsText());
    EXPECT_EQ(hl::EffectsVolume(), 100);
    EXPECT_EQ(hl::MusicVolume(), 100);

    const std::string mine = "music_volume = 35\neffects_volume = 0\npad_button4 = start\n";
    WriteBytes(SETTINGS_FILE, std::vector<uint8_t>(mine.begin(), mine.end()));
    ResetProcessState();
    hl::Reset();
    ASSERT_TRUE(StartProgram(&exitCode));
    EXPECT_EQ(hl::MusicVolume(), 35);
    EXPECT_EQ(hl::EffectsVolume(), 0);
    EXPECT_EQ(plat::GetJoystickButtons().pad[3], 1u << static_cast<int>(plat::PadButton::Start));
    EndProgram();
    EXPECT_EQ(ReadText(SETTINGS_FILE), mine);
}

// ---------------------------------------------------------------- the runner

u32 Word(const scenario::Run& run, size_t frame) { return run.trace.at(frame - 1)["Input"]["word"]; }

TEST(BindingsReplay, WithARebindingTheScriptsKeysMeanWhatTheyMeanInTheGame) {
    struct Case {
        const char* settings;  // nullptr: no file
        const char* script;
        std::vector<u32> words;
    };
    const Case cases[] = {
        {"key_button2 = Space\n", "1 Space\n1\n1 Z\n", {INPUT_B2_PRESS, INPUT_B2_RELEASE, 0}},
        {nullptr, "1 Space\n1 Z\n", {0, INPUT_B2_PRESS}},
        {"key_left = Keypad 4\nkey_button1 = Left Shift\n", "1 Keypad_4+Left_Shift\n1 Left\n",
         {INPUT_LEFT | INPUT_B1_PRESS, INPUT_B1_RELEASE}},
        {"key_button3 = Keypad +\n", "1 Keypad_++Z\n", {INPUT_B3_PRESS | INPUT_B2_PRESS}},
        {"key_up = W, Q\nkey_left = A, Q\n", "1 Q+Down\n", {INPUT_UP | INPUT_LEFT}},
        {"joy_button1 = 1\njoy_button2 = 0\n", "1 Joy1\n1 Joy2\n", {INPUT_B2_PRESS, INPUT_B1_PRESS | INPUT_B2_RELEASE}},
        // Today's names keep their meaning: KP7 is the keypad's 7, Enter the Return key.
        {nullptr, "1 KP7\n1 Keypad_7\n1 Enter+Return\n", {INPUT_UP | INPUT_LEFT, INPUT_UP | INPUT_LEFT, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        GameFolder game;
        if (c.settings != nullptr) game.WriteBytes(SETTINGS_FILE, c.settings);
        Options options;
        options.trace = true;
        scenario::Run run = game.Play(c.script, options);
        ASSERT_TRUE(run.Ok()) << run.err;
        ASSERT_EQ(run.trace.size(), c.words.size());
        for (size_t i = 0; i < c.words.size(); ++i) EXPECT_EQ(Word(run, i + 1), c.words[i]) << "frame " << i + 1;
        if (c.settings != nullptr) EXPECT_EQ(game.ReadBytes(SETTINGS_FILE), c.settings) << "read, never rewritten";
        else EXPECT_EQ(game.ReadBytes(SETTINGS_FILE), DefaultSettingsText()) << "written on the first start";
    }
}

// A demo played with renamed keys is the same play: the title's START, the
// instruction panel, the countdown and the fire all come out identical.
TEST(BindingsReplay, ARenamedDemoPlaysTheSameGame) {
    const std::string plain = "227\n1 Z\n150\n1 Z\n210\n60 X\n30 Left+X\n1 C\n20 Z\n1 Escape\n20\n1 Down\n";
    std::string renamed = plain;
    for (auto [from, to] : {std::pair{" Z\n", " Space\n"}, std::pair{"+X\n", "+J\n"}, std::pair{" X\n", " J\n"},
                            std::pair{" C\n", " Tab\n"}, std::pair{" Left+", " A+"}, std::pair{" Down\n", " S\n"}}) {
        for (size_t at = renamed.find(from); at != std::string::npos; at = renamed.find(from, at + 1))
            renamed.replace(at, std::string(from).size(), to);
    }
    GameFolder a, b;
    b.WriteBytes(SETTINGS_FILE, "key_button1 = J\nkey_button2 = Space\nkey_button3 = Tab\nkey_left = A\nkey_down = S\n");
    scenario::Run ra = a.Play(plain), rb = b.Play(renamed);
    ASSERT_TRUE(ra.Ok()) << ra.err;
    ASSERT_TRUE(rb.Ok()) << rb.err;
    // In play (the game scene), paused, with a score and the weapon switched.
    EXPECT_EQ(ra.state["GameRecord"]["ScenePhase"], 2);
    EXPECT_EQ(ra.state["PlayState"]["GamePaused"], 1);
    EXPECT_GT(ra.state["GameRecord"]["Score"], 0);
    EXPECT_EQ(ra.state["GameRecord"]["SelectedWeapon"], 1);
    EXPECT_EQ(ra.state, rb.state);
}

}  // namespace
