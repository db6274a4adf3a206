// The music player on SDL_mixer's music channel: tracks, their repeats and
// their start counts. Shared by the desktop and the browser backends; what
// a track is made from (MIDI on the desktop, sdl_midi.cpp; pieces rendered
// ahead in the browser) is each backend's own, through sdl_internal.h.
#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "platform/audio.h"
#include "platform/sdl/sdl_internal.h"

namespace plat {

struct MusicTrack {
    int slot = 0;
    Mix_Music* music = nullptr;
};

namespace {

bool decoderReady = false;
MusicTrack* currentTrack = nullptr;
uint32_t slotStarts[kMaxMusicSlots];

}  // namespace

namespace sdl {

bool StartMusicDecoder(int initFlag, const char* initName, const char* decoder) {
    if (!AcquireMixer(MixerUser::Music)) return false;
    if ((Mix_Init(initFlag) & initFlag) == 0) {
        common::ReportFailure(initName, Mix_GetError());
        CloseMusicPlayer();
        return false;
    }
    if (!Mix_HasMusicDecoder(decoder)) {
        common::ReportFailure("Mix_HasMusicDecoder", (std::string("no ") + decoder + " decoder").c_str());
        CloseMusicPlayer();
        return false;
    }
    decoderReady = true;
    return true;
}

MusicTrack* LoadMusicFile(const std::string& path, int type, int slot) {
    if (!decoderReady || slot < 0 || slot >= kMaxMusicSlots) return nullptr;
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) {
        common::ReportFailure("SDL_RWFromFile", SDL_GetError());
        return nullptr;
    }
    Mix_Music* music = Mix_LoadMUSType_RW(file, static_cast<Mix_MusicType>(type), SDL_TRUE);
    if (music == nullptr) {
        common::ReportFailure("Mix_LoadMUSType_RW", Mix_GetError());
        return nullptr;
    }
    auto* track = new MusicTrack;
    track->slot = slot;
    track->music = music;
    return track;
}

}  // namespace sdl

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
