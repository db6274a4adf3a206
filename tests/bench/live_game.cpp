// The real game on the real backend, as a player's machine runs it: start-up
// after the launcher up to the first frame, then about ten seconds of the
// message loop pacing the title scene. Reports
//   startup_ms     window, display, music, effects and data load, first frame
//   cpu_pct        processor time of the whole process (all its threads, the
//                  display driver's included) per wall time while paced
//   main_cpu_pct   the same for the game's own thread alone
//   in_17_19_pct   intervals between pacing points (game clock) in [17, 19) ms
//   wall_*_ms      the same intervals on a stopwatch
// Needs a display (an X server such as Xvfb) and runs in a game folder:
//
//   cd <folder with BitMap/ Se/ Mid/> && DISPLAY=:1 live_game_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "app/frame.h"
#include "app/main.h"
#include "platform/platform.h"
#include "sound/effects.h"
#include "sound/music.h"

namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void EmptyScene(SceneSequence*, GameRecord*, PlayState*) {}

// Arguments: frames to run, sound on (1) or off (0), the title scene (1) or
// empty frames that draw nothing (0).
void BM_LiveGame(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    if (state.range(2) == 0)
        for (SceneRoutine& scene : SceneTable) scene = EmptyScene;
    for (auto _ : state) {
        ResetProcessState();
        if (!plat::Init()) {
            state.SkipWithError("no display");
            return;
        }
        // Window mode; music and effects as the argument says (the launcher's
        // choices, which this start-up skips).
        FullScreen = 0;
        MusicOff = state.range(1) == 0 ? 1 : 0;
        EffectsOff = MusicOff;
        const Clock::time_point begin = Clock::now();
        int exitCode = 0;
        if (!StartGameWindow(&exitCode)) {
            state.SkipWithError("start-up failed");
            return;
        }
        // The window asks for focus when shown; an X server without a
        // window manager may never hand it over.
        bool focusForced = false;
        while (FrameCounter == 0) {
            if (AppActive == 0 && Ms(Clock::now() - begin) > 3000) {
                AppActive = 1;
                focusForced = true;
            }
            if (!MessageLoopStep()) break;
        }
        const double startupMs = Ms(Clock::now() - begin);

        std::vector<double> wall;
        size_t ticksInRange = 0;
        u32 previousTick = LastFrameTime;
        Clock::time_point previous = Clock::now();
        const double cpuStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const double mainStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        const Clock::time_point loopStart = previous;
        while (static_cast<int>(FrameCounter) <= frames && !plat::QuitMessagePosted()) {
            const u32 before = FrameCounter;
            if (!MessageLoopStep()) break;
            if (FrameCounter == before) continue;
            const Clock::time_point now = Clock::now();
            wall.push_back(Ms(now - previous));
            previous = now;
            const u32 ticks = LastFrameTime - previousTick;
            ticksInRange += (ticks >= 17 && ticks < 19) ? 1 : 0;
            previousTick = LastFrameTime;
        }
        const double cpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
        const double mainCpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - mainStart;
        const double loopSeconds = std::chrono::duration<double>(Clock::now() - loopStart).count();
        plat::PostQuitMessage(0);
        EndProgram();

        if (wall.empty()) {
            state.SkipWithError("no frame ran");
            return;
        }
        const double n = static_cast<double>(wall.size());
        std::sort(wall.begin(), wall.end());
        state.counters["startup_ms"] = startupMs;
        state.counters["cpu_pct"] = 100.0 * cpu / loopSeconds;
        state.counters["main_cpu_pct"] = 100.0 * mainCpu / loopSeconds;
        state.counters["in_17_19_pct"] = 100.0 * static_cast<double>(ticksInRange) / n;
        state.counters["wall_p1_ms"] = wall[wall.size() / 100];
        state.counters["wall_median_ms"] = wall[wall.size() / 2];
        state.counters["wall_p99_ms"] = wall[wall.size() * 99 / 100];
        state.counters["focus_forced"] = focusForced ? 1 : 0;
    }
}

// 600 frames (about ten seconds): empty and silent, the silent title, the
// title with sound.
BENCHMARK(BM_LiveGame)->Args({600, 0, 0})->Args({600, 0, 1})->Args({600, 1, 1})->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
