// The five music pieces, composed as Standard MIDI Files.
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

// The bytes of piece 0..4 (format 1, 480 ticks per quarter note).
std::vector<uint8_t> composePiece(int piece);

}  // namespace assetgen
