// File formats the generator writes: Windows bitmaps, PNG (for the contact
// sheet), RIFF/WAVE and Standard MIDI Files, and the file writing itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// 24-bit bottom-up BMP with a BITMAPINFOHEADER, rows padded to 4 bytes;
// rgb holds w*h pixels top row first, 3 bytes each.
std::vector<uint8_t> encodeBmp(int w, int h, const std::vector<uint8_t>& rgb);
std::vector<uint8_t> encodePng(int w, int h, const std::vector<uint8_t>& rgb);
// 16-bit PCM, plain 16-byte "fmt " chunk; `tail` zero bytes are appended to
// the data chunk.
std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples, int channels, int rate, int tail);

// Writes the file through a temporary name, creating its folders. False on
// failure.
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace assetgen
