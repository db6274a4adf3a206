// The arithmetic of the game window shared by both backends: where the
// picture lies on a window or a screen, the scale a window opens at, the
// scale a window's size is nearest to, and the picture-sized area the game
// sees of a larger window. Pure functions, no SDL call.
#pragma once

#include "platform/platform.h"

namespace plat::common {

constexpr int kMostWindowScale = 8;

// The window options last set (SetWindowOptions), the defaults before.
const WindowOptions& CurrentWindowOptions();

// The picture's rectangle on a screen (or a window's client area) of the
// given size, centred, at the picture's aspect ratio: Fit is the largest
// such rectangle (LetterboxRect); Integer the largest whole multiple of the
// picture that fits, or the Fit rectangle on a screen smaller than the
// picture itself. Empty when a size is not positive.
Rect PictureRect(int pictureWidth, int pictureHeight, int screenWidth, int screenHeight, PictureScaling scaling);

// The scale a window opens at: `asked` (1 .. 8), or for 0 the largest, but
// never more than lets the client area (scale times the picture) with the
// window's frame (frameWidth, frameHeight: the borders' sums) fit into the
// usable area; at least 1.
int OpeningWindowScale(int asked, int pictureWidth, int pictureHeight, int usableWidth, int usableHeight,
                       int frameWidth, int frameHeight);

// The whole multiple of the picture nearest to a client area: the scale of
// the picture fitted into it, rounded to the nearest whole number (halves
// up), 1 .. 8.
int NearestWindowScale(int pictureWidth, int pictureHeight, int clientWidth, int clientHeight);

// The width x height rectangle centred on `area` (its offset from the
// area's corner rounded towards zero), and back: the area of the given size
// whose centred rectangle lies at `inner`.
Rect CentredIn(const Rect& area, int width, int height);
Rect AreaAround(const Rect& inner, int areaWidth, int areaHeight);

}  // namespace plat::common
