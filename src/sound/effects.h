// The nineteen sound effects.
#pragma once

#include "game/record.h"

constexpr int SOUND_EFFECT_COUNT = 19;

extern i32 EffectsOff;
extern i32 ThrottleCount;

void InitSoundEffects();
bool CreateSoundDevice();
bool LoadWaveFile(const char* path, int effect);
void PlaySoundEffect(i32 effect);
void PlayMenuSound(i32 effect);
void PlaySoundEffectThrottled(i32 interval, i32 effect);
bool ReleaseSoundEffects();
