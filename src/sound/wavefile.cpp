#include "sound/wavefile.h"

#include <cstring>

namespace {

uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint32_t ReadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

constexpr size_t kChunkHeader = 8;

struct Chunk {
    size_t header = 0;  // offset of the chunk's id
    size_t data = 0;    // offset of its contents
    uint32_t size = 0;  // its stated size
};

// Offset just past a chunk and its pad byte, or SIZE_MAX when that is
// beyond any buffer (sizes are 32-bit, offsets size_t, so this cannot wrap
// on the 64-bit targets we build for; the check keeps it honest anyway).
size_t NextChunk(const Chunk& c) {
    const size_t padded = static_cast<size_t>(c.size) + (c.size & 1u);
    if (padded > SIZE_MAX - c.data) return SIZE_MAX;
    return c.data + padded;
}

// Searches [begin, end) for a chunk with the given id whose header lies
// wholly inside the range. For "RIFF" the form type (the first four bytes
// of the contents) must match too.
bool FindChunk(const uint8_t* bytes, size_t begin, size_t end, const char id[4], const char* form,
               Chunk* found) {
    size_t at = begin;
    while (at <= end && end - at >= kChunkHeader) {
        Chunk c;
        c.header = at;
        c.data = at + kChunkHeader;
        c.size = ReadU32(bytes + at + 4);
        if (std::memcmp(bytes + at, id, 4) == 0) {
            if (form == nullptr) {
                *found = c;
                return true;
            }
            if (c.size >= 4 && end - c.data >= 4 && std::memcmp(bytes + c.data, form, 4) == 0) {
                *found = c;
                return true;
            }
        }
        at = NextChunk(c);
    }
    return false;
}

}  // namespace

WaveError ParseWaveFile(const uint8_t* bytes, size_t size, WaveFile* out) {
    *out = WaveFile{};
    if (bytes == nullptr) size = 0;

    Chunk riff;
    if (!FindChunk(bytes, 0, size, "RIFF", "WAVE", &riff)) return WaveError::NotRiffWave;
    // The RIFF contents after the form type, clamped to what the file holds.
    const size_t formBegin = riff.data + 4;
    size_t formEnd = NextChunk(riff);
    if (formEnd > size) formEnd = size;

    Chunk fmt;
    if (!FindChunk(bytes, formBegin, formEnd, "fmt ", nullptr, &fmt)) return WaveError::NoFormatChunk;
    if (fmt.size > size - fmt.data) return WaveError::ShortFormatChunk;

    // Mended: a longer format chunk (an extensible record) gives its first 18
    // bytes; nothing is written past the record.
    uint8_t record[WAVE_FORMAT_RECORD_BYTES] = {};
    const size_t take = fmt.size < sizeof record ? fmt.size : sizeof record;
    std::memcpy(record, bytes + fmt.data, take);
    WaveFormatRecord format;
    format.formatTag = ReadU16(record + 0);
    format.channels = ReadU16(record + 2);
    format.samplesPerSec = ReadU32(record + 4);
    format.avgBytesPerSec = ReadU32(record + 8);
    format.blockAlign = ReadU16(record + 12);
    format.bitsPerSample = ReadU16(record + 14);
    format.extraSize = ReadU16(record + 16);

    Chunk data;
    if (!FindChunk(bytes, NextChunk(fmt), formEnd, "data", nullptr, &data)) return WaveError::NoDataChunk;
    // Mended: a data chunk with no room for its last four bytes, or one cut
    // short, leaves the effect silent.
    if (data.size < 4) return WaveError::DataTooShort;
    if (data.size > size - data.data) return WaveError::TruncatedData;

    out->format = format;
    out->samples = bytes + data.data;
    out->sampleBytes = data.size - 4;
    return WaveError::None;
}

bool IsPlayableWaveFormat(const WaveFormatRecord& f) {
    if (f.formatTag != WAVE_FORMAT_PCM) return false;
    if (f.channels != 1 && f.channels != 2) return false;
    if (f.bitsPerSample != 8 && f.bitsPerSample != 16) return false;
    if (f.blockAlign != f.channels * (f.bitsPerSample / 8)) return false;
    return f.samplesPerSec >= 1000 && f.samplesPerSec <= 192000;
}
