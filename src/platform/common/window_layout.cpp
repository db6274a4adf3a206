/*
 * Computes the picture's rectangle, the window's scale and centred areas, and holds the one stored
 * set of window options. SetWindowOptions replaces that set and CurrentWindowOptions hands out a
 * read-only view of it. The layout functions never look at it: they work from their arguments
 * alone, so callers pass the scaling or scale they want.
 */
#include "platform/common/window_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/common/picture_scaler.h"

namespace plat::common {

namespace {
// The static is built on the first call, so defaults are ready whoever asks first.
WindowOptions& Options() {
    static WindowOptions options;
    return options;
}
}  // namespace

const WindowOptions& CurrentWindowOptions() { return Options(); }

}  // namespace plat::common

namespace plat {

void SetWindowOptions(const WindowOptions& options) {
    WindowOptions o = options;
    // 0 survives the clamp because OpeningWindowScale reads it as "the largest that fits".
    o.scale = std::clamp(o.scale, 0, common::kMostWindowScale);
    common::Options() = o;
}

}  // namespace plat

namespace plat::common {

// Platform choice: the picture keeps 4:3 in a window of any size, fitted or
// at a whole multiple (scaling = fit | integer), as full screen does.
Rect PictureRect(int pictureWidth, int pictureHeight, int screenWidth, int screenHeight, PictureScaling scaling) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return Rect{};
    // Whole division drops the remainder: 640 x 480 on 1920 x 1080 gives min(3, 2) = 2, so 1280 x
    // 960 at (320, 60).
    const int multiple = std::min(screenWidth / pictureWidth, screenHeight / pictureHeight);
    if (scaling == PictureScaling::Fit || multiple < 1)
        return LetterboxRect(pictureWidth, pictureHeight, screenWidth, screenHeight);
    const int w = multiple * pictureWidth, h = multiple * pictureHeight;
    const int x = (screenWidth - w) / 2, y = (screenHeight - h) / 2;
    return Rect{x, y, x + w, y + h};
}

int OpeningWindowScale(int asked, int pictureWidth, int pictureHeight, int usableWidth, int usableHeight,
                       int frameWidth, int frameHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0) return 1;
    int fits = std::min((usableWidth - frameWidth) / pictureWidth, (usableHeight - frameHeight) / pictureHeight);
    // A frame larger than the usable area makes the quotient zero or negative; the clamp lifts it
    // to 1.
    fits = std::clamp(fits, 1, kMostWindowScale);
    return asked >= 1 ? std::min(std::min(asked, kMostWindowScale), fits) : fits;
}

int NearestWindowScale(int pictureWidth, int pictureHeight, int clientWidth, int clientHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || clientWidth <= 0 || clientHeight <= 0) return 1;
    // The tighter side decides: 1600 x 1000 for 640 x 480 gives min(2.5, 2.08), so 2.
    const double scale = std::min(static_cast<double>(clientWidth) / pictureWidth,
                                  static_cast<double>(clientHeight) / pictureHeight);
    return std::clamp(static_cast<int>(std::floor(scale + 0.5)), 1, kMostWindowScale);
}

Rect CentredIn(const Rect& area, int width, int height) {
    const int left = area.left + (area.right - area.left - width) / 2;
    const int top = area.top + (area.bottom - area.top - height) / 2;
    return Rect{left, top, left + width, top + height};
}

Rect AreaAround(const Rect& inner, int areaWidth, int areaHeight) {
    // Halves the same difference as CentredIn, so an odd leftover pixel rounds alike and the two
    // undo each other exactly.
    const int left = inner.left - (areaWidth - (inner.right - inner.left)) / 2;
    const int top = inner.top - (areaHeight - (inner.bottom - inner.top)) / 2;
    return Rect{left, top, left + areaWidth, top + areaHeight};
}

}  // namespace plat::common
