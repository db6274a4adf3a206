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

extern u32 SystemKeys;

void SampleInput();
u32 GetInput();
int SampleJoystick();
int SampleKeyboard();
int HandleEscape();
// Clears the input word, both device words, their previous samples and SystemKeys.
void ResetInput();
