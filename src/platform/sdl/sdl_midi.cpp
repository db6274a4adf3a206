// The desktop's music: Standard MIDI Files played by SDL_mixer's FluidSynth
// backend with a General MIDI SoundFont.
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
#include "platform/sdl/sdl_internal.h"

namespace plat {

namespace {

bool IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// The SoundFonts to give FluidSynth, as SDL_mixer's path list; empty when
// none is found. SDL_SOUNDFONTS, when set, is taken as it stands (it must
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
        return false;
    }
    // The fonts are SDL_mixer's to remember until its MIDI decoder starts.
    if (Mix_SetSoundFonts(fonts.c_str()) == 0) common::ReportFailure("Mix_SetSoundFonts", Mix_GetError());
    return sdl::StartMusicDecoder(MIX_INIT_MID, "Mix_Init(MIX_INIT_MID)", "FLUIDSYNTH");
}

MusicTrack* LoadMusicTrack(const char* path, int slot) {
    if (path == nullptr) return nullptr;
    return sdl::LoadMusicFile(path, MUS_MID, slot);
}

}  // namespace plat
