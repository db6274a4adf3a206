// A small painting kit for the generated pictures: float RGBA images,
// anti-aliased shapes by supersampling, gradients, value noise and text
// rendered through FreeType.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct Col {
    float r = 0, g = 0, b = 0, a = 1;
};

inline Col rgb(int r, int g, int b, float a = 1.0f) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }
Col mix(const Col& p, const Col& q, float t);
Col scale(const Col& c, float k);  // brightness, alpha kept
Col withAlpha(const Col& c, float a);

// Deterministic pseudo-random numbers (no dependence on the library or the
// environment, so that every build paints the same pixels).
class Rng {
public:
    explicit Rng(uint32_t seed) : s_(seed * 2654435761u + 0x9E3779B9u) {}
    uint32_t next();
    float unit();                     // [0, 1)
    float range(float lo, float hi);  // [lo, hi)
    int below(int n);                 // [0, n)
private:
    uint32_t s_;
};

// Smooth value noise in [0, 1], periodic with the given period (in lattice
// cells) when period > 0.
float valueNoise(float x, float y, uint32_t seed, int periodX = 0, int periodY = 0);
float fbm(float x, float y, uint32_t seed, int octaves, int periodX = 0, int periodY = 0);

class Image {
public:
    Image() = default;
    Image(int w, int h);
    int w = 0, h = 0;
    std::vector<Col> px;

    Col& at(int x, int y) { return px[size_t(y) * w + x]; }
    const Col& at(int x, int y) const { return px[size_t(y) * w + x]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }

    // Source-over blend of c at coverage k (0..1).
    void blend(int x, int y, const Col& c, float k = 1.0f);
    void set(int x, int y, const Col& c) {
        if (inside(x, y)) at(x, y) = c;
    }
    void clear(const Col& c);
    // Paints a sub-image onto this one at (dx, dy) with source-over.
    void draw(const Image& src, int dx, int dy);
    Image crop(int x, int y, int cw, int ch) const;
};

// Shape filling: `inside` tells whether a point (in pixel coordinates, pixel
// centres at +0.5) belongs to the shape, `paint` gives its colour there.
using Inside = std::function<bool(float, float)>;
using Paint = std::function<Col(float, float)>;
void fillShape(Image& img, float x0, float y0, float x1, float y1, const Inside& inside, const Paint& paint,
               int samples = 4);
inline Paint solid(const Col& c) {
    return [c](float, float) { return c; };
}
Paint vgrad(float y0, float y1, const Col& top, const Col& bottom);
Paint hgrad(float x0, float x1, const Col& left, const Col& right);
Paint radial(float cx, float cy, float r, const Col& centre, const Col& edge);

void fillRect(Image& img, float x0, float y0, float x1, float y1, const Paint& p);
void fillCircle(Image& img, float cx, float cy, float r, const Paint& p);
void fillEllipse(Image& img, float cx, float cy, float rx, float ry, const Paint& p);
void fillRing(Image& img, float cx, float cy, float r0, float r1, const Paint& p);
void fillRoundRect(Image& img, float x0, float y0, float x1, float y1, float rad, const Paint& p);
struct Pt {
    float x, y;
};
void fillPolygon(Image& img, const std::vector<Pt>& pts, const Paint& p);
void fillLine(Image& img, float x0, float y0, float x1, float y1, float width, const Paint& p);
// A soft glow: alpha falls off smoothly from the centre to radius r.
void glow(Image& img, float cx, float cy, float r, const Col& c);

// ---------------------------------------------------------------- text

enum class FontKind { Bold, Regular, CondensedBold, SerifBold, MonoBold, Japanese };

// Finds the font file of a kind; an empty string when no such font exists.
std::string findFont(FontKind kind);
// Every font the generator needs must be found; prints what is missing and
// returns false otherwise. The Japanese font is optional.
bool checkFonts();

struct TextStyle {
    FontKind font = FontKind::Bold;
    float size = 16;        // pixel size (em)
    float squeeze = 1.0f;   // horizontal scale of the glyphs
    float tracking = 0;     // extra pixels between characters
    Col top = rgb(255, 255, 255);
    Col bottom = rgb(255, 255, 255);
    float outline = 0;      // outline radius in pixels
    Col outlineCol = rgb(20, 20, 30);
    float shadow = 0;       // drop shadow offset (down-right), 0 = none
    Col shadowCol = rgb(0, 0, 0, 0.6f);
    bool hardEdge = false;  // threshold the coverage (for keyed cells shown at 1:1)
};

struct TextBox {
    float x0, y0, x1, y1;  // ink bounds, relative to the pen origin
    float advance;
};
TextBox measureText(const std::string& utf8, const TextStyle& st);
enum class Align { Left, Centre, Right };
// Draws text with its ink box aligned in the box (x, y, w, h): horizontally
// by `align`, vertically centred on the ink. Shrinks the size (and then
// squeezes) until the ink fits. Returns the style finally used.
TextStyle drawTextIn(Image& img, const std::string& utf8, TextStyle st, float x, float y, float w, float h,
                     Align align = Align::Centre);
// Draws text with the pen at (x, baseline).
void drawText(Image& img, const std::string& utf8, const TextStyle& st, float x, float baseline);

// ---------------------------------------------------------------- output

// Turns the picture into 8-bit RGB for a sheet. Pixels of coverage below
// `threshold` become the key; the others are blended over `matte` and kept
// away from the key colour by at least one step of every pixel format the
// game uses (so RGB565 conversion never turns a drawn pixel into the key).
std::vector<uint8_t> flatten(const Image& img, bool keyed, uint32_t key, const Col& matte, float threshold = 0.3f);
bool isSafeFromKey(uint8_t r, uint8_t g, uint8_t b, uint32_t key);

}  // namespace assetgen
