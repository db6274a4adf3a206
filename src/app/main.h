// Program entry, the game window and the message loop.
#pragma once

#include "game/record.h"
#include "platform/platform.h"

// Globals of the application shell.
extern bool MainWindow;          // the game window exists
extern i32 AppActive;            // 1 while the application has focus
extern plat::Rect ClientScreenRect;  // the client area in desktop coordinates
extern u8 FullScreen;            // 1 full screen, 0 window

// The quit message: posted once by the quit paths, read by the message loop
// after the frame in which it was posted.
void PostQuitMessage(i32 exitCode);
extern bool QuitPosted;
extern i32 QuitExitCode;

// The whole program: start-up, message loop, shutdown. Returns the exit code.
int WinMain();

// Start-up up to (not including) the message loop. Returns false when the
// program must end at once; *exitCode then holds its exit code.
bool StartProgram(int* exitCode);
// The part of start-up after the launcher: the game window, the display,
// music, effects and the data load. Same contract as StartProgram.
bool StartGameWindow(int* exitCode);
// One pass of the message loop: handles one waiting event, or runs a frame
// when none waits and the game is active, or blocks when inactive.
// Returns false once the quit message has been taken.
bool MessageLoopStep();
// Shutdown after the loop; returns the exit code of the quit message.
int EndProgram();

// Handles one window event.
void MainWindowProc(const plat::Event& event);
// Centres the window on the desktop without changing its size.
int CentreWindow();

// The shell's globals (window, loop, sequencer, pacing, error log) back to
// their values of a fresh process. ResetGameState calls it.
void ResetShellState();
