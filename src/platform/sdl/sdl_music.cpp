// The music player on SDL_mixer's music channel: tracks, their repeats and
// their start counts. Shared by the desktop and the browser backends; what
// a track is made from (MIDI on the desktop, sdl_midi.cpp; pieces rendered
// ahead in the browser) is each backend's own, through sdl_internal.h.
#include <SDL.h>
#include <SDL_mixer.h>

#include <string>
#include <utility>

#include "platform/audio.h"
#include "platform/sdl/sdl_internal.h"

namespace plat {

struct MusicTrack {
    int slot = 0;
    Mix_Music* music = nullptr;
    std::string file;  // the bytes the music is played from, for as long as it lives
};

namespace {

bool decoderReady = false;
MusicTrack* currentTrack = nullptr;
uint32_t slotStarts[kMaxMusicSlots];
// Why the player's start or the latest piece failed, for the player: the
// library's own error goes to standard error as the call fails.
std::string musicFailure;

}  // namespace

namespace sdl {

bool StartMusicDecoder(const MusicDecoder& decoder) {
    if (!AcquireMixer(MixerUser::Music)) {
        musicFailure = MixerFailure();
        return false;
    }
    if ((Mix_Init(decoder.initFlag) & decoder.initFlag) == 0) {
        common::ReportFailure(decoder.initCall, Mix_GetError());
        musicFailure = decoder.cannotStart;
        CloseMusicPlayer();
        return false;
    }
    if (!Mix_HasMusicDecoder(decoder.name)) {
        common::ReportFailure("Mix_HasMusicDecoder", (std::string("no ") + decoder.name + " decoder").c_str());
        musicFailure = decoder.missing;
        CloseMusicPlayer();
        return false;
    }
    musicFailure.clear();
    decoderReady = true;
    return true;
}

bool MusicDecoderReady() { return decoderReady; }

void SetMusicFailure(std::string reason) { musicFailure = std::move(reason); }

MusicTrack* LoadMusicBytes(std::string bytes, int type, int slot, std::string unreadable) {
    if (!decoderReady || slot < 0 || slot >= kMaxMusicSlots) return nullptr;
    auto* track = new MusicTrack;
    track->slot = slot;
    track->file = std::move(bytes);
    SDL_RWops* file = SDL_RWFromConstMem(track->file.data(), static_cast<int>(track->file.size()));
    track->music = file != nullptr ? Mix_LoadMUSType_RW(file, static_cast<Mix_MusicType>(type), SDL_TRUE) : nullptr;
    if (track->music == nullptr) {
        common::ReportFailure("Mix_LoadMUSType_RW", Mix_GetError());
        musicFailure = std::move(unreadable);
        delete track;
        return nullptr;
    }
    return track;
}

}  // namespace sdl

const char* MusicPlayerFailure() { return musicFailure.c_str(); }

void CloseMusicPlayer() {
    if (!sdl::MixerUsedBy(sdl::MixerUser::Music)) return;
    Mix_HaltMusic();
    currentTrack = nullptr;
    if (decoderReady) Mix_Quit();
    decoderReady = false;
    sdl::ReleaseMixer(sdl::MixerUser::Music);
}

void PlayMusicTrack(MusicTrack* track, int repeats) {
    if (track == nullptr || !decoderReady) return;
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
    if (!sdl::MixerUsedBy(sdl::MixerUser::Music)) return;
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
