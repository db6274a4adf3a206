// The game's sound as the real backend mixes it, for a measurement of the
// mixed output (tests/bench/loud_mix.sh runs it with SDL's disk audio
// driver): the play music, and the effects started frame by frame as a
// schedule says, one frame every 17 ms. Uses nothing but the sound modules'
// own calls, so that it builds in earlier trees too.
//
//   loud_mix SCHEDULE_FILE
//
// The schedule has one line per frame: the effect numbers started in that
// frame, separated by blanks (an empty line starts none).
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/main.h"
#include "sound/effects.h"
#include "sound/music.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: loud_mix SCHEDULE_FILE\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    std::vector<std::vector<int>> frames;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::vector<int> effects;
        for (int e; words >> e;) effects.push_back(e);
        frames.push_back(effects);
    }
    ResetProcessState();
    MusicOff = 0;
    EffectsOff = 0;
    if (!InitMusic(MUSIC_PIECE_COUNT)) std::fprintf(stderr, "loud_mix: no music\n");
    LoadAllMusic();
    InitSoundEffects();
    PlayMusic(MUSIC_PLAY, MUSIC_REPEATS);
    auto next = std::chrono::steady_clock::now();
    for (const std::vector<int>& effects : frames) {
        for (int e : effects) PlaySoundEffect(e);
        next += std::chrono::milliseconds(17);
        std::this_thread::sleep_until(next);
    }
    // The last sounds die away.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    StopMusic();
    ShutdownMusic();
    ReleaseSoundEffects();
    return 0;
}
