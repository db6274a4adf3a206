// The game program: the whole run is WinMain's, once the command line has
// nothing to answer, with a recording or a demo when it asks for one.
#include <cstdio>

#include "app/command_line.h"
#include "app/demo_program.h"

int main(int argc, char** argv) {
    ProgramOptions options;
    const int status = HandleCommandLine(argc, argv, stdout, stderr, &options);
    if (status >= 0) return status;
    return RunProgram(options, stdout, stderr);
}
