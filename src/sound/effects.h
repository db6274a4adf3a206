// The nineteen sound effects.
#pragma once

#include "game/record.h"
#include "platform/audio.h"
#include "sound/wavefile.h"

constexpr int SOUND_EFFECT_COUNT = 19;

extern i32 EffectsOff;
extern i32 ThrottleCount;

// Module state: the device (held once its first step worked), its output
// (held once its format could be looked at) and one buffer per effect,
// nullptr while that effect's file is not loaded.
extern bool SoundDevice;
extern bool PrimaryBuffer;
extern plat::SoundBuffer* EffectBuffers[SOUND_EFFECT_COUNT];

void InitSoundEffects();
bool CreateSoundDevice();
bool LoadWaveFile(const char* path, int effect);
bool CreateEffectBuffer(int effect, const WaveFormatRecord& format, u32 sampleBytes, const u8* samples);
void PlaySoundEffect(i32 effect);
void PlayMenuSound(i32 effect);
void PlaySoundEffectThrottled(i32 interval, i32 effect);
bool ReleaseSoundEffects();
