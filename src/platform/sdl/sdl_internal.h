// What the SDL backend's parts share among themselves (display, sound,
// launcher). Only files under src/platform/sdl/ include this.
#pragma once

#include <SDL.h>

#include "platform/common/common_internal.h"

namespace plat::sdl {

// The game window, or nullptr while there is none.
SDL_Window* MainWindow();

// Puts the game window over the whole display it is on (full screen where
// no window manager acts on the full-screen request).
void CoverDisplay();

// True once SDL's video subsystem is up (Init succeeded and Shutdown has not
// run yet).
bool VideoReady();

// Called with every SDL event the backend pumps (PollEvent and WaitEvent),
// before it is translated into a plat::Event. Watchers are called in the
// order they were added; adding the same watcher twice has no effect.
// Render device and render target resets already arrive as
// plat::EventType::DisplayReset; a watcher is only needed for more detail.
using EventWatcher = void (*)(const SDL_Event& event);
void AddEventWatcher(EventWatcher watcher);
void RemoveEventWatcher(EventWatcher watcher);

// Joystick 0 (sdl_joystick.cpp): Init brings up the joystick and
// game-controller subsystems, opens the first device and watches devices
// come and go; Shutdown closes it again.
void InitJoysticks();
void CloseJoysticks();

// The mixed sound's limit and the volumes (sdl_mix.cpp): the limiter runs
// while the mixer is open; each effect start prepares its channel (the
// effects volume, its samples into the limited sum); each music start takes
// the music volume.
void StartMixLimiter();
void StopMixLimiter();
void PrepareEffectChannel(int channel);
void PrepareMusic();

// A call made every frame (or every poll) that fails is told once, when it
// starts failing, and again only after it has worked in between.
class RepeatedCall {
public:
    explicit RepeatedCall(const char* call) : call_(call) {}
    // ok as the call reported it; a first failure is told with SDL's error.
    bool Check(bool ok) {
        if (!ok && !failing_) common::ReportFailure(call_, SDL_GetError());
        failing_ = !ok;
        return ok;
    }

private:
    const char* call_;
    bool failing_ = false;
};

}  // namespace plat::sdl
