// The nineteen sound effects.
#pragma once

#include "base/fields.h"
#include "base/types.h"
#include "platform/audio.h"
#include "sound/wavefile.h"

constexpr int SOUND_EFFECT_COUNT = 19;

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

void InitSoundEffects();
bool CreateSoundDevice();
bool LoadWaveFile(const char* path, int effect);
bool CreateEffectBuffer(int effect, const WaveFormatRecord& format, u32 sampleBytes, const u8* samples);
void PlaySoundEffect(i32 effect);
void PlayMenuSound(i32 effect);
void PlaySoundEffectThrottled(i32 interval, i32 effect);
bool ReleaseSoundEffects();
