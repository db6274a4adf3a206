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
// The game window's client area became width x height: each backend's own
// (the desktop's keeps it as the window-style size), answering the event
// the game sees for it.
EventType WindowSizeChanged(int width, int height);

// Whether the key is held, by SDL's keyboard state (sdl_keyboard.cpp);
// false for kNoKeyCode.
bool KeyCodeHeld(KeyCode code);

// The SDL_mixer device (sdl_audio.cpp), shared by the effects and the music:
// the first user opens it, the last one to let go closes it.
enum class MixerUser : uint8_t { Effects, Music };
bool AcquireMixer(MixerUser user);
void ReleaseMixer(MixerUser user);
bool MixerUsedBy(MixerUser user);
// Runs just before the shared device closes, each backend's own: the
// desktop's does nothing; the browser's takes the page's audio callback off
// the device first, since a call the browser has already queued would
// otherwise run on the closed device, or on a device opened right after it.
void BeforeMixerCloses();

// Why the shared device last failed to open, in plain English ("no audio
// device"), for whichever user asked.
const std::string& MixerFailure();

// The music player (sdl_music.cpp). A backend's OpenMusicPlayer starts
// SDL_mixer's decoder for its kind of piece, which acquires the mixer for
// the music; CloseMusicPlayer undoes both. Its LoadMusicTrack reads and
// checks a file of that kind and hands the bytes to LoadMusicBytes, which
// keeps them for as long as the track lives; nullptr, told, when the
// decoder cannot read them (the reason then: `unreadable`, which says so in
// the backend's terms). Every failure sets the reason that
// MusicPlayerFailure gives (the player's own; SetMusicFailure for a
// backend's).
struct MusicDecoder {
    int initFlag;             // MIX_INIT_MID, MIX_INIT_OGG
    const char* initCall;     // the Mix_Init call, as told when it fails
    const char* name;         // the decoder's name for Mix_HasMusicDecoder
    const char* cannotStart;  // the reasons when Mix_Init fails and when the decoder is missing
    const char* missing;
};
bool StartMusicDecoder(const MusicDecoder& decoder);
bool MusicDecoderReady();
void SetMusicFailure(std::string reason);
MusicTrack* LoadMusicBytes(std::string bytes, int type, int slot, std::string unreadable);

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
