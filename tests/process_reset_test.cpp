// One call gives a fresh process: after a run of the real game through its
// menus, ResetProcessState (with the platform's own reset) leaves every
// module's state exactly as a process that has just started holds it. A
// module whose state is not reset shows up in the dump.
//
// This file holds one test: the state of the fresh process is taken before
// anything else has run in it.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/frame.h"
#include "app/main.h"
#include "base/statedump.h"
#include "platform/headless.h"
#include "support/workdir.h"

namespace {

std::string Dump() {
    StateWriter w;
    w.BeginObject(nullptr);
    WriteRegisteredState(w);
    w.EndObject();
    return w.Text();
}

// Runs frames with these keys held until n frames have passed.
void Frames(int n, std::initializer_list<plat::Key> keys = {}) {
    plat::headless::ReleaseAllKeys();
    for (plat::Key k : keys) plat::headless::SetKeyDown(k, true);
    const u32 until = FrameCounter + static_cast<u32>(n);
    while (FrameCounter < until && MessageLoopStep()) {
    }
}

TEST(ProcessReset, LeavesTheStateOfAProcessThatHasJustStarted) {
    plat::headless::Reset();
    const std::string fresh = Dump();

    ScopedWorkDir work("zor-reset");
    for (const char* folder : {"BitMap", "Se", "Mid"})
        std::filesystem::create_directory_symlink(std::string(ZOR_GAME_DIR) + "/" + folder, folder);
    int exitCode = 0;
    ASSERT_TRUE(StartProgram(&exitCode));
    // The title, the shop and back, the option scene: most modules move.
    Frames(400);
    Frames(1, {plat::Key::Down});
    Frames(1);
    Frames(1, {plat::Key::Z});
    Frames(200);
    Frames(1, {plat::Key::Up});
    Frames(100, {plat::Key::Right});
    Frames(1, {plat::Key::Escape});
    ASSERT_NE(Dump(), fresh);

    plat::headless::Reset();
    ResetProcessState();
    EXPECT_EQ(Dump(), fresh);
}

}  // namespace
