// What demos need from the platform: a clock of the demo's own in place of
// the system's, a tap on every clock reading for recordings, the keyboard
// and joystick fed by the demo instead of the devices, the launcher answered
// without being shown, a temporary folder for the data files of a demo that
// must not touch the player's, and the presented picture read back for
// tests. Both backends implement all of it; without these calls nothing
// differs from a normal run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace plat {

// ---------------------------------------------------------------- the demo clock

enum class ClockSource : uint8_t {
    // The system's clock (the SDL backend's start value; the headless
    // backend has no other and reads this as Virtual).
    System,
    // Reads kVirtualClockStart at the start and moves only in SleepUntil,
    // which sets it to its target: every frame 17 ms after the one before.
    Virtual,
    // Answers GetTicks with the readings queued by QueueClockReadings, in
    // order (the clock as a recording saw it); the virtual clock follows the
    // last one, and answers when the queue is empty.
    Recorded,
};
constexpr uint32_t kVirtualClockStart = 60000;

// Switches the clock GetTicks reads. Virtual and Recorded start the virtual
// clock at kVirtualClockStart and empty the queue.
void UseClock(ClockSource source);
ClockSource CurrentClock();
// Adds readings at the end of the queue (Recorded only).
void QueueClockReadings(const std::vector<uint32_t>& readings);
// Readings queued and not yet taken.
size_t QueuedClockReadings();
// Readings GetTicks had to answer from the virtual clock because the queue
// was empty, since the last call (which sets the count back to 0).
uint32_t TakeMissedClockReadings();
// SDL backend: while paced, the Virtual or Recorded clock never runs ahead
// of the system's: GetTicks waits (sleeping) until as much system time has
// passed since the demo began as the demo clock says, so that a demo plays
// at the pace it was made at. A wait is never longer than kLongestPacedWait;
// a clock that ran further (a recording made with long pauses), or a
// machine that fell behind, starts the comparison afresh from there. The
// headless backend never waits.
void SetClockPaced(bool paced);
constexpr uint32_t kLongestPacedWait = 100;

// Called with every value GetTicks returns, whatever the source; nullptr
// (the start value) for none.
using ClockObserver = void (*)(uint32_t reading);
void SetClockObserver(ClockObserver observer);

// ---------------------------------------------------------------- demo input

// While on, IsKeyDown and ReadJoystick answer from what SetDemoKeys and
// SetDemoJoystick gave, never from the devices (the headless backend's own
// keys and joystick are set the same way).
void UseDemoInput(bool on);
bool DemoInputOn();
// The keys held from now on (every other key is up).
void SetDemoKeys(const std::vector<KeyCode>& keys);
// Joystick 0: present with that reading, or not answering.
void SetDemoJoystick(bool present, const JoystickReading& reading = {});

// ---------------------------------------------------------------- answered dialogs

// Dialogs answered at once, without being shown: the procedure gets the
// messages a shown dialog would (InitDialog, Paint), the listed buttons are
// set as given (a radio button checked unchecks the others of its group),
// then OK, or Cancel when `cancel`, is pressed.
struct DialogAnswer {
    struct Setting {
        int id;
        bool checked;
    };
    std::vector<Setting> settings;
    bool cancel = false;
};
// From now on every RunDialog is answered so; nullptr shows dialogs again.
// The answer is copied.
void AnswerDialogs(const DialogAnswer* answer);

// ---------------------------------------------------------------- scratch folder

// Makes a fresh, private temporary folder and makes it the working
// directory. Each name of `linked` that exists in the old working directory
// is linked into the new one (by its absolute path, so that what is written
// through the link lands in the old folder). False with a reason when the
// folder cannot be made or entered; nothing has changed then.
bool EnterScratchFolder(const std::vector<std::string>& linked, std::string* error);
// The working directory before EnterScratchFolder ("" when none was entered).
std::string ScratchFolderOrigin();
// Goes back to the old working directory and removes the scratch folder
// with everything in it (links as links: what they point to stays).
void LeaveScratchFolder();

// ---------------------------------------------------------------- the presented picture

// For tests: writes what the last present put into the game window (its
// whole client area, bars included) as a 24-bit Windows bitmap file,
// replacing one that exists. Call it right after the frame's present, before
// anything else draws: on the window-surface path it is the window's own
// memory as it went to the window system, on the renderer path what the
// renderer reads back. The headless backend writes the back buffer as it
// was presented. False with a reason when nothing could be written.
bool SavePresentedPicture(const std::string& path, std::string* error);

}  // namespace plat
