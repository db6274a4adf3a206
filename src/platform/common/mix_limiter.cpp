#include "platform/common/mix_limiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace plat::common {

void MixLimiter::Mix(int16_t* stream, const int32_t* extra, size_t frames) {
    if (stream == nullptr || frames == 0) return;
    if (need_.size() < frames) need_.resize(frames);
    auto sum = [&](size_t i) { return static_cast<int32_t>(stream[i]) + (extra != nullptr ? extra[i] : 0); };

    // The gain each frame may have at most, both channels alike.
    bool over = false;
    for (size_t f = 0; f < frames; ++f) {
        const int32_t peak = std::max(std::abs(sum(2 * f)), std::abs(sum(2 * f + 1)));
        if (peak > kCeiling) {
            need_[f] = static_cast<float>(kCeiling) / static_cast<float>(peak);
            over = true;
        } else {
            need_[f] = 1.0f;
        }
    }
    if (!over && gain_ >= 1.0f) {
        // Nothing to limit: the plain sum, sample for sample.
        for (size_t i = 0; i < 2 * frames; ++i) stream[i] = static_cast<int16_t>(sum(i));
        return;
    }
    // Going back from each peak, the limit rises by the attack step a frame,
    // so the gain comes down over a ramp before the peak instead of at it.
    for (size_t f = frames - 1; f-- > 0;) need_[f] = std::min(need_[f], need_[f + 1] + kAttackStep);

    float gain = gain_;
    for (size_t f = 0; f < frames; ++f) {
        gain = std::min(need_[f], std::min(1.0f, gain + kReleaseStep));
        for (size_t c = 0; c < 2; ++c) {
            const size_t i = 2 * f + c;
            // Truncated towards zero, so the magnitude never rounds up past the ceiling.
            const auto v = static_cast<int32_t>(static_cast<float>(sum(i)) * gain);
            stream[i] = static_cast<int16_t>(std::clamp(v, -kCeiling, kCeiling));
        }
    }
    gain_ = gain;
}

}  // namespace plat::common
