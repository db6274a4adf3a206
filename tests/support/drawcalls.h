// Expected drawing calls for layout tests through the runner's --draws
// (scenario::Options::draws): the calls the drawing routines make into the
// back buffer, worked out here by their own rules, independently of the game.
//
//     scenario::Run run = game.Play(script, options);   // options.draws = true
//     drawcalls::Calls expected = drawcalls::Text("GOLD", 450, 180, 52);
//     drawcalls::Add(expected, drawcalls::Number("%05d", 12000, 550, 210, 28));
//     drawcalls::ExpectCalls(drawcalls::MenuSceneCalls(run.draws), expected);
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/drawcall.h"

namespace drawcalls {

using Calls = std::vector<nlohmann::json>;

// A sprite cell (sx, sy, w, h) of a slot at (dx, dy), clipped to the
// 640 x 480 screen as the clipped blit does: the source rectangle loses
// what would fall off the screen and the position moves onto it.
nlohmann::json Sprite(int slot, int sx, int sy, int w, int h, int dx, int dy, bool keyed = true);
// Letters of the 30 x 20 cell font, 30 pixels apart; an I pulls every later
// letter 14 pixels to the left (once).
Calls Text(const std::string& text, int x, int y, int slot);
// A number formatted with one integer conversion, in 16 x 16 digit cells of
// a strip at (0, 0) of the slot, 16 pixels apart; any character that is no
// digit asks for a cell off the strip all the same.
Calls Number(const char* format, int value, int x, int y, int slot);
nlohmann::json FillRect(int left, int top, int width, int height, uint32_t colour);
nlohmann::json Screen(uint32_t colour);

void Add(Calls& to, const Calls& more);
void Add(Calls& to, const nlohmann::json& call);

// The calls of a menu scene's frame after what every menu frame begins with
// (the clear to black closing the frame before, the white screen, the
// hundred tiles of the drifting backdrop), which it checks.
Calls MenuSceneCalls(const nlohmann::json& draws);

// The headless backend's record of a frame (plat::headless::LastFrameDraws)
// in the runner's --draws form.
Calls FromRecord(const std::vector<plat::DrawCall>& record);

// The same calls in the same order; a difference is reported by its index.
void ExpectCalls(const Calls& actual, const Calls& expected);

// The calls in a fixed order, for comparing groups whose order is no part
// of the layout.
Calls Sorted(Calls calls);

}  // namespace drawcalls
