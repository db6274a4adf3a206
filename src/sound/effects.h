// The nineteen sound effects.
#pragma once

#include "base/fields.h"
#include "base/types.h"
#include "platform/audio.h"
#include "sound/wavefile.h"

constexpr int SOUND_EFFECT_COUNT = 19;

// The effect numbers, the only names by which the rest of the game asks for
// a sound. Effect n plays "Se/Se<n+1>.wav".
constexpr i32 SE_MENU_MOVE = 0;         // a menu cursor moves
constexpr i32 SE_MENU_CONFIRM = 1;      // a menu choice is confirmed
constexpr i32 SE_GUN = 2;               // a machine-gun bullet is fired
constexpr i32 SE_BLAST = 3;             // an enemy destroyed or rammed; a main shot ends in an explosion
constexpr i32 SE_PRIZE = 4;             // a prize collected
constexpr i32 SE_BURNING = 5;           // the burning hull, requested every frame
constexpr i32 SE_TANK_LOST = 6;         // the tank's final explosion
constexpr i32 SE_MAIN_FIRE = 7;         // main weapons 0 to 4 fired, also the click of an empty stock
constexpr i32 SE_ITEM = 8;              // an item collected
constexpr i32 SE_BEAM = 9;              // a beam shot
constexpr i32 SE_FLAME = 10;            // a flame shot
constexpr i32 SE_HIT = 11;              // a bullet-like shot stops in an enemy
constexpr i32 SE_COUNTDOWN = 12;        // a step of the opening countdown
constexpr i32 SE_START = 13;            // the start banner of a play
constexpr i32 SE_OVERHEAT_ALARM = 14;   // the machine gun overheating
constexpr i32 SE_THUNDER = 15;          // an upgraded machine-gun bullet is fired
constexpr i32 SE_ORB_FIRE = 16;         // main weapon 5 fired
constexpr i32 SE_WEAPON_SWITCH = 17;    // the main weapon switched
constexpr i32 SE_GUN_COOLED = 18;       // the machine gun cooled down

// Intervals of PlaySoundEffectThrottled: every request plays, or only every
// fourth (the burning hull asks every frame).
constexpr i32 THROTTLE_NONE = 0;
constexpr i32 THROTTLE_BURNING = 3;

#define EFFECTS_SETTINGS(F) F(i32, EffectsOff) /* 1: no sound effects */
using EffectBufferTable = plat::SoundBuffer*[SOUND_EFFECT_COUNT];
// Module state: the throttle's frame count, the device (held once its first
// step worked), its output (held once its format could be looked at) and one
// buffer per effect, nullptr while that effect's file is not loaded.
#define EFFECTS_STATE(F)   \
    F(i32, ThrottleCount)  \
    F(bool, SoundDevice)   \
    F(bool, PrimaryBuffer) \
    F(EffectBufferTable, EffectBuffers)
ZOR_DECLARE_GLOBALS(EFFECTS_SETTINGS)
ZOR_DECLARE_GLOBALS(EFFECTS_STATE)

// Start-up: the device (CreateSoundDevice), then effects 0 to 18 in order
// (LoadWaveFile). A failing device step shows its message box and leaves
// every effect silent; a file that cannot be loaded leaves only its own
// effect silent, without a message. The game plays on either way.
void InitSoundEffects();
// The device, its format and the output: true when every step worked. The
// first failing step shows its message box.
bool CreateSoundDevice();
// Parses the RIFF/WAVE file at `path` and loads it as `effect`: true when the
// effect can now play. A bad or missing file leaves the effect silent.
bool LoadWaveFile(const char* path, int effect);
// Converts the samples to the device's format once and keeps them as `effect`.
bool CreateEffectBuffer(int effect, const WaveFormatRecord& format, u32 sampleBytes, const u8* samples);

// Each restarts `effect` from its beginning. A number outside 0 to 18, an
// effect not loaded, or EffectsOff set plays nothing.
// PlaySoundEffect is silent while the game is paused (GamePaused).
void PlaySoundEffect(i32 effect);
// PlayMenuSound plays while paused too: the pause menu's own sounds.
void PlayMenuSound(i32 effect);
// Plays on every (interval + 1)-th call. One counter is shared by every
// caller, whatever the effect; THROTTLE_NONE plays on every call. Silent
// while paused, like PlaySoundEffect.
void PlaySoundEffectThrottled(i32 interval, i32 effect);
// Stops and releases every effect and the device (the title's EXIT). Always
// true; every effect is silent afterwards.
bool ReleaseSoundEffects();
