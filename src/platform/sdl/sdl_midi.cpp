// Platform choice: the desktop's music is Standard MIDI Files played by
// SDL_mixer's FluidSynth backend with a General MIDI SoundFont, in place of
// DirectMusic.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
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

bool IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Platform choice: the SoundFonts to give FluidSynth, as SDL_mixer's path
// list; empty when none is found, which fails the music's start-up.
// SDL_SOUNDFONTS, when set, is taken as it stands (it must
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

bool OpenMusicPlayer() {
    if (sdl::MixerUsedBy(sdl::MixerUser::Music)) return true;
    const std::string fonts = FindSoundFonts();
    if (fonts.empty()) {
        common::ReportFailure("SoundFont", "none found in SDL_SOUNDFONTS, /usr/share/sounds/sf2 or /usr/share/sounds/sf3");
        sdl::SetMusicFailure(std::getenv("SDL_SOUNDFONTS") != nullptr && *std::getenv("SDL_SOUNDFONTS") != '\0'
                                 ? "SDL_SOUNDFONTS names no SoundFont file that exists"
                                 : "no General MIDI SoundFont is installed (the package timgm6mb-soundfont has one)");
        return false;
    }
    // The fonts are SDL_mixer's to remember until its MIDI decoder starts.
    if (Mix_SetSoundFonts(fonts.c_str()) == 0) common::ReportFailure("Mix_SetSoundFonts", Mix_GetError());
    return sdl::StartMusicDecoder({MIX_INIT_MID, "Mix_Init(MIX_INIT_MID)", "FLUIDSYNTH",
                                   "SDL_mixer cannot play MIDI files here",
                                   "SDL_mixer has no FluidSynth to play MIDI files with"});
}

MusicTrack* LoadMusicTrack(const char* path, int slot) {
    if (!sdl::MusicDecoderReady() || path == nullptr || slot < 0 || slot >= kMaxMusicSlots) return nullptr;
    // Mended: a damaged file was handed to the synthesizer as it was, which
    // took it without a word (only its own lines on stderr), while the
    // headless backend refused it with the game's message. Both backends
    // read a music file the same way and check it the same way first.
    const std::string unreadable = std::string(path) + " is not a MIDI file the player can read";
    std::string bytes, problem;
    if (!common::ReadAssetFile(path, common::kMaxMidiFileBytes, &bytes)) {
        sdl::SetMusicFailure(std::string(path) + " is missing or cannot be read");
        return nullptr;
    }
    if (!common::CheckMidiFile(bytes, &problem)) {
        common::ReportAssetProblem(path, "is not a MIDI file the game can play: " + problem);
        sdl::SetMusicFailure(unreadable);
        return nullptr;
    }
    return sdl::LoadMusicBytes(std::move(bytes), MUS_MID, slot, unreadable);
}

}  // namespace plat
