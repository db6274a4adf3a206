/*
 * Works out the drawing calls a layout should produce, as JSON objects, and compares them with
 * recorded ones. Text and Number place their cells through Sprite, and FromRecord brings the
 * backend's records to the same keys, so ExpectCalls can rely on plain JSON equality. Rectangles
 * are left, top, right, bottom, with the right and bottom edges exclusive.
 */
#include "support/drawcalls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace drawcalls {

namespace {

nlohmann::json Rect(int64_t l, int64_t t, int64_t r, int64_t b) { return nlohmann::json::array({l, t, r, b}); }

std::string Colour(uint32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(c));
    return text;
}

}  // namespace

nlohmann::json Sprite(int slot, int sx, int sy, int w, int h, int dx, int dy, bool keyed) {
    int64_t left = sx, top = sy, right = int64_t{sx} + w, bottom = int64_t{sy} + h;
    int64_t x = dx, y = dy;
    // The right edge is tested before x is moved to 0, because both tests need the unclipped
    // position. A 30 wide cell at x = 630 loses 20 columns on its right and lands on 630 to 640;
    // at x = -10 it loses 10 on its left and lands on 0 to 20. The rows work the same way.
    if (x + w > 640) right -= x + w - 640;
    if (x < 0) {
        left -= x;
        x = 0;
    }
    if (y + h > 480) bottom -= y + h - 480;
    if (y < 0) {
        top -= y;
        y = 0;
    }
    return {{"op", "blit"},
            {"surface", slot},
            {"src", Rect(left, top, right, bottom)},
            {"dst", Rect(x, y, x + (right - left), y + (bottom - top))},
            {"mode", keyed ? "keyed" : "opaque"}};
}

Calls Text(const std::string& text, int x, int y, int slot) {
    Calls calls;
    int shift = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const int n = c >= 'a' && c <= 'z' ? c - 'a' : c - 'A';
        const int cx = n % 10 * 30, cy = n / 10 * 20;
        calls.push_back(Sprite(slot, cx, cy, 30, 20, x + 30 * static_cast<int>(i) - shift, y));
        if (cx == 240 && cy == 0) shift = 14;
    }
    return calls;
}

Calls Number(const char* format, int value, int x, int y, int slot) {
    char text[256];
    std::snprintf(text, sizeof text, format, value);
    Calls calls;
    // A minus sign, for example, gives 16 * (45 - 48) = -48 as its source x.
    for (int i = 0; text[i] != '\0'; ++i) calls.push_back(Sprite(slot, 16 * (text[i] - '0'), 0, 16, 16, x + 16 * i, y));
    return calls;
}

nlohmann::json FillRect(int left, int top, int width, int height, uint32_t colour) {
    return {{"op", "fill"}, {"dst", Rect(left, top, int64_t{left} + width, int64_t{top} + height)}, {"colour", Colour(colour)}};
}

nlohmann::json Screen(uint32_t colour) { return {{"op", "screen"}, {"colour", Colour(colour)}}; }

void Add(Calls& to, const Calls& more) { to.insert(to.end(), more.begin(), more.end()); }
void Add(Calls& to, const nlohmann::json& call) { to.push_back(call); }

Calls MenuSceneCalls(const nlohmann::json& draws) {
    constexpr size_t kTiles = 100;
    // Must come before any indexing, as draws is no array when the run left no record.
    if (!draws.is_array() || draws.size() < 2 + kTiles) {
        ADD_FAILURE() << "no menu frame was drawn: " << draws.dump().substr(0, 500);
        return {};
    }
    EXPECT_EQ(draws[0], Screen(0x000000)) << "the clear that closed the frame before";
    EXPECT_EQ(draws[1], Screen(0xFFFFFF));
    for (size_t i = 2; i < 2 + kTiles; ++i)
        EXPECT_EQ(draws[i]["surface"], 49) << "backdrop tile " << i - 2 << ": " << draws[i];
    return Calls(draws.begin() + 2 + kTiles, draws.end());
}

Calls FromRecord(const std::vector<plat::DrawCall>& record) {
    Calls calls;
    for (const plat::DrawCall& c : record) {
        const auto rect = [](const plat::DrawRect& r) { return Rect(r.left, r.top, r.right, r.bottom); };
        switch (c.op) {
        case plat::DrawOp::Blit:
        case plat::DrawOp::Scaled:
            calls.push_back({{"op", c.op == plat::DrawOp::Blit ? "blit" : "scaled"},
                             {"surface", c.surface >= 0 ? nlohmann::json(c.surface) : nlohmann::json(nullptr)},
                             {"src", rect(c.source)},
                             {"dst", rect(c.target)},
                             {"mode", c.keyed ? "keyed" : "opaque"}});
            break;
        case plat::DrawOp::Fill:
            calls.push_back({{"op", "fill"}, {"dst", rect(c.target)}, {"colour", Colour(c.colour)}});
            break;
        case plat::DrawOp::Screen:
            calls.push_back(Screen(c.colour));
            break;
        }
    }
    return calls;
}

void ExpectCalls(const Calls& actual, const Calls& expected) {
    const size_t n = std::min(actual.size(), expected.size());
    for (size_t i = 0; i < n; ++i) {
        // Stops at the first difference, since one call too many would make the later ones differ
        // as well.
        if (actual[i] != expected[i]) {
            ADD_FAILURE() << "call " << i << " differs:\n  actual   " << actual[i] << "\n  expected " << expected[i];
            return;
        }
    }
    if (actual.size() > n) ADD_FAILURE() << "an unexpected call " << n << ": " << actual[n];
    if (expected.size() > n) ADD_FAILURE() << "call " << n << " missing: " << expected[n];
    EXPECT_EQ(actual.size(), expected.size());
}

Calls Sorted(Calls calls) {
    // Orders by serialised text, where 100 comes before 20, so the order means nothing in itself
    // and both lists of a comparison have to be sorted.
    std::sort(calls.begin(), calls.end(), [](const nlohmann::json& a, const nlohmann::json& b) { return a.dump() < b.dump(); });
    return calls;
}

}  // namespace drawcalls
