/*
 * Paints the application icon at any size from one set of coordinates, then turns it into RGBA
 * bytes. Layers go on from back to front: tile, sun and stars, shell, cannon, hull, tracks and
 * wheels. Later shapes cover earlier ones, so the order of the calls is part of the picture.
 */
#include "icon.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Image paintIcon(int size) {
    Image img(size, size);
    // Everything is laid out on a 256-unit square.
    const float k = size / 256.0f;
    auto S = [k](float v) { return v * k; };

    // The tile: sky down to the horizon, then the ground.
    const float horizon = S(176);
    const Col skyTop = rgb(18, 24, 64), skyMid = rgb(84, 58, 128), skyLow = rgb(246, 146, 72);
    const Col groundTop = rgb(92, 78, 52), groundLow = rgb(44, 36, 26);
    // The two sky blends meet at t = 0.55, where both give skyMid, so no seam shows. On the
    // 256-unit square that is about y = 100, between the top at 8 and the horizon at 176.
    fillRoundRect(img, S(8), S(8), S(248), S(248), S(44), [&](float, float y) {
        if (y < horizon) {
            const float t = std::clamp((y - S(8)) / (horizon - S(8)), 0.0f, 1.0f);
            return t < 0.55f ? mix(skyTop, skyMid, t / 0.55f) : mix(skyMid, skyLow, (t - 0.55f) / 0.45f);
        }
        return mix(groundTop, groundLow, std::clamp((y - horizon) / (S(248) - horizon), 0.0f, 1.0f));
    });
    // The sun going down behind the field, and a few stars.
    glow(img, S(200), horizon, S(46), rgb(255, 210, 120, 0.8f));
    // Stars are left out below 48 pixels. At 48 a star's scaled radius would be about 0.41 pixel,
    // so the floor of 0.6 takes over.
    if (size >= 48) {
        for (const Pt& star : {Pt{48, 40}, Pt{92, 28}, Pt{196, 52}, Pt{220, 30}, Pt{36, 92}})
            fillCircle(img, S(star.x), S(star.y), std::max(0.6f, S(2.2f)), solid(rgb(255, 250, 220, 0.85f)));
    }

    // The tank, seen from behind as in play, its cannon pointing up the
    // field: drawn in tank units (80 x 55) scaled onto the tile.
    const float u = S(2.55f), ox = S(128) - 40 * u, oy = S(234) - 55 * u;
    auto P = [&](float x, float y) { return Pt{ox + x * u, oy + y * u}; };
    auto X = [&](float x) { return ox + x * u; };
    auto Y = [&](float y) { return oy + y * u; };
    const Col olive = rgb(104, 130, 66), oliveLight = rgb(170, 194, 104), oliveDark = rgb(52, 68, 34);
    const Col steel = rgb(70, 74, 80), steelDark = rgb(30, 32, 38);

    // A shell on its way up, glowing.
    glow(img, X(48), Y(-12), 9 * u, rgb(255, 190, 70, 0.9f));
    fillCircle(img, X(48), Y(-12), 3.4f * u, radial(X(47), Y(-13), 4 * u, rgb(255, 255, 230), rgb(255, 150, 30)));

    fillPolygon(img, {P(45, 2), P(51, 2), P(53, 24), P(43, 24)}, hgrad(X(43), X(53), oliveLight, oliveDark));
    fillRect(img, X(43.5f), Y(0), X(52.5f), Y(5), vgrad(Y(0), Y(5), rgb(96, 102, 106), steelDark));
    fillLine(img, X(38), Y(22), X(33), Y(13), 3 * u, solid(steel));
    fillPolygon(img, {P(27, 31), P(31, 19), P(40, 16), P(58, 16), P(64, 22), P(66, 31)},
                vgrad(Y(16), Y(31), oliveLight, olive));
    fillRoundRect(img, X(34), Y(21), X(40), Y(25), 1.5f * u, solid(oliveDark));
    fillRoundRect(img, X(52), Y(20), X(62), Y(27), 2 * u, solid(oliveDark));
    fillPolygon(img, {P(3, 41), P(8, 30), P(70, 30), P(78, 37), P(77, 42)}, vgrad(Y(30), Y(42), oliveLight, oliveDark));
    // The player's yellow chevron.
    fillPolygon(img, {P(14, 33), P(20, 33), P(24, 37), P(20, 41), P(14, 41), P(18, 37)}, solid(rgb(250, 200, 40)));
    fillRoundRect(img, X(3), Y(40), X(77), Y(55), 7 * u, solid(steelDark));
    fillRoundRect(img, X(5), Y(42), X(75), Y(53), 5.5f * u, solid(steel));
    // Wheel centres run from 12 to 68 tank units. A spacing of 11.2 and a radius of 5.2 leave 0.8
    // between neighbours.
    for (int i = 0; i < 6; ++i) {
        const float cx = X(12 + i * 11.2f), cy = Y(47.5f);
        fillCircle(img, cx, cy, 5.2f * u,
                   radial(cx - 1.5f * u, cy - 1.5f * u, 6 * u, rgb(156, 160, 156), rgb(60, 62, 64)));
        fillCircle(img, cx, cy, 2.0f * u, solid(steelDark));
    }
    return img;
}

std::vector<uint8_t> iconPixels(const Image& img) {
    std::vector<uint8_t> out(size_t(img.w) * img.h * 4);
    auto q = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (size_t i = 0; i < img.px.size(); ++i) {
        const Col& c = img.px[i];
        // Tested after rounding, so a pixel too faint to reach alpha 1 also gets zero colour, and
        // no invisible colour ends up in the output bytes.
        const uint8_t a = q(c.a);
        out[i * 4 + 0] = a != 0 ? q(c.r) : 0;
        out[i * 4 + 1] = a != 0 ? q(c.g) : 0;
        out[i * 4 + 2] = a != 0 ? q(c.b) : 0;
        out[i * 4 + 3] = a;
    }
    return out;
}

}  // namespace assetgen
