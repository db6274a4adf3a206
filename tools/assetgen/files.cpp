/*
 * Builds each file format as a byte vector in memory and leaves the disk to writeFile. The
 * encoders append fields strictly in file order through the small put helpers, so moving a line
 * changes the format. BMP and WAV numbers are little-endian and PNG numbers big-endian, whatever
 * the machine, because the bytes are split off by shifts.
 */
#include "files.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace assetgen {

namespace {

void put16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(uint8_t(x));
    v.push_back(uint8_t(x >> 8));
}
void put32(std::vector<uint8_t>& v, uint32_t x) {
    put16(v, x & 0xFFFF);
    put16(v, x >> 16);
}
void put32be(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(uint8_t(x >> 24));
    v.push_back(uint8_t(x >> 16));
    v.push_back(uint8_t(x >> 8));
    v.push_back(uint8_t(x));
}
void putTag(std::vector<uint8_t>& v, const char* t) {
    for (int i = 0; i < 4; ++i) v.push_back(uint8_t(t[i]));
}

// A chunk is length, tag, data and checksum. The length counts the data alone, while the checksum
// covers tag and data, which is why start is taken after the length is written. IEND has no data,
// so its length is 0 and its checksum covers just the tag.
void pngChunk(std::vector<uint8_t>& out, const char* tag, const std::vector<uint8_t>& data) {
    put32be(out, uint32_t(data.size()));
    size_t start = out.size();
    putTag(out, tag);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, out.data() + start, uInt(out.size() - start));
    put32be(out, uint32_t(crc));
}

bool makeDirs(const std::string& path) {
    // Creates one folder for each slash, parents first, and never the last part: "Mid/BGM1.mid"
    // makes only "Mid". Starting at 1 skips the root of an absolute path. A folder that already
    // exists is not an error.
    for (size_t i = 1; i < path.size(); ++i) {
        if (path[i] != '/') continue;
        std::string dir = path.substr(0, i);
        if (::mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return true;
}

}  // namespace

std::vector<uint8_t> encodeBmp(int w, int h, const std::vector<uint8_t>& rgb) {
    // Rounds the row up to a multiple of 4 bytes: 213 pixels are 639 bytes, and (639 + 3) & ~3
    // gives 640, so one zero byte ends each row.
    const uint32_t row = uint32_t((w * 3 + 3) & ~3);
    const uint32_t image = row * uint32_t(h);
    std::vector<uint8_t> v;
    v.reserve(54 + image);
    v.push_back('B');
    v.push_back('M');
    put32(v, 54 + image);  // file size
    put32(v, 0);           // reserved
    put32(v, 54);          // pixel data offset
    put32(v, 40);          // BITMAPINFOHEADER
    put32(v, uint32_t(w));
    put32(v, uint32_t(h));  // positive: bottom-up
    put16(v, 1);            // planes
    put16(v, 24);           // bits per pixel
    put32(v, 0);            // BI_RGB
    put32(v, image);
    put32(v, 2835);  // 72 dpi
    put32(v, 2835);
    put32(v, 0);
    put32(v, 0);
    for (int y = h - 1; y >= 0; --y) {
        const uint8_t* p = &rgb[size_t(y) * w * 3];
        for (int x = 0; x < w; ++x) {
            v.push_back(p[x * 3 + 2]);
            v.push_back(p[x * 3 + 1]);
            v.push_back(p[x * 3 + 0]);
        }
        for (uint32_t pad = uint32_t(w * 3); pad < row; ++pad) v.push_back(0);
    }
    return v;
}

std::vector<uint8_t> encodeBmpRgba(int w, int h, const std::vector<uint8_t>& rgba) {
    constexpr uint32_t kHeader = 14 + 108;  // file header, BITMAPV4HEADER
    // At 4 bytes a pixel each row is already a multiple of 4, so no padding is needed.
    const uint32_t image = uint32_t(w) * uint32_t(h) * 4;
    std::vector<uint8_t> v;
    v.reserve(kHeader + image);
    v.push_back('B');
    v.push_back('M');
    put32(v, kHeader + image);
    put32(v, 0);
    put32(v, kHeader);
    put32(v, 108);
    put32(v, uint32_t(w));
    put32(v, uint32_t(h));  // bottom-up
    put16(v, 1);
    put16(v, 32);
    put32(v, 3);  // BI_BITFIELDS: the masks below
    put32(v, image);
    put32(v, 2835);
    put32(v, 2835);
    put32(v, 0);
    put32(v, 0);
    put32(v, 0x00FF0000);  // red
    put32(v, 0x0000FF00);  // green
    put32(v, 0x000000FF);  // blue
    put32(v, 0xFF000000);  // alpha
    putTag(v, "BGRs");     // LCS_sRGB, stored little-endian
    // These 48 bytes complete the header: 40 basic, 16 of masks, 4 of colour space and 48 here
    // make 108.
    for (int i = 0; i < 12; ++i) put32(v, 0);  // end points and gamma, unused for sRGB
    for (int y = h - 1; y >= 0; --y) {
        const uint8_t* p = &rgba[size_t(y) * w * 4];
        for (int x = 0; x < w; ++x) {
            v.push_back(p[x * 4 + 2]);
            v.push_back(p[x * 4 + 1]);
            v.push_back(p[x * 4 + 0]);
            v.push_back(p[x * 4 + 3]);
        }
    }
    return v;
}

namespace {

// colourType 2: 8-bit RGB; 6: 8-bit RGBA.
std::vector<uint8_t> encodePngOf(int w, int h, const std::vector<uint8_t>& pixels, int channels, uint8_t colourType) {
    const size_t rowBytes = size_t(w) * size_t(channels);
    std::vector<uint8_t> raw;
    raw.reserve(size_t(h) * (rowBytes + 1));
    for (int y = 0; y < h; ++y) {
        // PNG expects a filter byte before each row, which is why raw reserves rowBytes + 1 for a
        // row.
        raw.push_back(0);  // no filter
        raw.insert(raw.end(), pixels.begin() + size_t(y) * rowBytes, pixels.begin() + size_t(y + 1) * rowBytes);
    }
    // zlen goes in as the room available and comes back as the bytes used; the resize then drops
    // the unused end, which must not get into IDAT.
    uLongf zlen = compressBound(uLong(raw.size()));
    std::vector<uint8_t> z(zlen);
    compress2(z.data(), &zlen, raw.data(), uLong(raw.size()), 9);
    z.resize(zlen);
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    put32be(ihdr, uint32_t(w));
    put32be(ihdr, uint32_t(h));
    ihdr.push_back(8);  // bit depth
    ihdr.push_back(colourType);
    ihdr.push_back(0);
    ihdr.push_back(0);
    ihdr.push_back(0);
    pngChunk(out, "IHDR", ihdr);
    pngChunk(out, "IDAT", z);
    pngChunk(out, "IEND", {});
    return out;
}

}  // namespace

std::vector<uint8_t> encodePng(int w, int h, const std::vector<uint8_t>& rgb) { return encodePngOf(w, h, rgb, 3, 2); }

std::vector<uint8_t> encodePngRgba(int w, int h, const std::vector<uint8_t>& rgba) {
    return encodePngOf(w, h, rgba, 4, 6);
}

std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples, int channels, int rate, int tail) {
    const uint32_t dataBytes = uint32_t(samples.size() * 2 + size_t(tail));
    std::vector<uint8_t> v;
    putTag(v, "RIFF");
    // Leaves out the 8 bytes of the RIFF tag and this size itself. With 100 samples and no tail,
    // dataBytes is 200, this is 236 and the file is 244 bytes.
    put32(v, 4 + 8 + 16 + 8 + dataBytes);
    putTag(v, "WAVE");
    putTag(v, "fmt ");
    put32(v, 16);
    put16(v, 1);  // PCM
    put16(v, uint32_t(channels));
    put32(v, uint32_t(rate));
    put32(v, uint32_t(rate * channels * 2));
    put16(v, uint32_t(channels * 2));
    put16(v, 16);
    putTag(v, "data");
    put32(v, dataBytes);
    for (int16_t s : samples) put16(v, uint16_t(s));
    for (int i = 0; i < tail; ++i) v.push_back(0);
    return v;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (!makeDirs(path)) return false;
    // The temporary file sits in the same folder, so the rename stays on one file system and a
    // failed write leaves an existing file under the final name untouched.
    std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so that it runs even after a short write; it can also report an error
    // when the last buffered bytes are flushed.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace assetgen
