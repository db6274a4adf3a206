// The RIFF/WAVE reader on files built byte by byte.
#include <gtest/gtest.h>

#include "sound/wavefile.h"
#include "sound_fixture.h"

namespace {

// Feeds the WAVE reader files built in memory and checks the error code, the format record and the
// sample range it reports. Parse stands between the tests and ParseWaveFile: it hands over an
// exactly sized copy, checks that the samples lie inside it and moves the pointer back to the
// caller's vector. The samples are therefore borrowed, and a test that reads them has to keep its
// vector alive. IsPlayableWaveFormat is a separate step that judges a format record alone, without
// a file.
WaveError Parse(const std::vector<uint8_t>& bytes, WaveFile* out) {
    // An exactly sized heap copy, so that AddressSanitizer sees any read
    // past the end.
    std::vector<uint8_t> copy(bytes);
    copy.shrink_to_fit();
    // For an empty file data() may be null with a size of 0, so the size has to be looked at
    // before any byte.
    WaveError e = ParseWaveFile(copy.data(), copy.size(), out);
    if (e == WaveError::None) {
        EXPECT_GE(out->samples, copy.data());
        EXPECT_LE(out->samples + out->sampleBytes, copy.data() + copy.size());
        // Rebase onto the caller's bytes, which outlive the copy.
        out->samples = bytes.data() + (out->samples - copy.data());
    }
    return e;
}

TEST(WaveFile, PlainFileLoadsAllButTheLastFourDataBytes) {
    const std::vector<uint8_t> file = PlainWave(100);
    WaveFile wave;
    ASSERT_EQ(Parse(file, &wave), WaveError::None);
    EXPECT_EQ(wave.format.formatTag, 1);
    EXPECT_EQ(wave.format.channels, 2);
    EXPECT_EQ(wave.format.samplesPerSec, 44100u);
    // Two channels of 2 bytes make a 4-byte block, and 44100 * 4 = 176400.
    EXPECT_EQ(wave.format.avgBytesPerSec, 176400u);
    EXPECT_EQ(wave.format.blockAlign, 4);
    EXPECT_EQ(wave.format.bitsPerSample, 16);
    EXPECT_EQ(wave.format.extraSize, 0);
    EXPECT_EQ(wave.sampleBytes, 96u);
    // The samples start right after the data chunk's header.
    const std::vector<uint8_t> expected = Samples(96);
    // Byte i of Samples depends on i alone, so Samples(96) equals the first 96 of the 100 bytes in
    // the file.
    EXPECT_EQ(std::vector<uint8_t>(wave.samples, wave.samples + wave.sampleBytes), expected);
    EXPECT_TRUE(IsPlayableWaveFormat(wave.format));
}

TEST(WaveFile, FormatChunkOfAnySizeFillsAtMostTheEighteenByteRecord) {
    struct Case {
        const char* name;
        size_t size;
        uint16_t extra;
        uint16_t expectBits;
        uint16_t expectExtra;
    };
    // FormatRecord resizes what it built: the fields before the bits take 2 + 2 + 4 + 4 + 2 = 14
    // bytes, so size 14 cuts the bits off, while 19 and 40 add zero bytes behind the extra size.
    // The reader keeps at most 18 bytes but must still step over the whole chunk, and for 19 over
    // the pad byte too, to find the data.
    const Case cases[] = {
        {"14-byte record: no bits field, zero-filled", 14, 0, 0, 0},
        {"16-byte record", 16, 0, 16, 0},
        {"18-byte record with extra size", 18, 0x1234, 16, 0x1234},
        {"odd 19-byte chunk, padded", 19, 7, 16, 7},
        {"40-byte extensible-sized record", 40, 22, 16, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RiffBuilder inner;
        inner.Chunk("fmt ", FormatRecord(1, 2, 22050, 16, c.size, c.extra)).Chunk("data", Samples(12));
        WaveFile wave;
        // The file is a temporary that is gone after this statement, so the checks below use the
        // format and the size but never the sample pointer.
        ASSERT_EQ(Parse(Wave(inner.Bytes()), &wave), WaveError::None);
        EXPECT_EQ(wave.format.bitsPerSample, c.expectBits);
        EXPECT_EQ(wave.format.extraSize, c.expectExtra);
        EXPECT_EQ(wave.format.samplesPerSec, 22050u);
        EXPECT_EQ(wave.sampleBytes, 8u);
    }
}

TEST(WaveFile, PaddingAndOtherChunksAreSteppedOver) {
    // An odd-sized chunk between "fmt " and "data" with its pad byte, and a
    // RIFF size that claims more than the file holds.
    RiffBuilder inner;
    // LIST takes 8 + 3 + 1 = 12 bytes with its pad. The nine data bytes give 9 - 4 = 5 samples
    // bytes, which are whole blocks in 8-bit mono.
    inner.Chunk("fmt ", FormatRecord(1, 1, 8000, 8)).Chunk("LIST", {1, 2, 3}).Chunk("data", Samples(9));
    std::vector<uint8_t> file = Wave(inner.Bytes());
    // Only the low byte of the little-endian size changes, from 58 to 255. The file has 66 bytes,
    // so its real length must bound the search.
    file[4] = 0xFF;  // RIFF size far beyond the end
    WaveFile wave;
    ASSERT_EQ(Parse(file, &wave), WaveError::None);
    EXPECT_EQ(wave.sampleBytes, 5u);
    EXPECT_TRUE(IsPlayableWaveFormat(wave.format));
}

TEST(WaveFile, BrokenFilesAreRejected) {
    const auto fmt = FormatRecord(1, 2, 44100, 16);
    // Takes the vector by value, so `plain` stays whole for the next case.
    auto cut = [](std::vector<uint8_t> v, size_t n) {
        v.resize(n);
        return v;
    };
    const std::vector<uint8_t> plain = PlainWave(100);

    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        WaveError expected;
    };
    // The cases follow the order of the checks: RIFF header, format chunk, data chunk, data
    // length. Without its pad byte LIST ends at offset 47, but the reader steps to 48, one byte
    // into "data", and reads a wrong id and a huge size. For the junk chunk, 0xFFFFFFFF plus a pad
    // byte would wrap to 0 in 32 bits and land exactly on the data chunk, so finding no data shows
    // that the step does not wrap. A file short of only its last byte is refused even though the
    // last four bytes are never loaded.
    const std::vector<Case> cases = {
        {"empty file", {}, WaveError::NotRiffWave},
        {"shorter than a chunk header", {'R', 'I', 'F', 'F', 4, 0, 0}, WaveError::NotRiffWave},
        {"RIFF without a form type", RiffBuilder().Id("RIFF").U32(0).Bytes(), WaveError::NotRiffWave},
        {"not RIFF", RiffBuilder().Id("RIFX").U32(4).Id("WAVE").Bytes(), WaveError::NotRiffWave},
        {"RIFF of another form", RiffBuilder().Id("RIFF").U32(4).Id("AVI ").Bytes(), WaveError::NotRiffWave},
        {"text file", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '\n'}, WaveError::NotRiffWave},
        {"no fmt chunk", Wave(RiffBuilder().Chunk("data", Samples(20)).Bytes()), WaveError::NoFormatChunk},
        {"fmt chunk cut short", cut(Wave(RiffBuilder().Chunk("fmt ", fmt).Bytes()), 12 + 8 + 10),
         WaveError::ShortFormatChunk},
        {"no data chunk", Wave(RiffBuilder().Chunk("fmt ", fmt).Bytes()), WaveError::NoDataChunk},
        {"data before fmt", Wave(RiffBuilder().Chunk("data", Samples(20)).Chunk("fmt ", fmt).Bytes()),
         WaveError::NoDataChunk},
        {"odd chunk written without its pad byte",
         Wave(RiffBuilder().Chunk("fmt ", fmt).Chunk("LIST", {1, 2, 3}, false).Chunk("data", Samples(8)).Bytes()),
         WaveError::NoDataChunk},
        {"huge chunk size before data",
         Wave(RiffBuilder().Chunk("fmt ", fmt).Id("junk").U32(0xFFFFFFFF).Chunk("data", Samples(8)).Bytes()),
         WaveError::NoDataChunk},
        {"data chunk outside a short RIFF size",
         [&] {
             auto v = Wave(RiffBuilder().Chunk("fmt ", fmt).Chunk("data", Samples(8)).Bytes());
             // That is 28 bytes counted from offset 8, so the RIFF ends at 36, just where the data
             // chunk begins. The chunk is in the file but must not be found.
             v[4] = 4 + 8 + 16;  // RIFF ends after the fmt chunk
             v[5] = v[6] = v[7] = 0;
             return v;
         }(),
         WaveError::NoDataChunk},
        {"data chunk of 3 bytes", Wave(RiffBuilder().Chunk("fmt ", fmt).Chunk("data", Samples(3)).Bytes()),
         WaveError::DataTooShort},
        {"data cut in the middle", cut(plain, plain.size() - 50), WaveError::TruncatedData},
        {"data short of only its last byte", cut(plain, plain.size() - 1), WaveError::TruncatedData},
        {"data chunk header only", cut(plain, plain.size() - 100), WaveError::TruncatedData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaveFile wave;
        EXPECT_EQ(Parse(c.file, &wave), c.expected);
        // A rejected file exposes no sample range, even when its format chunk was read before the
        // error.
        EXPECT_EQ(wave.samples, nullptr);
        EXPECT_EQ(wave.sampleBytes, 0u);
    }
}

TEST(WaveFile, FourDataBytesGiveNoSamples) {
    WaveFile wave;
    // Four bytes are the shortest data chunk accepted, 4 - 4 = 0; three bytes are an error in the
    // cases above.
    ASSERT_EQ(Parse(PlainWave(4), &wave), WaveError::None);
    EXPECT_EQ(wave.sampleBytes, 0u);
}

TEST(WaveFile, OnlyPlainPcmOfOneOrTwoChannelsAndEightOrSixteenBitsIsPlayable) {
    struct Case {
        WaveFormatRecord f;
        bool playable;
    };
    // The fields are tag, channels, rate, bytes per second, block alignment, bits and extra size.
    // Several refused rows are consistent in themselves, so one property alone rules them out:
    // 24-bit stereo has 2 * 3 = 6 bytes a block and 44100 * 6 = 264600 a second, and only its bit
    // depth is wrong.
    const Case cases[] = {
        {{1, 1, 11025, 11025, 1, 8, 0}, true},
        {{1, 2, 48000, 192000, 4, 16, 0}, true},
        {{3, 2, 44100, 352800, 8, 32, 0}, false},       // float
        {{0xFFFE, 2, 44100, 176400, 4, 16, 22}, false}, // extensible
        {{1, 0, 44100, 0, 0, 16, 0}, false},
        {{1, 6, 44100, 529200, 12, 16, 0}, false},
        {{1, 2, 44100, 264600, 6, 24, 0}, false},
        {{1, 2, 44100, 176400, 2, 16, 0}, false},       // block alignment does not match
        {{1, 2, 0, 0, 4, 16, 0}, false},
        {{1, 2, 1000000, 4000000, 4, 16, 0}, false},
        {{}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsPlayableWaveFormat(c.f), c.playable)
            << "tag " << c.f.formatTag << " ch " << c.f.channels << " bits " << c.f.bitsPerSample;
    }
}

}  // namespace
