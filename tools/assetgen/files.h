// File formats the generator writes: Windows bitmaps, PNG (for the contact
// sheet and the icons), RIFF/WAVE and Standard MIDI Files, and the file writing itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// 24-bit bottom-up BMP with a BITMAPINFOHEADER, rows padded to 4 bytes;
// rgb holds w*h pixels top row first, 3 bytes each.
std::vector<uint8_t> encodeBmp(int w, int h, const std::vector<uint8_t>& rgb);
std::vector<uint8_t> encodePng(int w, int h, const std::vector<uint8_t>& rgb);
// 32-bit bottom-up BMP with a BITMAPV4HEADER and an alpha mask (what SDL
// reads as a picture with alpha), and 8-bit RGBA PNG; rgba holds w*h pixels
// top row first, 4 bytes each, alpha not premultiplied.
std::vector<uint8_t> encodeBmpRgba(int w, int h, const std::vector<uint8_t>& rgba);
std::vector<uint8_t> encodePngRgba(int w, int h, const std::vector<uint8_t>& rgba);
// 16-bit PCM, plain 16-byte "fmt " chunk; `tail` zero bytes are appended to
// the data chunk.
std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples, int channels, int rate, int tail);

// Writes the file through a temporary name, creating its folders. False on
// failure.
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace assetgen
