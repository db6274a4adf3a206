#include "sound/effects.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/statedump.h"
#include "core/record.h"
#include "core/settings.h"
#include "platform/platform.h"

ZOR_DEFINE_GLOBALS(EFFECTS_SETTINGS)
ZOR_DEFINE_GLOBALS(EFFECTS_STATE)

namespace {

// No effect of ours comes near this; a bigger file is not a sound effect
// and is not read into memory.
constexpr size_t kMaxWaveFileBytes = 64u << 20;

// Mended: an effect number outside the table is silent, not a stray buffer.
bool ValidEffect(i32 effect) { return effect >= 0 && effect < SOUND_EFFECT_COUNT; }

// A failed device step's box; beside it, where the platform tells such
// things, why it failed and what it means for the run.
void Fail(const char* text, const char* consequence) {
    const std::string reason = plat::SoundDeviceFailure();
    const std::string note = reason.empty() ? std::string(consequence) : reason + ": " + consequence;
    plat::ShowMessageBox(GAME_CAPTION, text, note.c_str());
}

// Reads a whole file into memory; false when it cannot be opened or read,
// or is bigger than any sound effect.
bool ReadWholeFile(const char* path, std::vector<uint8_t>* out) {
    const plat::FileHandle file = plat::OpenFileForReading(path);
    if (file == plat::kNoFile) return false;
    out->clear();
    bool ok = true;
    for (;;) {
        const size_t have = out->size();
        size_t step = have < 64 * 1024 ? 64 * 1024 : have;
        if (step > kMaxWaveFileBytes + 1 - have) step = kMaxWaveFileBytes + 1 - have;
        out->resize(have + step);
        const long got = plat::ReadFileAt(file, static_cast<long>(have), out->data() + have, step);
        if (got < 0 || static_cast<size_t>(got) > step) {
            ok = false;
            break;
        }
        out->resize(have + static_cast<size_t>(got));
        if (got == 0) break;
        if (out->size() > kMaxWaveFileBytes) {
            ok = false;
            break;
        }
    }
    plat::CloseFile(file);
    return ok;
}

void StartEffect(i32 effect) {
    plat::SoundBuffer* buffer = EffectBuffers[effect];
    if (buffer == nullptr) return;
    plat::StopSoundBuffer(buffer);
    plat::RewindSoundBuffer(buffer);
    plat::PlaySoundBuffer(buffer);
}

void DumpSound(StateWriter& w) {
    w.BeginArray("EffectStarts");
    for (int i = 0; i < SOUND_EFFECT_COUNT; ++i) w.Element(plat::SoundVoiceStarts(i));
    w.EndArray();
    w.BeginArray("EffectBytes");
    for (int i = 0; i < SOUND_EFFECT_COUNT; ++i)
        w.Element(static_cast<uint32_t>(plat::SoundBufferBytes(EffectBuffers[i])));
    w.EndArray();
}
StateRegistration soundState("Sound", DumpSound);

ZOR_REGISTER_GLOBALS("Settings", EFFECTS_SETTINGS);
// A fresh process has no device and no buffers: whatever is held goes first.
const ResetRegistration effectsReset([] {
    ReleaseSoundEffects();
    EFFECTS_STATE(ZOR_RESET_GLOBAL)
});

}  // namespace

bool CreateSoundDevice() {
    // Without the device no effect buffer can be made; after a later step
    // the effects still load, and may or may not sound.
    constexpr const char* kNoEffects = "sound effects are off for this run";
    constexpr const char* kSomeEffects = "sound effects may stay silent";
    if (!plat::OpenSoundDevice()) {
        Fail("DirectSoundオブジェクトの作成に失敗", kNoEffects);
        return false;
    }
    SoundDevice = true;
    if (!plat::ReserveSoundVoices(SOUND_EFFECT_COUNT)) {
        Fail("協調レベルの設定に失敗", kSomeEffects);
        return false;
    }
    if (!plat::OpenSoundOutput()) {
        Fail("プライマリバッファの作成に失敗", kSomeEffects);
        return false;
    }
    PrimaryBuffer = true;
    if (!plat::CheckSoundOutputFormat(plat::kAudioRate, plat::kAudioBits, plat::kAudioChannels)) {
        Fail("フォーマットの設定に失敗", kSomeEffects);
        return false;
    }
    return true;
}

void InitSoundEffects() {
    CreateSoundDevice();
    // Platform choice: the player's effects volume (zorumina.cfg) on top of
    // the launcher's on/off; 100 is the level the effects always had.
    plat::SetEffectsVolume(TheSettings.effectsVolume);
    for (int effect = 0; effect < SOUND_EFFECT_COUNT; ++effect) {
        char path[32];
        std::snprintf(path, sizeof path, "Se/Se%d.wav", effect + 1);
        LoadWaveFile(path, effect);
    }
}

bool LoadWaveFile(const char* path, int effect) {
    if (path == nullptr || !ValidEffect(effect)) return false;
    std::vector<uint8_t> file;
    if (!ReadWholeFile(path, &file)) return false;
    WaveFile wave;
    if (ParseWaveFile(file.data(), file.size(), &wave) != WaveError::None) return false;
    // A RIFF chunk size is 32-bit, and so is what we hand on.
    if (wave.sampleBytes > UINT32_MAX) return false;
    return CreateEffectBuffer(effect, wave.format, static_cast<u32>(wave.sampleBytes), wave.samples);
}

bool CreateEffectBuffer(int effect, const WaveFormatRecord& format, u32 sampleBytes, const u8* samples) {
    if (!ValidEffect(effect) || !SoundDevice || samples == nullptr) return false;
    if (!IsPlayableWaveFormat(format)) return false;
    // Reloading a slot replaces its buffer.
    if (EffectBuffers[effect] != nullptr) {
        plat::FreeSoundBuffer(EffectBuffers[effect]);
        EffectBuffers[effect] = nullptr;
    }
    plat::SampleFormat sampleFormat;
    sampleFormat.rate = static_cast<int>(format.samplesPerSec);
    sampleFormat.bits = format.bitsPerSample;
    sampleFormat.channels = format.channels;
    plat::SoundBuffer* buffer = plat::CreateSoundBuffer(sampleFormat, sampleBytes, effect);
    if (buffer == nullptr) return false;

    size_t locked = 0;
    void* region = plat::LockSoundBuffer(buffer, &locked);
    // Mended: a buffer that cannot be locked (or comes back smaller than
    // asked) gets no samples and does not count as loaded.
    if (region == nullptr || locked < sampleBytes) {
        if (region != nullptr) plat::UnlockSoundBuffer(buffer);
        plat::FreeSoundBuffer(buffer);
        return false;
    }
    std::memcpy(region, samples, sampleBytes);
    if (!plat::UnlockSoundBuffer(buffer)) {
        plat::FreeSoundBuffer(buffer);
        return false;
    }
    EffectBuffers[effect] = buffer;
    return true;
}

void PlaySoundEffect(i32 effect) {
    if (EffectsOff != 0 || ThePlayState.GamePaused != 0) return;
    if (!ValidEffect(effect)) return;
    StartEffect(effect);
}

void PlayMenuSound(i32 effect) {
    if (EffectsOff != 0) return;
    if (!ValidEffect(effect)) return;
    StartEffect(effect);
}

void PlaySoundEffectThrottled(i32 interval, i32 effect) {
    if (EffectsOff != 0 || ThePlayState.GamePaused != 0) {
        ThrottleCount = 0;
        return;
    }
    // Wraps around as a 32-bit counter does (only reachable with an
    // interval near the largest value, which nothing uses).
    ThrottleCount = static_cast<i32>(static_cast<u32>(ThrottleCount) + 1u);
    if (ThrottleCount > interval) {
        PlaySoundEffect(effect);
        ThrottleCount = 0;
    }
}

bool ReleaseSoundEffects() {
    for (plat::SoundBuffer*& buffer : EffectBuffers) {
        if (buffer == nullptr) continue;
        plat::StopSoundBuffer(buffer);
        plat::FreeSoundBuffer(buffer);
        buffer = nullptr;
    }
    if (PrimaryBuffer) plat::CloseSoundOutput();
    PrimaryBuffer = false;
    if (SoundDevice) plat::CloseSoundDevice();
    SoundDevice = false;
    return true;
}
