// Our RIFF/WAVE reader: a pure function over the bytes of a whole file, so
// that it can be tested and fuzzed without any file or device.
#pragma once

#include <cstddef>
#include <cstdint>

// The wave format record as a WAV file stores it (18 bytes, little-endian on
// disk). A "fmt " chunk is read into a zero-filled record and never past it.
struct WaveFormatRecord {
    uint16_t formatTag = 0;       // 1 = PCM
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;      // bytes per sample frame
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;
};

constexpr size_t WAVE_FORMAT_RECORD_BYTES = 18;
constexpr uint16_t WAVE_FORMAT_PCM = 1;

enum class WaveError : uint8_t {
    None,
    NotRiffWave,      // no "RIFF" chunk of form type "WAVE"
    NoFormatChunk,    // no "fmt " chunk inside it
    ShortFormatChunk, // the "fmt " chunk ends before its stated size
    NoDataChunk,      // no "data" chunk after the "fmt " chunk
    DataTooShort,     // a data chunk under 4 bytes has no sample size
    TruncatedData,    // the data chunk ends before its stated size
};

struct WaveFile {
    WaveFormatRecord format;
    // The samples to load: the data chunk's contents without its last 4
    // bytes. Points into the parsed buffer; valid as long as it is.
    const uint8_t* samples = nullptr;
    size_t sampleBytes = 0;
};

// Parses a whole WAV file held in memory. Reads nothing outside
// [bytes, bytes + size). On failure *out is left with no samples.
//
// Rules:
// - The top-level chunks are searched for "RIFF" with form type "WAVE";
//   inside it, "fmt " is searched from the start and "data" from the end of
//   the "fmt " chunk on (a data chunk before the format is not seen).
// - Chunks are word aligned: an odd-sized chunk is followed by one pad byte,
//   which is skipped when stepping to the next chunk. A RIFF chunk that
//   claims more than the file holds is searched up to the end of the file.
// - A "fmt " chunk of up to 18 bytes is read whole into the zero-filled
//   record; of a longer one (an extensible record, say) only the first 18
//   bytes are kept. The chunk must be wholly inside the file.
// - The data chunk must be wholly inside the file (a truncated file is
//   rejected rather than padded) and hold at least 4 bytes.
WaveError ParseWaveFile(const uint8_t* bytes, size_t size, WaveFile* out);

// True for a record the effect buffers can play: PCM, 1 or 2 channels, 8 or
// 16 bits per sample, a block alignment matching them and a sample rate from
// 1000 to 192000 Hz.
bool IsPlayableWaveFormat(const WaveFormatRecord& format);
