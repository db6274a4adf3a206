// What the SDL backend's parts share among themselves (display, sound,
// launcher), and with the browser's backend, which is SDL too underneath.
// Only files under src/platform/sdl/ and src/platform/web/ include this.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/common/common_internal.h"

namespace plat {
struct MusicTrack;
}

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

// Hands an SDL event to the watchers, then turns it into the game's terms:
// None for the events the game does not see (sdl_events.cpp).
EventType DispatchEvent(const SDL_Event& event);

// Whether the key is held, by SDL's keyboard state (sdl_keyboard.cpp).
bool KeyHeld(Key key);

// The SDL_mixer device (sdl_audio.cpp), shared by the effects and the music:
// the first user opens it, the last one to let go closes it.
enum class MixerUser : uint8_t { Effects, Music };
bool AcquireMixer(MixerUser user);
void ReleaseMixer(MixerUser user);
bool MixerUsedBy(MixerUser user);

// The music player (sdl_music.cpp). A backend's OpenMusicPlayer starts
// SDL_mixer's decoder for its kind of piece (Mix_Init with initFlag, told as
// initName when it fails, and the decoder of that name), which acquires the
// mixer for the music; CloseMusicPlayer undoes both. Its LoadMusicTrack
// loads a file of that kind (a Mix_MusicType) for a slot; nullptr, told,
// when the file cannot be read as one.
bool StartMusicDecoder(int initFlag, const char* initName, const char* decoder);
MusicTrack* LoadMusicFile(const std::string& path, int type, int slot);

// Joystick 0 (sdl_joystick.cpp): Init brings up the joystick and
// game-controller subsystems, opens the first device and watches devices
// come and go; Shutdown closes it again.
void InitJoysticks();
void CloseJoysticks();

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
