// The game program: the whole run is WinMain's, once the command line has
// nothing to answer.
#include <cstdio>

#include "app/command_line.h"
#include "app/main.h"

int main(int argc, char** argv) {
    const int status = HandleCommandLine(argc, argv, stdout, stderr);
    if (status >= 0) return status;
    return WinMain();
}
