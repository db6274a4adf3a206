// The browser's music: the five pieces are rendered at build time from the
// same MIDI files and SoundFont the desktop plays them with, and stored as
// Ogg Vorbis beside them (Mid/BGM1.ogg for Mid/BGM1.mid). SDL_mixer plays
// them on its music channel with its own Ogg decoder, through the player the
// desktop uses too (sdl_music.cpp), so a piece repeats as it does there.
#include <SDL.h>
#include <SDL_mixer.h>

#include <string>
#include <utility>

#include "platform/audio.h"
#include "platform/common/assets.h"
#include "platform/sdl/sdl_internal.h"

namespace plat {

namespace {

// The largest rendered piece the page reads (the longest is about 2 MB).
constexpr size_t kMaxPieceBytes = 16u << 20;

// Platform choice: a browser has no MIDI synthesizer to hand; the piece the
// game names by its MIDI file is played from its rendering.
std::string RenderedPiece(const char* path) {
    std::string p = path;
    const std::string midi = ".mid";
    if (p.size() > midi.size() && p.compare(p.size() - midi.size(), midi.size(), midi) == 0)
        p.replace(p.size() - midi.size(), midi.size(), ".ogg");
    return p;
}

}  // namespace

bool OpenMusicPlayer() {
    if (sdl::MixerUsedBy(sdl::MixerUser::Music)) return true;
    return sdl::StartMusicDecoder({MIX_INIT_OGG, "Mix_Init(MIX_INIT_OGG)", "OGG",
                                   "SDL_mixer cannot play Ogg Vorbis files here",
                                   "SDL_mixer has no Ogg Vorbis decoder"});
}

MusicTrack* LoadMusicTrack(const char* path, int slot) {
    if (!sdl::MusicDecoderReady() || path == nullptr || slot < 0 || slot >= kMaxMusicSlots) return nullptr;
    const std::string piece = RenderedPiece(path);
    std::string bytes;
    if (!common::ReadAssetFile(piece.c_str(), kMaxPieceBytes, &bytes)) {
        sdl::SetMusicFailure(piece + " is missing or cannot be read");
        return nullptr;
    }
    return sdl::LoadMusicBytes(std::move(bytes), MUS_OGG, slot, piece + " is not an Ogg Vorbis file the player can read");
}

}  // namespace plat
