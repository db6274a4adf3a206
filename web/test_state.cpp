// What the page's test mode asks of the game: its whole state, one JSON
// object as the replay runner's --state writes it (the frames run, the quit
// message, every registered module and the message boxes shown), and the
// state digests of every frame since the test asked for them, as the
// runner's --digests writes them, so that a test compares the page with the
// runner for the same input frame by frame.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/frame.h"
#include "base/digests.h"
#include "base/statedump.h"
#include "platform/platform.h"
#include "platform/web.h"

namespace {

// The message boxes in the runner's shape (caption and text), so that the
// state and its digests compare with the runner's.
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

int32_t QuitExitCode() {
    int code = 0;
    plat::QuitMessagePosted(&code);
    return code;
}

// The digest file so far: a line for every frame run since recording began.
struct DigestRecord {
    DigestFileWriter writer;
    std::vector<ObjectDigest> frame;
    std::string text;
    u32 lastFrame = 0;
};
DigestRecord* record = nullptr;

// After every frame, before the next: the frame just run, once.
void RecordDigest() {
    if (record == nullptr || FrameCounter == record->lastFrame) return;
    record->lastFrame = FrameCounter;
    DigestFrame(plat::QuitMessagePosted(), QuitExitCode(), &record->frame);
    record->text += record->writer.Next(record->frame);
}

char* NewString(const std::string& s) { return strdup(s.c_str()); }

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
    return NewString(w.Text());
}

// From now on every frame's digests are kept (before the first frame: the
// whole run, as the runner's file has it).
extern "C" __attribute__((used, visibility("default"))) void zor_test_record_digests() {
    if (record == nullptr) record = new DigestRecord;
    record->lastFrame = FrameCounter;
    plat::web::SetFrameGateObserver(RecordDigest);
}

// The digest file of the frames recorded so far (a frame is recorded as the
// game waits for the next: the last frame of a game that has quit is not);
// a new string the page frees.
extern "C" __attribute__((used, visibility("default"))) char* zor_test_digests() {
    return NewString(record != nullptr ? record->text : std::string());
}
