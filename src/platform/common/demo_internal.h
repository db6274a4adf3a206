// The demo machinery both backends share (platform/demo.h): the clock's
// queue and tap, the demo's keys and joystick, the dialog answer. Only
// files under src/platform/ include this.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/demo.h"
#include "platform/launcher.h"

namespace plat::common {

// The source UseClock chose (each backend's UseClock calls SetClockSource).
ClockSource DemoClockSource();
void SetClockSource(ClockSource source);
// Takes the next queued reading; false (and one missed reading counted)
// when the queue is empty.
bool TakeQueuedReading(uint32_t* reading);
bool ClockPaced();
// Tells the observer, if any, and returns the reading.
uint32_t Observed(uint32_t reading);

// The demo's keyboard and joystick (DemoInputOn()).
bool DemoKeyDown(KeyCode key);
bool DemoJoystick(JoystickReading* out);

// The answer set with AnswerDialogs, or nullptr.
const DialogAnswer* CurrentDialogAnswer();
// A dialog answered at once (see DialogAnswer); screenMode >= 0 first clicks
// the radio button labelled "FullScreen" (1) or "Window" (0) (the headless
// launcher's own choice). closeInstead sends the Close message in place of
// a button.
intptr_t RunAnsweredDialog(const DialogTemplate& dialogTemplate, DialogProc proc, const DialogAnswer* answer,
                           int screenMode, bool closeInstead, bool cancelInstead);

// Writes the surface as a 24-bit Windows bitmap file (replacing it).
bool SaveSdlSurfaceAsBitmap(SDL_Surface* surface, const std::string& path, std::string* error);

// Everything of this file back to a fresh process's (the headless Reset).
void ResetDemoState();

}  // namespace plat::common
