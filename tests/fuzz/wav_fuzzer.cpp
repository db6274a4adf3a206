// libFuzzer target for the WAV reader: any bytes at all must parse or be
// rejected without a read outside them, and an accepted file's samples must
// lie inside the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "sound/wavefile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WaveFile wave;
    const WaveError error = ParseWaveFile(data, size, &wave);
    if (error != WaveError::None) {
        if (wave.samples != nullptr || wave.sampleBytes != 0) std::abort();
        return 0;
    }
    if (wave.sampleBytes > 0) {
        if (wave.samples < data || wave.sampleBytes > size ||
            static_cast<size_t>(wave.samples - data) > size - wave.sampleBytes)
            std::abort();
        // Touch every sample byte, so that AddressSanitizer checks the range.
        volatile uint32_t sum = 0;
        for (size_t i = 0; i < wave.sampleBytes; ++i) sum = sum + wave.samples[i];
    }
    (void)IsPlayableWaveFormat(wave.format);
    return 0;
}
