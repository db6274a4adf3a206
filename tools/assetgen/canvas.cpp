/*
 * Paints pictures in memory as float RGBA with straight alpha and turns them into 8-bit RGB. The
 * shape functions reduce each figure to a point test and hand it to fillShape, which counts sample
 * hits and passes the share to Image::blend, where shapes, glows and text all meet. Text goes from
 * UTF-8 through FreeType into a coverage mask, which drawText blends in layers. FreeType and its
 * opened faces are kept in function statics and shared by all text calls. Last, flatten applies
 * the matte and the key colour.
 */
#include "canvas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sys/stat.h>

namespace assetgen {

// Clamping t lets the gradients hold their end colours outside their span. Alpha is interpolated
// along with the colour.
Col mix(const Col& p, const Col& q, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
}
Col scale(const Col& c, float k) {
    return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f), std::clamp(c.b * k, 0.0f, 1.0f), c.a};
}
Col withAlpha(const Col& c, float a) { return {c.r, c.g, c.b, a}; }

// The state is both the result and the input of the next draw, so adding or dropping one call
// changes all later values from the same generator.
uint32_t Rng::next() {
    // xorshift32: tiny, fast and the same everywhere.
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
}
// The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and 1 is never
// reached.
float Rng::unit() { return float(next() >> 8) / 16777216.0f; }
float Rng::range(float lo, float hi) { return lo + (hi - lo) * unit(); }
// For n of zero or less the answer is 0 and the state does not advance.
int Rng::below(int n) { return n <= 0 ? 0 : int(next() % uint32_t(n)); }

// Hashes a lattice point to a fixed value from 0 to 1, both included. The arithmetic is unsigned,
// so negative coordinates and overflow wrap in a defined way.
static float lattice(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return float(h & 0xFFFFFF) / 16777215.0f;
}

// Takes the hashed values at the four corners of the cell holding (x, y) and interpolates first
// along x, then along y.
float valueNoise(float x, float y, uint32_t seed, int periodX, int periodY) {
    float fx = std::floor(x), fy = std::floor(y);
    int ix = int(fx), iy = int(fy);
    float tx = x - fx, ty = y - fy;
    // Smoothstep flattens the slope at the cell borders, which hides the lattice: 0.25 becomes
    // 0.15625 and 0.5 stays 0.5.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    // The second modulo is for negative cells: with period 4, -1 % 4 is -1, which becomes 3. Cell
    // 4 becomes 0, so the right edge meets the left without a seam.
    auto wrap = [](int v, int p) { return p > 0 ? ((v % p) + p) % p : v; };
    int x0 = wrap(ix, periodX), x1 = wrap(ix + 1, periodX), y0 = wrap(iy, periodY), y1 = wrap(iy + 1, periodY);
    float a = lattice(x0, y0, seed), b = lattice(x1, y0, seed), c = lattice(x0, y1, seed), d = lattice(x1, y1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Sums octaves of noise, each at twice the frequency and half the weight of the one before, with
// its own seed so that the layers do not line up. At least one octave is needed, or the final
// division has a zero divisor.
float fbm(float x, float y, uint32_t seed, int octaves, int periodX, int periodY) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * valueNoise(x, y, seed + uint32_t(o) * 101u, periodX, periodY);
        norm += amp;
        x *= 2;
        y *= 2;
        // The period grows with the frequency, so every octave repeats over the same distance in
        // the picture. A period of 0 stays 0 and means no repeat.
        periodX *= 2;
        periodY *= 2;
        amp *= 0.5f;
    }
    // Dividing by the weights used keeps the result in 0 to 1; three octaves add up to 0.875.
    return sum / norm;
}

Image::Image(int width, int height) : w(width), h(height), px(size_t(width) * height, Col{0, 0, 0, 0}) {}

// Points outside the image are dropped here, so callers such as draw and drawText need no clipping
// of their own.
void Image::blend(int x, int y, const Col& c, float k) {
    if (!inside(x, y)) return;
    float sa = std::clamp(c.a * k, 0.0f, 1.0f);
    if (sa <= 0) return;
    Col& d = at(x, y);
    float oa = sa + d.a * (1 - sa);
    if (oa <= 0) {
        d = {0, 0, 0, 0};
        return;
    }
    // Colours are stored without alpha multiplied in, so the weighted sum is divided by the new
    // alpha. Half-opaque paint over a half-opaque pixel gives alpha 0.75, with weights 0.5 for the
    // new colour and 0.25 for the old.
    d.r = (c.r * sa + d.r * d.a * (1 - sa)) / oa;
    d.g = (c.g * sa + d.g * d.a * (1 - sa)) / oa;
    d.b = (c.b * sa + d.b * d.a * (1 - sa)) / oa;
    d.a = oa;
}

void Image::clear(const Col& c) { std::fill(px.begin(), px.end(), c); }

void Image::draw(const Image& src, int dx, int dy) {
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) blend(dx + x, dy + y, src.at(x, y));
}

// The result is always cw by ch; whatever lies outside the source stays fully transparent.
Image Image::crop(int x, int y, int cw, int ch) const {
    Image out(cw, ch);
    for (int j = 0; j < ch; ++j)
        for (int i = 0; i < cw; ++i)
            if (inside(x + i, y + j)) out.at(i, j) = at(x + i, y + j);
    return out;
}

// The box only limits which pixels are tested, so it must enclose the shape; anything outside it
// is cut off. It is clipped to the image first.
void fillShape(Image& img, float x0, float y0, float x1, float y1, const Inside& inside, const Paint& paint,
               int samples) {
    int ix0 = std::max(0, int(std::floor(x0))), iy0 = std::max(0, int(std::floor(y0)));
    int ix1 = std::min(img.w, int(std::ceil(x1))), iy1 = std::min(img.h, int(std::ceil(y1)));
    float step = 1.0f / samples;
    for (int y = iy0; y < iy1; ++y) {
        for (int x = ix0; x < ix1; ++x) {
            int hit = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx)
                    if (inside(x + (sx + 0.5f) * step, y + (sy + 0.5f) * step)) ++hit;
            // The colour is taken once, at the pixel centre, and the hits only scale its alpha: 12
            // of 16 gives coverage 0.75.
            if (hit) img.blend(x, y, paint(x + 0.5f, y + 0.5f), float(hit) / float(samples * samples));
        }
    }
}

// The returned function holds copies of its arguments and may outlive this call. An empty or
// reversed span gives the top colour throughout.
Paint vgrad(float y0, float y1, const Col& top, const Col& bottom) {
    return [=](float, float y) { return mix(top, bottom, y1 > y0 ? (y - y0) / (y1 - y0) : 0.0f); };
}
Paint hgrad(float x0, float x1, const Col& left, const Col& right) {
    return [=](float x, float) { return mix(left, right, x1 > x0 ? (x - x0) / (x1 - x0) : 0.0f); };
}
Paint radial(float cx, float cy, float r, const Col& centre, const Col& edge) {
    return [=](float x, float y) { return mix(centre, edge, std::hypot(x - cx, y - cy) / r); };
}

void fillRect(Image& img, float x0, float y0, float x1, float y1, const Paint& p) {
    // Two samples per side are at 0.25 and 0.75, so an edge at x = 3.5 gives pixel 3 half
    // coverage. The half-open test keeps touching rectangles from sharing samples.
    fillShape(img, x0, y0, x1, y1, [&](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; }, p, 2);
}
void fillCircle(Image& img, float cx, float cy, float r, const Paint& p) {
    fillEllipse(img, cx, cy, r, r, p);
}
void fillEllipse(Image& img, float cx, float cy, float rx, float ry, const Paint& p) {
    // The radii are divisors in the test below, so an empty ellipse leaves here.
    if (rx <= 0 || ry <= 0) return;
    fillShape(
        img, cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1,
        [=](float x, float y) {
            float dx = (x - cx) / rx, dy = (y - cy) / ry;
            return dx * dx + dy * dy <= 1.0f;
        },
        p);
}
void fillRing(Image& img, float cx, float cy, float r0, float r1, const Paint& p) {
    fillShape(
        img, cx - r1 - 1, cy - r1 - 1, cx + r1 + 1, cy + r1 + 1,
        [=](float x, float y) {
            float d = std::hypot(x - cx, y - cy);
            return d >= r0 && d <= r1;
        },
        p);
}
void fillRoundRect(Image& img, float x0, float y0, float x1, float y1, float rad, const Paint& p) {
    fillShape(
        img, x0, y0, x1, y1,
        [=](float x, float y) {
            if (x < x0 || x >= x1 || y < y0 || y >= y1) return false;
            // Clamping finds the nearest point of the rectangle inset by rad; the sample is inside
            // when it is within rad of it. For a 20 by 20 box with rad 5, (1, 1) is measured from
            // (5, 5), about 5.66 away, and is out, while (10, 1) is 4 from (10, 5) and is in. rad
            // must not exceed half the shorter side, because std::clamp needs ordered bounds.
            float cx = std::clamp(x, x0 + rad, x1 - rad), cy = std::clamp(y, y0 + rad, y1 - rad);
            return std::hypot(x - cx, y - cy) <= rad;
        },
        p);
}
// Fills by the even-odd rule, so regions that the outline encloses twice stay empty. Fewer than
// three points draw nothing.
void fillPolygon(Image& img, const std::vector<Pt>& pts, const Paint& p) {
    if (pts.size() < 3) return;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Pt& q : pts) {
        x0 = std::min(x0, q.x);
        y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x);
        y1 = std::max(y1, q.y);
    }
    fillShape(
        img, x0, y0, x1 + 1, y1 + 1,
        [&](float x, float y) {
            bool in = false;
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                const Pt &a = pts[i], &b = pts[j];
                // An edge counts when its ends lie on different sides of the sample's row. A
                // shared vertex is thus not counted twice, and level edges are skipped, which
                // keeps the divisor from being zero.
                if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
            }
            return in;
        },
        p);
}
void fillLine(Image& img, float x0, float y0, float x1, float y1, float width, const Paint& p) {
    float r = width / 2;
    float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    fillShape(
        img, std::min(x0, x1) - r - 1, std::min(y0, y1) - r - 1, std::max(x0, x1) + r + 1,
        std::max(y0, y1) + r + 1,
        [=](float x, float y) {
            // t is the nearest position along the segment; clamping it to the ends gives round
            // caps. When both ends coincide, t is 0 and the result is a dot.
            float t = len2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0f, 1.0f) : 0.0f;
            return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= r;
        },
        p);
}
void glow(Image& img, float cx, float cy, float r, const Col& c) {
    int x0 = std::max(0, int(cx - r - 1)), x1 = std::min(img.w, int(cx + r + 2));
    int y0 = std::max(0, int(cy - r - 1)), y1 = std::min(img.h, int(cy + r + 2));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / r;
            if (d >= 1) continue;
            // Squaring makes the falloff steep near the centre and gentle at the rim: halfway out,
            // a quarter of the colour's alpha is left.
            float k = (1 - d) * (1 - d);
            img.blend(x, y, c, k);
        }
}

// ---------------------------------------------------------------- text

namespace {

bool fileExists(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string firstExisting(std::initializer_list<const char*> names) {
    // The Debian packages put their fonts here; a few other systems use the
    // second and third places.
    static const char* dirs[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/TTF/",
                                 "/usr/share/fonts/dejavu/", "/usr/local/share/fonts/"};
    // Names are tried in order of preference, each in all the folders before the next name.
    // Absolute paths are checked as they stand.
    for (const char* n : names) {
        if (n[0] == '/') {
            if (fileExists(n)) return n;
            continue;
        }
        for (const char* d : dirs)
            if (fileExists(std::string(d) + n)) return std::string(d) + n;
    }
    return {};
}

// Initialised on first use and kept for the life of the process. A failure ends the program, so
// callers need not check the result.
FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            std::fprintf(stderr, "assetgen: FreeType cannot be initialised\n");
            std::exit(1);
        }
        return l;
    }();
    return lib;
}

FT_Face face(FontKind kind) {
    static std::map<FontKind, FT_Face> faces;
    auto it = faces.find(kind);
    if (it != faces.end()) return it->second;
    FT_Face f = nullptr;
    std::string path = findFont(kind);
    if (path.empty() || FT_New_Face(library(), path.c_str(), 0, &f) != 0) f = nullptr;
    // Failures are stored as null too, so a missing font is looked up only once. The face is
    // shared, so its size and transform carry over from one use to the next.
    faces[kind] = f;
    return f;
}

// Reads the length from the lead byte and adds six bits per following byte: E3 81 82 becomes
// 0x3042. Input is not validated; a sequence cut off by the end of the string yields the bits
// gathered so far.
std::vector<uint32_t> decodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        uint32_t cp = c;
        int extra = 0;
        if (c >= 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else if (c >= 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if (c >= 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        }
        ++i;
        for (int k = 0; k < extra && i < s.size(); ++k, ++i) cp = (cp << 6) | (s[i] & 0x3F);
        out.push_back(cp);
    }
    return out;
}

// A coverage mask with the pen origin at (ox, oy).
struct Mask {
    int w = 0, h = 0, ox = 0, oy = 0;
    std::vector<float> v;
    // Reading outside gives 0, which lets dilate look past the borders without checks.
    float at(int x, int y) const { return (x < 0 || y < 0 || x >= w || y >= h) ? 0.0f : v[size_t(y) * w + x]; }
    // Ink bounds are relative to the pen origin, with y growing downwards, so ink above the
    // baseline has negative y. The end values are exclusive.
    float inkX0 = 0, inkY0 = 0, inkX1 = 0, inkY1 = 0, advance = 0;
};

Mask renderMask(const std::string& utf8, const TextStyle& st) {
    Mask m;
    FT_Face main = face(st.font);
    FT_Face jp = face(FontKind::Japanese);
    // Without the main font the mask stays 0 by 0, which drawText takes as nothing to draw.
    if (!main) return m;
    std::vector<uint32_t> cps = decodeUtf8(utf8);
    int pad = int(st.size) + 8;
    // The size is an estimate from the number of characters, with padding that also leaves room
    // for an outline. Glyph pixels that fall beyond it are dropped in the copy loop.
    m.w = int(cps.size() * (st.size * 1.6f * st.squeeze + st.tracking + 2)) + 2 * pad;
    m.h = int(st.size * 2.2f) + 2 * pad;
    m.ox = pad;
    m.oy = pad + int(st.size * 1.1f);
    m.v.assign(size_t(m.w) * m.h, 0.0f);
    float pen = 0;
    // FreeType matrices are 16.16 fixed point: 0x10000 is 1.0, so only the width is squeezed.
    FT_Matrix mat{FT_Fixed(st.squeeze * 65536.0f), 0, 0, 0x10000};
    for (uint32_t cp : cps) {
        FT_Face f = main;
        // Glyph index 0 means the font lacks the character. The Japanese face is used only if it
        // has it; otherwise the main font draws its missing-glyph sign.
        if (FT_Get_Char_Index(f, cp) == 0 && jp && FT_Get_Char_Index(jp, cp) != 0) f = jp;
        // Sizes are in 1/64 point, and at 72 dpi a point is a pixel. This and the transform are
        // set for each character because the faces are shared.
        FT_Set_Char_Size(f, 0, FT_F26Dot6(st.size * 64), 72, 72);
        // The fraction of the pen position goes into the outline before rendering and the whole
        // part into the bitmap position: a pen at 10.25 gives a shift of 16/64 at column 10.
        FT_Vector delta{FT_Pos((pen - std::floor(pen)) * 64), 0};
        FT_Set_Transform(f, &mat, &delta);
        if (FT_Load_Char(f, cp, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) continue;
        FT_GlyphSlot g = f->glyph;
        int bx = m.ox + int(std::floor(pen)) + g->bitmap_left;
        int by = m.oy - g->bitmap_top;
        for (unsigned r = 0; r < g->bitmap.rows; ++r)
            for (unsigned c = 0; c < g->bitmap.width; ++c) {
                int x = bx + int(c), y = by + int(r);
                if (x < 0 || y < 0 || x >= m.w || y >= m.h) continue;
                float a = g->bitmap.buffer[r * g->bitmap.pitch + c] / 255.0f;
                float& d = m.v[size_t(y) * m.w + x];
                // Neighbouring glyphs may overlap, so coverage is added and capped at 1.
                d = std::min(1.0f, d + a);
            }
        // FreeType applies the transform to the advance as well, so it is already squeezed. The
        // tracking is added after the last character too.
        pen += g->advance.x / 64.0f + st.tracking;
    }
    m.advance = pen;
    int x0 = m.w, y0 = m.h, x1 = -1, y1 = -1;
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            if (m.v[size_t(y) * m.w + x] > 0.02f) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) x0 = y0 = x1 = y1 = m.ox;
    m.inkX0 = float(x0 - m.ox);
    m.inkY0 = float(y0 - m.oy);
    m.inkX1 = float(x1 + 1 - m.ox);
    m.inkY1 = float(y1 + 1 - m.oy);
    return m;
}

// Each pixel takes the strongest coverage nearby, weighted by a disc with a soft rim: for r = 2, a
// neighbour at distance 1 counts fully and one at distance 2 by half. The mask does not grow, so
// the outline has to fit in its padding.
Mask dilate(const Mask& m, float r) {
    Mask o = m;
    int ir = int(std::ceil(r));
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            float best = 0;
            for (int dy = -ir; dy <= ir; ++dy)
                for (int dx = -ir; dx <= ir; ++dx) {
                    float k = std::clamp(r + 0.5f - std::hypot(float(dx), float(dy)), 0.0f, 1.0f);
                    if (k > 0) best = std::max(best, m.at(x + dx, y + dy) * k);
                }
            o.v[size_t(y) * m.w + x] = best;
        }
    return o;
}

}  // namespace

std::string findFont(FontKind kind) {
    switch (kind) {
    case FontKind::Bold: return firstExisting({"DejaVuSans-Bold.ttf"});
    case FontKind::Regular: return firstExisting({"DejaVuSans.ttf"});
    case FontKind::CondensedBold: return firstExisting({"DejaVuSansCondensed-Bold.ttf", "DejaVuSans-Bold.ttf"});
    case FontKind::SerifBold: return firstExisting({"DejaVuSerif-Bold.ttf", "DejaVuSans-Bold.ttf"});
    case FontKind::MonoBold: return firstExisting({"DejaVuSansMono-Bold.ttf", "DejaVuSans-Bold.ttf"});
    case FontKind::Japanese:
        return firstExisting({"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
                              "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
                              "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf"});
    }
    return {};
}

bool checkFonts() {
    bool ok = true;
    for (FontKind k : {FontKind::Bold, FontKind::Regular, FontKind::CondensedBold, FontKind::SerifBold,
                       FontKind::MonoBold}) {
        // Finding the file is not enough: FreeType must also open it. The face opened here stays
        // cached for the drawing.
        if (findFont(k).empty() || !face(k)) ok = false;
    }
    if (!ok)
        std::fprintf(stderr,
                     "assetgen: the DejaVu fonts were not found (looked for DejaVuSans-Bold.ttf and its family in "
                     "/usr/share/fonts/truetype/dejavu/). Install the Debian package fonts-dejavu-core.\n");
    return ok;
}

// Renders the whole text just as drawText does, so the measured box matches the drawn ink, without
// the outline and shadow.
TextBox measureText(const std::string& utf8, const TextStyle& st) {
    Mask m = renderMask(utf8, st);
    return {m.inkX0, m.inkY0, m.inkX1, m.inkY1, m.advance};
}

void drawText(Image& img, const std::string& utf8, const TextStyle& st, float x, float baseline) {
    Mask m = renderMask(utf8, st);
    if (m.w == 0) return;
    // The shadow is cast from the widened mask, so it follows the outline. Shadow, outline and
    // fill are painted in that order, each over the last.
    Mask o = st.outline > 0 ? dilate(m, st.outline) : m;
    auto hard = [&](float v) { return st.hardEdge ? (v >= 0.5f ? 1.0f : 0.0f) : v; };
    // The mask is placed on whole pixels and so is copied without resampling.
    int px = int(std::lround(x)) - m.ox, py = int(std::lround(baseline)) - m.oy;
    float gy0 = m.inkY0 + m.oy, gy1 = m.inkY1 + m.oy;
    if (st.shadow > 0) {
        int s = int(std::lround(st.shadow));
        for (int y = 0; y < m.h; ++y)
            for (int xx = 0; xx < m.w; ++xx) {
                float a = hard(o.at(xx, y));
                if (a > 0) img.blend(px + xx + s, py + y + s, st.shadowCol, a);
            }
    }
    if (st.outline > 0)
        for (int y = 0; y < m.h; ++y)
            for (int xx = 0; xx < m.w; ++xx) {
                float a = hard(o.at(xx, y));
                if (a > 0) img.blend(px + xx, py + y, st.outlineCol, a);
            }
    for (int y = 0; y < m.h; ++y) {
        // The gradient spans the ink of this text, not the font's full height, so the topmost and
        // bottommost inked rows get nearly the pure end colours.
        Col c = mix(st.top, st.bottom, gy1 > gy0 ? (y + 0.5f - gy0) / (gy1 - gy0) : 0.0f);
        for (int xx = 0; xx < m.w; ++xx) {
            float a = hard(m.at(xx, y));
            if (a > 0) img.blend(px + xx, py + y, c, a);
        }
    }
}

TextStyle drawTextIn(Image& img, const std::string& utf8, TextStyle st, float x, float y, float w, float h,
                     Align align) {
    TextBox b{};
    // Every try renders the text again, and the count bounds the work even for a box that cannot
    // be met.
    for (int tries = 0; tries < 60; ++tries) {
        b = measureText(utf8, st);
        float iw = b.x1 - b.x0 + 2 * st.outline + (st.shadow > 0 ? st.shadow : 0);
        float ih = b.y1 - b.y0 + 2 * st.outline + (st.shadow > 0 ? st.shadow : 0);
        if (iw <= w && ih <= h) break;
        if (ih > h) {
            st.size *= 0.95f;
        } else if (st.squeeze > 0.72f) {
            st.squeeze *= 0.96f;
        } else {
            st.size *= 0.95f;
        }
    }
    float iw = b.x1 - b.x0, ih = b.y1 - b.y0;
    float extra = (st.shadow > 0 ? st.shadow : 0);
    float left;
    if (align == Align::Left)
        left = x + st.outline;
    else if (align == Align::Right)
        left = x + w - st.outline - extra - iw;
    else
        left = x + (w - iw - extra) / 2;
    float top = y + (h - ih - extra) / 2;
    // `left` and `top` are where the ink should start; taking off the ink offsets gives the pen
    // position. Rounding matches the whole-pixel placement in drawText.
    drawText(img, utf8, st, std::round(left - b.x0), std::round(top - b.y0));
    return st;
}

// ---------------------------------------------------------------- output

bool isSafeFromKey(uint8_t r, uint8_t g, uint8_t b, uint32_t key) {
    // In a 5-bit channel 16 becomes 2 and 239 becomes 29, clear of 0 and 31. One such channel is
    // enough to tell the pixel from a black key, or from a white one.
    if (key == 0) return std::max({r, g, b}) >= 16;
    return std::min({r, g, b}) <= 239;
}

std::vector<uint8_t> flatten(const Image& img, bool keyed, uint32_t key, const Col& matte, float threshold) {
    std::vector<uint8_t> out(size_t(img.w) * img.h * 3);
    uint8_t kr = uint8_t(key >> 16), kg = uint8_t(key >> 8), kb = uint8_t(key);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const Col& c = img.at(x, y);
            uint8_t* o = &out[(size_t(y) * img.w + x) * 3];
            // Coverage equal to the threshold still counts as drawn. Everything kept becomes
            // opaque through the matte, as the output has no alpha.
            if (keyed && c.a < threshold) {
                o[0] = kr;
                o[1] = kg;
                o[2] = kb;
                continue;
            }
            float a = std::clamp(c.a, 0.0f, 1.0f);
            float r = c.r * a + matte.r * (1 - a), g = c.g * a + matte.g * (1 - a), b = c.b * a + matte.b * (1 - a);
            auto q = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
            uint8_t R = q(r), G = q(g), B = q(b);
            if (keyed && !isSafeFromKey(R, G, B, key)) {
                if (key == 0) {
                    // Each channel is lifted on its own: with key 0, (3, 5, 9) becomes (16, 16,
                    // 16). For another key, (250, 245, 252) becomes 239 in all three.
                    R = std::max<uint8_t>(R, 16);
                    G = std::max<uint8_t>(G, 16);
                    B = std::max<uint8_t>(B, 16);
                } else {
                    R = std::min<uint8_t>(R, 239);
                    G = std::min<uint8_t>(G, 239);
                    B = std::min<uint8_t>(B, 239);
                }
            }
            o[0] = R;
            o[1] = G;
            o[2] = B;
        }
    return out;
}

}  // namespace assetgen
