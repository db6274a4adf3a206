#include "input/input.h"

#include "base/fields.h"
#include "core/record.h"
#include "input/bindings.h"
#include "platform/platform.h"
#include "sound/music.h"

namespace {

#define INPUT_STATE(F)                                                                \
    F(u32, InputWord)                                                                 \
    F(u32, KeyboardWord)                                                              \
    F(u32, JoystickWord)                                                              \
    F(u32, KeyboardPrevious) /* raw keyboard sample of the previous frame */          \
    F(u8, JoystickPrevious)  /* raw joystick sample: directions, buttons 1-4 in bits 4-7 */ \
    F(bool, JoystickAnswered) /* joystick 0 was read in the latest sample */
ZOR_DEFINE_GLOBALS(INPUT_STATE)

// Bits of the keyboard's direction index.
constexpr u32 IDX_KP1 = 1, IDX_DOWN = 2, IDX_KP3 = 4, IDX_LEFT = 8, IDX_RIGHT = 16, IDX_KP7 = 32, IDX_UP = 64,
              IDX_KP9 = 128;

// Press, release and hold of the four button bits (raw 0x10 .. 0x80), each
// button's three bits three places above the previous button's.
u32 ButtonEdges(u32 current, u32 previous) {
    u32 word = 0;
    for (int b = 0; b < 4; ++b) {
        const u32 bit = 0x10u << b;
        const bool now = (current & bit) != 0, before = (previous & bit) != 0;
        // Button 2 is b = 1: raw 0x20 newly down gives 0x10 << 3 = 0x80, INPUT_B2_PRESS; still
        // down it gives 0x40 << 3 = 0x200, INPUT_B2_HOLD.
        if (now && !before) word |= INPUT_B1_PRESS << (3 * b);
        if (!now && before) word |= INPUT_B1_RELEASE << (3 * b);
        if (now && before) word |= INPUT_B1_HOLD << (3 * b);
    }
    return word;
}

// The keypad diagonals win over the arrows, down over up, left over right.
u32 KeyboardDirection(u32 index) {
    if (index & IDX_KP1) return INPUT_DOWN | INPUT_LEFT;
    if (index & IDX_KP3) return INPUT_DOWN | INPUT_RIGHT;
    if (index & IDX_KP7) return INPUT_UP | INPUT_LEFT;
    if (index & IDX_KP9) return INPUT_UP | INPUT_RIGHT;
    // At most one direction per axis comes out: Up, Down and Left together, index 74, give
    // INPUT_DOWN | INPUT_LEFT.
    u32 vertical = (index & IDX_DOWN) ? INPUT_DOWN : (index & IDX_UP) ? INPUT_UP : 0;
    u32 horizontal = (index & IDX_LEFT) ? INPUT_LEFT : (index & IDX_RIGHT) ? INPUT_RIGHT : 0;
    return vertical | horizontal;
}

u32 Down(plat::Key key) { return plat::IsKeyDown(key) ? 1u : 0u; }

void DumpInput(StateWriter& w) {
    w.Field("word", InputWord);
    w.Field("SystemKeys", SystemKeys);
    w.Field("KeyboardWord", KeyboardWord);
    w.Field("JoystickWord", JoystickWord);
}
StateRegistration inputState("Input", DumpInput);
const ResetRegistration inputReset(ResetInput);

}  // namespace

u32 SystemKeys = 0;

void SampleInput() {
    SampleJoystick();
    SampleKeyboard();
    HandleEscape();
    InputWord = KeyboardWord | JoystickWord;
}

u32 GetInput() { return InputWord; }

InputSample LatestInputSample() { return InputSample{KeyboardPrevious, JoystickAnswered, JoystickPrevious}; }

int SampleJoystick() {
    plat::JoystickReading reading;
    // A joystick that does not answer keeps the word of its last reading.
    JoystickAnswered = plat::ReadJoystick(&reading);
    if (!JoystickAnswered) return 0;
    u32 directions = 0;
    const u32 column = reading.x >> 13;
    const u32 row = reading.y >> 13;
    if (column == 0) directions |= INPUT_LEFT;
    if (column == 7) directions |= INPUT_RIGHT;
    if (row == 0) directions |= INPUT_UP;
    if (row == 7) directions |= INPUT_DOWN;
    const u32 current = directions + (reading.buttons & 0xF) * 16;
    JoystickWord = directions | ButtonEdges(current, JoystickPrevious);
    JoystickPrevious = static_cast<u8>(current);
    return 1;
}

int SampleKeyboard() {
    using plat::Key;
    // The keys stand for the actions the settings bind them to; a key bound
    // to a vertical and a horizontal direction is a diagonal, as the keypad's
    // 1, 3, 7 and 9 are by default.
    const HeldKeyActions keys = ReadHeldKeyActions();
    auto held = [&](KeyList list) { return (keys.held & KeyActionBit(list)) != 0 ? 1u : 0u; };
    auto diagonal = [&](int bit) { return (keys.diagonals >> bit & 1u) != 0 ? 1u : 0u; };
    const u32 index = diagonal(0) * IDX_KP1 | held(KEYS_DOWN) * IDX_DOWN | diagonal(1) * IDX_KP3 |
                      held(KEYS_LEFT) * IDX_LEFT | held(KEYS_RIGHT) * IDX_RIGHT | diagonal(2) * IDX_KP7 |
                      held(KEYS_UP) * IDX_UP | diagonal(3) * IDX_KP9;
    const u32 direction = KeyboardDirection(index);
    u32 current = direction | held(KEYS_BUTTON1) * 0x10 | held(KEYS_BUTTON2) * 0x20 | held(KEYS_BUTTON3) * 0x40 |
                  held(KEYS_BUTTON4) * 0x80 | Down(Key::Escape) * 0x100 | Down(Key::Enter) * 0x200;
    const Key functionKeys[12] = {Key::F1, Key::F2, Key::F3, Key::F4,  Key::F5,  Key::F6,
                                  Key::F7, Key::F8, Key::F9, Key::F10, Key::F11, Key::F12};
    for (int i = 0; i < 12; ++i) current |= Down(functionKeys[i]) * (0x400u << i);
    current |= Down(Key::PrintScreen) * 0x400000;

    const u32 pressed = current & ~KeyboardPrevious;
    KeyboardWord = direction | ButtonEdges(current, KeyboardPrevious);
    SystemKeys = pressed >> 8;
    KeyboardPrevious = current;
    return 1;
}

int HandleEscape() {
    if ((SystemKeys & SYSKEY_ESCAPE) == 0) return 1;
    // Quirk kept: only the playing phase pauses; in a play's opening,
    // countdown and results Escape quits the program.
    if (TheGameRecord.ScenePhase != PHASE_PLAYING) {
        ShutdownMusic();
        plat::PostQuitMessage(0);
        return 0;
    }
    if (ThePlayState.GamePaused == 0) ThePlayState.GamePaused = 1;
    return 1;
}

void ResetInput() {
    // With the previous samples at zero, a key still held counts as newly pressed at the next
    // sample.
    INPUT_STATE(ZOR_RESET_GLOBAL)
    SystemKeys = 0;
}
