// Program entry, the game window and the message loop.
#pragma once

#include "core/window.h"
#include "base/types.h"
#include "platform/platform.h"

// The window's globals and CentreWindow are in core/window.h; the quit
// message is the platform's (plat::PostQuitMessage).

// The whole program: start-up, message loop, shutdown. Returns the exit code.
int WinMain();

// Start-up up to (not including) the message loop. Returns false when the
// program must end at once; *exitCode then holds its exit code.
bool StartProgram(int* exitCode);
// Called by StartProgram right after the launcher, with whether it was
// confirmed (a recording writes its choices down); nullptr for none.
using LauncherHook = void (*)(bool confirmed);
void SetAfterLauncherHook(LauncherHook hook);
// The part of start-up after the launcher: the game window, the display,
// music, effects and the data load. Same contract as StartProgram.
bool StartGameWindow(int* exitCode);
// The sound of start-up, once the display is ready: the music player (its
// failure shown in a box, the game going on silently), the five pieces and
// the sound effects, each failure with its own boxes.
void StartSound();
// One pass of the message loop: handles one waiting event, or runs a frame
// when none waits and the game is active, or blocks when inactive.
// Returns false once the quit message has been taken.
bool MessageLoopStep();
// Shutdown after the loop; returns the exit code of the quit message.
int EndProgram();

// Handles one window event.
void MainWindowProc(const plat::Event& event);
