// The page's test mode asks the game for its whole state: one JSON object,
// as the replay runner's --state writes it (the frames run, the quit
// message, every registered module and the message boxes shown), so that a
// test compares the page with the runner for the same input.
#include <cstdint>
#include <cstring>

#include "app/frame.h"
#include "base/statedump.h"
#include "platform/platform.h"
#include "platform/web.h"

namespace {

void DumpMessages(StateWriter& w) {
    w.BeginArray(nullptr);
    for (const plat::web::ShownMessage& m : plat::web::ShownMessages()) {
        w.BeginObject(nullptr);
        w.Field("caption", m.caption);
        w.Field("text", m.text);
        w.EndObject();
    }
    w.EndArray();
}
const StateRegistration messagesState("Messages", DumpMessages, StateShape::Value);

}  // namespace

// A new string; the page frees it.
extern "C" __attribute__((used, visibility("default"))) char* zor_test_state() {
    StateWriter w;
    int exitCode = 0;
    const bool quit = plat::QuitMessagePosted(&exitCode);
    w.BeginObject(nullptr);
    w.Field("frame", static_cast<uint32_t>(FrameCounter));
    w.Field("quit", quit);
    w.Field("exitCode", static_cast<int32_t>(exitCode));
    WriteRegisteredState(w);
    w.EndObject();
    return strdup(w.Text().c_str());
}
