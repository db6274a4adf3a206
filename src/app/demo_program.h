// The game program with the options of its command line: the normal game
// (WinMain), a recorded one (--record), or a demo played in the real window
// (--playdemo, --timedemo).
#pragma once

#include <string>

#include "app/command_line.h"
#include "app/recording.h"

// Runs the program as the options say; returns its exit status.
int RunProgram(const ProgramOptions& options, std::FILE* out, std::FILE* err);

// A demo file read: a recording or a key script.
struct Demo {
    bool isRecording = false;
    Recording recording;
    replay::Script script;  // the recording's input, for a recording
};
// Reads and checks a demo file. False with "FILE: line N: reason" (or why it
// cannot be read); a recording of another version of the program is refused.
bool LoadDemo(const std::string& path, Demo* demo, std::string* error);
