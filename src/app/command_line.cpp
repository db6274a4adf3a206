/*
 * Turns the program's arguments into a ProgramOptions record, or ends the run early with an exit
 * status. One pass over the arguments fills the options and refuses the first bad one; help and
 * version are only noted then and answered after the loop, so a bad argument anywhere wins over
 * them. Combinations of options are checked last, once their order no longer matters.
 */
#include "app/command_line.h"

#include <cstring>

#ifndef ZOR_VERSION
#error "ZOR_VERSION must be defined by the build"
#endif

namespace {

constexpr int kUsageError = 2;

// Platform choice: the original ignored its command line; this one answers
// --help and --version, records and plays demos, and refuses anything else,
// as programs here do.
const char kUsage[] =
    "usage: zorumina [--record FILE]\n"
    "       zorumina --playdemo FILE | --timedemo FILE [--screen full|window]\n"
    "       zorumina --playdemo FILE --record FILE [--screen full|window]\n"
    "       zorumina --help | --version\n"
    "\n"
    "ゾルミナ (Zorumina), an arcade tank shooter. Without options the game starts\n"
    "with its launcher, which asks for the screen mode, music and sound effects.\n"
    "It keeps its settings, progress and screenshots in the folder it runs in;\n"
    "installed, it runs in ${XDG_DATA_HOME:-~/.local/share}/zorumina.\n"
    "\n"
    "  --record FILE    play as usual and write the play down as a demo in FILE,\n"
    "                   which the replay runner, zorumina-replay, plays again exactly\n"
    "  --playdemo FILE  play a demo (a recording or a key script) in the window,\n"
    "                   with sound, at the game's pace, and end with it; your\n"
    "                   progress is not touched (screenshots land in Log_Shot/)\n"
    "                   (with --record: on the machine's own clock, and recorded)\n"
    "  --timedemo FILE  the same as fast as the machine allows, then print the\n"
    "                   frames, the seconds and the frames per second\n"
    "  --screen full|window  the screen mode of --playdemo or --timedemo\n"
    "                   (default: the recording's, or the settings' for a script)\n"
    "  --grab-presented DIR  for tests: save the picture presented to the window\n"
    "                   at every Print Screen of the demo in DIR\n"
    "  -h, --help       show this help and exit\n"
    "  --version        show the version and exit\n";

// Returns the status itself, so that a caller can report and leave in one statement; the message
// comes before the usage.
int Refuse(std::FILE* err, const std::string& message) {
    std::fprintf(err, "zorumina: %s\n", message.c_str());
    std::fputs(kUsage, err);
    return kUsageError;
}

}  // namespace

// LoadDemo compares this with the version in a recording and refuses any difference, so a new
// ZOR_VERSION shuts out recordings made under the old one.
const char* ProgramVersion() { return ZOR_VERSION; }

// The options are parsed and checked in full, then dropped: a valid --record still gives -1 here.
int HandleCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    ProgramOptions ignored;
    return HandleCommandLine(argc, argv, out, err, &ignored);
}

int HandleCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err,
                      ProgramOptions* options) {
    *options = ProgramOptions{};
    if (argc <= 1 || argv == nullptr) return -1;
    bool help = false, version = false;
    bool screenGiven = false;
    for (int i = 1; i < argc; ++i) {
        // A null entry becomes an empty string, which is refused below as an unexpected argument.
        const std::string arg = argv[i] != nullptr ? argv[i] : "";
        if (arg == "--help" || arg == "-h") {
            help = true;
            continue;
        }
        if (arg == "--version") {
            version = true;
            continue;
        }
        std::string name = arg, value;
        bool hasValue = false;
        const size_t equals = arg.find('=');
        // Splits at the first equals sign only: --record=a=b gives the name --record and the value
        // a=b. Help and version were compared whole above, so --help=x is refused as unknown.
        if (arg.compare(0, 2, "--") == 0 && equals != std::string::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
            hasValue = true;
        }
        // Stays null for --screen alone, whose branch must therefore continue before target is
        // dereferenced.
        std::string* target = nullptr;
        if (name == "--record") target = &options->record;
        else if (name == "--playdemo" || name == "--timedemo") target = &options->demo;
        else if (name == "--grab-presented") target = &options->grabFolder;
        else if (name != "--screen")
            return Refuse(err, std::string(arg.compare(0, 1, "-") == 0 ? "unknown option" : "unexpected argument") +
                                   " '" + arg + "'");
        if (!hasValue) {
            if (i + 1 >= argc || argv[i + 1] == nullptr) return Refuse(err, "option " + name + " needs a value");
            // Steps over the value so the loop doesn't read it as an option. It is taken even when
            // it starts with dashes: --record --help records to a file named --help.
            value = argv[++i];
        }
        if (name == "--screen") {
            if (screenGiven) return Refuse(err, "option --screen given twice");
            screenGiven = true;
            if (value == "full") options->screenMode = 1;
            else if (value == "window") options->screenMode = 0;
            else return Refuse(err, "option --screen takes full or window, not '" + value + "'");
            continue;
        }
        if (value.empty()) return Refuse(err, "option " + name + " needs a file name");
        // Empty means not given yet, which holds because empty values were refused just above.
        // Both demo options share one target, so either one after the other is caught here too.
        if (!target->empty()) {
            if (target == &options->demo) return Refuse(err, "only one of --playdemo and --timedemo, once");
            return Refuse(err, "option " + name + " given twice");
        }
        *target = value;
        if (name == "--timedemo") options->timed = true;
    }
    // Asked for both, the help answers (it names the version option too).
    if (help) {
        std::fputs(kUsage, out);
        return 0;
    }
    if (version) {
        std::fprintf(out, "zorumina %s\n", ZOR_VERSION);
        return 0;
    }
    if (!options->record.empty() && options->timed)
        return Refuse(err, "--record does not go with --timedemo, which plays on the demo's own clock");
    // Runs after the loop, so --screen may stand before the demo option it belongs to.
    if (options->demo.empty() && (screenGiven || !options->grabFolder.empty()))
        return Refuse(err, std::string(screenGiven ? "--screen" : "--grab-presented") +
                               " goes with --playdemo or --timedemo only");
    return -1;
}
