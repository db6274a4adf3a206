// The same play script, run twice through the replay runner, gives the same
// game: every random draw of the enemies, effects and pickups comes from the
// one generator, in the same order.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/scenario.h"

namespace {

using nlohmann::json;

// From the title into a play with fire bombs selected, sweeping left and
// right with the gun held and a main shot every second.
std::string PlayScript(int sweeps) {
    std::string s = "227\n1 Z\n250\n1 Z\n210\n";
    for (int i = 0; i < 4; ++i) s += "1 C\n1\n";  // to the fire bomb
    for (int i = 0; i < sweeps; ++i) s += "1 Left+X+Z\n59 Left+X\n1 Right+X+Z\n59 Right+X\n";
    return s;
}

TEST(SpawnsReplay, TheSamePlayScriptGivesTheSameStateActorForActor) {
    scenario::GameFolder game;
    // Everything in stock and the upgraded gun: a busy playfield.
    game.WriteInts("Shot.dat", {99, 50, 45, 10, 30, 20, 1, 0});
    const std::string script = PlayScript(60);
    for (int frames : {2500, 5000}) {
        SCOPED_TRACE(frames);
        scenario::Options options;
        options.frames = frames;
        scenario::Run first = game.Play(script, options);
        ASSERT_TRUE(first.Ok()) << first.err;
        // The files the first run wrote must not steer the second.
        game.WriteInts("Shot.dat", {99, 50, 45, 10, 30, 20, 1, 0});
        scenario::Run second = game.Play(script, options);
        ASSERT_TRUE(second.Ok()) << second.err;
        ASSERT_EQ(first.frames, frames);

        const json& actors = first.state["Actors"];
        ASSERT_TRUE(actors.is_object());
        for (const char* list : {"PlayerList", "EnemyList", "PlayerShotList", "DecorList"})
            EXPECT_FALSE(actors[list].empty()) << list;
        for (const auto& [list, members] : actors.items()) {
            SCOPED_TRACE(list);
            ASSERT_EQ(members.size(), second.state["Actors"][list].size());
            for (size_t i = 0; i < members.size(); ++i)
                EXPECT_EQ(members[i], second.state["Actors"][list][i]) << "actor " << i;
        }
        EXPECT_EQ(first.state["GameRecord"], second.state["GameRecord"]);
        EXPECT_EQ(first.state["PlayState"], second.state["PlayState"]);
        EXPECT_EQ(first.state, second.state);
    }
}

// Where the list pass draws an actor: its cell scaled about its position,
// as the drawing of a scaled sprite places it (f32 throughout).
struct Placed {
    int left, top, right, bottom;
};
Placed PlaceScaled(const json& a) {
    const float x = a["x"].get<float>(), y = a["y"].get<float>();
    const float kx = a["scaleX"].get<float>(), ky = a["scaleY"].get<float>();
    const int w = a["width"].get<int>(), h = a["height"].get<int>();
    const float left = x - static_cast<float>(w / 2) * kx;
    const float top = y - static_cast<float>(h / 2) * ky;
    const float width = static_cast<float>(w) * kx;
    const float height = static_cast<float>(h) * ky;
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(left + width),
            static_cast<int>(top + height)};
}

TEST(SpawnsReplay, EveryEnemyEffectAndPickupIsDrawnScaledAboutItsPosition) {
    scenario::GameFolder game;
    game.WriteInts("Shot.dat", {99, 50, 45, 10, 30, 20, 1, 0});
    scenario::Options options;
    options.draws = true;
    int checked = 0;
    for (int frames : {1600, 2400, 3000}) {
        SCOPED_TRACE(frames);
        options.frames = frames;
        scenario::Run run = game.Play(PlayScript(60), options);
        ASSERT_TRUE(run.Ok()) << run.err;
        const json& draws = run.draws;
        int firstCombatDraw = -1, lastDecorDraw = -1;
        for (const char* list : {"DecorList", "EnemyList", "EffectList", "PickupList"}) {
            for (const json& a : run.state["Actors"][list]) {
                // Not drawn yet: born after its list's pass in this frame
                // (an animation at its very first tick, a cloud at its start),
                // or too small to be seen.
                if (a["tick"] == 0 && a["frame"] == 0 && a["behaviour"] != 15) continue;
                if (a["behaviour"] == 15 && a["x"] == -64) continue;
                const Placed want = PlaceScaled(a);
                if (want.right <= want.left || want.bottom <= want.top) continue;
                // Wholly on the screen: not clipped.
                if (want.left < 0 || want.top < 0 || want.right > 640 || want.bottom > 480) continue;
                int found = -1;
                for (size_t i = 0; i < draws.size() && found < 0; ++i) {
                    const json& d = draws[i];
                    if (d["op"] != "scaled" || d["surface"] != a["surface"]) continue;
                    const json& dst = d["dst"];
                    const json& src = d["src"];
                    if (dst[0] == want.left && dst[1] == want.top && dst[2] == want.right && dst[3] == want.bottom &&
                        src[2].get<int>() - src[0].get<int>() == a["width"].get<int>() &&
                        src[3].get<int>() - src[1].get<int>() == a["height"].get<int>())
                        found = static_cast<int>(i);
                }
                EXPECT_GE(found, 0) << list << " " << a.dump();
                if (found < 0) continue;
                ++checked;
                if (std::string(list) == "DecorList") lastDecorDraw = std::max(lastDecorDraw, found);
                else if (firstCombatDraw < 0 || found < firstCombatDraw) firstCombatDraw = found;
            }
        }
        // Trails and clouds lie beneath everything of the combat lists.
        if (lastDecorDraw >= 0 && firstCombatDraw >= 0) {
            EXPECT_LT(lastDecorDraw, firstCombatDraw);
        }
    }
    EXPECT_GT(checked, 30);
}

}  // namespace
