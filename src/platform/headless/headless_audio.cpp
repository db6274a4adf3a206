// Audio of the headless backend: no device at all. The device steps and the
// buffers behave like a device that always answers (unless a failure is
// injected), buffers keep their bytes, and every start is counted so that
// tests and the replay runner can see what would have sounded.
#include <cstring>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/common/assets.h"
#include "platform/common/midi_check.h"
#include "platform/headless/headless_internal.h"

namespace plat {

namespace {

struct DeviceState {
    bool soundOpen = false;
    bool outputOpen = false;
    int voices = 0;
    bool musicOpen = false;
};
DeviceState device;

uint32_t voiceStarts[kMaxSoundVoices];
uint32_t slotStarts[kMaxMusicSlots];
int effectsVolume = 100, musicVolume = 100;

// Why the latest device step or music load failed, in the words the SDL
// backend would use for the same failure.
std::string soundFailure, musicFailure;

bool SoundStepFails(headless::FailurePoint point, const char* reason) {
    if (!headless::ShouldFail(point)) return false;
    soundFailure = reason;
    return true;
}

void ResetAudioCounts() {
    std::memset(voiceStarts, 0, sizeof voiceStarts);
    std::memset(slotStarts, 0, sizeof slotStarts);
    effectsVolume = musicVolume = 100;
    soundFailure.clear();
    musicFailure.clear();
}

int Percent(int value) { return value < 0 ? 0 : value > 100 ? 100 : value; }

// Counts start from zero again with every Reset, like a fresh process.
const bool resetHookAdded = (headless::AddResetHook(ResetAudioCounts), true);

}  // namespace

void SetEffectsVolume(int percent) { effectsVolume = Percent(percent); }
void SetMusicVolume(int percent) { musicVolume = Percent(percent); }

namespace headless {
int EffectsVolume() { return effectsVolume; }
int MusicVolume() { return musicVolume; }
}  // namespace headless

struct SoundBuffer {
    SampleFormat format;
    int voice = 0;
    std::vector<uint8_t> samples;
    bool locked = false;
    bool ready = false;
};

struct MusicTrack {
    int slot = 0;
};

const char* SoundDeviceFailure() { return soundFailure.c_str(); }
const char* MusicPlayerFailure() { return musicFailure.c_str(); }

bool OpenSoundDevice() {
    if (SoundStepFails(headless::FailurePoint::AudioDevice, "no audio device")) return false;
    device.soundOpen = true;
    return true;
}

bool ReserveSoundVoices(int count) {
    if (!device.soundOpen || count < 0 || count > kMaxSoundVoices) return false;
    if (SoundStepFails(headless::FailurePoint::AudioCooperative, "the mixer gave fewer voices than effects")) return false;
    device.voices = count;
    return true;
}

bool OpenSoundOutput() {
    if (!device.soundOpen) return false;
    if (SoundStepFails(headless::FailurePoint::AudioPrimary, "the audio device does not tell its format")) return false;
    device.outputOpen = true;
    return true;
}

bool CheckSoundOutputFormat(int rate, int bits, int channels) {
    if (!device.outputOpen) return false;
    if (SoundStepFails(headless::FailurePoint::AudioFormat, "the audio device plays another format")) return false;
    return rate == kAudioRate && bits == kAudioBits && channels == kAudioChannels;
}

void CloseSoundOutput() { device.outputOpen = false; }

void CloseSoundDevice() {
    device.outputOpen = false;
    device.voices = 0;
    device.soundOpen = false;
}

SoundBuffer* CreateSoundBuffer(const SampleFormat& format, size_t bytes, int voice) {
    if (!device.soundOpen || headless::ShouldFail(headless::FailurePoint::EffectBuffer)) return nullptr;
    if (bytes == 0 || voice < 0 || voice >= kMaxSoundVoices) return nullptr;
    if (format.rate <= 0 || (format.bits != 8 && format.bits != 16) || format.channels < 1 ||
        format.channels > 2)
        return nullptr;
    auto* buffer = new SoundBuffer;
    buffer->format = format;
    buffer->voice = voice;
    buffer->samples.assign(bytes, 0);
    return buffer;
}

void* LockSoundBuffer(SoundBuffer* buffer, size_t* size) {
    *size = 0;
    if (buffer == nullptr || buffer->locked || headless::ShouldFail(headless::FailurePoint::EffectLock)) return nullptr;
    buffer->locked = true;
    *size = buffer->samples.size();
    return buffer->samples.data();
}

bool UnlockSoundBuffer(SoundBuffer* buffer) {
    if (buffer == nullptr || !buffer->locked) return false;
    buffer->locked = false;
    buffer->ready = true;
    return true;
}

size_t SoundBufferBytes(const SoundBuffer* buffer) { return buffer ? buffer->samples.size() : 0; }

void StopSoundBuffer(SoundBuffer*) {}
void RewindSoundBuffer(SoundBuffer*) {}

void PlaySoundBuffer(SoundBuffer* buffer) {
    // A start on a voice the device did not grant is lost, as on the real one.
    if (buffer == nullptr || !buffer->ready || buffer->voice >= device.voices) return;
    ++voiceStarts[buffer->voice];
}

void FreeSoundBuffer(SoundBuffer* buffer) { delete buffer; }

uint32_t SoundVoiceStarts(int voice) {
    return voice >= 0 && voice < kMaxSoundVoices ? voiceStarts[voice] : 0;
}

bool OpenMusicPlayer() {
    if (headless::ShouldFail(headless::FailurePoint::MusicInit)) {
        musicFailure = "the music player cannot start";
        return false;
    }
    musicFailure.clear();
    device.musicOpen = true;
    return true;
}

void CloseMusicPlayer() { device.musicOpen = false; }

MusicTrack* LoadMusicTrack(const char* path, int slot) {
    if (!device.musicOpen || path == nullptr || slot < 0 || slot >= kMaxMusicSlots) return nullptr;
    // Read and checked as the SDL backend reads and checks it.
    std::string bytes, problem;
    if (!common::ReadAssetFile(path, common::kMaxMidiFileBytes, &bytes)) {
        musicFailure = std::string(path) + " is missing or cannot be read";
        return nullptr;
    }
    if (!common::CheckMidiFile(bytes, &problem)) {
        common::ReportAssetProblem(path, "is not a MIDI file the game can play: " + problem);
        musicFailure = std::string(path) + " is not a MIDI file";
        return nullptr;
    }
    auto* track = new MusicTrack;
    track->slot = slot;
    return track;
}

void PlayMusicTrack(MusicTrack* track, int) {
    if (track == nullptr || !device.musicOpen) return;
    ++slotStarts[track->slot];
}

void StopMusicTrack(MusicTrack*) {}
void StopAllMusic() {}
void FreeMusicTrack(MusicTrack* track) { delete track; }

uint32_t MusicSlotStarts(int slot) { return slot >= 0 && slot < kMaxMusicSlots ? slotStarts[slot] : 0; }

}  // namespace plat
