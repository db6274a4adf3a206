// Writes the starting corpora of the bitmap and data-file fuzzers, good and
// damaged inputs: make_fuzz_seeds BITMAP_FOLDER DATAFILE_FOLDER
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "seed_bytes.h"

namespace {


// A Windows bitmap of the given header fields; rows of pixel bytes follow
// as given (they may be too few or too many on purpose).
Bytes Bitmap(int32_t width, int32_t height, uint16_t bits, uint32_t compression, uint32_t colours,
             const Bytes& palette, const Bytes& pixels) {
    Bytes b = {'B', 'M'};
    // The file header takes 14 bytes and the info header 40, and the palette stands between them
    // and the pixels. A 16-entry palette of 64 bytes therefore puts the pixels at 118.
    const uint32_t offset = 54 + static_cast<uint32_t>(palette.size());
    Put32(b, offset + static_cast<uint32_t>(pixels.size()));
    Put32(b, 0);
    Put32(b, offset);
    Put32(b, 40);
    // The casts keep the two's complement bits, so a height of -3 goes out as FD FF FF FF, the
    // mark of a bitmap stored top row first.
    Put32(b, static_cast<uint32_t>(width));
    Put32(b, static_cast<uint32_t>(height));
    Put16(b, 1);
    Put16(b, bits);
    Put32(b, compression);
    Put32(b, static_cast<uint32_t>(pixels.size()));
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, colours);
    Put32(b, 0);
    b.insert(b.end(), palette.begin(), palette.end());
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

Bytes Ints(const std::vector<int32_t>& values) {
    Bytes b;
    for (int32_t v : values) Put32(b, static_cast<uint32_t>(v));
    return b;
}

// The data-file fuzzer's framing: three lengths (255: no file), then the
// bytes of Shot.dat, Ranking.dat and Gold.dat.
Bytes Files(const Bytes* shot, const Bytes* ranking, const Bytes* gold) {
    Bytes b;
    // A length has one byte and 255 is taken, so a file passed in here must stay below 255 bytes.
    // The longest below is the ranking with 60.
    for (const Bytes* f : {shot, ranking, gold}) b.push_back(f == nullptr ? 255 : static_cast<uint8_t>(f->size()));
    for (const Bytes* f : {shot, ranking, gold})
        if (f != nullptr) b.insert(b.end(), f->begin(), f->end());
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const std::string bmp = argv[1], dat = argv[2];

    Bytes rgb24;
    // Three pixels of 24 bits take 9 bytes, padded to 12, and three such rows make 36.
    for (int i = 0; i < 4 * 3 * 3; ++i) rgb24.push_back(static_cast<uint8_t>(i * 7));
    WriteSeed(bmp + "/rgb24_3x3.bmp", Bitmap(3, 3, 24, 0, 0, {}, rgb24));
    WriteSeed(bmp + "/top_down.bmp", Bitmap(3, -3, 24, 0, 0, {}, rgb24));
    Bytes palette;
    for (int i = 0; i < 16; ++i) Put32(palette, 0x00102030u * static_cast<uint32_t>(i));
    // Five 4-bit pixels need 3 bytes, padded to 4, so two rows are 8 bytes. Each 0x1F holds the
    // indexes 1 and 15.
    WriteSeed(bmp + "/pal4.bmp", Bitmap(5, 2, 4, 0, 16, palette, Bytes(8, 0x1F)));
    // Run-length pairs: four pixels of index 3, end of line, two pixels of index 5, end of bitmap.
    // The second row is left two pixels short.
    WriteSeed(bmp + "/pal8_rle.bmp", Bitmap(4, 2, 8, 1, 16, palette, Bytes{4, 3, 0, 0, 2, 5, 0, 1}));
    WriteSeed(bmp + "/rgb16.bmp", Bitmap(2, 2, 16, 0, 0, {}, Bytes(8, 0xAB)));
    WriteSeed(bmp + "/rgb32.bmp", Bitmap(2, 2, 32, 0, 0, {}, Bytes(16, 0x5A)));
    WriteSeed(bmp + "/short_rows.bmp", Bitmap(64, 64, 24, 0, 0, {}, Bytes(10, 1)));
    // These sizes ask for 30,000,000,000 bytes of pixels, more than 32-bit arithmetic can hold.
    WriteSeed(bmp + "/huge.bmp", Bitmap(100000, 100000, 24, 0, 0, {}, Bytes(12, 1)));
    WriteSeed(bmp + "/zero.bmp", Bitmap(0, 7, 24, 0, 0, {}, {}));
    Bytes cut = Bitmap(3, 3, 24, 0, 0, {}, rgb24);
    // Byte 30 is just past the bit count, so the info header breaks off before its compression
    // field.
    cut.resize(30);
    WriteSeed(bmp + "/cut_header.bmp", cut);

    const Bytes stock = Ints({50, 10, 5, 2, 0, 0, 0, 0});
    const Bytes damaged = Ints({50, 10, 5, 2, 0, 0, -5, 0});  // an upgrade of -5
    // 65537 and 70000 do not fit in 16 bits; cut to 16, 65537 would pass for a stock of 1.
    const Bytes huge = Ints({-1, 65537, 120, 0, 0, 70000, 7, 300});
    const Bytes eight = Ints({50, 10});                       // cut while first written
    const Bytes empty;
    // Five scores, five chains, five kill counts: 60 bytes. The scores include 0 and -40, while
    // the fuzzer demands that no score is 0 after reading.
    const Bytes ranking = Ints({20000, 15000, 0, 500, -40, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const Bytes twoScores = Ints({20000, 15000});
    const Bytes gold = Ints({99999999});
    const Bytes oddGold = {1, 2, 3};
    // A null pointer means no file, unlike the empty one below, which is written with length 0.
    WriteSeed(dat + "/fresh", Files(nullptr, nullptr, nullptr));
    WriteSeed(dat + "/good", Files(&stock, &ranking, &gold));
    WriteSeed(dat + "/damaged_upgrade", Files(&damaged, &twoScores, &oddGold));
    WriteSeed(dat + "/huge_values", Files(&huge, &empty, &gold));
    WriteSeed(dat + "/cut_files", Files(&eight, &twoScores, &empty));
    WriteSeed(dat + "/empty_files", Files(&empty, &empty, &empty));
    return 0;
}
