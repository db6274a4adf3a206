// Generates every picture, sound effect and music piece of the game into a
// game folder, and the icons of the desktop's icon theme on request:
//   zorumina-assetgen GAME_DIR [--icons DIR NAME] [--contact-sheet FILE.png]
// (DIR receives NxN/apps/NAME.png for each icon size, as in an icon theme).
#include "canvas.h"
#include "cells.h"
#include "contact.h"
#include "files.h"
#include "icon.h"
#include "music.h"
#include "pictures.h"
#include "sounds.h"

#include <cstdio>
#include <cstring>
#include <string>

using namespace assetgen;

// Returns 2 for a bad command line and 1 for any failure after that. A failed font check or a
// sheet of the wrong size ends the run at once, while a file that can't be written is noted in ok
// and the rest still goes out.
int main(int argc, char** argv) {
    std::string dir, contact, icons, iconName;
    for (int i = 1; i < argc; ++i) {
        // An option without its values fails the count test, and its leading '-' keeps it from
        // being taken as GAME_DIR, so "--icons DIR" alone ends in the usage text. So does a second
        // plain argument.
        if (std::strcmp(argv[i], "--contact-sheet") == 0 && i + 1 < argc)
            contact = argv[++i];
        else if (std::strcmp(argv[i], "--icons") == 0 && i + 2 < argc) {
            icons = argv[++i];
            iconName = argv[++i];
        }
        else if (dir.empty() && argv[i][0] != '-')
            dir = argv[i];
        else {
            std::fprintf(stderr, "usage: %s GAME_DIR [--icons DIR NAME] [--contact-sheet FILE.png]\n", argv[0]);
            return 2;
        }
    }
    if (dir.empty()) {
        std::fprintf(stderr, "usage: %s GAME_DIR [--icons DIR NAME] [--contact-sheet FILE.png]\n", argv[0]);
        return 2;
    }
    if (!checkFonts()) return 1;
    if (findFont(FontKind::Japanese).empty())
        std::fprintf(stderr, "assetgen: no Japanese font found (fonts-droid-fallback); the logos carry Latin text only\n");

    bool ok = true;
    // Paths are relative to the game folder. The icons and the contact sheet lie outside it and so
    // call writeFile themselves.
    auto write = [&](const std::string& rel, const std::vector<uint8_t>& bytes) {
        if (!writeFile(dir + "/" + rel, bytes)) {
            std::fprintf(stderr, "assetgen: cannot write %s/%s\n", dir.c_str(), rel.c_str());
            ok = false;
        }
    };

    std::vector<SheetPicture> pictures;
    for (const SheetSpec& s : kSheets) {
        Image img = paintSheet(s.path);
        // The table's size, not the picture's, goes to encodeBmp, so the two must agree. Sheets
        // written before a mismatch stay on disk.
        if (img.w != s.width || img.h != s.height) {
            std::fprintf(stderr, "assetgen: %s painted at %dx%d, the table says %dx%d\n", s.path, img.w, img.h, s.width,
                         s.height);
            return 1;
        }
        std::vector<uint8_t> rgb = flatten(img, s.keyed, s.key, matteFor(s));
        write(s.path, encodeBmp(s.width, s.height, rgb));
        // The pixels are moved away here, so this has to come after the write that reads them.
        if (!contact.empty()) pictures.push_back({s.path, s.width, s.height, s.keyed, s.key, std::move(rgb)});
    }
    {
        // Unlike the sheets, which are flattened to RGB, this picture keeps its alpha channel.
        const Image icon = paintIcon(kWindowIconSize);
        write(kWindowIconFile, encodeBmpRgba(icon.w, icon.h, iconPixels(icon)));
    }
    if (!icons.empty()) {
        for (int size : kIconSizes) {
            const Image icon = paintIcon(size);
            const std::string side = std::to_string(size);
            const std::string name = side + "x" + side + "/apps/" + iconName + ".png";
            if (!writeFile(icons + "/" + name, encodePngRgba(icon.w, icon.h, iconPixels(icon)))) {
                std::fprintf(stderr, "assetgen: cannot write %s/%s\n", icons.c_str(), name.c_str());
                ok = false;
            }
        }
    }
    // The index alone ties a name to its sound, so the order of the names must follow the
    // numbering of synthEffect and composePiece.
    for (int e = 0; e < 19; ++e) write(kEffectFiles[e], encodeWav(synthEffect(e), 1, kSampleRate, 4));
    for (int m = 0; m < 5; ++m) write(kMusicFiles[m], composePiece(m));

    if (!contact.empty()) {
        int w = 0, h = 0;
        std::vector<uint8_t> rgb = contactSheet(pictures, w, h);
        if (!writeFile(contact, encodePng(w, h, rgb))) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", contact.c_str());
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
