// What the two backends share beneath the platform interface: the surface
// representation and the helpers that both backends' front functions call.
// Only files under src/platform/ (and the platform's own tests) include this.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/drawcall.h"
#include "platform/platform.h"

namespace plat {

// A surface is an SDL software surface plus the colour key as the game set
// it. The SDL surface itself never carries the key for our own blitters; the
// key is applied to it only around the rare blits that SDL has to convert.
struct Surface {
    SDL_Surface* sdl = nullptr;
    uint32_t key = 0;      // already masked to the format's colour bits
    bool hasKey = false;
    // Where the key shows, four numbers a row: the first and the last column
    // whose pixel is not the key, then the first and the last whose pixel is
    // (first > last when there is none). A keyed blit draws only between the
    // first pair and copies everything outside the second as plain memory,
    // without reading the target. Built
    // on the first keyed blit from the surface and dropped (keySpansValid
    // cleared) by everything that may change its pixels or its key; the
    // storage is kept, so rebuilding does not allocate again.
    std::vector<int32_t> keySpans;
    bool keySpansValid = false;
    int32_t tag = -1;        // SetSurfaceTag
    // Drawing into this surface is told to the draw observer (the headless
    // backend marks its back buffer so).
    bool observed = false;
};

// The SDL surface underneath (nullptr for nullptr). Lets the display code
// upload the back buffer into a texture without copying it first.
SDL_Surface* SdlSurfaceOf(Surface* surface);
const SDL_Surface* SdlSurfaceOf(const Surface* surface);

// Wraps an SDL surface the caller has created; the Surface owns it from
// then on (FreeSurface frees it). nullptr when sdl is nullptr.
Surface* AdoptSdlSurface(SDL_Surface* sdl);

// LoadBitmapFile from an open stream, which it closes: a Windows bitmap
// converted to the layout, nullptr when it cannot be read or claims a size
// above the cap (checked before anything is allocated for its pixels).
Surface* LoadBitmapStream(SDL_RWops* stream, PixelLayout layout);

// The SDL pixel format of a layout.
uint32_t SdlFormatOf(PixelLayout layout);

}  // namespace plat

namespace plat::common {

// A bitmap file of the game (an asset path, or any other) as SDL loads it,
// in its own format: nullptr when it is missing, cannot be read, is no
// bitmap or claims more pixels than any picture of the game has (the
// cap: 2048 a side, 640 x 480 in all, checked before anything is allocated
// for its pixels); each reason is told on stderr (ReportAssetProblem).
SDL_Surface* LoadBitmapPicture(const char* path);

// The single-instance guard, for the data folder (the working directory
// unless given): an advisory lock on "<dataFolder>/<name>.lock", a 0600
// file of the player's own, created without following links. Only where
// the folder takes no new file: a lock named after the folder (its device
// and inode) in $XDG_RUNTIME_DIR, when that is an absolute folder of the
// player's own open to nobody else, and in /tmp/zorumina-<uid>, a 0700
// folder made for it and checked to be the player's. A lock another user
// owns, a link, or a place that cannot be used is told on standard error
// and gives Unusable. A lock this process already holds counts as taken.
InstanceLock LockInstance(const char* name, const char* dataFolder = nullptr);
// The same for a player of the given user id (LockInstance: the effective
// one), so that a test can see how a file of another owner is met.
InstanceLock LockInstanceAs(const char* name, const char* dataFolder, unsigned playerUid);
// "<name>.lock", the lock file's name in the data folder.
std::string InstanceLockFileName(const char* name);

// Takes back a posted quit message (a fresh process has none).
void ClearQuitMessage();

// The line printed on standard error when the program finds no display.
void ReportNoDisplay(const char* detail);

// "caption: text" on standard error, or "caption: text (reason)" when a
// reason is given (not nullptr, not empty).
void PrintMessageToStderr(const char* caption, const char* text, const char* reason = nullptr);

// A failed call of the window system, renderer or sound library, told on
// standard error as "ゾルミナ: <call>: <error>" (error as the library gives
// it, e.g. SDL_GetError(); "unknown error" when it gives none), beside
// whatever the game itself shows or does about it.
void ReportFailure(const char* call, const char* error);

// Called with every blit and fill into an observed surface, before the call
// is checked or carried out; nullptr (the start value) for none. The SDL
// backend never sets one.
using DrawObserver = void (*)(const DrawCall& call);
void SetDrawObserver(DrawObserver observer);

}  // namespace plat::common
