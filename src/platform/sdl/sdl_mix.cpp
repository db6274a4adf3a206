// The SDL backend's volumes and the limit on the mixed sound.
//
// Mended: under heavy fire the mix clipped (up to 26 samples a second at
// full scale). SDL_mixer adds
// each channel into the music with clamping, so a heavy mix clips before any
// post-mix step could see it. Instead each effect channel hands its samples
// (at its channel volume, as the mixer would add them) to a sum kept at full
// precision and gives the mixer silence; after all channels the sum and the
// music meet in the limiter (platform/common/mix_limiter.h). Everything here
// but the volumes runs on SDL's audio thread, inside the mixer's callback.
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "platform/audio.h"
#include "platform/common/mix_limiter.h"
#include "platform/sdl/sdl_internal.h"

namespace plat {

namespace {

// Blocks longer than this (the device asks for 1024 frames) are mixed as
// SDL_mixer mixes them.
constexpr size_t kMostSamples = 16384;

int32_t effectsSum[kMostSamples];
size_t summedSamples = 0;  // how much of effectsSum this block's channels filled
common::MixLimiter limiter;
bool limiting = false;

int effectsLevel = MIX_MAX_VOLUME, musicLevel = MIX_MAX_VOLUME;

int MixerLevel(int percent) {
    percent = std::clamp(percent, 0, 100);
    return (percent * MIX_MAX_VOLUME + 50) / 100;
}

// An effect channel's samples go into the sum; the mixer gets silence.
void SumEffect(int channel, void* stream, int length, void*) {
    const size_t samples = static_cast<size_t>(length) / sizeof(int16_t);
    if (samples > kMostSamples) return;
    const int volume = Mix_Volume(channel, -1);
    const auto* in = static_cast<const int16_t*>(stream);
    for (size_t i = 0; i < samples; ++i) effectsSum[i] += static_cast<int32_t>(in[i]) * volume / MIX_MAX_VOLUME;
    summedSamples = std::max(summedSamples, samples);
    std::memset(stream, 0, static_cast<size_t>(length));
}

// After every channel: the music in the stream, the effects' sum beside it.
void LimitMix(int, void* stream, int length, void*) {
    const size_t samples = static_cast<size_t>(length) / sizeof(int16_t);
    if (samples > kMostSamples) return;
    limiter.Mix(static_cast<int16_t*>(stream), effectsSum, samples / 2);
    std::memset(effectsSum, 0, std::max(summedSamples, samples) * sizeof(int32_t));
    summedSamples = 0;
}

}  // namespace

namespace sdl {

void StartMixLimiter() {
    if (limiting) return;
    std::memset(effectsSum, 0, sizeof effectsSum);
    summedSamples = 0;
    limiter.Reset();
    limiter.Reserve(kMostSamples / 2);
    limiting = Mix_RegisterEffect(MIX_CHANNEL_POST, LimitMix, nullptr, nullptr) != 0;
    if (!limiting) common::ReportFailure("Mix_RegisterEffect", Mix_GetError());
}

void StopMixLimiter() {
    if (limiting) Mix_UnregisterEffect(MIX_CHANNEL_POST, LimitMix);
    limiting = false;
}

void PrepareEffectChannel(int channel) {
    // The mixer drops a channel's effects when it stops playing, so each
    // start registers the sum anew, on the channel while it is silent.
    if (Mix_Playing(channel)) Mix_HaltChannel(channel);
    Mix_Volume(channel, effectsLevel);
    if (limiting) Mix_RegisterEffect(channel, SumEffect, nullptr, nullptr);
}

void PrepareMusic() { Mix_VolumeMusic(musicLevel); }

}  // namespace sdl

void SetEffectsVolume(int percent) {
    effectsLevel = MixerLevel(percent);
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0 && Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) Mix_Volume(-1, effectsLevel);
}

void SetMusicVolume(int percent) {
    musicLevel = MixerLevel(percent);
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0 && Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) Mix_VolumeMusic(musicLevel);
}

}  // namespace plat
