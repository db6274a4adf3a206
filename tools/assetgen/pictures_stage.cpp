// Scenery: the ground and sky of the playfield, clouds, the smoke screen,
// the menu backdrop tile and the launcher banner.
#include "pictures.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

const Col kHaze = rgb(176, 178, 168);

// The plain seen in perspective: rows near 0 are far away at the horizon,
// rows near 420 lie at the tank's feet. The vanishing point is above the
// middle of the playfield.
Col groundAt(float x, float y) {
    float t = (y + 24.0f) / 444.0f;  // ~0.05 at the horizon, 1 at the road
    float u = (x - 220.0f) / (t * 70.0f);
    float v = 6.0f / t;
    float n = fbm(u * 0.6f, v * 0.6f, 11, 4);
    float m = fbm(u * 3.0f, v * 3.0f, 23, 2);
    Col dry = rgb(150, 130, 84), green = rgb(96, 112, 62), dark = rgb(82, 78, 52);
    Col c = mix(mix(dry, green, std::clamp((n - 0.35f) * 2.5f, 0.0f, 1.0f)), dark, m * 0.35f);
    // Field furrows: lines of equal depth and lines to the vanishing point.
    float fv = v * 0.5f - std::floor(v * 0.5f);
    float fu = u * 0.25f - std::floor(u * 0.25f);
    float lineW = 0.05f / std::max(t, 0.2f);
    if (fv < lineW) c = scale(c, 0.9f);
    if (fu < 0.03f) c = scale(c, 0.93f);
    // The road the tank drives on.
    if (y >= 352) {
        float e = std::clamp((y - 352) / 10.0f, 0.0f, 1.0f);
        Col road = mix(rgb(124, 100, 70), rgb(104, 84, 58), m);
        float track = std::fmod(y, 9.0f) < 1.0f ? 0.9f : 1.0f;
        road = scale(road, track);
        c = mix(c, road, e);
    }
    // Haze towards the horizon.
    float haze = std::pow(std::clamp(1.0f - t, 0.0f, 1.0f), 3.0f) * 0.85f;
    return mix(c, kHaze, haze);
}

float ridge(float x, uint32_t seed, float base, float amp) {
    return base - amp * fbm(x / 60.0f, 0.5f, seed, 4);
}

Col skyAt(float x, float y) {
    Col c = y < 56 ? mix(rgb(36, 76, 168), rgb(186, 212, 236), std::pow(y / 56.0f, 1.4f)) : rgb(186, 212, 236);
    // Two mountain ranges, the far one paler.
    if (y >= ridge(x, 5, 54, 26)) c = mix(rgb(126, 146, 180), rgb(150, 164, 186), (y - 30) / 30.0f);
    if (y >= ridge(x + 300, 9, 60, 16)) c = mix(rgb(98, 116, 130), kHaze, std::clamp((y - 44) / 16.0f, 0.0f, 1.0f));
    if (y >= 60) c = groundAt(x * 0.5f + 110, (y - 60) * 0.05f);
    return c;
}

}  // namespace

Image paintGround(int w, int h) {
    Image img(w, h);
    fillShape(img, 0, 0, float(w), float(h), [](float, float) { return true; }, [](float x, float y) { return groundAt(x, y); }, 1);
    // Rocks and shrubs, larger the nearer they are.
    Rng rng(77);
    for (int i = 0; i < 140; ++i) {
        float y = rng.range(4, float(h) - 4);
        float x = rng.range(0, float(w));
        if (y > 345 && y < 425) continue;  // keep the road clear
        float t = (y + 24.0f) / 444.0f;
        float r = std::max(0.8f, 4.5f * t * rng.range(0.6f, 1.4f));
        bool shrub = rng.below(3) == 0;
        Col top = shrub ? rgb(70, 104, 50) : rgb(168, 160, 140);
        Col bottom = shrub ? rgb(40, 66, 34) : rgb(96, 90, 78);
        float haze = std::pow(std::clamp(1.0f - t, 0.0f, 1.0f), 3.0f) * 0.85f;
        top = mix(top, kHaze, haze);
        bottom = mix(bottom, kHaze, haze);
        fillEllipse(img, x + r * 0.3f, y + r * 0.35f, r * 1.3f, r * 0.45f, solid(rgb(60, 56, 40, 0.35f)));
        fillEllipse(img, x, y, r * 1.2f, r * 0.8f, vgrad(y - r, y + r, top, bottom));
    }
    for (Col& c : img.px) c.a = 1;
    return img;
}

Image paintSkyBand(int w, int h) {
    Image img(w, h);
    fillShape(img, 0, 0, float(w), float(h), [](float, float) { return true; }, [](float x, float y) { return skyAt(x, y); }, 2);
    for (Col& c : img.px) c.a = 1;
    return img;
}

Image paintCloud() {
    Image img(64, 32);
    const float blobs[][3] = {{14, 20, 9}, {26, 14, 11}, {40, 13, 10}, {51, 20, 9}, {32, 22, 10}, {20, 23, 7}, {45, 23, 7}};
    for (const auto& b : blobs) fillCircle(img, b[0], b[1], b[2] + 1.2f, solid(rgb(150, 170, 200)));
    for (const auto& b : blobs)
        fillCircle(img, b[0], b[1] - 0.8f, b[2], vgrad(b[1] - b[2], b[1] + b[2], rgb(255, 255, 255), rgb(200, 214, 236)));
    // Flat base.
    for (int y = 29; y < 32; ++y)
        for (int x = 0; x < 64; ++x) img.at(x, y) = Col{0, 0, 0, 0};
    return img;
}

Image paintSmokeStrip() {
    Image img(440, 50);
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 440; ++x) {
            float env = std::sin((y + 0.5f) / 50.0f * 3.14159f);
            float d = fbm(x / 46.0f, y / 18.0f, 31, 4) * env * 1.5f - 0.25f;
            float threshold = (bayer[y % 4][x % 4] + 0.5f) / 16.0f;
            if (d > threshold) {
                float k = 0.75f + 0.35f * fbm(x / 9.0f, y / 9.0f, 41, 2);
                img.at(x, y) = scale(rgb(176, 180, 190), k);
            }
        }
    return img;
}

Image paintBackdropTile() {
    Image img(80, 60);
    // Diamonds on a lattice that repeats every 80 x 60 pixels; the black
    // between them lets the white screen through.
    auto diamond = [&](float cx, float cy, float rx, float ry, const Col& c) {
        fillPolygon(img, {{cx, cy - ry}, {cx + rx, cy}, {cx, cy + ry}, {cx - rx, cy}}, solid(c));
    };
    const Col a = rgb(218, 228, 246), b = rgb(232, 238, 250);
    for (float ox : {0.0f, 80.0f})
        for (float oy : {0.0f, 60.0f}) diamond(ox, oy, 9, 6.75f, b);
    diamond(40, 30, 12, 9, a);
    diamond(40, 30, 6, 4.5f, b);
    // Small dots between the diamonds.
    for (Pt p : {Pt{40, 0}, Pt{40, 60}, Pt{0, 30}, Pt{80, 30}}) fillCircle(img, p.x, p.y, 1.6f, solid(a));
    return img;
}

Image paintBanner() {
    Image img(500, 100);
    fillShape(img, 0, 0, 500, 100, [](float, float) { return true; },
              [](float x, float y) {
                  if (y < 60) return skyAt(x + 20, y);
                  return groundAt(x * 0.9f - 5, (y - 60) * 4.5f + 150);
              },
              2);
    Image tank = paintTank().crop(0, 0, 80, 55);
    img.draw(tank, 402, 44);
    Image cloud = paintCloud();
    img.draw(cloud, 250, 2);
    img.draw(cloud, 20, 8);
    drawLogoText(img, 18, 6, 360, 60, false);
    if (!findFont(FontKind::Japanese).empty()) {
        TextStyle k;
        k.font = FontKind::Japanese;
        k.size = 18;
        k.top = rgb(255, 255, 255);
        k.bottom = rgb(255, 220, 200);
        k.outline = 1.5f;
        k.outlineCol = rgb(120, 14, 10);
        drawTextIn(img, "ゾルミナ", k, 150, 68, 110, 26);
    }
    for (Col& c : img.px) c.a = 1;
    return img;
}

}  // namespace assetgen
