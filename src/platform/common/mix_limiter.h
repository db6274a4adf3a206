// Keeps the mixed sound below full scale. The effects are summed at full
// precision beside the music instead of being added to it with clamping;
// the sum then passes a limiter: while it stays below the ceiling it is
// written unchanged (an effect alone, or a quiet mix, sounds exactly as
// before), and where it would go beyond, the gain comes down just in time
// over a short ramp inside the block and goes back up slowly afterwards,
// so no sample is ever clipped.
//
// Pure sample arithmetic on memory the caller owns; no SDL call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat::common {

class MixLimiter {
public:
    // The largest magnitude a sample may have after the limiter: 0.2 dB
    // below full scale.
    static constexpr int32_t kCeiling = 32000;
    // The gain falls by at most this much per sample frame into a peak
    // (from 1 to 0 in about 2 ms) and rises by this much after it (about
    // a quarter of a second).
    static constexpr float kAttackStep = 1.0f / 88.0f;
    static constexpr float kReleaseStep = 1.0f / 11025.0f;

    // One block of interleaved stereo: stream (frames x 2 samples) holds the
    // music, extra the effects summed at full precision (nullptr: none). The
    // limited sum is written back into stream. The work buffer is reserved
    // once for blocks up to `frames` long; longer ones grow it.
    void Mix(int16_t* stream, const int32_t* extra, size_t frames);
    void Reserve(size_t frames) { need_.reserve(frames); }

    float Gain() const { return gain_; }
    void Reset() { gain_ = 1.0f; }

private:
    float gain_ = 1.0f;
    std::vector<float> need_;  // per frame: the gain that keeps it below the ceiling, then the ramped limit
};

}  // namespace plat::common
