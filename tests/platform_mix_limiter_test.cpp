// The limit on the mixed sound: a loud mix of the game's own effects and
// music never goes beyond full scale, while an effect alone (or any mix that
// stays below the ceiling) comes out sample for sample as it went in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/common/mix_limiter.h"
#include "sound/wavefile.h"

namespace {

using plat::common::MixLimiter;

constexpr size_t kBlock = 1024;  // sample frames a mixer pass makes

// An effect's samples as the mixer plays them: 16-bit, both channels alike.
std::vector<int16_t> Effect(int number) {
    std::ifstream in(std::string(ZOR_GAME_DIR) + "/Se/Se" + std::to_string(number) + ".wav", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    WaveFile wave;
    EXPECT_EQ(ParseWaveFile(bytes.data(), bytes.size(), &wave), WaveError::None) << number;
    EXPECT_EQ(wave.format.bitsPerSample, 16);
    EXPECT_EQ(wave.format.channels, 1);
    std::vector<int16_t> stereo;
    for (size_t i = 0; i + 1 < wave.sampleBytes; i += 2) {
        const auto s = static_cast<int16_t>(wave.samples[i] | wave.samples[i + 1] << 8);
        stereo.push_back(s);
        stereo.push_back(s);
    }
    return stereo;
}

struct Result {
    std::vector<int16_t> out;
    int peak = 0;
    size_t atFullScale = 0;
};

// Music in the stream and effects in the full-precision sum, block by block.
Result Limit(const std::vector<int16_t>& music, const std::vector<int32_t>& effects) {
    MixLimiter limiter;
    Result r;
    r.out = music;
    r.out.resize(effects.size());
    for (size_t at = 0; at < effects.size(); at += 2 * kBlock) {
        const size_t samples = std::min(2 * kBlock, effects.size() - at);
        limiter.Mix(r.out.data() + at, effects.data() + at, samples / 2);
    }
    for (int16_t s : r.out) {
        r.peak = std::max(r.peak, std::abs(static_cast<int>(s)));
        if (s >= 32767 || s <= -32767) ++r.atFullScale;
    }
    return r;
}

TEST(MixLimiter, AnEffectAloneAndAQuietMixPassUnchanged) {
    for (int number : {4, 7, 8, 17}) {  // explosions, the tank lost, the main weapon, the orb volley
        SCOPED_TRACE(number);
        const std::vector<int16_t> e = Effect(number);
        const Result r = Limit(std::vector<int16_t>(e.size()), std::vector<int32_t>(e.begin(), e.end()));
        EXPECT_EQ(r.out, e);
    }
    // A machine-gun shot over music: below the ceiling, the plain sum.
    const std::vector<int16_t> gun = Effect(3);
    std::vector<int16_t> music(gun.size());
    for (size_t i = 0; i < music.size(); ++i) music[i] = static_cast<int16_t>(8000 * std::sin(i * 0.01));
    const Result r = Limit(music, std::vector<int32_t>(gun.begin(), gun.end()));
    for (size_t i = 0; i < gun.size(); ++i) ASSERT_EQ(r.out[i], music[i] + gun[i]) << i;
}

// The heaviest fire: quad flame, machine gun, hits and explosions started
// again and again over loud music, every effect of the game sounding at once.
TEST(MixLimiter, TheHeaviestFireNeverReachesFullScale) {
    const size_t seconds = 3, samples = seconds * 44100 * 2;
    std::vector<int32_t> effects(samples, 0);
    // Each effect restarted every few frames (17 ms), at its own rhythm, as
    // play restarts them.
    const struct {
        int number, everyFrames;
    } fire[] = {{3, 5}, {11, 3}, {12, 2}, {4, 9}, {8, 7}, {10, 11}, {7, 40}, {16, 5}, {17, 13}, {15, 60}};
    for (const auto& f : fire) {
        const std::vector<int16_t> e = Effect(f.number);
        const size_t every = static_cast<size_t>(f.everyFrames) * 750 * 2;  // 17 ms is 750 frames
        for (size_t start = 0; start < samples; start += every) {
            const size_t until = std::min(samples, start + std::min(every, e.size()));
            for (size_t i = start; i < until; ++i) effects[i] += e[i - start];
        }
    }
    std::vector<int16_t> music(samples);
    for (size_t i = 0; i < samples; i += 2)
        music[i] = music[i + 1] = static_cast<int16_t>(20000 * std::sin(static_cast<double>(i) * 0.02));

    int32_t unlimited = 0;
    size_t clipped = 0;
    for (size_t i = 0; i < samples; ++i) {
        const int32_t sum = music[i] + effects[i];
        unlimited = std::max(unlimited, std::abs(sum));
        clipped += std::abs(sum) >= 32767 ? 1 : 0;
    }
    ASSERT_GT(unlimited, 2 * 32767) << "the mix is loud enough to clip without the limiter";
    ASSERT_GT(clipped, samples / 10);

    const Result r = Limit(music, effects);
    EXPECT_LE(r.peak, MixLimiter::kCeiling);
    EXPECT_EQ(r.atFullScale, 0u);
    // Not squashed to silence either: the loud parts stay loud.
    EXPECT_GT(r.peak, MixLimiter::kCeiling * 9 / 10);
}

// After a loud burst the gain comes back (in about a quarter of a second),
// and a sudden peak is met by a ramp, not a jump to its own level.
TEST(MixLimiter, TheGainRampsDownBeforeAPeakAndRecoversAfterIt) {
    const size_t frames = 44100;
    std::vector<int32_t> effects(2 * frames, 0);
    for (size_t f = 500; f < 600; ++f) effects[2 * f] = effects[2 * f + 1] = 64000;  // a burst at twice full scale
    for (size_t f = 30000; f < frames; ++f) effects[2 * f] = effects[2 * f + 1] = 10000;
    const Result r = Limit(std::vector<int16_t>(2 * frames, 0), effects);
    EXPECT_LE(r.peak, MixLimiter::kCeiling);
    EXPECT_EQ(r.out[2 * 499], 0);
    EXPECT_GE(r.out[2 * 500], 31000);  // at the ceiling within the ramp's reach
    EXPECT_EQ(r.out[2 * 30000], 10000) << "back to unity long before";
    EXPECT_EQ(r.out[2 * (frames - 1)], 10000);
}

}  // namespace
