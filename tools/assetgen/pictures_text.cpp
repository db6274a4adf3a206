// Lettering: digit strips, letter fonts, labels, menus, logos, the display
// panel, the instruction panel and the credits.
#include "pictures.h"

#include <cmath>

namespace assetgen {

namespace {

// The house colours: steel blue panels, gold numbers, cyan labels.
const Col kInk = rgb(14, 18, 40);
// These constants come in pairs: the Top and Bottom colours are handed to style() together and
// become the upper and lower colour of the lettering, so a change to one shows up wherever its
// pair is used.
const Col kGoldTop = rgb(255, 244, 170), kGoldBottom = rgb(236, 140, 28);
const Col kCyanTop = rgb(230, 250, 255), kCyanBottom = rgb(110, 190, 255);
const Col kRedTop = rgb(255, 190, 150), kRedBottom = rgb(226, 32, 24);
const Col kPinkTop = rgb(255, 255, 190), kPinkBottom = rgb(255, 70, 190);
const Col kNavyTop = rgb(70, 130, 235), kNavyBottom = rgb(16, 36, 120);

// Sets the six fields that the pictures vary most. Squeeze, tracking and shadow keep the defaults
// of TextStyle, so a caller that needs them assigns them on the returned copy before drawing. An
// outline of 0 is passed for small print, where a rim would fill the letters.
TextStyle style(FontKind f, float size, Col top, Col bottom, float outline = 1.2f, Col outlineCol = kInk) {
    TextStyle s;
    s.font = f;
    s.size = size;
    s.top = top;
    s.bottom = bottom;
    s.outline = outline;
    s.outlineCol = outlineCol;
    return s;
}

// Relies on the defaults of style() for the 1.2 pixel outline in kInk, so changing those defaults
// changes the labels too.
TextStyle label(float size = 14) { return style(FontKind::CondensedBold, size, kCyanTop, kCyanBottom); }

// Three overlapping fills, largest first, make a sunken box without separate edge lines. Dark
// survives as the left column and top row, light as the right column and bottom row, and the fill
// covers the rest. Another order would paint over the edges. The box keeps to x0..x1 and y0..y1,
// with a rim of one pixel.
void bevelBox(Image& img, float x0, float y0, float x1, float y1, const Col& fill, const Col& light, const Col& dark) {
    fillRect(img, x0, y0, x1, y1, solid(dark));
    fillRect(img, x0 + 1, y0 + 1, x1, y1, solid(light));
    fillRect(img, x0 + 1, y0 + 1, x1 - 1, y1 - 1, solid(fill));
}

void rivet(Image& img, float x, float y) {
    // The gradient centre sits 0.7 pixels up and left of the disc's centre, which puts the bright
    // spot where light from the upper left would fall.
    fillCircle(img, x, y, 2.2f, radial(x - 0.7f, y - 0.7f, 2.6f, rgb(200, 210, 230), rgb(60, 70, 90)));
}

}  // namespace

// ---------------------------------------------------------------- digits and letters

Image paintDigits(int colourway) {
    Image img(160, 16);
    TextStyle st;
    switch (colourway) {
    case 0: st = style(FontKind::Bold, 15, kGoldTop, kGoldBottom); break;
    case 1: st = style(FontKind::Bold, 15, kRedTop, kRedBottom, 1.2f, rgb(50, 8, 8)); break;
    case 2: st = style(FontKind::Bold, 15, kNavyTop, kNavyBottom, 1.0f, rgb(230, 236, 250)); break;
    default: st = style(FontKind::Bold, 15, kPinkTop, kPinkBottom, 1.2f, rgb(50, 10, 60)); break;
    }
    // Numbers are read along one line: every digit stands on the same
    // baseline, placed so that the ink of all ten together is centred in the
    // 16-pixel row (centring each digit on its own ink would lift a flat-
    // topped 5 above its round neighbours). Across, each is centred in its cell.
    const std::string all = "0123456789";
    for (int tries = 0; tries < 60; ++tries) {
        TextBox b = measureText(all, st);
        if (b.y1 - b.y0 + 2 * st.outline <= 16) break;
        st.size *= 0.95f;
    }
    float inkTop = 0, inkBottom = 0;
    for (int d = 0; d < 10; ++d) {
        TextBox b = measureText(all.substr(d, 1), st);
        while (b.x1 - b.x0 + 2 * st.outline > 16 && st.squeeze > 0.72f) {
            st.squeeze *= 0.96f;
            b = measureText(all.substr(d, 1), st);
        }
        inkTop = d == 0 ? b.y0 : std::min(inkTop, b.y0);
        inkBottom = d == 0 ? b.y1 : std::max(inkBottom, b.y1);
    }
    const float baseline = std::round((16 - (inkBottom - inkTop)) / 2 - inkTop);
    for (int d = 0; d < 10; ++d) {
        TextBox b = measureText(all.substr(d, 1), st);
        drawText(img, all.substr(d, 1), st, std::round(16.0f * d + (16 - (b.x1 - b.x0)) / 2 - b.x0), baseline);
    }
    return img;
}

Image paintLetters(int colourway) {
    Image img(300, 60);
    TextStyle st = colourway == 0 ? style(FontKind::Bold, 22.5f, rgb(120, 200, 255), rgb(20, 60, 180), 1.4f, rgb(8, 16, 56))
                                  : style(FontKind::Bold, 22.5f, rgb(255, 236, 110), rgb(230, 70, 20), 1.4f, rgb(70, 14, 6));
    // Platform choice: wide letters: words are set 30 pixels a letter, so
    // each letter's ink is centred in its cell (fitted to 27 pixels of it): a
    // narrow letter then leaves the same space on both sides instead of a gap
    // after it.
    st.squeeze = 1.55f;
    for (int n = 0; n < 26; ++n) {
        float cx = float((n % 10) * 30), cy = float((n / 10) * 20);
        const std::string letter(1, char('A' + n));
        if (n == 8) {
            // The narrow I: the letters that follow it are pulled 14 pixels
            // closer, so it is centred in the first 16 pixels of its cell.
            TextStyle s = st;
            s.squeeze = 1.2f;
            drawTextIn(img, letter, s, cx + 2, cy, 12, 20, Align::Centre);
        } else if (letter == "L") {
            // The option screen's mark for WINDOW stands 25 pixels into the
            // cell of the last L of "FULL": a narrower L (ink in columns 8
            // to 22) keeps clear of it, so the mark is not read as FULL's.
            drawTextIn(img, letter, st, cx + 7, cy, 16, 20, Align::Centre);
        } else {
            drawTextIn(img, letter, st, cx + 1.5f, cy, 27, 20, Align::Centre);
        }
    }
    return img;
}

// ---------------------------------------------------------------- head-up display

Image paintHudPanel() {
    // Painted from back to front: the metal ground, then the edges, the boxes, and last the small
    // parts that lie on them. A new element has to come after whatever it is meant to cover.
    Image img(200, 480);
    fillShape(
        img, 0, 0, 200, 480, [](float, float) { return true; },
        [](float x, float y) {
            // The noise is sampled ten times more slowly down the panel than across it, which
            // stretches its grain into vertical streaks like brushed metal.
            float n = fbm(x * 0.5f, y * 0.05f, 7, 3);
            Col base = mix(rgb(34, 44, 68), rgb(20, 25, 42), y / 480.0f);
            // The noise changes only the brightness: a value of 0.5 gives a factor of 1.0 and
            // leaves the base colour as it is.
            return scale(base, 0.9f + 0.2f * n);
        },
        1);
    // Outer bevel and the seam to the playfield.
    fillRect(img, 0, 0, 200, 2, solid(rgb(110, 128, 160)));
    fillRect(img, 0, 478, 200, 480, solid(rgb(12, 14, 24)));
    fillRect(img, 0, 0, 2, 480, solid(rgb(90, 104, 134)));
    fillRect(img, 198, 0, 200, 480, solid(rgb(12, 14, 24)));
    // This dark band runs the full height and is filled after the edges, so it covers the top and
    // bottom lines in columns 2 to 11. It stops at x = 12, where the boxes begin.
    fillRect(img, 2, 0, 12, 480, solid(rgb(24, 30, 48)));

    // The three colours go to bevelBox in this order: floor, lower right rim, upper left rim.
    const Col well = rgb(10, 13, 24), light = rgb(84, 100, 132), dark = rgb(6, 8, 14);
    bevelBox(img, 12, 4, 196, 33, well, light, dark);      // title plate
    bevelBox(img, 12, 66, 196, 93, well, light, dark);     // score
    bevelBox(img, 12, 124, 196, 194, well, light, dark);   // weapon
    bevelBox(img, 12, 204, 196, 326, well, light, dark);   // health
    bevelBox(img, 12, 350, 196, 405, well, light, dark);   // kills and milestone
    bevelBox(img, 12, 426, 196, 476, well, light, dark);   // gold
    // Troughs of the three health bars.
    for (float by : {234.0f, 272.0f, 309.0f}) bevelBox(img, 13, by - 2, 193, by + 12, rgb(4, 6, 12), light, dark);
    // The stock counter of the weapon.
    bevelBox(img, 154, 162, 193, 184, rgb(22, 28, 48), light, dark);
    // Divider between the kill count and the next milestone.
    fillRect(img, 102, 354, 104, 401, solid(rgb(48, 58, 84)));
    // Accent stripes under the section labels.
    for (float y : {64.0f, 122.0f, 202.0f, 348.0f, 424.0f})
        fillRect(img, 14, y, 194, y + 1, hgrad(14, 194, rgb(236, 150, 40), rgb(40, 50, 80)));
    // The rivet centre lies 8 pixels below the listed value, so the first is at y = 48. They have
    // to follow the boxes, because those at 352 and 428 overlap the top edges of boxes that begin
    // at 350 and 426.
    for (float y : {40.0f, 98.0f, 344.0f, 420.0f}) {
        rivet(img, 190, y + 8);
    }
    return img;
}

Image paintHudTitle() {
    // The strip is shared by two scripts if a Japanese font is found: Latin letters in the first
    // 118 pixels and katakana in the last 60. Otherwise the Latin name gets the full 180 pixels,
    // so the picture keeps its size either way.
    Image img(180, 20);
    TextStyle st = style(FontKind::Bold, 16, kGoldTop, kGoldBottom, 1.2f, rgb(40, 16, 4));
    st.squeeze = 1.1f;
    st.tracking = 1.5f;
    bool jp = !findFont(FontKind::Japanese).empty();
    if (jp) {
        drawTextIn(img, "ZORUMINA", st, 0, 0, 118, 20, Align::Left);
        TextStyle k = style(FontKind::Japanese, 13, rgb(255, 255, 255), rgb(190, 210, 255), 1.0f, kInk);
        drawTextIn(img, "ゾルミナ", k, 120, 1, 60, 19, Align::Right);
    } else {
        drawTextIn(img, "ZORUMINA", st, 0, 0, 180, 20);
    }
    return img;
}

Image paintDataInfo() {
    // Eight rows of 21 pixels make up the 168 pixel height, so row n starts at 21 * n and WRECKED,
    // row 7, fills 147 to 167. Inserting a word moves the rows below it.
    Image img(100, 168);
    TextStyle lab = label(15);
    drawTextIn(img, "CANNON", lab, 0, 0, 85, 21, Align::Left);
    drawTextIn(img, "GUN", lab, 0, 21, 85, 21, Align::Left);
    drawTextIn(img, "HULL", lab, 0, 42, 85, 21, Align::Left);
    drawTextIn(img, "SCORE", lab, 0, 63, 70, 21, Align::Left);
    drawTextIn(img, "ARMS", lab, 0, 84, 42, 21, Align::Left);
    drawTextIn(img, "GOLD", style(FontKind::CondensedBold, 15, kGoldTop, kGoldBottom), 0, 105, 85, 21, Align::Left);
    TextStyle red = style(FontKind::CondensedBold, 15, kRedTop, kRedBottom, 1.4f, rgb(40, 4, 4));
    drawTextIn(img, "BROKEN", red, 0, 126, 100, 21, Align::Left);
    drawTextIn(img, "WRECKED", red, 0, 147, 100, 21, Align::Left);
    return img;
}

Image paintEnexp() {
    // Seven rows of 25 pixels: three captions, then the two menu words in highlighted form, then
    // the same two in plain form.
    Image img(72, 175);
    drawTextIn(img, "KILLS", label(16), 0, 0, 72, 25, Align::Left);
    drawTextIn(img, "NEXT", style(FontKind::CondensedBold, 16, kRedTop, kRedBottom, 1.2f, rgb(40, 4, 4)), 0, 25, 72,
               25, Align::Left);
    drawTextIn(img, "GAME OVER", style(FontKind::CondensedBold, 16, kRedTop, kRedBottom, 1.3f, rgb(40, 4, 4)), 0, 50,
               72, 25);
    for (int hi = 0; hi < 2; ++hi) {
        for (int q = 0; q < 2; ++q) {
            // Highlighted RETRY and QUIT land at 75 and 100, the plain ones at 125 and 150. The
            // plain version of a word is therefore 50 pixels below its highlighted one.
            float y = hi ? 75.0f + 25 * q : 125.0f + 25 * q;
            const char* text = q == 0 ? "RETRY" : "QUIT";
            if (hi) {
                // The orange plate is filled first and the dark one inset by 2 pixels, leaving a
                // border of that width. The plate ends one pixel short of the row at top and
                // bottom, so it doesn't touch the neighbouring row.
                fillRoundRect(img, 1, y + 1, 71, y + 24, 5, solid(rgb(255, 190, 60)));
                fillRoundRect(img, 3, y + 3, 69, y + 22, 4, vgrad(y + 3, y + 22, rgb(150, 40, 10), rgb(70, 10, 4)));
                drawTextIn(img, text, style(FontKind::Bold, 15, rgb(255, 255, 220), rgb(255, 210, 90), 1.0f, rgb(60, 10, 0)),
                           3, y + 2, 66, 21);
            } else {
                // Uses the same box and font size as the highlighted text, so the word stays in
                // place when the highlight moves.
                drawTextIn(img, text, style(FontKind::Bold, 15, rgb(200, 210, 230), rgb(120, 130, 160)), 3, y + 2, 66, 21);
            }
        }
    }
    return img;
}

Image paintShotNames() {
    // Seven rows of 30 pixels, one per weapon name, in a fixed order. The fourth and last rows
    // hold two separate pieces of text.
    Image img(213, 210);
    TextStyle st = style(FontKind::Bold, 21, kGoldTop, kGoldBottom, 1.4f, rgb(44, 16, 2));
    // Single names stay within 180 pixels: the display clips the cell at the
    // screen edge and the shop prints the order right of it.
    drawTextIn(img, "SHELL", st, 0, 0, 180, 30, Align::Left);
    drawTextIn(img, "TWIN FLAME", st, 0, 30, 180, 30, Align::Left);
    drawTextIn(img, "BEAM", st, 0, 60, 180, 30, Align::Left);
    // Two-part names are cut at 92-94 and 70-72: keep those columns empty.
    drawTextIn(img, "QUAD", st, 0, 90, 88, 30, Align::Left);
    // QUAD's box ends at 88 and this one starts at 96, which leaves room around the cut for
    // outlines.
    drawTextIn(img, "FLAME", st, 96, 90, 112, 30, Align::Left);
    drawTextIn(img, "FIRE BOMB", st, 0, 120, 180, 30, Align::Left);
    drawTextIn(img, "THUNDER GUN", style(FontKind::Bold, 21, rgb(220, 250, 255), rgb(80, 170, 255), 1.4f, rgb(4, 20, 50)),
               0, 150, 180, 30, Align::Left);
    // ORB's box ends at 66 and VOLLEY's starts at 74, on either side of the cut at 70 to 72.
    drawTextIn(img, "ORB", st, 0, 180, 66, 30, Align::Left);
    drawTextIn(img, "VOLLEY", st, 74, 180, 130, 30, Align::Left);
    return img;
}

Image paintShotFont() {
    // Five rows of 21 pixels. The four labels are held to 65 pixels or less, while the warning in
    // the last row may use the full width of 200.
    Image img(200, 105);
    TextStyle lab = label(15);
    drawTextIn(img, "ORDER", lab, 0, 0, 65, 21, Align::Left);
    drawTextIn(img, "STOCK", lab, 0, 21, 65, 21, Align::Left);
    drawTextIn(img, "WEAPON", lab, 0, 42, 65, 21, Align::Left);
    drawTextIn(img, "PRICE", lab, 0, 63, 45, 21, Align::Left);
    drawTextIn(img, "NOT ENOUGH GOLD!", style(FontKind::Bold, 15, kRedTop, kRedBottom, 1.3f, rgb(40, 4, 4)), 0, 84, 200,
               21);
    return img;
}

Image paintGauge() {
    // Two strips of ten rows share the sheet: the coloured bar above and a pale one below, filled
    // column by column in the same pass so that their shading rows match.
    Image img(220, 20);
    for (int x = 0; x < 220; ++x) {
        // The colour ramp is spread over the first 175 columns and t stays at 1 for the remaining
        // 45. Red runs to yellow until t = 0.35, near x = 61, where the second ramp starts from
        // that same yellow, so no seam shows.
        float t = std::min(1.0f, x / 175.0f);
        Col c = t < 0.35f ? mix(rgb(230, 40, 30), rgb(250, 210, 40), t / 0.35f)
                          : mix(rgb(250, 210, 40), rgb(60, 230, 90), (t - 0.35f) / 0.4f);
        for (int y = 0; y < 10; ++y) {
            // Rows 0 and 1 are brightened and rows 8 and 9 darkened, which makes the flat strip
            // look rounded.
            float shade = y < 2 ? 1.35f : (y > 7 ? 0.6f : 1.0f);
            Col px = scale(c, shade);
            // Columns 4, 9, 14 and so on are darkened, dividing the bar into segments of 5 pixels.
            // The pale strip is computed from its own colour below and gets no grooves.
            if (x % 5 == 4) px = scale(px, 0.75f);  // segment grooves
            img.set(x, y, px);
            Col tr = scale(rgb(255, 236, 200), y < 2 ? 1.0f : (y > 7 ? 0.7f : 0.92f));
            img.set(x, y + 10, tr);
        }
    }
    return img;
}

Image paintHeatBar() {
    // Two bars, each 7 pixels wide, start at x = 0 and x = 10. Columns 7 to 9 between them are
    // left unpainted.
    Image img(17, 204);
    for (int y = 0; y < 204; ++y)
        for (int x = 0; x < 7; ++x) {
            // Half a sine wave across the width gives a round tube: about 0.76 at the two outer
            // columns and 1.15 at the middle one, x = 3. The added 0.5 samples pixel centres,
            // which keeps both sides symmetric.
            float k = 0.65f + 0.5f * std::sin((x + 0.5f) / 7.0f * 3.14159f);
            img.set(x, y, scale(rgb(255, 70, 30), k));
            img.set(x + 10, y, scale(rgb(80, 210, 255), k));
        }
    return img;
}

Image paintHeatFrame() {
    // Two cells of 10 pixels side by side. The left one keeps an opening of 7 columns, x = 1 to 7,
    // the width of one bar in paintHeatBar; changing either width means changing the other.
    Image img(20, 205);
    // Frame (left cell): an outline whose inside shows the bar.
    const Col light = rgb(170, 184, 210), dark = rgb(60, 70, 96);
    fillRect(img, 0, 0, 10, 2, solid(light));
    fillRect(img, 0, 204, 10, 205, solid(dark));
    fillRect(img, 0, 0, 1, 205, solid(light));
    // Filled last, so the dark right side wins both corners it shares with the top and bottom
    // edges.
    fillRect(img, 8, 0, 10, 205, solid(dark));
    // Everything else of the left cell stays white (the key).
    for (int y = 2; y < 204; ++y)
        for (int x = 1; x < 8; ++x) img.set(x, y, Col{1, 1, 1, 0});
    // Background (right cell): the dark trough with a scale.
    fillRect(img, 10, 0, 20, 205, solid(rgb(14, 18, 30)));
    // Marks at y = 2, 22 and so on to 202 give eleven lines, ten equal steps. They leave one pixel
    // free at each side of the trough.
    for (int y = 2; y < 204; y += 20) fillRect(img, 11, float(y), 19, float(y + 1), solid(rgb(44, 54, 80)));
    return img;
}

Image paintCountFrame() {
    // The layers go from the gold plate to the dark inset to the 38 by 20 window at (7, 8). The
    // two captions sit in the strips above and below that window.
    Image img(52, 38);
    fillRoundRect(img, 0, 0, 52, 38, 5, vgrad(0, 38, rgb(255, 200, 80), rgb(170, 70, 10)));
    fillRoundRect(img, 3, 3, 49, 35, 3, solid(rgb(30, 14, 10)));
    fillRect(img, 7, 8, 45, 28, solid(rgb(14, 10, 16)));
    drawTextIn(img, "TIME", style(FontKind::CondensedBold, 8, rgb(255, 230, 160), rgb(255, 170, 60), 0), 6, 27.5f, 40, 8);
    drawTextIn(img, "BONUS", style(FontKind::CondensedBold, 7, rgb(255, 230, 160), rgb(255, 170, 60), 0), 6, 2, 40, 7);
    // Opaque sheet: no pixel may be left transparent.
    for (Col& c : img.px)
        if (c.a < 1) {
            Col base = rgb(14, 10, 16);
            // Blends by coverage over the dark base: a corner pixel with alpha 0 becomes the base
            // itself, and an edge pixel with alpha 0.25 keeps a quarter of its own colour. Setting
            // alpha to 1 without this blend would turn soft edges into hard, wrongly coloured
            // ones.
            c = mix(base, Col{c.r, c.g, c.b, 1}, c.a);
            c.a = 1;
        }
    return img;
}

Image paintHit() {
    // Three rows of 16 pixels. The shout has its own pink style, and the two counter captions
    // share a navy one with a pale outline.
    Image img(38, 48);
    drawTextIn(img, "HIT!", style(FontKind::Bold, 14, kPinkTop, kPinkBottom, 1.2f, rgb(50, 10, 60)), 0, 0, 38, 16);
    TextStyle navy = style(FontKind::CondensedBold, 13, kNavyTop, kNavyBottom, 1.0f, rgb(230, 236, 250));
    drawTextIn(img, "HITS", navy, 0, 16, 38, 16, Align::Left);
    drawTextIn(img, "KILLS", navy, 0, 32, 38, 16, Align::Left);
    return img;
}

Image paintPause() {
    Image img(150, 30);
    TextStyle st = style(FontKind::Bold, 26, kCyanTop, kCyanBottom, 1.6f);
    // The extra spacing keeps the thick 1.6 pixel outlines of neighbouring letters apart.
    st.tracking = 3;
    drawTextIn(img, "PAUSE", st, 0, 0, 150, 30);
    return img;
}

Image paintPauseChoices() {
    // Two rows of 30 pixels, both aligned left so that the choices begin at the same x although
    // their lengths differ.
    Image img(200, 60);
    TextStyle st = style(FontKind::Bold, 20, kGoldTop, kGoldBottom, 1.4f, rgb(44, 16, 2));
    drawTextIn(img, "RESUME", st, 0, 0, 200, 30, Align::Left);
    drawTextIn(img, "EXIT GAME", st, 0, 30, 200, 30, Align::Left);
    return img;
}

Image paintArrow() {
    Image img(25, 25);
    // Both outlines mirror about y = 12.5, the middle of the 25 pixel height, for example 4 with
    // 21 and 0.5 with 24.5. Move points in such pairs or the arrow will look bent.
    std::vector<Pt> outer = {{2, 4}, {13, 4}, {13, 0.5f}, {24.5f, 12.5f}, {13, 24.5f}, {13, 21}, {2, 21}};
    std::vector<Pt> inner = {{4, 6}, {15, 6}, {15, 4.5f}, {21.7f, 12.5f}, {15, 20.5f}, {15, 19}, {4, 19}};
    // The larger dark shape goes down first; what the brighter inner shape leaves uncovered is the
    // outline.
    fillPolygon(img, outer, solid(rgb(60, 20, 4)));
    fillPolygon(img, inner, vgrad(5, 20, rgb(255, 240, 120), rgb(240, 110, 20)));
    // A strip at 60 percent opacity near the top of the shaft, laid over the gradient as a gloss.
    fillPolygon(img, {{5, 7}, {15, 7}, {15, 10}, {5, 10}}, solid(rgb(255, 255, 210, 0.6f)));
    return img;
}

Image paintMarker() {
    Image img(16, 16);
    // Same scheme as the arrow: a dark triangle with a smaller bright one on top, both centred on
    // x = 8.
    fillPolygon(img, {{8, 1}, {15.5f, 14}, {0.5f, 14}}, solid(rgb(6, 30, 50)));
    fillPolygon(img, {{8, 3.5f}, {13.3f, 12.5f}, {2.7f, 12.5f}}, vgrad(3, 13, rgb(200, 250, 255), rgb(40, 160, 240)));
    return img;
}

Image paintChoiceMarks() {
    Image img(16, 32);
    // The marks stand right after the letters of the option screen; a
    // column of their cell on either side stays empty, for air.
    // Highlighted (top): a glowing orange jewel.
    fillCircle(img, 8, 8, 7.0f, solid(rgb(90, 24, 4)));
    fillCircle(img, 8, 8, 5.8f, radial(6.5f, 6.5f, 6.5f, rgb(255, 250, 180), rgb(240, 90, 10)));
    // Plain (bottom): a steel-blue dot.
    fillCircle(img, 8, 24, 6.5f, solid(rgb(16, 26, 70)));
    fillCircle(img, 8, 24, 5.1f, radial(6.5f, 22.5f, 5.6f, rgb(150, 190, 250), rgb(30, 70, 170)));
    return img;
}

Image paintRanking() {
    Image img(200, 120);
    const char* names[5] = {"1ST", "2ND", "3RD", "4TH", "5TH"};
    // Names, tops and bottoms are read with the same index, so a place must have its entry in each
    // of the three arrays. Fourth and fifth share the navy pair.
    Col tops[5] = {rgb(255, 240, 140), rgb(236, 240, 250), rgb(250, 190, 140), kNavyTop, kNavyTop};
    Col bottoms[5] = {rgb(220, 130, 10), rgb(120, 130, 160), rgb(170, 80, 30), kNavyBottom, kNavyBottom};
    for (int i = 0; i < 5; ++i) {
        TextStyle st = style(FontKind::Bold, 18, tops[i], bottoms[i], 1.4f, kInk);
        st.squeeze = 1.1f;
        drawTextIn(img, names[i], st, 0, 20.0f * i, 75, 20, Align::Left);
    }
    // The sixth row, from y = 100, uses the full 200 pixels; the place names above it are limited
    // to 75.
    drawTextIn(img, "\u25C0 THIS PLAY", style(FontKind::Bold, 15, kRedTop, kRedBottom, 1.2f, rgb(50, 6, 6)), 0, 100, 200,
               20, Align::Left);
    return img;
}

Image paintStartBanner() {
    Image img(180, 30);
    TextStyle st = style(FontKind::Bold, 28, rgb(255, 255, 200), rgb(250, 150, 20), 2.0f, rgb(90, 20, 0));
    st.squeeze = 1.15f;
    st.tracking = 2;
    // The shadow fields are set by hand because style() doesn't take them.
    st.shadow = 2;
    st.shadowCol = rgb(40, 8, 0);
    drawTextIn(img, "START!", st, 0, 0, 180, 30);
    return img;
}

Image paintHowToPlay() {
    Image img(250, 150);
    fillRoundRect(img, 0, 0, 250, 150, 8, solid(rgb(230, 150, 40)));
    fillRoundRect(img, 2, 2, 248, 148, 7, vgrad(2, 148, rgb(24, 34, 66), rgb(12, 16, 32)));
    fillRect(img, 10, 21, 240, 22, hgrad(10, 240, rgb(236, 150, 40), rgb(40, 60, 110)));
    drawTextIn(img, "HOW TO PLAY", style(FontKind::Bold, 14, kGoldTop, kGoldBottom, 1.0f, rgb(40, 14, 2)), 0, 3, 250, 18);

    struct Row {
        const char* keys[3];
        const char* text;
    };
    const Row rows[] = {
        {{"\u2190", "\u2192", nullptr}, "MOVE THE TANK"},
        {{"X", nullptr, nullptr}, "MACHINE GUN (HOLD)"},
        {{"Z", nullptr, nullptr}, "MAIN WEAPON / OK"},
        {{"C", nullptr, nullptr}, "SWITCH WEAPON"},
        {{"ESC", nullptr, nullptr}, "PAUSE / QUIT"},
        {{"PRT SC", nullptr, nullptr}, "SCREENSHOT"},
    };
    // Key caps sit on whole pixel rows, and their letters at the size that
    // ends the top of a round letter on a pixel edge: at 9 pixels the C's top
    // spread over two half-covered rows, which the panel's stretch widened
    // into a blob above the letter (it read "Č").
    TextStyle keySt = style(FontKind::Bold, 10.8f, rgb(20, 24, 40), rgb(20, 24, 40), 0);
    TextStyle txt = style(FontKind::CondensedBold, 10.5f, rgb(236, 244, 255), rgb(170, 205, 255), 0);
    float y = 26;
    for (const Row& r : rows) {
        float x = 12;
        const float ky = std::round(y);
        for (const char* k : r.keys) {
            if (!k) break;
            TextBox b = measureText(k, keySt);
            float kw = std::max(14.0f, b.x1 - b.x0 + 8);
            fillRoundRect(img, x, ky, x + kw, ky + 13, 2.5f, solid(rgb(120, 130, 150)));
            fillRoundRect(img, x, ky, x + kw, ky + 12, 2.5f, vgrad(ky, ky + 12, rgb(250, 250, 255), rgb(190, 200, 215)));
            drawTextIn(img, k, keySt, x, ky, kw, 12);
            x += kw + 3;
        }
        drawTextIn(img, r.text, txt, 66, y - 1, 176, 14, Align::Left);
        y += 15.5f;
    }
    drawTextIn(img, "JOYSTICK: BUTTON 1 = X, 2 = Z, 3 = C", style(FontKind::CondensedBold, 9.5f, rgb(190, 205, 230),
               rgb(150, 170, 210), 0), 8, y, 234, 12);
    y += 15;
    fillRoundRect(img, 40, y, 210, y + 17, 4, solid(rgb(120, 30, 10)));
    drawTextIn(img, "PRESS  Z  TO START", style(FontKind::Bold, 11, rgb(255, 250, 200), rgb(255, 200, 80), 0), 40, y, 170,
               17);
    return img;
}

// Draws the name into the given box for several pictures, taking the font size from the box
// height: 72 gives 64.8 and 30 gives 27. The outline and shadow stay at 3 pixels whatever the
// size, so they look heavier on a small logo.
void drawLogoText(Image& img, float x, float y, float w, float h, bool onWhite) {
    TextStyle st = style(FontKind::Bold, h * 0.9f, rgb(255, 255, 255), rgb(120, 160, 220), 3.0f, rgb(10, 16, 44));
    st.top = rgb(240, 248, 255);
    st.bottom = rgb(70, 120, 210);
    st.squeeze = 1.2f;
    st.tracking = 1;
    st.shadow = onWhite ? 3 : 3;
    st.shadowCol = rgb(230, 110, 20);
    drawTextIn(img, "ZORUMINA", st, x, y, w, h);
}

Image paintIntroLogo() {
    Image img(200, 30);
    // Emblem: a gold star in a navy ring.
    fillCircle(img, 15, 15, 14, solid(rgb(16, 30, 80)));
    fillCircle(img, 15, 15, 11.5f, radial(12, 12, 14, rgb(70, 120, 220), rgb(20, 40, 110)));
    std::vector<Pt> star;
    for (int i = 0; i < 10; ++i) {
        // Starts at minus a quarter turn, straight up because y grows downwards, and advances by
        // 36 degrees. Alternating radii of 10 and 4.2 make five points: i = 0 gives the tip (15,
        // 5.5), i = 1 the notch near (17.5, 12.1).
        float a = -1.5708f + i * 0.6283f;
        float r = (i % 2) ? 4.2f : 10.0f;
        // The star's centre is half a pixel below the ring's. Its lower tips reach down only about
        // 8.1 pixels against 10 at the top, so the shift brings it nearer the middle.
        star.push_back({15 + r * std::cos(a), 15.5f + r * std::sin(a)});
    }
    fillPolygon(img, star, vgrad(6, 24, rgb(255, 240, 140), rgb(236, 140, 28)));
    TextStyle st = style(FontKind::Bold, 17, kNavyTop, kNavyBottom, 1.0f, rgb(10, 16, 50));
    st.tracking = 1;
    drawTextIn(img, "ZORUMINA TEAM", st, 33, 2, 166, 19, Align::Left);
    // The wide spacing comes from the blanks in the string, not from tracking.
    drawTextIn(img, "P R E S E N T S", style(FontKind::CondensedBold, 8, rgb(200, 90, 20), rgb(170, 60, 10), 0), 33, 21,
               166, 9, Align::Left);
    return img;
}

Image paintTitleLogo() {
    Image img(500, 100);
    // A red ribbon behind the lower part carries the katakana and the tag line.
    fillPolygon(img, {{20, 70}, {492, 70}, {480, 96}, {8, 96}}, solid(rgb(60, 6, 6)));
    // The bright ribbon lies just inside the dark one, which shows as its border. Both come before
    // the logo, whose box reaches down to y = 72 and overlaps the ribbon's upper edge.
    fillPolygon(img, {{22, 72}, {488, 72}, {477, 94}, {11, 94}}, vgrad(72, 94, rgb(230, 50, 30), rgb(140, 14, 10)));
    drawLogoText(img, 6, 0, 488, 72, true);
    TextStyle tag = style(FontKind::CondensedBold, 14, rgb(255, 246, 220), rgb(255, 210, 140), 0);
    tag.tracking = 2;
    if (!findFont(FontKind::Japanese).empty()) {
        TextStyle k = style(FontKind::Japanese, 17, rgb(255, 255, 255), rgb(255, 226, 180), 1.0f, rgb(60, 6, 6));
        drawTextIn(img, "ゾルミナ", k, 30, 72, 100, 22, Align::Left);
        drawTextIn(img, "ARMORED ARCADE ASSAULT", tag, 140, 73, 330, 21, Align::Right);
    } else {
        // With no katakana on the left, the tag line may use the ribbon from 20 to 480.
        drawTextIn(img, "ARMORED ARCADE ASSAULT", tag, 20, 73, 460, 21);
    }
    return img;
}

Image paintStaff() {
    // Roles only. Each block keeps its ink off its first and last rows: the
    // roll shows one block at a time, cut at its own rows.
    Image img(250, 500);
    // Three styles mark the levels: gold headings, pale roles and a smaller line for the aside.
    // Text positions below are absolute, so moving a block boundary means moving every text after
    // it by hand.
    TextStyle head = style(FontKind::Bold, 15, kGoldTop, kGoldBottom, 1.0f, rgb(40, 14, 2));
    head.tracking = 1;
    TextStyle role = style(FontKind::Bold, 13, rgb(240, 246, 255), rgb(170, 200, 250), 0.8f, rgb(10, 14, 30));
    TextStyle small = style(FontKind::CondensedBold, 12, rgb(214, 226, 246), rgb(170, 190, 230), 0.6f, rgb(10, 14, 30));
    // Block 0 (0-49): the title.
    drawLogoText(img, 10, 2, 230, 30, false);
    // Without a Japanese font this part of block 0 stays empty, and nothing below shifts.
    if (!findFont(FontKind::Japanese).empty())
        drawTextIn(img, "ゾルミナ", style(FontKind::Japanese, 14, rgb(255, 120, 90), rgb(230, 50, 30), 0.8f, rgb(40, 4, 4)),
                   0, 32, 250, 16);
    // Block 1 (50-74).
    drawTextIn(img, "- STAFF -", head, 0, 52, 250, 21);
    // Block 2 (75-124).
    drawTextIn(img, "GAME DESIGN", head, 0, 78, 250, 20);
    // The box ends at 121, inside the block's last row of 124.
    drawTextIn(img, "PROGRAMMING", head, 0, 101, 250, 20);
    // Block 3 (125-199).
    drawTextIn(img, "GRAPHICS", head, 0, 129, 250, 20);
    drawTextIn(img, "CHARACTER ART", role, 0, 151, 250, 20);
    drawTextIn(img, "BACKGROUNDS & EFFECTS", role, 0, 173, 250, 20);
    // Block 4 (200-249).
    drawTextIn(img, "SOUND", head, 0, 204, 250, 20);
    drawTextIn(img, "SOUND EFFECTS", role, 0, 226, 250, 20);
    // Block 5 (250-374).
    drawTextIn(img, "MUSIC", head, 0, 256, 250, 20);
    drawTextIn(img, "COMPOSITION & ARRANGEMENT", role, 0, 278, 250, 20);
    // Shares block 5 with the music credits; the gap from 298 to 312 sets it apart as a new
    // heading.
    drawTextIn(img, "TEST PLAY", head, 0, 312, 250, 20);
    drawTextIn(img, "QUALITY ASSURANCE", role, 0, 334, 250, 20);
    // The box ends at 372, which leaves the block's last rows, up to 374, free of ink.
    drawTextIn(img, "and many brave tank drivers", small, 0, 354, 250, 18);
    // Block 6 (375-399).
    drawTextIn(img, "SPECIAL THANKS", head, 0, 377, 250, 21);
    // Block 7 (400-449).
    drawTextIn(img, "YOU, THE PLAYER!", style(FontKind::Bold, 16, kPinkTop, kPinkBottom, 1.0f, rgb(40, 6, 50)), 0, 403, 250,
               22);
    drawTextIn(img, "THANK YOU FOR PLAYING", role, 0, 426, 250, 20);
    // Block 8 (450-499) is never seen; it stays empty.
    return img;
}

}  // namespace assetgen
