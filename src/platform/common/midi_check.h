// The check both backends make of a music file before they play it.
// Only files under src/platform/ include this.
#pragma once

#include <string>

namespace plat::common {

// Whether the bytes are a whole Standard MIDI File: an "MThd" header of
// format 0, 1 or 2 with a time division, followed by as many "MTrk" chunks
// as it names (chunks of other kinds are passed over), each inside the
// file, made of well-formed events and closed by an end-of-track event.
// False with the first fault in *problem.
bool CheckMidiFile(const std::string& bytes, std::string* problem);

// The largest music file the game reads.
constexpr size_t kMaxMidiFileBytes = 4u << 20;

}  // namespace plat::common
