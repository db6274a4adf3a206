// libFuzzer target for the replay runner's script parser: any text at all
// parses or is refused with a message that names its line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/demo_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    replay::Script script;
    std::string error;
    if (!replay::ParseScript(text, &script, &error)) {
        if (error.rfind("script line ", 0) != 0) std::abort();
        return 0;
    }
    if (!error.empty()) std::abort();
    uint64_t total = 0;
    for (const replay::Step& step : script.steps) {
        for (plat::KeyCode key : step.held.keys)
            if (key == plat::kNoKeyCode || key >= plat::kKeyCodeLimit) std::abort();
        total += step.count;
    }
    if (total != script.TotalFrames()) std::abort();
    return 0;
}
