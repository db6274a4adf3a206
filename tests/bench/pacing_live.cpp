// The frame pacing against the real clock: how evenly the pacing points
// fall and how much processor time the wait costs. Needs no display: only
// the clock and the sleep are used.
//
// in_17_19_pct counts the intervals between pacing points, read on the
// game's own millisecond clock, that lie in [17 ms, 19 ms). The wall-clock
// figures (steady clock, microseconds) show the same intervals as a
// stopwatch sees them: pacing points fall on the millisecond clock's ticks,
// so they sit at 17.0 ms give or take the wake-up jitter.
//
//   pacing_live_bench --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "app/frame.h"
#include "platform/platform.h"

namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// work_us: processor time a frame spends before the wait (a scene's drawing).
void BM_PacedFrames(benchmark::State& state) {
    const auto work = std::chrono::microseconds(state.range(0));
    std::vector<double> intervals;
    intervals.reserve(static_cast<size_t>(state.max_iterations));
    size_t ticksInRange = 0;
    WaitFrameTime();  // the first pacing point
    u32 previousTick = LastFrameTime;
    Clock::time_point previous = Clock::now();
    const double cpuStart = CpuSeconds();
    const Clock::time_point wallStart = previous;
    for (auto _ : state) {
        const Clock::time_point busyUntil = Clock::now() + work;
        while (Clock::now() < busyUntil) {
        }
        WaitFrameTime();
        const Clock::time_point now = Clock::now();
        const u32 ticks = LastFrameTime - previousTick;
        ticksInRange += (ticks >= 17 && ticks < 19) ? 1 : 0;
        previousTick = LastFrameTime;
        intervals.push_back(std::chrono::duration<double, std::milli>(now - previous).count());
        previous = now;
    }
    const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
    const double cpu = CpuSeconds() - cpuStart;

    const double n = static_cast<double>(intervals.size());
    size_t wallInRange = 0;
    for (double ms : intervals) wallInRange += (ms >= 16.9 && ms < 19.0) ? 1 : 0;
    std::sort(intervals.begin(), intervals.end());
    state.counters["in_17_19_pct"] = 100.0 * static_cast<double>(ticksInRange) / n;
    state.counters["wall_16.9_19_pct"] = 100.0 * static_cast<double>(wallInRange) / n;
    state.counters["cpu_pct"] = 100.0 * cpu / wall;
    state.counters["wall_p1_ms"] = intervals[intervals.size() / 100];
    state.counters["wall_median_ms"] = intervals[intervals.size() / 2];
    state.counters["wall_p99_ms"] = intervals[intervals.size() * 99 / 100];
    state.counters["wall_max_ms"] = intervals.back();
}

// 600 frames: about ten seconds each.
BENCHMARK(BM_PacedFrames)->Arg(0)->Arg(3000)->Iterations(600)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
