// Platform choice: the audio of the SDL backend is SDL_mixer at 44100 Hz,
// signed 16-bit, stereo, in place of DirectSound and DirectMusic.
// The device is shared by the effects and the music (whose unit is a file of
// its own: MIDI through FluidSynth on the desktop, pieces rendered ahead in
// the browser). Effects are Mix_Chunks in the device's own format, each on a
// mixer channel of its own (a repeated effect restarts, different effects
// sound together).
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/sdl/sdl_internal.h"

namespace plat {

namespace {

// The mixer device and who holds it.
bool mixerUsers[2] = {false, false};
bool mixerOpen = false;
bool soundOutputOpen = false;
// The channels the mixer really granted, which may be fewer than asked for. A buffer whose voice
// is at or above this is neither played nor stopped.
int reservedVoices = 0;

uint32_t voiceStarts[kMaxSoundVoices];

// Why the latest device step failed, for the player: the library's own
// error goes to standard error as the call fails.
std::string soundFailure;
// Why the shared device would not open, for whichever user asked.
std::string mixerFailure;

// Effects start many times a second: a failure is told when it starts.
sdl::RepeatedCall effectPlay("Mix_PlayChannel");

bool SoundUsesMixer() { return sdl::MixerUsedBy(sdl::MixerUser::Effects); }

}  // namespace

namespace sdl {

bool AcquireMixer(MixerUser user) {
    if (!mixerOpen) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            // No audio driver of SDL's found anything to play on: no sound
            // server, no sound card (or SDL_AUDIODRIVER names none that works).
            common::ReportFailure("SDL_InitSubSystem(SDL_INIT_AUDIO)", SDL_GetError());
            mixerFailure = "no audio device";
            return false;
        }
        // No changes allowed: SDL converts to whatever the hardware wants, so the
        // mixer itself always works in exactly our format.
        if (Mix_OpenAudioDevice(kAudioRate, AUDIO_S16SYS, kAudioChannels, kAudioMixFrames, nullptr, 0) != 0) {
            common::ReportFailure("Mix_OpenAudioDevice", Mix_GetError());
            mixerFailure = "the audio device would not open (busy, or it plays nothing the mixer can use)";
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        mixerOpen = true;
        StartMixLimiter();
    }
    mixerUsers[static_cast<int>(user)] = true;
    return true;
}

void ReleaseMixer(MixerUser user) {
    mixerUsers[static_cast<int>(user)] = false;
    if (!mixerOpen || mixerUsers[0] || mixerUsers[1]) return;
    StopMixLimiter();
    BeforeMixerCloses();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mixerOpen = false;
}

bool MixerUsedBy(MixerUser user) { return mixerUsers[static_cast<int>(user)]; }

const std::string& MixerFailure() { return mixerFailure; }

}  // namespace sdl

// Goes one way: samples are written to `staging` under a lock, then a successful unlock replaces
// them with `converted` and `chunk`. Until then it cannot be played, and afterwards it cannot be
// locked again.
struct SoundBuffer {
    SampleFormat format;
    int voice = 0;
    // The size asked for at creation, still reported after `staging` has been emptied.
    size_t bytes = 0;
    std::vector<uint8_t> staging;  // the samples as written, until Unlock
    bool locked = false;
    Uint8* converted = nullptr;    // device-format samples, owned here
    Mix_Chunk* chunk = nullptr;    // refers to `converted`
};

// ---------------------------------------------------------------- device

const char* SoundDeviceFailure() { return soundFailure.c_str(); }

bool OpenSoundDevice() {
    if (!sdl::AcquireMixer(sdl::MixerUser::Effects)) {
        soundFailure = mixerFailure;
        return false;
    }
    return true;
}

bool ReserveSoundVoices(int count) {
    if (!SoundUsesMixer() || count < 0 || count > kMaxSoundVoices) return false;
    // Mixer channel n is effect voice n; nothing else plays on them.
    const int got = Mix_AllocateChannels(count);
    reservedVoices = got;
    if (got < count) {
        common::ReportFailure("Mix_AllocateChannels", Mix_GetError());
        soundFailure = "the mixer gave " + std::to_string(got) + " of the " + std::to_string(count) + " voices";
    }
    return got >= count;
}

bool OpenSoundOutput() {
    if (!SoundUsesMixer()) return false;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    soundOutputOpen = Mix_QuerySpec(&rate, &format, &channels) != 0;
    if (!soundOutputOpen) {
        common::ReportFailure("Mix_QuerySpec", Mix_GetError());
        soundFailure = "the audio device does not tell its format";
    }
    return soundOutputOpen;
}

bool CheckSoundOutputFormat(int rate, int bits, int channels) {
    if (!soundOutputOpen) return false;
    int gotRate = 0, gotChannels = 0;
    Uint16 gotFormat = 0;
    if (Mix_QuerySpec(&gotRate, &gotFormat, &gotChannels) == 0) {
        common::ReportFailure("Mix_QuerySpec", Mix_GetError());
        soundFailure = "the audio device does not tell its format";
        return false;
    }
    const bool same = gotRate == rate && SDL_AUDIO_BITSIZE(gotFormat) == bits && SDL_AUDIO_ISSIGNED(gotFormat) &&
                      !SDL_AUDIO_ISFLOAT(gotFormat) && gotChannels == channels;
    if (!same) {
        soundFailure = "the audio device plays " + std::to_string(gotRate) + " Hz, " +
                       std::to_string(SDL_AUDIO_BITSIZE(gotFormat)) + "-bit, " + std::to_string(gotChannels) +
                       " channels instead of " + std::to_string(rate) + " Hz, " + std::to_string(bits) + "-bit, " +
                       std::to_string(channels) + " channels";
    }
    return same;
}

void CloseSoundOutput() { soundOutputOpen = false; }

void CloseSoundDevice() {
    if (!SoundUsesMixer()) return;
    soundOutputOpen = false;
    if (reservedVoices > 0) Mix_HaltChannel(-1);
    reservedVoices = 0;
    sdl::ReleaseMixer(sdl::MixerUser::Effects);
}

// ---------------------------------------------------------------- effect buffers

SoundBuffer* CreateSoundBuffer(const SampleFormat& format, size_t bytes, int voice) {
    if (!SoundUsesMixer() || bytes == 0 || voice < 0 || voice >= kMaxSoundVoices) return nullptr;
    if (format.rate <= 0 || (format.bits != 8 && format.bits != 16) || format.channels < 1 ||
        format.channels > 2)
        return nullptr;
    auto* buffer = new SoundBuffer;
    buffer->format = format;
    buffer->voice = voice;
    buffer->bytes = bytes;
    buffer->staging.assign(bytes, 0);
    return buffer;
}

void* LockSoundBuffer(SoundBuffer* buffer, size_t* size) {
    *size = 0;
    if (buffer == nullptr || buffer->locked || buffer->chunk != nullptr) return nullptr;
    buffer->locked = true;
    *size = buffer->staging.size();
    return buffer->staging.data();
}

bool UnlockSoundBuffer(SoundBuffer* buffer) {
    if (buffer == nullptr || !buffer->locked) return false;
    // Cleared before any step that can fail: after a failed conversion the samples are still in
    // `staging` and the buffer can be locked again.
    buffer->locked = false;

    int rate = 0, channels = 0;
    Uint16 deviceFormat = 0;
    if (Mix_QuerySpec(&rate, &deviceFormat, &channels) == 0) {
        common::ReportFailure("Mix_QuerySpec", Mix_GetError());
        return false;
    }

    const SDL_AudioFormat source = buffer->format.bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, source, static_cast<Uint8>(buffer->format.channels), buffer->format.rate,
                          deviceFormat, static_cast<Uint8>(channels), rate) < 0) {
        common::ReportFailure("SDL_BuildAudioCVT", SDL_GetError());
        return false;
    }
    // Only whole sample frames are converted.
    const size_t frame = static_cast<size_t>(buffer->format.channels) * (buffer->format.bits / 8);
    // With 16-bit stereo a frame is 4 bytes, so 1003 bytes become 1000.
    const size_t length = buffer->staging.size() / frame * frame;
    // SDL counts the enlarged buffer in an int: with a len_mult of 8 the longest input is
    // 268435455 bytes.
    if (length == 0 || length > static_cast<size_t>(INT32_MAX / (cvt.len_mult > 0 ? cvt.len_mult : 1)))
        return false;

    cvt.len = static_cast<int>(length);
    // SDL converts in place, so the buffer needs room for the largest intermediate result,
    // len_mult times the input.
    auto* work = static_cast<Uint8*>(SDL_malloc(length * static_cast<size_t>(cvt.len_mult)));
    if (work == nullptr) {
        common::ReportFailure("SDL_malloc", "out of memory");
        return false;
    }
    std::memcpy(work, buffer->staging.data(), length);
    cvt.buf = work;
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        common::ReportFailure("SDL_ConvertAudio", SDL_GetError());
        SDL_free(work);
        return false;
    }
    const Uint32 convertedBytes = cvt.needed ? static_cast<Uint32>(cvt.len_cvt) : static_cast<Uint32>(length);
    // The chunk only points at `work` and does not copy it, so the samples must outlive the chunk.
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(work, convertedBytes);
    if (chunk == nullptr) {
        common::ReportFailure("Mix_QuickLoad_RAW", Mix_GetError());
        SDL_free(work);
        return false;
    }
    buffer->converted = work;
    buffer->chunk = chunk;
    // Swapping with an empty vector gives the memory back, which clear() would not.
    std::vector<uint8_t>().swap(buffer->staging);
    return true;
}

size_t SoundBufferBytes(const SoundBuffer* buffer) { return buffer ? buffer->bytes : 0; }

void StopSoundBuffer(SoundBuffer* buffer) {
    if (buffer == nullptr || buffer->chunk == nullptr || buffer->voice >= reservedVoices) return;
    // Buffers can share a voice, so the channel may be playing another one's chunk, which must not
    // be cut off. Mix_GetChunk still names the last chunk after it ends, hence the Mix_Playing
    // test.
    if (Mix_Playing(buffer->voice) && Mix_GetChunk(buffer->voice) == buffer->chunk) Mix_HaltChannel(buffer->voice);
}

// A mixer chunk always starts at its beginning.
void RewindSoundBuffer(SoundBuffer*) {}

void PlaySoundBuffer(SoundBuffer* buffer) {
    if (buffer == nullptr || buffer->chunk == nullptr || buffer->voice >= reservedVoices) return;
    sdl::PrepareEffectChannel(buffer->voice);
    if (effectPlay.Check(Mix_PlayChannel(buffer->voice, buffer->chunk, 0) >= 0)) ++voiceStarts[buffer->voice];
}

void FreeSoundBuffer(SoundBuffer* buffer) {
    if (buffer == nullptr) return;
    // Must come before the samples are freed, as the mixer may still be reading them. A
    // quick-loaded chunk does not free them itself.
    if (buffer->chunk != nullptr) Mix_FreeChunk(buffer->chunk);  // halts any channel playing it
    SDL_free(buffer->converted);
    delete buffer;
}

uint32_t SoundVoiceStarts(int voice) {
    return voice >= 0 && voice < kMaxSoundVoices ? voiceStarts[voice] : 0;
}

}  // namespace plat
