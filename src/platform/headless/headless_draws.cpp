// The record of what each frame draws into the back buffer (RecordDraws in
// headless.h). The calls come from the blitter's observer; the present ends
// a frame.
#include <vector>

#include "platform/headless/headless_internal.h"

namespace plat {

namespace {

struct DrawRecord {
    bool on = false;
    std::vector<DrawCall> current;  // since the last present
    std::vector<DrawCall> last;     // the last presented frame's
};

DrawRecord& R() {
    static DrawRecord record;
    return record;
}

void Record(const DrawCall& call) { R().current.push_back(call); }

void Switch(bool on) {
    DrawRecord& r = R();
    r.on = on;
    r.current.clear();
    r.last.clear();
    common::SetDrawObserver(on ? Record : nullptr);
}

void ResetDraws() { Switch(false); }

const bool resetHookAdded = (headless::AddResetHook(ResetDraws), true);

}  // namespace

namespace headless {

void RecordDraws(bool on) { Switch(on); }

const std::vector<DrawCall>& LastFrameDraws() { return R().last; }

void EndDrawnFrame() {
    DrawRecord& r = R();
    if (!r.on) return;
    r.last.swap(r.current);
    r.current.clear();  // keeps its storage: a frame records without allocating
}

}  // namespace headless

}  // namespace plat
