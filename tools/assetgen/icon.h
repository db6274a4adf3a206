// The game's icon: the player's tank under an evening sky on a rounded
// tile, painted afresh at each size (no scaling), with transparent corners.
#pragma once

#include "canvas.h"

#include <cstdint>
#include <vector>

namespace assetgen {

// The sizes of the desktop's icon theme the generator writes, in pixels.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};
// The size of the picture on the game window ("BitMap/Icon.bmp").
constexpr int kWindowIconSize = 128;
constexpr const char* kWindowIconFile = "BitMap/Icon.bmp";

Image paintIcon(int size);
// The picture as 8-bit RGBA, top row first, alpha not premultiplied.
std::vector<uint8_t> iconPixels(const Image& img);

}  // namespace assetgen
