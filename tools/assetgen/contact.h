// One picture of every generated bitmap with its file name, to look at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct SheetPicture {
    std::string path;
    int w, h;
    bool keyed;
    uint32_t key;
    std::vector<uint8_t> rgb;
};

// Key-coloured pixels are shown as a grey checkerboard so the transparent
// parts stand out. Returns the RGB pixels and sets w and h.
std::vector<uint8_t> contactSheet(const std::vector<SheetPicture>& sheets, int& w, int& h);

}  // namespace assetgen
