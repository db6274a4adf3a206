// The browser's music: the five pieces are rendered at build time from the
// same MIDI files and SoundFont the desktop plays them with, and stored as
// Ogg Vorbis beside them (Mid/BGM1.ogg for Mid/BGM1.mid). SDL_mixer plays
// them on its music channel with its own Ogg decoder, through the player the
// desktop uses too (sdl_music.cpp), so a piece repeats as it does there.
#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "platform/audio.h"
#include "platform/common/assets.h"
#include "platform/sdl/sdl_internal.h"

namespace plat {

namespace {

// Platform choice: a browser has no MIDI synthesizer to hand; the piece the
// game names by its MIDI file is played from its rendering.
std::string RenderedPiece(const char* path) {
    std::string p = path;
    const std::string midi = ".mid";
    if (p.size() > midi.size() && p.compare(p.size() - midi.size(), midi.size(), midi) == 0)
        p.replace(p.size() - midi.size(), midi.size(), ".ogg");
    return common::AssetPath(p.c_str());
}

}  // namespace

bool OpenMusicPlayer() {
    if (sdl::MixerUsedBy(sdl::MixerUser::Music)) return true;
    if (!sdl::AcquireMixer(sdl::MixerUser::Music)) return false;
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        common::ReportFailure("Mix_Init(MIX_INIT_OGG)", Mix_GetError());
        CloseMusicPlayer();
        return false;
    }
    if (!Mix_HasMusicDecoder("OGG")) {
        common::ReportFailure("Mix_HasMusicDecoder", "no OGG decoder");
        CloseMusicPlayer();
        return false;
    }
    sdl::SetMusicDecoderReady();
    return true;
}

MusicTrack* LoadMusicTrack(const char* path, int slot) {
    if (!sdl::MusicDecoderReady() || path == nullptr || slot < 0 || slot >= kMaxMusicSlots) return nullptr;
    const std::string piece = RenderedPiece(path);
    SDL_RWops* file = SDL_RWFromFile(piece.c_str(), "rb");
    if (file == nullptr) {
        common::ReportFailure("SDL_RWFromFile", SDL_GetError());
        return nullptr;
    }
    Mix_Music* music = Mix_LoadMUSType_RW(file, MUS_OGG, SDL_TRUE);
    if (music == nullptr) {
        common::ReportFailure("Mix_LoadMUSType_RW", Mix_GetError());
        return nullptr;
    }
    return sdl::MakeMusicTrack(music, slot);
}

}  // namespace plat
