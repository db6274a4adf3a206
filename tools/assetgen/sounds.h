// The nineteen sound effects, synthesized.
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 44100;
// Mono 16-bit samples of effect 0..18.
std::vector<int16_t> synthEffect(int effect);

}  // namespace assetgen
