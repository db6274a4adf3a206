// Cost of the play requests the frame code makes, on loaded effects and a
// playing piece. Every request must be allocation-free and touch no file:
// the game folder is removed before the first request, and the counters
// report allocations per request (expected 0).
//
// The delay from a request to its first audible sample is set by the mixer,
// not by these calls: a start is picked up by the next mixing pass, and a
// pass is plat::kAudioMixFrames frames long. The counter mix_pass_ms gives
// that bound (1024 frames at 44100 Hz = 23.2 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "core/record.h"
#include "platform/audio.h"
#include "platform/headless.h"
#include "sound/effects.h"
#include "sound/music.h"

namespace {
std::atomic<uint64_t> allocations{0};
}

// The replacement pair is malloc/free on purpose; g++ cannot see that the
// two belong together and warns at every inlined delete.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A 0.1 s 44100 Hz 16-bit stereo file.
std::vector<uint8_t> EffectFile() {
    const uint32_t dataBytes = 4410 * 4 + 4;
    std::vector<uint8_t> b = {'R', 'I', 'F', 'F'};
    Put32(b, 4 + 24 + 8 + dataBytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(b, 16);
    b.insert(b.end(), {1, 0, 2, 0});
    Put32(b, 44100);
    Put32(b, 176400);
    b.insert(b.end(), {4, 0, 16, 0, 'd', 'a', 't', 'a'});
    Put32(b, dataBytes);
    b.resize(b.size() + dataBytes, 0);
    return b;
}

// Loads every effect and piece from a temporary folder, then removes it.
void LoadEverything() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    char pattern[] = "/tmp/zor-sound-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) std::abort();
    const std::filesystem::path dir = pattern;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    std::filesystem::create_directory("Se");
    std::filesystem::create_directory("Mid");
    const auto wave = EffectFile();
    for (int n = 1; n <= SOUND_EFFECT_COUNT; ++n) {
        std::ofstream out("Se/Se" + std::to_string(n) + ".wav", std::ios::binary);
        out.write(reinterpret_cast<const char*>(wave.data()), static_cast<std::streamsize>(wave.size()));
    }
    for (int n = 1; n <= MUSIC_PIECE_COUNT; ++n) {
        std::ofstream out("Mid/BGM" + std::to_string(n) + ".mid", std::ios::binary);
        out << "MThd";
    }
    plat::headless::Reset();
    if (!InitMusic(MUSIC_PIECE_COUNT)) std::abort();
    LoadAllMusic();
    InitSoundEffects();
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
    for (int n = 0; n < SOUND_EFFECT_COUNT; ++n)
        if (EffectBuffers[n] == nullptr) std::abort();
}

void Report(benchmark::State& state, uint64_t before) {
    const double requests = static_cast<double>(state.iterations());
    state.counters["allocs_per_request"] =
        requests > 0 ? static_cast<double>(allocations.load() - before) / requests : 0.0;
    state.counters["mix_pass_ms"] = 1000.0 * plat::kAudioMixFrames / plat::kAudioRate;
}

void BM_PlaySoundEffect(benchmark::State& state) {
    LoadEverything();
    const uint64_t before = allocations.load();
    i32 effect = 0;
    for (auto _ : state) {
        PlaySoundEffect(effect);
        effect = effect == SOUND_EFFECT_COUNT - 1 ? 0 : effect + 1;
    }
    Report(state, before);
}
BENCHMARK(BM_PlaySoundEffect);

void BM_PlaySoundEffectThrottled(benchmark::State& state) {
    LoadEverything();
    const uint64_t before = allocations.load();
    for (auto _ : state) PlaySoundEffectThrottled(3, 5);
    Report(state, before);
}
BENCHMARK(BM_PlaySoundEffectThrottled);

// What a scene pays every frame once its piece is playing.
void BM_PlayMusicWhilePlaying(benchmark::State& state) {
    LoadEverything();
    StopMusic();
    PlayMusic(0, 255);
    const uint64_t before = allocations.load();
    for (auto _ : state) PlayMusic(0, 255);
    Report(state, before);
}
BENCHMARK(BM_PlayMusicWhilePlaying);

// A full frame's worth of effect traffic in a busy moment of play.
void BM_BusyFrameOfEffects(benchmark::State& state) {
    LoadEverything();
    const uint64_t before = allocations.load();
    for (auto _ : state) {
        for (int i = 0; i < 8; ++i) PlaySoundEffectThrottled(0, 11);
        PlaySoundEffectThrottled(0, 2);
        PlaySoundEffectThrottled(0, 3);
        PlaySoundEffect(14);
    }
    Report(state, before);
}
BENCHMARK(BM_BusyFrameOfEffects);

}  // namespace

BENCHMARK_MAIN();
