// The real game on the real backend, as a player's machine runs it: start-up
// after the launcher up to the first frame, then some seconds of the message
// loop pacing a scene. Each run is one configuration:
//
//   BM_LiveGame/FRAMES/FULL/MUSIC/SCENE/PATH/SCALE
//     FULL   0 window, 1 full screen
//     MUSIC  0 music and effects off, 1 on
//     SCENE  0 empty frames that draw nothing, 1 the title
//     PATH   0 as the machine suits, 1 the window surface, 2 the renderer
//            (ZORUMINA_PRESENT set for the run)
//     SCALE  the window's scale (window_scale in zorumina.cfg), 0 the
//            largest that fits the screen
//
// and reports, as shares of one core while paced (processor time per wall
// time, per cent):
//   game_pct       the game's own thread
//   gl_pct         the OpenGL driver's threads (llvmpipe and the like)
//   audio_pct      SDL's audio thread (the mixer, FluidSynth)
//   other_pct      every other thread of the process
//   total_pct      the whole process
// and
//   fps            frames per wall second
//   in_17_19_pct   intervals between pacing points (game clock) in [17, 19) ms
//   longest_ms     the longest of those intervals
//   wall_*_ms      the same intervals on a stopwatch
//   startup_ms     window, display, music, effects and data load, first frame
//   path_surface   1 when the frames went through the window surface
//
// Needs a display (an X server such as Xvfb) and runs in a game folder;
// tests/bench/live_game.sh runs the configurations interleaved under Xvfb and
// prints the medians:
//
//   cd <folder with BitMap/ Se/ Mid/> && DISPLAY=:1 live_game_bench
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/main.h"
#include "platform/display.h"
#include "platform/platform.h"
#include "sound/effects.h"
#include "sound/music.h"

namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds(clockid_t clock) {
    timespec ts{};
    if (clock_gettime(clock, &ts) != 0) return 0.0;
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Which group a thread's processor time is counted in.
enum Group { kGame, kGl, kAudio, kOther, kGroups };

Group GroupOf(pid_t tid, const std::string& name) {
    if (tid == getpid()) return kGame;
    if (name.rfind("SDLAudio", 0) == 0) return kAudio;
    // Mesa's rasteriser and driver threads.
    for (const char* prefix : {"llvmpipe", "softpipe", "gallium", "gdrv", "lp_", "glthread", "disk_cache"})
        if (name.rfind(prefix, 0) == 0) return kGl;
    return kOther;
}

// Processor time of every thread of the process now, by thread id, read
// from the thread's own CPU-time clock (nanoseconds, unlike /proc's ticks).
struct ThreadTimes {
    std::map<pid_t, double> seconds;
    std::map<pid_t, std::string> names;
};

ThreadTimes ReadThreadTimes() {
    ThreadTimes t;
    DIR* dir = opendir("/proc/self/task");
    if (dir == nullptr) return t;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        const pid_t tid = static_cast<pid_t>(std::atoi(entry->d_name));
        // The kernel's per-thread scheduler clock, as pthread_getcpuclockid
        // builds it: (~tid << 3) | CPUCLOCK_PERTHREAD | CPUCLOCK_SCHED.
        const clockid_t clock = static_cast<clockid_t>((~static_cast<unsigned>(tid) << 3) | 6u);
        t.seconds[tid] = CpuSeconds(clock);
        std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
        std::string name;
        std::getline(comm, name);
        t.names[tid] = name;
    }
    closedir(dir);
    return t;
}

void EmptyScene(SceneSequence*, GameRecord*, PlayState*) {}

void BM_LiveGame(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    const bool fullScreen = state.range(1) != 0;
    const bool sound = state.range(2) != 0;
    const bool title = state.range(3) != 0;
    const int path = static_cast<int>(state.range(4));
    if (path == 1) setenv("ZORUMINA_PRESENT", "surface", 1);
    if (path == 2) setenv("ZORUMINA_PRESENT", "renderer", 1);
    if (path == 0) unsetenv("ZORUMINA_PRESENT");
    const int scale = static_cast<int>(state.range(5));
    if (FILE* cfg = std::fopen("zorumina.cfg", "w")) {
        if (scale > 0) std::fprintf(cfg, "window_scale = %d\n", scale);
        std::fclose(cfg);
    }
    for (auto _ : state) {
        ResetProcessState();
        if (!title)
            for (SceneRoutine& scene : SceneTable) scene = EmptyScene;
        if (!plat::Init()) {
            state.SkipWithError("no display");
            return;
        }
        // The launcher's choices, which this start-up skips.
        FullScreen = fullScreen ? 1 : 0;
        MusicOff = sound ? 0 : 1;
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
        // A second to settle: the window manager's full-screen resize, the
        // music's first notes, the driver's threads.
        while (static_cast<int>(FrameCounter) < 60 && !plat::QuitMessagePosted())
            if (!MessageLoopStep()) break;

        std::vector<double> wall;
        size_t ticksInRange = 0;
        u32 longestTicks = 0;
        u32 previousTick = LastFrameTime;
        const u32 firstFrame = FrameCounter;
        Clock::time_point previous = Clock::now();
        const ThreadTimes threadsStart = ReadThreadTimes();
        const double cpuStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const Clock::time_point loopStart = previous;
        while (static_cast<int>(FrameCounter - firstFrame) < frames && !plat::QuitMessagePosted()) {
            const u32 before = FrameCounter;
            if (!MessageLoopStep()) break;
            if (FrameCounter == before) continue;
            const Clock::time_point now = Clock::now();
            wall.push_back(Ms(now - previous));
            previous = now;
            const u32 ticks = LastFrameTime - previousTick;
            ticksInRange += (ticks >= 17 && ticks < 19) ? 1 : 0;
            longestTicks = std::max(longestTicks, ticks);
            previousTick = LastFrameTime;
        }
        const double cpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
        const ThreadTimes threadsEnd = ReadThreadTimes();
        const double loopSeconds = std::chrono::duration<double>(Clock::now() - loopStart).count();
        const bool viaSurface = plat::DisplayPresentsThroughWindowSurface();
        plat::PostQuitMessage(0);
        EndProgram();

        if (wall.empty()) {
            state.SkipWithError("no frame ran");
            return;
        }
        double groups[kGroups] = {};
        std::string names;
        for (const auto& [tid, seconds] : threadsEnd.seconds) {
            auto start = threadsStart.seconds.find(tid);
            const double used = seconds - (start != threadsStart.seconds.end() ? start->second : 0.0);
            const std::string& name = threadsEnd.names.at(tid);
            groups[GroupOf(tid, name)] += used;
            if (std::getenv("LIVE_GAME_THREADS") != nullptr)
                names += " " + name + "=" + std::to_string(100.0 * used / loopSeconds);
        }
        if (!names.empty()) state.SetLabel(names);
        const double n = static_cast<double>(wall.size());
        std::sort(wall.begin(), wall.end());
        state.counters["game_pct"] = 100.0 * groups[kGame] / loopSeconds;
        state.counters["gl_pct"] = 100.0 * groups[kGl] / loopSeconds;
        state.counters["audio_pct"] = 100.0 * groups[kAudio] / loopSeconds;
        state.counters["other_pct"] = 100.0 * groups[kOther] / loopSeconds;
        state.counters["total_pct"] = 100.0 * cpu / loopSeconds;
        state.counters["fps"] = n / loopSeconds;
        state.counters["in_17_19_pct"] = 100.0 * static_cast<double>(ticksInRange) / n;
        state.counters["longest_ms"] = longestTicks;
        state.counters["wall_p1_ms"] = wall[wall.size() / 100];
        state.counters["wall_median_ms"] = wall[wall.size() / 2];
        state.counters["wall_p99_ms"] = wall[wall.size() * 99 / 100];
        state.counters["startup_ms"] = startupMs;
        state.counters["path_surface"] = viaSurface ? 1 : 0;
        state.counters["focus_forced"] = focusForced ? 1 : 0;
    }
}

// 600 frames (about ten seconds) each: the title with sound in a 1x window
// and in full screen on the path the machine suits and on the other one, the
// silent title, empty silent frames, and the title in a 2x and a 3x window.
BENCHMARK(BM_LiveGame)
    ->ArgNames({"frames", "full", "music", "title", "path", "scale"})
    ->Args({600, 0, 1, 1, 0, 1})
    ->Args({600, 0, 1, 1, 2, 1})
    ->Args({600, 1, 1, 1, 0, 1})
    ->Args({600, 1, 1, 1, 1, 1})
    ->Args({600, 1, 1, 1, 2, 1})
    ->Args({600, 0, 0, 1, 0, 1})
    ->Args({600, 1, 0, 1, 0, 1})
    ->Args({600, 0, 0, 0, 0, 1})
    // The window at 2x and 3x (a screen that has room for it).
    ->Args({600, 0, 1, 1, 0, 2})
    ->Args({600, 0, 1, 1, 0, 3})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
