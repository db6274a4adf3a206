// The game program's command line. Without arguments the game starts as it
// always does (it takes no settings from the command line); it also answers
// --help and --version, and refuses anything else with its usage.
#pragma once

#include <cstdio>

// The exit status the program ends with at once (0 after --help or
// --version, 2 for anything it does not know, with the usage on err), or -1
// when there is nothing to answer and the game is to start.
int HandleCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

// The program's version, e.g. "1.0.0"; the launcher shows it with a fourth number, "1.0.0.0".
const char* ProgramVersion();
