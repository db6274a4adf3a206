// Writes a handful of small WAV files, good and broken, as the fuzzer's
// starting corpus: make_wav_seeds FOLDER
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "seed_bytes.h"

namespace {

// Exactly four characters are copied, without the terminator, so a shorter id needs its space, as
// in "fmt ".
void PutId(Bytes& b, const char* id) { b.insert(b.end(), id, id + 4); }

// The size field leaves out the pad byte: five bytes of contents are announced as 5 but take 14 in
// the file, with 8 of header and 1 of padding.
void PutChunk(Bytes& b, const char* id, const Bytes& contents, bool pad = true) {
    PutId(b, id);
    Put32(b, static_cast<uint32_t>(contents.size()));
    b.insert(b.end(), contents.begin(), contents.end());
    if (pad && contents.size() % 2 != 0) b.push_back(0);
}

// The size is the length of the whole chunk and must be at least 16, or the resize would cut the
// basic fields. Stereo at 16 bits and 44100 gives an align of 4 and 176400 bytes a second.
Bytes Format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, size_t size) {
    Bytes f;
    const uint16_t align = static_cast<uint16_t>(channels * (bits / 8));
    Put16(f, tag);
    Put16(f, channels);
    Put32(f, rate);
    Put32(f, rate * align);
    Put16(f, align);
    Put16(f, bits);
    f.resize(size, 0);
    // The extension's length follows the basic fields: 0 for a chunk of 18 bytes, 22 for one of
    // 40.
    if (size >= 18) f[16] = static_cast<uint8_t>(size - 18);
    return f;
}

// A fixed pattern rather than a real sound, so each run writes the same corpus.
Bytes Tone(size_t n) {
    Bytes s(n);
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<uint8_t>((i * 37) ^ (i >> 3));
    return s;
}

Bytes Riff(const Bytes& inner) {
    Bytes b;
    PutId(b, "RIFF");
    // The size counts the WAVE id and the chunks, but not the eight bytes before them.
    Put32(b, static_cast<uint32_t>(4 + inner.size()));
    PutId(b, "WAVE");
    b.insert(b.end(), inner.begin(), inner.end());
    return b;
}

// The bytes in between must already be whole chunks, header and padding included, since they are
// copied as they are.
Bytes Wave(const Bytes& fmt, const Bytes& data, const Bytes& between = {}) {
    Bytes inner;
    PutChunk(inner, "fmt ", fmt);
    inner.insert(inner.end(), between.begin(), between.end());
    PutChunk(inner, "data", data);
    return Riff(inner);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_wav_seeds FOLDER\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::vector<std::pair<std::string, Bytes>> seeds;
    seeds.push_back({"pcm16_stereo.wav", Wave(Format(1, 2, 44100, 16, 16), Tone(400))});
    seeds.push_back({"pcm8_mono.wav", Wave(Format(1, 1, 11025, 8, 16), Tone(201))});
    seeds.push_back({"fmt18.wav", Wave(Format(1, 2, 22050, 16, 18), Tone(64))});
    seeds.push_back({"fmt40.wav", Wave(Format(0xFFFE, 2, 48000, 16, 40), Tone(64))});
    Bytes list;
    PutChunk(list, "LIST", Tone(5));
    // A reader that forgets the pad byte after the five LIST bytes would look for the data chunk
    // one byte too early.
    seeds.push_back({"odd_chunk.wav", Wave(Format(1, 1, 8000, 8, 16), Tone(33), list)});
    Bytes truncated = Wave(Format(1, 2, 44100, 16, 16), Tone(300));
    // Only 180 of the 300 sample bytes remain, while both size fields still promise the full
    // length.
    truncated.resize(truncated.size() - 120);
    seeds.push_back({"truncated.wav", truncated});
    // Three bytes are less than one stereo frame of four.
    seeds.push_back({"short_data.wav", Wave(Format(1, 2, 44100, 16, 16), Tone(3))});
    seeds.push_back({"no_fmt.wav", [] {
                         Bytes inner;
                         PutChunk(inner, "data", Tone(40));
                         return Riff(inner);
                     }()});
    seeds.push_back({"not_riff.bin", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 0, 96}});
    seeds.push_back({"empty.bin", {}});

    for (const auto& [name, bytes] : seeds) {
        std::ofstream out(dir + "/" + name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A failed open also shows here, because writing to a stream that did not open leaves it
        // failed.
        if (!out) {
            std::fprintf(stderr, "make_wav_seeds: cannot write %s/%s\n", dir.c_str(), name.c_str());
            return 1;
        }
    }
    return 0;
}
