// The real game on the real backend up to a given frame of the title, then
// still: the window keeps showing that frame while a screenshot is taken
// from outside (tests/bench/present_check.sh compares the present paths,
// and this build with an earlier one, that way). Sound off; no launcher.
// Uses nothing but the game's start-up and message loop, so that it builds
// in earlier trees too.
//
//   present_still FRAMES full|window READY_FILE [SECONDS]
//
// Writes READY_FILE once the frame is on the screen, then holds it for
// SECONDS (default 5) without touching the window and exits.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "app/frame.h"
#include "app/main.h"
#include "platform/platform.h"
#include "sound/effects.h"
#include "sound/music.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: present_still FRAMES full|window READY_FILE [SECONDS]\n");
        return 2;
    }
    const unsigned frames = static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10));
    const bool full = std::strcmp(argv[2], "full") == 0;
    const int seconds = argc > 4 ? std::atoi(argv[4]) : 5;

    ResetProcessState();
    if (!plat::Init()) return 1;
    FullScreen = full ? 1 : 0;
    MusicOff = 1;
    EffectsOff = 1;
    int exitCode = 0;
    if (!StartGameWindow(&exitCode)) return 1;
    const auto begin = std::chrono::steady_clock::now();
    while (FrameCounter < frames && !plat::QuitMessagePosted()) {
        // An X server without a window manager may never hand the focus over.
        if (AppActive == 0 && std::chrono::steady_clock::now() - begin > std::chrono::seconds(3)) AppActive = 1;
        if (!MessageLoopStep()) break;
    }
    std::printf("frame %u, %s\n", FrameCounter, full ? "full screen" : "window");
    if (FILE* ready = std::fopen(argv[3], "w")) std::fclose(ready);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    plat::PostQuitMessage(0);
    return EndProgram();
}
