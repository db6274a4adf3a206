// The game program's command line. Without arguments the game starts as it
// always does; --record starts it as usual and writes the play down,
// --playdemo and --timedemo play a demo without the launcher. It also
// answers --help and --version, and refuses anything else with its usage.
#pragma once

#include <cstdio>
#include <string>

struct ProgramOptions {
    std::string record;      // --record FILE
    std::string demo;        // --playdemo FILE or --timedemo FILE
    bool timed = false;      // the demo is --timedemo's
    int screenMode = -1;     // --screen: 1 full, 0 window, -1 as the demo says
    std::string grabFolder;  // --grab-presented DIR (for tests)
};

// The exit status the program ends with at once (0 after --help or
// --version, 2 for anything it does not know or options that do not go
// together, with the usage on err), or -1 when the game is to start, with
// *options filled in.
int HandleCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err,
                      ProgramOptions* options);
// The same, for callers that only start the game without options.
int HandleCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

// The program's version, e.g. "1.0.0"; the launcher shows it with a fourth number, "1.0.0.0".
const char* ProgramVersion();
