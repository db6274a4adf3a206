#include "app/command_line.h"

#include <cstring>

#ifndef ZOR_VERSION
#error "ZOR_VERSION must be defined by the build"
#endif

namespace {

constexpr int kUsageError = 2;

// Platform choice: the original ignored its command line; this one answers
// --help and --version and refuses anything else, as programs here do.
const char kUsage[] =
    "usage: zorumina [--help | --version]\n"
    "\n"
    "ゾルミナ (Zorumina), an arcade tank shooter. Without options the game starts\n"
    "with its launcher, which asks for the screen mode, music and sound effects.\n"
    "It keeps its settings, progress and screenshots in the folder it runs in;\n"
    "installed, it runs in ${XDG_DATA_HOME:-~/.local/share}/zorumina.\n"
    "\n"
    "  -h, --help  show this help and exit\n"
    "  --version   show the version and exit\n";

}  // namespace

const char* ProgramVersion() { return ZOR_VERSION; }

int HandleCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    if (argc <= 1 || argv == nullptr) return -1;
    bool help = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i] != nullptr ? argv[i] : "";
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            help = true;
        } else if (std::strcmp(arg, "--version") != 0) {
            std::fprintf(err, "zorumina: %s '%s'\n", arg[0] == '-' ? "unknown option" : "unexpected argument", arg);
            std::fputs(kUsage, err);
            return kUsageError;
        }
    }
    // Asked for both, the help answers (it names the version option too).
    if (help)
        std::fputs(kUsage, out);
    else
        std::fprintf(out, "zorumina %s\n", ZOR_VERSION);
    return 0;
}
