// Keyboard and joystick 0, sampled once per frame into the input word.
#pragma once

#include "base/types.h"

constexpr u32 INPUT_RIGHT = 0x0001;
constexpr u32 INPUT_LEFT = 0x0002;
constexpr u32 INPUT_DOWN = 0x0004;
constexpr u32 INPUT_UP = 0x0008;
constexpr u32 INPUT_B1_PRESS = 0x0010;
constexpr u32 INPUT_B1_RELEASE = 0x0020;
constexpr u32 INPUT_B1_HOLD = 0x0040;
constexpr u32 INPUT_B2_PRESS = 0x0080;
constexpr u32 INPUT_B2_RELEASE = 0x0100;
constexpr u32 INPUT_B2_HOLD = 0x0200;
constexpr u32 INPUT_B3_PRESS = 0x0400;
constexpr u32 INPUT_B3_RELEASE = 0x0800;
constexpr u32 INPUT_B3_HOLD = 0x1000;
constexpr u32 INPUT_B4_PRESS = 0x2000;
constexpr u32 INPUT_B4_RELEASE = 0x4000;
constexpr u32 INPUT_B4_HOLD = 0x8000;

constexpr u32 SYSKEY_ESCAPE = 0x0001;
constexpr u32 SYSKEY_ENTER = 0x0002;
constexpr u32 SYSKEY_F1 = 0x0004;
constexpr u32 SYSKEY_F12 = 0x2000;
constexpr u32 SYSKEY_PRINTSCREEN = 0x4000;

// The system keys newly pressed in the latest keyboard sample (the SYSKEY_
// bits); read by the frame driver and HandleEscape.
extern u32 SystemKeys;

// Once a frame, before the scene: SampleJoystick, SampleKeyboard,
// HandleEscape, then the input word <- keyboard word | joystick word.
void SampleInput();
// The input word of the latest SampleInput: the four direction bits while
// held, and per button its PRESS bit in the first frame it is down, HOLD in
// every later frame, RELEASE in the first frame it is up again.
u32 GetInput();
// Joystick 0: a stick in the outer eighth of an axis is a direction, buttons
// 1 to 4 are the buttons. Returns 1 with the joystick word updated; 0 when no
// joystick answers, and the word keeps its last reading.
int SampleJoystick();
// The keyboard: the keys of the settings' lists (by default the arrows and
// keypad 1, 3, 7, 9 as diagonals for directions, X, Z, C, V for buttons 1
// to 4; a diagonal wins over the plain directions, down over up, left over
// right), and SystemKeys from Escape, Enter, F1 to F12 and Print Screen.
// Always returns 1.
int SampleKeyboard();
// A newly pressed Escape outside play (ScenePhase not PHASE_PLAYING) shuts
// the music down and posts the quit message with exit code 0; the frame
// still completes. In play it pauses the game (GamePaused <- 1) unless it is
// paused already. Returns 0 when it posted the quit, 1 otherwise.
int HandleEscape();
// What the devices gave in the latest SampleInput, as a recording writes it
// down: the keyboard's raw sample (the direction bits as resolved, buttons 1
// to 4 in 0x10 to 0x80, Escape 0x100, Enter 0x200, F1 0x400 to F12 0x200000,
// Print Screen 0x400000), whether joystick 0 answered, and its raw sample
// (directions, buttons 1 to 4 in bits 4 to 7; the last answer when it did
// not answer).
struct InputSample {
    u32 keyboard = 0;
    bool joystickAnswered = false;
    u8 joystick = 0;
};
InputSample LatestInputSample();
// Clears the input word, both device words, their previous samples and SystemKeys.
void ResetInput();
