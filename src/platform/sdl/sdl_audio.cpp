// Platform choice: the audio of the SDL backend is SDL_mixer at 44100 Hz,
// signed 16-bit, stereo, in place of DirectSound and DirectMusic.
// Effects are Mix_Chunks in the device's own format, each on a mixer channel
// of its own (a repeated effect restarts, different effects sound together);
// music is Mix_Music through SDL_mixer's FluidSynth backend.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/audio.h"
#include "platform/common/assets.h"
#include "platform/common/midi_check.h"
#include "platform/sdl/sdl_internal.h"

namespace plat {

namespace {

// The mixer device, shared by the effects and the music.
bool soundUsesMixer = false;
bool musicUsesMixer = false;
bool mixerOpen = false;
bool soundOutputOpen = false;
bool midiReady = false;
int reservedVoices = 0;

uint32_t voiceStarts[kMaxSoundVoices];
uint32_t slotStarts[kMaxMusicSlots];

// Why the latest device step or music load failed, for the player: the
// library's own error goes to standard error as the call fails.
std::string soundFailure, musicFailure;
// Why the shared device would not open, for whichever user asked.
std::string mixerFailure;

// Effects start many times a second: a failure is told when it starts.
sdl::RepeatedCall effectPlay("Mix_PlayChannel");

bool AcquireMixer() {
    if (mixerOpen) return true;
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
    sdl::StartMixLimiter();
    return true;
}

void ReleaseMixerIfUnused() {
    if (!mixerOpen || soundUsesMixer || musicUsesMixer) return;
    sdl::StopMixLimiter();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mixerOpen = false;
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Platform choice: the SoundFonts to give FluidSynth, as SDL_mixer's path
// list; empty when none is found, which fails the music's start-up. SDL_SOUNDFONTS, when set, is taken as it stands (it must
// name at least one existing file); otherwise the General MIDI font of
// timgm6mb-soundfont, then any other installed .sf2 or .sf3 file.
std::string FindSoundFonts() {
    if (const char* env = std::getenv("SDL_SOUNDFONTS"); env != nullptr && *env != '\0') {
        const std::string list = env;
        size_t start = 0;
        while (start <= list.size()) {
            size_t end = list.find_first_of(":;", start);
            if (end == std::string::npos) end = list.size();
            if (IsFile(list.substr(start, end - start))) return list;
            start = end + 1;
        }
        return {};
    }
    const std::string preferred = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    if (IsFile(preferred)) return preferred;
    for (const auto& [dir, ext] : {std::pair{"/usr/share/sounds/sf2", ".sf2"}, std::pair{"/usr/share/sounds/sf3", ".sf3"}}) {
        std::error_code ec;
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            const std::string p = entry.path().string();
            if (entry.path().extension() == ext && IsFile(p)) found.push_back(p);
        }
        std::sort(found.begin(), found.end());
        if (!found.empty()) return found.front();
    }
    return {};
}

}  // namespace

struct SoundBuffer {
    SampleFormat format;
    int voice = 0;
    size_t bytes = 0;
    std::vector<uint8_t> staging;  // the samples as written, until Unlock
    bool locked = false;
    Uint8* converted = nullptr;    // device-format samples, owned here
    Mix_Chunk* chunk = nullptr;    // refers to `converted`
};

struct MusicTrack {
    int slot = 0;
    Mix_Music* music = nullptr;
    std::string file;  // the bytes the music is played from, for as long as it lives
};

namespace {
MusicTrack* currentTrack = nullptr;
}

// ---------------------------------------------------------------- device

const char* SoundDeviceFailure() { return soundFailure.c_str(); }
const char* MusicPlayerFailure() { return musicFailure.c_str(); }

bool OpenSoundDevice() {
    if (!AcquireMixer()) {
        soundFailure = mixerFailure;
        return false;
    }
    soundUsesMixer = true;
    return true;
}

bool ReserveSoundVoices(int count) {
    if (!soundUsesMixer || count < 0 || count > kMaxSoundVoices) return false;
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
    if (!soundUsesMixer) return false;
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
    if (!soundUsesMixer) return;
    soundOutputOpen = false;
    if (reservedVoices > 0) Mix_HaltChannel(-1);
    reservedVoices = 0;
    soundUsesMixer = false;
    ReleaseMixerIfUnused();
}

// ---------------------------------------------------------------- effect buffers

SoundBuffer* CreateSoundBuffer(const SampleFormat& format, size_t bytes, int voice) {
    if (!soundUsesMixer || bytes == 0 || voice < 0 || voice >= kMaxSoundVoices) return nullptr;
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
    const size_t length = buffer->staging.size() / frame * frame;
    if (length == 0 || length > static_cast<size_t>(INT32_MAX / (cvt.len_mult > 0 ? cvt.len_mult : 1)))
        return false;

    cvt.len = static_cast<int>(length);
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
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(work, convertedBytes);
    if (chunk == nullptr) {
        common::ReportFailure("Mix_QuickLoad_RAW", Mix_GetError());
        SDL_free(work);
        return false;
    }
    buffer->converted = work;
    buffer->chunk = chunk;
    std::vector<uint8_t>().swap(buffer->staging);
    return true;
}

size_t SoundBufferBytes(const SoundBuffer* buffer) { return buffer ? buffer->bytes : 0; }

void StopSoundBuffer(SoundBuffer* buffer) {
    if (buffer == nullptr || buffer->chunk == nullptr || buffer->voice >= reservedVoices) return;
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
    if (buffer->chunk != nullptr) Mix_FreeChunk(buffer->chunk);  // halts any channel playing it
    SDL_free(buffer->converted);
    delete buffer;
}

uint32_t SoundVoiceStarts(int voice) {
    return voice >= 0 && voice < kMaxSoundVoices ? voiceStarts[voice] : 0;
}

// ---------------------------------------------------------------- music

bool OpenMusicPlayer() {
    if (musicUsesMixer) return true;
    const std::string fonts = FindSoundFonts();
    if (fonts.empty()) {
        common::ReportFailure("SoundFont", "none found in SDL_SOUNDFONTS, /usr/share/sounds/sf2 or /usr/share/sounds/sf3");
        musicFailure = std::getenv("SDL_SOUNDFONTS") != nullptr && *std::getenv("SDL_SOUNDFONTS") != '\0'
                           ? "SDL_SOUNDFONTS names no SoundFont file that exists"
                           : "no General MIDI SoundFont is installed (the package timgm6mb-soundfont has one)";
        return false;
    }
    if (!AcquireMixer()) {
        musicFailure = mixerFailure;
        return false;
    }
    musicUsesMixer = true;
    if (Mix_SetSoundFonts(fonts.c_str()) == 0) common::ReportFailure("Mix_SetSoundFonts", Mix_GetError());
    if ((Mix_Init(MIX_INIT_MID) & MIX_INIT_MID) == 0) {
        common::ReportFailure("Mix_Init(MIX_INIT_MID)", Mix_GetError());
        musicFailure = "SDL_mixer cannot play MIDI files here";
        CloseMusicPlayer();
        return false;
    }
    if (!Mix_HasMusicDecoder("FLUIDSYNTH")) {
        common::ReportFailure("Mix_HasMusicDecoder", "no FLUIDSYNTH decoder");
        musicFailure = "SDL_mixer has no FluidSynth to play MIDI files with";
        CloseMusicPlayer();
        return false;
    }
    musicFailure.clear();
    midiReady = true;
    return true;
}

void CloseMusicPlayer() {
    if (!musicUsesMixer) return;
    Mix_HaltMusic();
    currentTrack = nullptr;
    if (midiReady) Mix_Quit();
    midiReady = false;
    musicUsesMixer = false;
    ReleaseMixerIfUnused();
}

MusicTrack* LoadMusicTrack(const char* path, int slot) {
    if (!midiReady || path == nullptr || slot < 0 || slot >= kMaxMusicSlots) return nullptr;
    // Mended: a damaged file was handed to the synthesizer as it was, which
    // took it without a word (only its own lines on stderr), while the
    // headless backend refused it with the game's message. Both backends
    // read a music file the same way and check it the same way first.
    auto* track = new MusicTrack;
    track->slot = slot;
    std::string problem;
    if (!common::ReadAssetFile(path, common::kMaxMidiFileBytes, &track->file)) {
        musicFailure = std::string(path) + " is missing or cannot be read";
        delete track;
        return nullptr;
    }
    if (!common::CheckMidiFile(track->file, &problem)) {
        common::ReportAssetProblem(path, "is not a MIDI file the game can play: " + problem);
        musicFailure = std::string(path) + " is not a MIDI file the player can read";
        delete track;
        return nullptr;
    }
    SDL_RWops* file = SDL_RWFromConstMem(track->file.data(), static_cast<int>(track->file.size()));
    track->music = file != nullptr ? Mix_LoadMUSType_RW(file, MUS_MID, SDL_TRUE) : nullptr;
    if (track->music == nullptr) {
        common::ReportFailure("Mix_LoadMUSType_RW", Mix_GetError());
        musicFailure = std::string(path) + " is not a MIDI file the player can read";
        delete track;
        return nullptr;
    }
    return track;
}

void PlayMusicTrack(MusicTrack* track, int repeats) {
    if (track == nullptr || !midiReady) return;
    // The mixer counts plays, not repeats. The count is unsigned: one too
    // large for the mixer (a negative one among them) means "for ever".
    const uint32_t count = static_cast<uint32_t>(repeats);
    const int plays = count >= static_cast<uint32_t>(INT32_MAX) ? -1 : static_cast<int>(count) + 1;
    sdl::PrepareMusic();
    if (Mix_PlayMusic(track->music, plays) == 0) {
        currentTrack = track;
        ++slotStarts[track->slot];
    } else {
        common::ReportFailure("Mix_PlayMusic", Mix_GetError());
    }
}

void StopMusicTrack(MusicTrack* track) {
    if (track != nullptr && track == currentTrack) {
        Mix_HaltMusic();
        currentTrack = nullptr;
    }
}

void StopAllMusic() {
    if (!musicUsesMixer) return;
    Mix_HaltMusic();
    currentTrack = nullptr;
}

void FreeMusicTrack(MusicTrack* track) {
    if (track == nullptr) return;
    StopMusicTrack(track);
    Mix_FreeMusic(track->music);
    delete track;
}

uint32_t MusicSlotStarts(int slot) { return slot >= 0 && slot < kMaxMusicSlots ? slotStarts[slot] : 0; }

}  // namespace plat
