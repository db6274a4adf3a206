// Recording a play in the test's own process, as --record does, on the
// headless backend: the recorder is the game's own code; the test holds the
// keys and may bend the clock between frames.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/demo_script.h"
#include "app/frame.h"
#include "core/window.h"
#include "app/main.h"
#include "app/recorder.h"
#include "base/statedump.h"
#include "platform/headless.h"
#include "support/scenario.h"

// Plays the script through the game on the headless backend in the folder,
// recording into `path` as --record does. `bend` (when given) moves the
// clock on before frame n by that many milliseconds past the last pacing
// point, as a machine's own clock runs on while the game works; `stopAfter`
// ends the run there without finishing the recording (a killed game).
struct RecordOptions {
    std::function<uint32_t(uint64_t frame)> bend;
    uint64_t stopAfter = 0;
    int screenMode = -1;
    // Before this frame the window loses the focus for `inactiveMs` and
    // gets it back (0: never).
    uint64_t inactiveBefore = 0;
    uint32_t inactiveMs = 0;
};

inline void RecordInProcess(scenario::GameFolder& game, const replay::Script& script, const std::string& path,
                     const RecordOptions& options = {}) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(game.Path());
    setenv("XDG_RUNTIME_DIR", game.RuntimeDir().c_str(), 1);
    plat::headless::Reset();
    ResetProcessState();
    plat::headless::SetLauncherScreenMode(options.screenMode);
    if (script.usesJoystick) plat::headless::SetJoystick(true);
    std::string error;
    ASSERT_TRUE(StartRecording(path, &error)) << error;
    SetAfterLauncherHook(RecordLauncher);
    int exitCode = 0;
    ASSERT_TRUE(StartProgram(&exitCode));
    uint64_t frame = 0;
    bool running = true;
    for (const replay::Step& step : script.steps) {
        for (uint64_t i = 0; i < step.count && running; ++i) {
            plat::headless::ReleaseAllKeys();
            for (plat::KeyCode k : step.held.keys) plat::headless::SetKeyCodeDown(k, true);
            if (script.usesJoystick) plat::headless::SetJoystick(!step.held.noJoystick, step.held.Joystick());
            if (options.bend && frame > 0) plat::headless::SetClock(LastFrameTime + options.bend(frame + 1));
            if (frame + 1 == options.inactiveBefore) {
                plat::headless::PushEvent(plat::EventType::FocusLost);
                const u32 counted = FrameCounter;
                while (MessageLoopStep() && AppActive == 1) {
                }
                // Passes of the loop while inactive run nothing.
                for (int pass = 0; pass < 10; ++pass) MessageLoopStep();
                EXPECT_EQ(FrameCounter, counted);
                plat::headless::SetClock(LastFrameTime + options.inactiveMs);
                plat::headless::PushEvent(plat::EventType::FocusGained);
            }
            const u32 counted = FrameCounter;
            while (running && FrameCounter == counted) running = MessageLoopStep();
            if (!running) break;
            ++frame;
            RecordFrame();
            if (plat::QuitMessagePosted() || frame == options.stopAfter) running = false;
        }
    }
    if (options.stopAfter == 0) {
        ASSERT_TRUE(FinishRecording(&error)) << error;
    }
    EndProgram();
    SetAfterLauncherHook(nullptr);
    plat::headless::Reset();
    std::filesystem::current_path(before);
}

