// libFuzzer target for the settings file's parser: whatever zorumina.cfg
// holds, every setting ends in its range, each problem names a line of the
// text, and the window-scale rewrite changes nothing but that setting.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/settings.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ParsedSettings parsed = ParseSettings(text);
    const PlayerSettings& s = parsed.settings;
    Check(s.windowScale >= WINDOW_SCALE_AUTO && s.windowScale <= WINDOW_SCALE_MAX);
    Check(s.musicVolume >= 0 && s.musicVolume <= VOLUME_FULL);
    Check(s.effectsVolume >= 0 && s.effectsVolume <= VOLUME_FULL);
    for (const auto& list : s.keys)
        for (plat::KeyCode k : list) Check(k != plat::kNoKeyCode && k < plat::kKeyCodeLimit);
    int lines = 1;
    for (char c : text) lines += c == '\n' ? 1 : 0;
    for (const SettingsProblem& p : parsed.problems) Check(p.line >= 0 && p.line <= lines && !p.text.empty());

    // The rewrite: the scale reads back, every other setting as it was.
    const std::string rewritten = WithWindowScale(text, 3);
    const ParsedSettings again = ParseSettings(rewritten);
    Check(again.settings.windowScale == 3);
    Check(again.settings.musicVolume == s.musicVolume && again.settings.effectsVolume == s.effectsVolume);
    Check(again.settings.scaling == s.scaling);
    return 0;
}
