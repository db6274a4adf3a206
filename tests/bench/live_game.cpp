// The real game on the real backend, as a player's machine runs it: start-up
// after the launcher up to the first frame, then some seconds of the message
// loop pacing a scene. Each run is one configuration:
//
//   BM_LiveGame/FRAMES/FULL/MUSIC/SCENE/PATH/SCALE
//     FULL   0 window, 1 full screen
//     MUSIC  0 music and effects off, 1 on
//     SCENE  0 empty frames that draw nothing, 1 the title, 2 a busy play:
//            START, the instruction panel confirmed, the countdown, then
//            the machine gun held and the tank driving left and right
//            (the input of a virtual joystick, through the backend)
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
//   playing        1 when the busy play was still in play at the end
//   kills          the busy play's kills by then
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
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/frame.h"
#include "app/main.h"
#include "core/record.h"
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

// A joystick of SDL's own making, read by the backend as a player's.
class VirtualPad {
public:
    VirtualPad() {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 0);
        if (index >= 0) joystick_ = SDL_JoystickOpen(index);
    }
    ~VirtualPad() {
        if (joystick_ != nullptr) SDL_JoystickClose(joystick_);
        SDL_JoystickDetachVirtual(0);
    }
    bool Ready() const { return joystick_ != nullptr; }
    // x: -1 left, 0 centre, 1 right; buttons: bit 0 = button 1, ...
    void Set(int x, unsigned buttons) {
        SDL_JoystickSetVirtualAxis(joystick_, 0, static_cast<Sint16>(x < 0 ? -32768 : x > 0 ? 32767 : 0));
        SDL_JoystickSetVirtualAxis(joystick_, 1, 0);
        for (int b = 0; b < 4; ++b)
            SDL_JoystickSetVirtualButton(joystick_, b, (buttons >> b) & 1u ? SDL_PRESSED : SDL_RELEASED);
    }

private:
    SDL_Joystick* joystick_ = nullptr;
};

// Runs the message loop until frame `until` has run (or the game quits).
void RunUntil(u32 until) {
    while (FrameCounter < until && !plat::QuitMessagePosted())
        if (!MessageLoopStep()) break;
}

void BM_LiveGame(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    const bool fullScreen = state.range(1) != 0;
    const bool sound = state.range(2) != 0;
    const int scene = static_cast<int>(state.range(3));
    const bool title = scene != 0;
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
        RunUntil(60);
        std::optional<VirtualPad> pad;
        if (scene == 2) {
            // START once the menu is in, Z on the instruction panel, the
            // countdown: then play, the machine gun held from here on.
            pad.emplace();
            if (!pad->Ready()) {
                state.SkipWithError("no virtual joystick");
                return;
            }
            const unsigned kConfirm = 2u, kGun = 1u;
            pad->Set(0, 0);
            RunUntil(240);
            pad->Set(0, kConfirm);
            RunUntil(241);
            pad->Set(0, 0);
            RunUntil(420);
            pad->Set(0, kConfirm);
            RunUntil(421);
            pad->Set(0, kGun);
            RunUntil(700);
        }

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
            // Left for 100 frames, right for 200, left for 200, ...
            if (pad) pad->Set(((FrameCounter - firstFrame + 100) / 200) % 2 == 0 ? -1 : 1, 1u);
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
        const bool playing = TheSceneSequence.scene[1] == SCENE_GAME;
        pad.reset();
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
        // The busy play's own figures (0 elsewhere: every configuration
        // reports the same columns).
        state.counters["playing"] = scene == 2 && playing ? 1 : 0;
        state.counters["kills"] = scene == 2 ? TheGameRecord.Kills : 0;
    }
}

// 600 frames (about ten seconds) each: the title with sound in a 1x window
// and in full screen on the path the machine suits and on the other one, the
// silent title, empty silent frames, the title in a 2x and a 3x window, and
// a busy play with sound in a 1x window.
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
    ->Args({600, 0, 1, 2, 0, 1})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
