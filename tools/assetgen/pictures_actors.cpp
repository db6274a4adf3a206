// Actors: the tank, its shots, the enemies, explosions, pickups.
#include "pictures.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265f;

// Side view of the player's tank in an 80 x 55 cell at (ox, oy). The
// cannon points up: its muzzle is at (45..51, 0), the machine gun at (33, 17).
void drawTank(Image& img, float ox, float oy, int phase, bool loading) {
    // Turns cell coordinates into sheet coordinates, so that the shapes below can be given as if
    // the cell began at (0, 0). Parts are painted back to front, each covering the joints of the
    // one before.
    auto P = [&](float x, float y) { return Pt{ox + x, oy + y}; };
    const Col olive = rgb(104, 130, 66), oliveLight = rgb(160, 184, 96), oliveDark = rgb(52, 68, 34);
    const Col steel = rgb(70, 74, 80), steelDark = rgb(34, 36, 42);
    // Barrel first, so the turret covers its root.
    float recoil = loading ? 5.0f : 0.0f;
    // While loading, the top of the barrel drops from 2 to 7 but its root stays at 24, so the
    // barrel looks pushed into the turret. The band at the muzzle moves by the same amount.
    fillPolygon(img, {P(45, 2 + recoil), P(51, 2 + recoil), P(53, 24), P(43, 24)},
                hgrad(ox + 43, ox + 53, oliveLight, oliveDark));
    fillRect(img, ox + 43.5f, oy + recoil, ox + 52.5f, oy + 5 + recoil, vgrad(oy + recoil, oy + 5 + recoil, rgb(90, 96, 100), steelDark));
    // Machine gun on the turret's left.
    fillLine(img, ox + 38, oy + 22, ox + 33, oy + 13, 3, solid(steel));
    fillRect(img, ox + 31.5f, oy + 11, ox + 34.5f, oy + 14, solid(steelDark));
    // Turret.
    fillPolygon(img, {P(27, 31), P(31, 19), P(40, 16), P(58, 16), P(64, 22), P(66, 31)},
                vgrad(oy + 16, oy + 31, oliveLight, olive));
    fillRect(img, ox + 40, oy + 17, ox + 57, oy + 18.5f, solid(rgb(196, 214, 130)));
    fillRoundRect(img, ox + 34, oy + 21, ox + 40, oy + 25, 1.5f, solid(oliveDark));  // vision slit
    // The panel at the turret's rear lights up with a glow while loading and is dark otherwise;
    // its place is the same in both cases.
    if (loading) {
        fillRoundRect(img, ox + 52, oy + 20, ox + 62, oy + 27, 2, solid(rgb(255, 140, 30)));
        glow(img, ox + 57, oy + 23.5f, 7, rgb(255, 210, 90, 0.8f));
    } else {
        fillRoundRect(img, ox + 52, oy + 20, ox + 62, oy + 27, 2, solid(oliveDark));
    }
    // Hull with sloped front and back.
    fillPolygon(img, {P(3, 41), P(8, 30), P(70, 30), P(78, 37), P(77, 42)}, vgrad(oy + 30, oy + 42, oliveLight, oliveDark));
    fillPolygon(img, {P(8, 30), P(70, 30), P(72, 32), P(7, 32)}, solid(rgb(190, 206, 120)));
    // Yellow chevron: the player's mark.
    fillPolygon(img, {P(14, 33), P(20, 33), P(24, 37), P(20, 41), P(14, 41), P(18, 37)}, solid(rgb(250, 200, 40)));
    // Track: belt, tread marks that run with the phase, road wheels.
    fillRoundRect(img, ox + 3, oy + 40, ox + 77, oy + 55, 7, solid(steelDark));
    fillRoundRect(img, ox + 5, oy + 42, ox + 75, oy + 53, 5.5f, solid(steel));
    // The marks are 4 pixels apart and move one pixel per phase, so phase 4 would look like phase
    // 0 and the four running frames join up. Starting at -1 brings in marks from the left, and the
    // test below leaves out the rounded ends of the belt.
    for (int i = -1; i < 20; ++i) {
        float tx = ox + 5 + i * 4.0f + phase;
        if (tx < ox + 8 || tx > ox + 72) continue;
        fillRect(img, tx, oy + 40, tx + 1.5f, oy + 42, solid(rgb(110, 114, 118)));
        fillRect(img, tx, oy + 53, tx + 1.5f, oy + 55, solid(rgb(110, 114, 118)));
    }
    for (int i = 0; i < 6; ++i) {
        float cx = ox + 12 + i * 11.2f, cy = oy + 47.5f;
        fillCircle(img, cx, cy, 5.2f, radial(cx - 1.5f, cy - 1.5f, 6, rgb(150, 154, 150), rgb(60, 62, 64)));
        fillCircle(img, cx, cy, 2.0f, solid(steelDark));
        // The 0.7 radian step from wheel to wheel keeps the spokes from standing parallel.
        float a = phase * (kPi / 8) + i * 0.7f;
        fillLine(img, cx - 4 * std::cos(a), cy - 4 * std::sin(a), cx + 4 * std::cos(a), cy + 4 * std::sin(a), 1.2f,
                 solid(rgb(40, 42, 46)));
    }
}

// A fireball of radius r with a ragged, noisy edge; t runs 0..1 through the
// life of the explosion and turns fire into smoke.
void drawBlast(Image& img, float cx, float cy, float r, float t, uint32_t seed, const Col& core, const Col& fire,
               const Col& rim) {
    // The box is clipped to the picture, so a blast near the border draws just the part that lies
    // inside.
    int x0 = std::max(0, int(cx - r - 2)), x1 = std::min(img.w, int(cx + r + 3));
    int y0 = std::max(0, int(cy - r - 2)), y1 = std::min(img.h, int(cy + r + 3));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float ang = std::atan2(dy, dx);
            // The edge noise is read along a circle, from the cosine and sine of the angle. Read
            // from the angle itself it would jump where atan2 goes from pi to -pi and leave a
            // visible seam.
            float n = fbm(std::cos(ang) * 2.5f + 5, std::sin(ang) * 2.5f + 5, seed, 3);
            // A second noise, taken by pixel position and from another seed, mottles the fire and
            // decides where the smoke tears open.
            float m = fbm(x * 0.25f, y * 0.25f, seed + 7, 3);
            // Distance measured against the ragged edge in this direction: 0 in the centre, 1 on
            // the edge. With n at 0.5 the edge lies at 0.975 r.
            float d = std::hypot(dx, dy) / (r * (0.75f + 0.45f * n));
            if (d >= 1) continue;
            // Holes open up in the smoke as it thins out.
            if (t > 0.55f && m < (t - 0.55f) * 1.6f) continue;
            Col smoke = mix(rgb(120, 110, 100), rgb(60, 56, 54), d);
            Col c;
            // Falls with age and towards the edge. With m at 0.5 the centre starts at 1.25, held
            // to 1, and is pure core colour; at t = 1 it is below 0 and all smoke. The three bands
            // below share their border colours, fire at 0.7 and rim at 0.3, so no step shows
            // between them.
            float heat = std::clamp(1.25f - t * 1.35f - d * 0.6f + (m - 0.5f) * 0.5f, 0.0f, 1.0f);
            if (heat > 0.7f)
                c = mix(fire, core, (heat - 0.7f) / 0.3f);
            else if (heat > 0.3f)
                c = mix(rim, fire, (heat - 0.3f) / 0.4f);
            else
                c = mix(smoke, rim, heat / 0.3f);
            // Solid out to d = 0.75, then fading to nothing at the edge.
            float a = std::clamp((1 - d) * 4, 0.0f, 1.0f);
            img.blend(x, y, c, a);
        }
}

// Four slim arms a quarter turn apart, each a kite from its tip over two side points to the
// centre. The side points lie at 0.22 r, which sets how thin the arms are. A turn by pi / 2 gives
// the same star again.
void sparkle(Image& img, float cx, float cy, float r, float angle, const Col& c) {
    for (int k = 0; k < 4; ++k) {
        float a = angle + k * kPi / 2;
        fillPolygon(img,
                    {{cx + r * std::cos(a), cy + r * std::sin(a)},
                     {cx + r * 0.22f * std::cos(a + kPi / 2), cy + r * 0.22f * std::sin(a + kPi / 2)},
                     {cx, cy},
                     {cx + r * 0.22f * std::cos(a - kPi / 2), cy + r * 0.22f * std::sin(a - kPi / 2)}},
                    solid(c));
    }
}

}  // namespace

// Two columns and three rows of 80 x 55 cells. The top row holds the tank at rest and the tank
// loading, the other two the running frames.
Image paintTank() {
    Image img(160, 165);
    drawTank(img, 0, 0, 0, false);
    drawTank(img, 80, 0, 0, true);
    // Frames fill the rows from left to right: frame 3 goes to column 1 of the last row, at (80,
    // 110).
    for (int f = 0; f < 4; ++f) drawTank(img, float((f % 2) * 80), float(55 + (f / 2) * 55), f, false);
    return img;
}

// Three shots share this small sheet side by side: the shell in the first 12 columns, the bullet
// around column 14 and the beam in columns 16 to 29.
Image paintShots() {
    Image img(32, 12);
    // Main shell: a glowing round shell.
    glow(img, 6, 6, 6, rgb(255, 170, 40, 0.9f));
    fillCircle(img, 6, 6, 3.6f, radial(5, 5, 4, rgb(255, 255, 230), rgb(255, 160, 30)));
    // Gun bullet: a yellow tracer, bright at its head.
    fillRoundRect(img, 12.5f, 0, 15.5f, 12, 1.5f, vgrad(0, 12, rgb(255, 255, 220), rgb(240, 140, 20)));
    // Beam segment: a column that tiles seamlessly upwards.
    for (int x = 16; x < 30; ++x) {
        // Distance from the beam's axis, in units of its half width of 7. Below 0.3 the beam is
        // white, and beyond that it shades from cyan to blue.
        float d = std::fabs((x + 0.5f) - 23.0f) / 7.0f;
        Col c = d < 0.3f ? rgb(255, 255, 255) : mix(rgb(140, 250, 255), rgb(30, 110, 255), (d - 0.3f) / 0.7f);
        for (int y = 0; y < 12; ++y) {
            // One whole sine wave over the 12 rows, so a row 12 would equal row 0 and stacked
            // segments show no joint.
            float ripple = 0.9f + 0.1f * std::sin((y / 12.0f) * 2 * kPi);
            // Just the outermost column on either side, where d is 6.5 / 7 = 0.93, is half
            // transparent.
            img.set(x, y, Col{c.r * ripple, c.g * ripple, c.b, d < 0.92f ? 1.0f : 0.6f});
        }
    }
    return img;
}

// Three kinds of enemy in rows of 50 pixels, with three animation frames of 60 pixels across.
Image paintEnemies() {
    Image img(180, 150);
    for (int f = 0; f < 3; ++f) {
        // Row 0: the slow heavy crawler, violet armour, wide treads.
        {
            float ox = 60.0f * f, oy = 0;
            for (int side = 0; side < 2; ++side) {
                float tx = side ? ox + 46 : ox + 2;
                fillRoundRect(img, tx, oy + 14, tx + 12, oy + 48, 3, solid(rgb(40, 36, 50)));
                for (int k = 0; k < 6; ++k) {
                    // The marks are 6 pixels apart and move down 2 in each frame. fmod brings a
                    // mark that leaves the bottom back to the top: k = 5 in frame 2 stands at 34
                    // and returns to 1.
                    float ty = oy + 15 + std::fmod(k * 6.0f + f * 2.0f, 33.0f);
                    fillRect(img, tx + 1, ty, tx + 11, ty + 2, solid(rgb(96, 90, 110)));
                }
            }
            fillPolygon(img, {{ox + 12, oy + 46}, {ox + 8, oy + 20}, {ox + 16, oy + 10}, {ox + 44, oy + 10}, {ox + 52, oy + 20},
                              {ox + 48, oy + 46}},
                        vgrad(oy + 10, oy + 46, rgb(170, 130, 220), rgb(70, 40, 110)));
            fillPolygon(img, {{ox + 18, oy + 22}, {ox + 22, oy + 4}, {ox + 38, oy + 4}, {ox + 42, oy + 22}},
                        vgrad(oy + 4, oy + 22, rgb(210, 180, 250), rgb(110, 70, 160)));
            // The cannon looking at the viewer.
            fillCircle(img, ox + 30, oy + 28, 7, solid(rgb(40, 24, 56)));
            fillCircle(img, ox + 30, oy + 28, 4, solid(rgb(20, 16, 24)));
            // 2.1 radians is about a third of a turn, so the three frames cover one full pulse of
            // the eye.
            float pulse = 0.5f + 0.5f * std::sin(f * 2.1f);
            Col eye = mix(rgb(255, 80, 40), rgb(255, 230, 120), pulse);
            fillRect(img, ox + 23, oy + 12, ox + 37, oy + 16, solid(eye));
            glow(img, ox + 30, oy + 14, 8, withAlpha(eye, 0.5f));
        }
        // Row 1: the alert drone, a red saucer with a flashing beacon.
        {
            float ox = 60.0f * f, oy = 50;
            fillEllipse(img, ox + 30, oy + 30, 28, 10, vgrad(oy + 20, oy + 40, rgb(255, 120, 100), rgb(130, 16, 16)));
            fillEllipse(img, ox + 30, oy + 27, 28, 4, solid(rgb(255, 170, 150)));
            fillEllipse(img, ox + 30, oy + 22, 14, 10, vgrad(oy + 12, oy + 30, rgb(250, 240, 250), rgb(120, 130, 170)));
            for (int k = 0; k < 5; ++k) {
                float lx = ox + 10 + k * 10;
                // Lamps 0 and 3 are lit in frame 0, lamp 2 in frame 1, and lamps 1 and 4 in frame
                // 2, so the light seems to run to the left.
                bool on = (k + f) % 3 == 0;
                fillCircle(img, lx, oy + 33, 2, solid(on ? rgb(255, 255, 160) : rgb(90, 20, 20)));
            }
            // The beacon goes from half lit to bright to dark; the dark frame gets no glow either.
            Col beacon = f == 1 ? rgb(255, 250, 140) : (f == 0 ? rgb(255, 170, 30) : rgb(130, 60, 20));
            fillCircle(img, ox + 30, oy + 9, 4, solid(beacon));
            if (f != 2) glow(img, ox + 30, oy + 9, f == 1 ? 12.0f : 8.0f, withAlpha(beacon, 0.7f));
            fillRect(img, ox + 29, oy + 11, ox + 31, oy + 14, solid(rgb(80, 80, 90)));
        }
        // Row 2: the accelerating dart, green jet with a growing afterburner.
        {
            float ox = 60.0f * f, oy = 100;
            // The nose points down, so the burner sits at the upper end of the cell. Its glow
            // grows by 4 pixels a frame and is painted before the hull, which then covers the
            // middle of it.
            float burn = 6 + 4 * f;
            glow(img, ox + 30, oy + 10, burn + 6, rgb(120, 255, 200, 0.7f));
            fillPolygon(img, {{ox + 30, oy + 48}, {ox + 58, oy + 14}, {ox + 40, oy + 18}, {ox + 30, oy + 6}, {ox + 20, oy + 18},
                              {ox + 2, oy + 14}},
                        vgrad(oy + 6, oy + 48, rgb(200, 255, 170), rgb(30, 120, 60)));
            fillPolygon(img, {{ox + 30, oy + 44}, {ox + 36, oy + 20}, {ox + 30, oy + 12}, {ox + 24, oy + 20}},
                        vgrad(oy + 12, oy + 44, rgb(250, 255, 240), rgb(90, 180, 120)));
            fillEllipse(img, ox + 30, oy + 30, 3, 6, solid(rgb(20, 40, 60)));
            fillCircle(img, ox + 30, oy + 10, 3 + f * 0.8f, solid(rgb(255, 255, 230)));
        }
    }
    return img;
}

Image paintFireEnemy() {
    Image img(30, 40);
    // A falling fire bomb: flames stream up behind it.
    drawBlast(img, 15, 11, 10, 0.1f, 3, rgb(255, 255, 200), rgb(255, 150, 30), rgb(200, 40, 10));
    // The body is painted over the flames and narrows to a point at the bottom, the way it falls.
    // The two fins and the band follow, so that they lie on top of it.
    fillPolygon(img, {{15, 39}, {23, 26}, {22, 14}, {8, 14}, {7, 26}}, hgrad(7, 23, rgb(250, 120, 60), rgb(110, 20, 10)));
    fillPolygon(img, {{4, 10}, {9, 16}, {9, 20}, {4, 18}}, solid(rgb(90, 20, 10)));
    fillPolygon(img, {{26, 10}, {21, 16}, {21, 20}, {26, 18}}, solid(rgb(90, 20, 10)));
    fillRect(img, 8, 20, 22, 23, solid(rgb(255, 220, 80)));
    fillEllipse(img, 12, 28, 2, 5, solid(rgb(255, 190, 150, 0.7f)));
    return img;
}

// Nine frames of 60 pixels, with t running from 0 to 1. The flag changes the colours, the first
// radius and the flash; both kinds reach a radius of 29 at the end.
Image paintExplosion(bool tank) {
    Image img(540, 60);
    for (int i = 0; i < 9; ++i) {
        float t = i / 8.0f;
        // The square root makes the blast shoot out first and then slow down: the ordinary one
        // grows from 7 to 18 by frame 2, half its growth in a quarter of the time.
        float r = tank ? 10 + 19 * std::sqrt(t) : 7 + 22 * std::sqrt(t);
        float cx = 60.0f * i + 30, cy = 30;
        if (i == 0) glow(img, cx, cy, 26, tank ? rgb(255, 255, 255, 0.9f) : rgb(255, 240, 180, 0.8f));
        // The seed changes with the frame, so the ragged edge flickers and doesn't merely swell.
        // The two kinds use separate ranges of seeds.
        if (tank)
            drawBlast(img, cx, cy, r, t, 100 + i, rgb(255, 255, 255), rgb(255, 230, 120), rgb(230, 60, 160));
        else
            drawBlast(img, cx, cy, r, t, 200 + i, rgb(255, 255, 210), rgb(255, 160, 30), rgb(200, 40, 10));
        // Rays of radius 10, 18 and 26 in the opening frames, turned a little further each time.
        if (i < 3) sparkle(img, cx, cy, 10.0f + 8 * i, 0.4f * i, rgb(255, 255, 230, 0.9f));
    }
    return img;
}

// Four cells of 12 pixels in which the flash grows from radius 2.5 to 6.1. The glow comes first,
// the star over it and the white centre last, so that the brightest part stays on top.
Image paintLoadingFlash() {
    Image img(48, 15);
    for (int i = 0; i < 4; ++i) {
        float cx = 12.0f * i + 6, cy = 8;
        float r = 2.5f + 1.2f * i;
        glow(img, cx, cy, r + 2.5f, rgb(255, 200, 80, 0.9f));
        sparkle(img, cx, cy, r + 1.5f, i * 0.5f, rgb(255, 255, 220));
        fillCircle(img, cx, cy, r * 0.45f, solid(rgb(255, 255, 255)));
    }
    return img;
}

Image paintFireTrail() {
    Image img(330, 30);
    for (int i = 0; i < 11; ++i) {
        float t = i / 10.0f;
        // The age starts at 0.15, already ablaze, and reaches 1 in the last of the eleven frames,
        // where it is smoke. Meanwhile the puff widens from 5 to 13 and sinks by 2 pixels.
        drawBlast(img, 30.0f * i + 15, 15 + t * 2, 5 + 8 * t, 0.15f + t * 0.85f, 300 + i, rgb(255, 255, 200),
                  rgb(255, 150, 30), rgb(190, 40, 10));
    }
    return img;
}

// Six cells of 15 pixels. The flag changes just the three colours, so the two sheets have the same
// shapes frame by frame.
Image paintSmallExplosion(bool chain) {
    Image img(90, 15);
    Col core = chain ? rgb(230, 255, 240) : rgb(255, 255, 220);
    Col mid = chain ? rgb(80, 255, 170) : rgb(255, 170, 40);
    Col edge = chain ? rgb(20, 150, 120) : rgb(210, 50, 10);
    for (int i = 0; i < 6; ++i) {
        float t = i / 5.0f;
        float cx = 15.0f * i + 7.5f, cy = 7.5f;
        float r = 2.5f + 4.5f * std::sqrt(t);
        if (i < 4) sparkle(img, cx, cy, r + 2, i * 0.6f, withAlpha(mid, 1 - t * 0.5f));
        // The disc is gone from frame 4 on, where t reaches 0.8. Before that it shrinks against r,
        // which leaves room for the ring.
        if (t < 0.8f) fillCircle(img, cx, cy, r * (1 - t * 0.6f), radial(cx, cy, r, core, mid));
        // The ring begins at full strength in frame 2, where t is 0.4, and has faded to 0.6 less
        // in the last frame.
        if (i >= 2) fillRing(img, cx, cy, r, r + 1.2f, solid(withAlpha(edge, 1.0f - (t - 0.4f))));
    }
    return img;
}

Image paintFlames() {
    Image img(96, 16);
    for (int i = 0; i < 6; ++i) {
        float t = i / 5.0f;
        // Here the radius shrinks from 7.5 to 4 while the age goes from 0.1 to 0.8, so the flame
        // burns down where the explosions spread.
        drawBlast(img, 16.0f * i + 8, 8, 7.5f - 3.5f * t, 0.1f + 0.7f * t, 400 + i, rgb(255, 255, 210), rgb(255, 170, 40),
                  rgb(230, 60, 10));
    }
    return img;
}

// Eight cells of 15 pixels for each kind. The angle a advances by 22.5 degrees a frame, and the
// shapes use it so that frame 8 would match frame 0.
Image paintSparks(int kind) {
    Image img(120, 15);
    for (int i = 0; i < 8; ++i) {
        float cx = 15.0f * i + 7.5f, cy = 7.5f, a = i * kPi / 8;
        if (kind == 0) {
            // Thunder bullet: a crackling electric ball.
            glow(img, cx, cy, 7.5f, rgb(120, 200, 255, 0.9f));
            for (int k = 0; k < 3; ++k) {
                // Twice a makes 45 degrees a frame, a full turn over the eight. The arms stand 2.1
                // radians apart, about a third of a circle.
                float b = a * 2 + k * 2.1f;
                fillLine(img, cx, cy, cx + 4 * std::cos(b), cy + 4 * std::sin(b), 1.2f, solid(rgb(220, 250, 255)));
                // The outer part of the arm bends off by 0.6 radians, which gives the bolt its
                // kink.
                fillLine(img, cx + 4 * std::cos(b), cy + 4 * std::sin(b), cx + 6.5f * std::cos(b + 0.6f),
                         cy + 6.5f * std::sin(b + 0.6f), 1.0f, solid(rgb(160, 220, 255)));
            }
            fillCircle(img, cx, cy, 2.6f, solid(rgb(255, 255, 255)));
        } else if (kind == 1) {
            // Bomblet: a small spinning fireball.
            glow(img, cx, cy, 7.5f, rgb(255, 140, 30, 0.9f));
            // The star turns by a alone, half a turn over the strip. That is enough for a loop, as
            // its four arms repeat at each quarter turn.
            sparkle(img, cx, cy, 6.5f, a, rgb(255, 230, 120));
            fillCircle(img, cx, cy, 3.2f, radial(cx - 1, cy - 1, 4, rgb(255, 255, 230), rgb(255, 120, 20)));
        } else {
            // Shrapnel: a hot metal shard tumbling.
            std::vector<Pt> shard;
            // Uneven radii make the shard lopsided; a regular pentagon would hardly show that it
            // turns.
            const float rs[5] = {6.5f, 3.0f, 5.5f, 2.5f, 4.5f};
            for (int k = 0; k < 5; ++k) {
                float b = a * 2 + k * 2 * kPi / 5;
                shard.push_back({cx + rs[k] * std::cos(b), cy + rs[k] * std::sin(b)});
            }
            glow(img, cx, cy, 7, rgb(255, 160, 60, 0.5f));
            fillPolygon(img, shard, radial(cx - 2, cy - 2, 7, rgb(255, 240, 200), rgb(150, 110, 90)));
        }
    }
    return img;
}

Image paintOrbs() {
    Image img(90, 15);
    // Frame k (0..5) sits at x = 15 * ((k + 1) % 6); cells are 14 x 14.
    for (int k = 0; k < 6; ++k) {
        // The strip is shifted by one cell: frame 0 stands at x = 15 and frame 5 at x = 0.
        // Whatever cuts out the frames has to count the same way.
        float x0 = 15.0f * ((k + 1) % 6);
        float cx = x0 + 7, cy = 7;
        // Largest at frame 0 and smallest at frame 3, one full pulse over the six frames.
        float pulse = 0.5f + 0.5f * std::cos(k * kPi / 3);
        glow(img, cx, cy, 7, rgb(80, 140, 255, 0.6f + 0.3f * pulse));
        fillCircle(img, cx, cy, 4.6f + pulse, radial(cx - 1.5f, cy - 1.5f, 6, rgb(240, 250, 255), rgb(40, 90, 240)));
        float a = k * kPi / 3;
        // A small spark circles the orb by 60 degrees a frame and is back at its start after six.
        fillCircle(img, cx + 3 * std::cos(a), cy + 3 * std::sin(a), 1.3f, solid(rgb(255, 255, 255)));
    }
    return img;
}

// Three kinds of item in columns and nine frames in rows, in cells of 21 x 21.
Image paintItems() {
    Image img(63, 189);
    const Col tops[3] = {rgb(150, 255, 150), rgb(255, 250, 150), rgb(170, 230, 255)};
    const Col bottoms[3] = {rgb(20, 140, 40), rgb(230, 130, 10), rgb(20, 100, 220)};
    for (int col = 0; col < 3; ++col)
        for (int f = 0; f < 9; ++f) {
            float ox = 21.0f * col, oy = 21.0f * f;
            float cx = ox + 10.5f, cy = oy + 10.5f;
            float pulse = 0.5f + 0.5f * std::sin(f * 2 * kPi / 9);
            // This dark disc is 1.3 pixels wider than the coloured one over it, and what remains
            // visible is the outline.
            fillCircle(img, cx, cy, 10.3f, solid(rgb(20, 24, 40)));
            fillCircle(img, cx, cy, 9.0f, radial(cx - 3, cy - 3, 12, tops[col], bottoms[col]));
            const Col icon = rgb(255, 255, 255);
            if (col == 0) {  // repair: a cross
                fillRect(img, cx - 2, cy - 6, cx + 2, cy + 6, solid(icon));
                fillRect(img, cx - 6, cy - 2, cx + 6, cy + 2, solid(icon));
            } else if (col == 1) {  // speed: a double chevron
                for (float dx : {-3.5f, 2.0f})
                    fillPolygon(img, {{cx + dx - 2, cy - 6}, {cx + dx + 3, cy}, {cx + dx - 2, cy + 6}, {cx + dx - 4.5f, cy + 6},
                                      {cx + dx + 0.5f, cy}, {cx + dx - 4.5f, cy - 6}},
                                solid(icon));
            } else {  // coolant: a snowflake
                // Each line runs right through the centre, so three of them at 60 degrees make six
                // arms.
                for (int k = 0; k < 3; ++k) {
                    float a = k * kPi / 3;
                    fillLine(img, cx - 6 * std::cos(a), cy - 6 * std::sin(a), cx + 6 * std::cos(a), cy + 6 * std::sin(a), 1.8f,
                             solid(icon));
                }
                fillCircle(img, cx, cy, 1.8f, solid(rgb(60, 140, 255)));
            }
            // A glint that runs around the rim.
            float a = f * 2 * kPi / 9;
            // Moves on by 40 degrees a frame, once around in nine, and swells with the same
            // period, so the animation loops.
            fillCircle(img, cx + 7 * std::cos(a), cy + 7 * std::sin(a), 1.6f + pulse * 0.6f, solid(rgb(255, 255, 255, 0.9f)));
        }
    return img;
}

Image paintPrizes() {
    Image img(96, 32);
    // One text style serves the three prizes. Font, size and outline width stay, while the colours
    // are set anew before each number; the first outline colour is the star's.
    TextStyle num;
    num.font = FontKind::CondensedBold;
    num.size = 10;
    num.outline = 1.0f;
    num.outlineCol = rgb(30, 14, 2);
    // 1000: a gold star.
    {
        std::vector<Pt> star;
        // Ten corners, by turns at radius 15 and 6.5, make five points. The start at -pi / 2 puts
        // the first point at the top, as y grows downwards.
        for (int i = 0; i < 10; ++i) {
            float a = -kPi / 2 + i * kPi / 5;
            float r = (i % 2) ? 6.5f : 15.0f;
            star.push_back({16 + r * std::cos(a), 16 + r * std::sin(a)});
        }
        fillPolygon(img, star, radial(13, 11, 18, rgb(255, 255, 200), rgb(230, 130, 10)));
        num.top = rgb(255, 255, 255);
        num.bottom = rgb(255, 240, 180);
        drawTextIn(img, "1000", num, 2, 12, 28, 12);
    }
    // 500: a tall silver crystal.
    {
        fillPolygon(img, {{48, 0}, {56, 10}, {56, 22}, {48, 32}, {40, 22}, {40, 10}},
                    hgrad(40, 56, rgb(250, 252, 255), rgb(110, 130, 170)));
        // A half transparent facet over the crystal's middle, so that the shading beneath still
        // shows through. The number is drawn after it and stays crisp.
        fillPolygon(img, {{48, 0}, {52, 10}, {48, 32}, {44, 10}}, solid(rgb(255, 255, 255, 0.45f)));
        num.top = rgb(40, 60, 120);
        num.bottom = rgb(20, 30, 80);
        num.outlineCol = rgb(240, 244, 255);
        drawTextIn(img, "500", num, 38, 10, 20, 12);
    }
    // 100: a bronze coin.
    {
        fillCircle(img, 80, 16, 10, solid(rgb(90, 40, 10)));
        fillCircle(img, 80, 16, 8.6f, radial(77, 13, 11, rgb(255, 210, 150), rgb(180, 90, 30)));
        // A thin ring inside the edge gives the coin its raised rim.
        fillRing(img, 80, 16, 6.4f, 7.2f, solid(rgb(140, 70, 20)));
        num.top = rgb(255, 255, 240);
        num.bottom = rgb(255, 230, 190);
        num.outlineCol = rgb(70, 30, 6);
        drawTextIn(img, "100", num, 71, 10, 18, 12);
    }
    return img;
}

}  // namespace assetgen
