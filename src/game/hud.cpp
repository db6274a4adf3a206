// The head-up display, the pause menu and the menu backdrop.
#include "game/hud.h"

#include "gfx/draw.h"
#include "gfx/surfaces.h"

ZOR_DEFINE_GLOBALS(HUD_STATE)
ZOR_REGISTER_GLOBALS("Hud", HUD_STATE);

namespace {

constexpr i32 kTileWidth = 80, kTileHeight = 60;
// Nine tiles repeat across and down; the tenth column and row repeat the
// first, so the drifting pattern always covers the screen.
constexpr i32 kPatternWidth = 9 * kTileWidth;
constexpr i32 kPatternHeight = 9 * kTileHeight;

}  // namespace

void DrawMenuBackdrop() {
    BackdropX -= 1;
    BackdropY -= 1;
    for (i32 c = 0; c < 10; ++c) {
        for (i32 r = 0; r < 10; ++r) {
            i32 x = kTileWidth * c + BackdropX;
            if (x >= SCREEN_WIDTH) {
                BackdropX -= kPatternWidth;
                x -= kPatternWidth;
            } else if (x < -kTileWidth) {
                BackdropX += kPatternWidth;
                x += kPatternWidth;
            }
            i32 y = kTileHeight * r + BackdropY;
            if (y >= SCREEN_HEIGHT) {
                BackdropY -= kPatternHeight;
                y -= kPatternHeight;
            } else if (y < -kTileHeight) {
                BackdropY += kPatternHeight;
                y += kPatternHeight;
            }
            BlitClipped(x, y, SLOT_SC_BACK, SourceRect{0, 0, kTileWidth, kTileHeight}, BLIT_KEYED);
        }
    }
}
