// The music player on SDL_mixer's music channel: tracks, their repeats and
// their start counts. Shared by the desktop and the browser backends; what
// a track is made from (MIDI on the desktop, sdl_midi.cpp; pieces rendered
// ahead in the browser) is each backend's own, through sdl_internal.h.
#include <SDL.h>
#include <SDL_mixer.h>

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

void SetMusicDecoderReady() { decoderReady = true; }
bool MusicDecoderReady() { return decoderReady; }

MusicTrack* MakeMusicTrack(Mix_Music* music, int slot) {
    if (music == nullptr) return nullptr;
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
