// libFuzzer target for the recording reader: any text at all is a
// recording whose parts agree with each other, or is refused with a message
// that names its line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/recording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Recording recording;
    std::string error;
    if (!ParseRecording(text, &recording, &error)) {
        if (error.rfind("recording line ", 0) != 0) std::abort();
        return 0;
    }
    if (!IsRecording(text) || recording.files.size() != 4) std::abort();
    if (recording.input.TotalFrames() != recording.frames || recording.clock.size() != recording.frames) std::abort();
    uint64_t previous = 0;
    for (const RecordedDigest& d : recording.digests) {
        if (d.frame <= previous || d.frame > recording.frames) std::abort();
        if (d.hashes.size() != recording.objects.size()) std::abort();
        previous = d.frame;
    }
    if (recording.frames > 0 && previous != recording.frames) std::abort();
    for (const RecordedFile& f : recording.files)
        if (f.bytes.size() > kMaxRecordedFileBytes) std::abort();
    return 0;
}
