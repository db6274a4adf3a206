/*
 * Lays all the sheets out on one page 1700 pixels wide and returns it as packed RGB bytes. It
 * first gives each sheet a place, which settles the page height, and only then creates the page,
 * draws names and pixels, and converts the colours to bytes.
 */
#include "contact.h"

#include "canvas.h"

#include <algorithm>

namespace assetgen {

std::vector<uint8_t> contactSheet(const std::vector<SheetPicture>& sheets, int& w, int& h) {
    const int width = 1700, gap = 12, labelH = 16;
    // Shelf packing, tallest first, so the page stays compact.
    std::vector<size_t> order(sheets.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sheets[a].h > sheets[b].h; });
    struct Place {
        int x, y;
    };
    // Indexed by the caller's order and not by the sorted one, so the drawing loop can walk sheets
    // directly.
    std::vector<Place> at(sheets.size());
    int x = gap, y = gap, shelf = 0;
    for (size_t i : order) {
        // A narrow sheet still takes 110 pixels so its name has room: a 16-pixel arrow gets a
        // 110-pixel place.
        int cw = std::max(sheets[i].w, 110), ch = sheets[i].h + labelH;
        if (x + cw + gap > width) {
            x = gap;
            y += shelf + gap;
            shelf = 0;
        }
        at[i] = {x, y};
        x += cw + gap;
        shelf = std::max(shelf, ch);
    }
    w = width;
    h = y + shelf + gap;
    Image page(w, h);
    page.clear(rgb(52, 56, 66));
    TextStyle lab;
    lab.font = FontKind::CondensedBold;
    lab.size = 11;
    lab.top = lab.bottom = rgb(230, 236, 245);
    for (size_t i = 0; i < sheets.size(); ++i) {
        const SheetPicture& s = sheets[i];
        std::string name = s.path.substr(s.path.find('/') + 1);
        drawTextIn(page, name, lab, float(at[i].x), float(at[i].y), float(std::max(s.w, 110)), float(labelH - 2),
                   Align::Left);
        int oy = at[i].y + labelH;
        for (int py = 0; py < s.h; ++py)
            for (int px = 0; px < s.w; ++px) {
                const uint8_t* p = &s.rgb[(size_t(py) * s.w + px) * 3];
                uint32_t v = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
                Col c = rgb(p[0], p[1], p[2]);
                // Only an exact match with the key turns grey. Counting from the sheet's own
                // corner, the squares are 4 pixels wide: pixels 0 to 3 share one shade and 4 to 7
                // take the other.
                if (s.keyed && v == s.key) c = ((px / 4 + py / 4) % 2) ? rgb(150, 150, 156) : rgb(118, 118, 124);
                page.set(at[i].x + px, oy + py, c);
            }
    }
    std::vector<uint8_t> out(size_t(w) * h * 3);
    for (size_t i = 0; i < page.px.size(); ++i) {
        out[i * 3 + 0] = uint8_t(std::clamp(page.px[i].r, 0.0f, 1.0f) * 255.0f + 0.5f);
        out[i * 3 + 1] = uint8_t(std::clamp(page.px[i].g, 0.0f, 1.0f) * 255.0f + 0.5f);
        out[i * 3 + 2] = uint8_t(std::clamp(page.px[i].b, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    return out;
}

}  // namespace assetgen
