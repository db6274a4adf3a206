// The tank and its weapons in the real game, through the replay runner: a
// play started from the title, the countdown over, then the keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "base/digests.h"
#include "support/scenario.h"

namespace {

using nlohmann::json;

// START on the title at frame 228, the instruction panel confirmed as soon
// as it shows (frame 372), the countdown's four steps of 51 frames: from
// frame kPlay on the tank fires.
constexpr int kPlay = 576;

std::string Idle(int frames) { return frames > 0 ? std::to_string(frames) + " -\n" : ""; }
std::string Keys(int frames, const std::string& keys) { return std::to_string(frames) + " " + keys + "\n"; }
// Up to the frame before kPlay.
std::string ToPlay() { return Idle(227) + Keys(1, "Z") + Idle(143) + Keys(1, "Z") + Idle(203); }

scenario::Options Traced() {
    scenario::Options options;
    options.trace = true;
    return options;
}

// The trace object of frame f (frames count from 1).
const json& At(const scenario::Run& run, int f) { return run.trace.at(static_cast<size_t>(f - 1)); }
const json& Tank(const json& frame) { return frame["Actors"]["PlayerList"].at(0); }
std::vector<json> Shots(const json& frame, int behaviour) {
    std::vector<json> found;
    for (const json& a : frame["Actors"]["PlayerShotList"])
        if (a["behaviour"] == behaviour) found.push_back(a);
    return found;
}
int Starts(const json& frame, int effect) { return frame["Sound"]["EffectStarts"][effect].get<int>(); }

TEST(TankScenario, RunnerDumpsTheTankAndTheWeaponsState) {
    scenario::GameFolder game;
    scenario::Run run = game.Play("2 -\n");
    ASSERT_TRUE(run.Ok()) << run.err;
    EXPECT_EQ(run.state["Tank"], json::parse(R"({"LoadFrame": 0, "GunCadence": 0, "DeathFrames": 0})"));
    EXPECT_EQ(run.state["Weapons"], json::parse(R"({"BeamWidth": 1.0, "BeamCount": 0, "FlamePhaseA": 512,
        "FlamePhaseB": 0, "FlamePhaseC": 0, "FlamePhaseD": 0, "FlamePhaseE": 0, "FlamePhaseF": 15})"));
}

TEST(TankScenario, PlayBeginsWhereTheseTestsExpectIt) {
    scenario::GameFolder game;
    scenario::Run run = game.Play(ToPlay() + Idle(1), Traced());
    ASSERT_TRUE(run.Ok()) << run.err;
    ASSERT_EQ(run.trace.size(), static_cast<size_t>(kPlay));
    EXPECT_EQ(At(run, kPlay - 2)["GameRecord"]["ScenePhase"], 0);
    EXPECT_EQ(At(run, kPlay - 1)["GameRecord"]["ScenePhase"], 2);
    EXPECT_EQ(Tank(At(run, kPlay))["x"], 200.0);
}

TEST(TankScenario, RightDrivesToTheClampAt360AndLeftTo0) {
    scenario::GameFolder game;
    scenario::Run run = game.Play(ToPlay() + Keys(120, "Right") + Keys(250, "Left"), Traced());
    ASSERT_TRUE(run.Ok()) << run.err;
    double lowest = 1e9, highest = -1e9;
    for (int f = kPlay; f < kPlay + 370; ++f) {
        const double x = Tank(At(run, f))["x"];
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
    }
    EXPECT_EQ(Tank(At(run, kPlay))["x"], 201.5);
    EXPECT_EQ(Tank(At(run, kPlay + 105))["x"], 359.0);
    EXPECT_EQ(Tank(At(run, kPlay + 106))["x"], 360.0);
    EXPECT_EQ(Tank(At(run, kPlay + 119))["x"], 360.0);
    EXPECT_EQ(Tank(At(run, kPlay + 120 + 239))["x"], 0.0);
    EXPECT_EQ(Tank(At(run, kPlay + 369))["x"], 0.0);
    EXPECT_EQ(highest, 360.0);
    EXPECT_EQ(lowest, 0.0);
}

TEST(TankScenario, Button2WaitsForPlayForTheLoadingAndForTheShell) {
    scenario::GameFolder game;
    // Pressed during the countdown, then in play: the first press in play
    // loads for 20 frames, the shell leaves, and presses while loading and
    // while the shell is out change nothing.
    std::string script = Idle(227) + Keys(1, "Z") + Idle(143) + Keys(1, "Z") + Idle(100) + Keys(1, "Z") +
                         Idle(102) + Keys(1, "Z");
    for (int i = 0; i < 40; ++i) script += Idle(1) + Keys(1, "Z");
    scenario::Run run = game.Play(script + Idle(10), Traced());
    ASSERT_TRUE(run.Ok()) << run.err;
    const json& beforePlay = At(run, kPlay - 1);
    EXPECT_EQ(beforePlay["GameRecord"]["FireState"], 0);
    EXPECT_EQ(Starts(beforePlay, 7), 0);
    EXPECT_EQ(beforePlay["GameRecord"]["WeaponStock"][0], 50);

    for (int f = kPlay; f < kPlay + 19; ++f) {
        const json& frame = At(run, f);
        ASSERT_EQ(frame["GameRecord"]["FireState"], 1) << f;
        EXPECT_EQ(frame["Tank"]["LoadFrame"], f - kPlay + 1);
        EXPECT_EQ(Tank(frame)["srcRect"], json::array({80, 0, 160, 55}));
        EXPECT_TRUE(Shots(frame, 1).empty());
    }
    const json& out = At(run, kPlay + 19);
    EXPECT_EQ(out["GameRecord"]["FireState"], 2);
    ASSERT_EQ(Shots(out, 1).size(), 1u);
    EXPECT_EQ(Shots(out, 1)[0]["x"], 245.0);
    EXPECT_EQ(Shots(out, 1)[0]["y"], 417.5);
    EXPECT_EQ(out["GameRecord"]["ShellActive"], 1);
    const json& last = run.trace.back();
    EXPECT_EQ(last["GameRecord"]["WeaponStock"][0], 49);
    EXPECT_EQ(Starts(last, 7), 1);
    EXPECT_EQ(last["GameRecord"]["FireState"], 2);
}

TEST(TankScenario, EmptyStockOnlySounds) {
    scenario::GameFolder game;
    game.WriteInts("Shot.dat", {0, 10, 5, 2, 0, 0, 0, 0});
    scenario::Run run = game.Play(ToPlay() + Keys(1, "Z") + Idle(30), Traced());
    ASSERT_TRUE(run.Ok()) << run.err;
    EXPECT_EQ(Starts(run.trace.back(), 7), 1);
    for (int f = kPlay; f <= kPlay + 30; ++f) {
        ASSERT_EQ(At(run, f)["GameRecord"]["FireState"], 0) << f;
        ASSERT_TRUE(At(run, f)["Actors"]["PlayerShotList"].empty());
    }
    EXPECT_EQ(run.trace.back()["GameRecord"]["WeaponStock"][0], 0);
}

TEST(TankScenario, Button1HeldFor50FramesFiresNineBullets) {
    for (int upgrade : {0, 1}) {
        SCOPED_TRACE(upgrade);
        scenario::GameFolder game;
        game.WriteInts("Shot.dat", {50, 10, 5, 2, 0, 0, upgrade, 0});
        // The first frame of the 50 is a press, the other 49 count as held.
        scenario::Run run = game.Play(ToPlay() + Keys(50, "X") + Idle(1), Traced());
        ASSERT_TRUE(run.Ok()) << run.err;
        const int sound = upgrade == 0 ? 2 : 15;
        const int behaviour = upgrade == 0 ? 4 : 17;
        EXPECT_EQ(Starts(At(run, kPlay + 49), sound), 9);
        EXPECT_EQ(Starts(At(run, kPlay + 3), sound), 0);
        EXPECT_EQ(Starts(At(run, kPlay + 5), sound), 1);  // the fifth held frame
        // Counted by their sound: enemies coming down may already have
        // taken some of the bullets.
        EXPECT_EQ(Shots(At(run, kPlay + 5), behaviour).size(), 1u);
        EXPECT_EQ(At(run, kPlay + 49)["Tank"]["GunCadence"], 4);
        EXPECT_EQ(Starts(run.trace.back(), upgrade == 0 ? 15 : 2), 0);
    }
}

TEST(TankScenario, LoadingFlashIsDrawnAboveTheGunBeneathTheTank) {
    scenario::GameFolder game;
    scenario::Options options;
    options.draws = true;
    // The press and seven more frames: loading frame 7 is drawn, the
    // second of the four cells.
    scenario::Run run = game.Play(ToPlay() + Keys(1, "Z") + Idle(7), options);
    ASSERT_TRUE(run.Ok()) << run.err;
    const json flash = {{"op", "blit"}, {"surface", 11}, {"src", {12, 0, 24, 15}}, {"dst", {239, 417, 251, 432}},
                        {"mode", "keyed"}};
    const json tank = {{"op", "blit"}, {"surface", 7}, {"src", {80, 0, 160, 55}}, {"dst", {200, 425, 280, 480}},
                       {"mode", "keyed"}};
    auto at = std::find(run.draws.begin(), run.draws.end(), flash);
    ASSERT_NE(at, run.draws.end()) << run.draws.dump();
    ASSERT_NE(at + 1, run.draws.end());
    EXPECT_EQ(*(at + 1), tank);
}

// Each main weapon fired in play: what it uses, what it sounds like, where
// its shot first appears and when the weapon is free again.
TEST(TankScenario, EachMainWeaponFiresAndFreesTheWeapon) {
    struct Case {
        const char* name;
        int weapon;
        int fireSound;
        int cueSound;     // the shot's own sound, once; -1 none
        int explodesAfter;  // frames after the press in which the shot explodes (effect 3); -1 never
        int explosions;     // how many explode then
        int firstFrame;   // frames after the press in which the first shot shows
        int shot;         // its behaviour
        double x, y;      // and position then
        int freeAfter;    // frames after the press until FireState is 0; 0: the fire bomb's rule
    };
    const Case cases[] = {
        {"shell", 0, 7, -1, -1, 0, 19, 1, 245, 417.5, 163},
        {"beam", 1, 7, 9, 168, 1, 19, 12, 245, 405, 168},
        {"twin flame", 2, 7, 10, -1, 0, 19, 13, 245, 417.5, 163},
        {"quad flame", 3, 7, 10, -1, 0, 19, 13, 236, 416.5, 163},
        {"fire bomb", 4, 7, -1, 23, 1, 19, 1, 245, 420, 0},
        {"orb volley", 5, 16, 9, 218, 5, 0, 22, 194, 425, 218},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scenario::GameFolder game;
        game.WriteInts("Shot.dat", {5, 5, 5, 5, 5, 5, 0, 0});
        // Button 3 steps the weapon on, once per press.
        std::string script = ToPlay();
        for (int i = 0; i < c.weapon; ++i) script += Keys(1, "C") + Idle(1);
        const int press = kPlay + 2 * c.weapon;
        scenario::Run run = game.Play(script + Keys(1, "Z") + Idle(400), Traced());
        ASSERT_TRUE(run.Ok()) << run.err;
        ASSERT_EQ(At(run, press)["GameRecord"]["SelectedWeapon"], c.weapon);

        const json& first = At(run, press + c.firstFrame);
        const auto shots = Shots(first, c.shot);
        ASSERT_FALSE(shots.empty());
        EXPECT_EQ(shots[0]["x"], c.x);
        EXPECT_EQ(shots[0]["y"], c.y);
        if (c.firstFrame > 0) {
            EXPECT_TRUE(Shots(At(run, press + c.firstFrame - 1), c.shot).empty());
        }

        int freed = 0, freeFrom = 0;
        for (int f = press; f < press + 400 && freed == 0; ++f) {
            const json& before = At(run, f - 1);
            if (freeFrom == 0 && f > press + 19 && Shots(before, 1).empty() && before["GameRecord"]["BombletsOut"] == 0)
                freeFrom = f;
            if (At(run, f)["GameRecord"]["FireState"] == 0) freed = f;
        }
        ASSERT_NE(freed, 0);
        EXPECT_EQ(freed - press, c.freeAfter != 0 ? c.freeAfter : freeFrom - press);
        const json& end = At(run, freed);
        EXPECT_EQ(end["GameRecord"]["ShellActive"], 0);
        EXPECT_EQ(end["GameRecord"]["WeaponStock"][c.weapon], 4);
        EXPECT_EQ(Starts(end, c.fireSound), 1);
        EXPECT_EQ(Starts(end, c.fireSound == 7 ? 16 : 7), 0);
        for (int e : {9, 10}) {
            EXPECT_EQ(Starts(end, e), e == c.cueSound ? 1 : 0) << e;
        }
        // Enemies destroyed on the way explode with the same sound, so only
        // the frame of the shot's own end is looked at.
        if (c.explodesAfter >= 0) {
            const int f = press + c.explodesAfter;
            EXPECT_GE(Starts(At(run, f), 3) - Starts(At(run, f - 1), 3), c.explosions);
            EXPECT_EQ(Shots(At(run, f), c.shot == 12 ? 1 : c.shot).size(), 0u);
        }
        EXPECT_EQ(Tank(end)["x"], 200.0);
    }
}

// The enemies wreck a tank that stands still; from the frame in which its
// hull reaches 0 it burns for 251 unpaused frames, then the game is over.
TEST(TankScenario, HullAtZeroEndsThePlay251UnpausedFramesLater) {
    scenario::GameFolder game;
    const std::string parked = ToPlay() + Idle(30000);
    auto stateAt = [&](const std::string& script, int frames) {
        scenario::Options options;
        options.frames = frames;
        scenario::Run run = game.Play(script, options);
        EXPECT_TRUE(run.Ok()) << run.err;
        return run.state;
    };

    // Where the hull reached 0, from one run's frame digests: the parked
    // tank's own state (its load, its gun's cadence, its burning count)
    // stays as it is until the frame after the hull is lost, when the
    // burning count starts.
    scenario::Options digestsOptions;
    digestsOptions.extra = {"--digests", "parked.digests"};
    digestsOptions.frames = 12000;
    const scenario::Run whole = game.Play(parked, digestsOptions);
    ASSERT_TRUE(whole.Ok()) << whole.err;
    DigestFile digests;
    std::string error;
    ASSERT_TRUE(ParseDigestFile(game.ReadBytes("parked.digests"), &digests, &error)) << error;
    const size_t tank =
        std::find(digests.objects.begin(), digests.objects.end(), "Tank") - digests.objects.begin();
    ASSERT_LT(tank, digests.objects.size());
    int lost = 0;
    for (size_t f = kPlay; f < digests.frames.size() && lost == 0; ++f)
        if (digests.frames[f][tank] != digests.frames[f - 1][tank]) lost = static_cast<int>(f);  // frame f + 1 changed
    if (lost == 0 && whole.state["GameRecord"]["HullHealth"] == 100) GTEST_SKIP() << "no enemy ever came down";
    ASSERT_NE(lost, 0) << "the parked tank was never lost";

    const json before = stateAt(parked, lost - 1);
    const json hit = stateAt(parked, lost);
    const json burnt = stateAt(parked, lost + 250);
    const json over = stateAt(parked, lost + 251);
    EXPECT_GT(before["GameRecord"]["HullHealth"], 0);
    EXPECT_EQ(hit["GameRecord"]["HullHealth"], 0);
    EXPECT_EQ(hit["Tank"]["DeathFrames"], 0);
    // Burning: it stands where it was, in its last cell, heard every fourth
    // frame.
    EXPECT_EQ(burnt["GameRecord"]["GameOver"], 0);
    EXPECT_EQ(burnt["Tank"]["DeathFrames"], 250);
    ASSERT_EQ(burnt["Actors"]["PlayerList"].size(), 1u);
    EXPECT_EQ(burnt["Actors"]["PlayerList"][0]["x"], 200.0);
    EXPECT_EQ(burnt["Actors"]["PlayerList"][0]["srcRect"], hit["Actors"]["PlayerList"][0]["srcRect"]);
    EXPECT_EQ(burnt["Sound"]["EffectStarts"][5].get<int>() - hit["Sound"]["EffectStarts"][5].get<int>(), 62);
    EXPECT_EQ(burnt["Sound"]["EffectStarts"][6], 0);
    // Over: the tank gone in its own explosion, the screen shaking, the
    // play's music stopped so that the results' music could start.
    EXPECT_EQ(over["GameRecord"]["GameOver"], 1);
    EXPECT_EQ(over["GameRecord"]["ShakeScreen"], 1);
    EXPECT_EQ(over["Tank"]["DeathFrames"], 0);
    EXPECT_TRUE(over["Actors"]["PlayerList"].empty());
    EXPECT_EQ(over["Sound"]["EffectStarts"][6], 1);
    EXPECT_EQ(burnt["Music"]["PieceStarts"][2], 0);
    EXPECT_EQ(over["Music"]["PieceStarts"][2], 1);

    // While it burns, every frame bursts a large explosion at a random point
    // of its 80 x 55 cell (x + 0..64, y + 0..59) at its own scale; each ends
    // in its 45th frame, so 44 of them are alive after a frame.
    int bursts = 0;
    for (const json& e : burnt["Actors"]["EffectList"]) {
        if (e["behaviour"] != 3) continue;
        const double x = e["x"], y = e["y"];
        if (x < 200 || x > 264 || y < 425 || y > 484) continue;
        ++bursts;
        EXPECT_EQ(x, std::floor(x));
        EXPECT_EQ(y, std::floor(y));
        EXPECT_EQ(e["scaleX"], 1.0);
    }
    EXPECT_EQ(bursts, 44);
    // Then the huge explosion where the tank stood, growing by 0.5 a frame
    // from nothing to 10.5, and shrinking away at 0.6 a frame.
    auto playerExplosions = [](const json& state) {
        std::vector<json> found;
        for (const json& e : state["Actors"]["EffectList"])
            if (e["behaviour"] == 8) found.push_back(e);
        return found;
    };
    EXPECT_TRUE(playerExplosions(burnt).empty());
    std::vector<json> huge = playerExplosions(over);
    ASSERT_EQ(huge.size(), 1u);
    EXPECT_EQ(huge[0]["x"], 200.0);
    EXPECT_EQ(huge[0]["y"], 425.0);
    EXPECT_EQ(huge[0]["scaleX"], 0.5);
    huge = playerExplosions(stateAt(parked, lost + 251 + 20));
    ASSERT_EQ(huge.size(), 1u);
    EXPECT_EQ(huge[0]["scaleX"], 10.5);
    EXPECT_EQ(huge[0]["scaleY"], 10.5);
    huge = playerExplosions(stateAt(parked, lost + 251 + 30));
    ASSERT_EQ(huge.size(), 1u);
    EXPECT_NEAR(huge[0]["scaleX"].get<double>(), 10.5 - 0.6 * 9, 1e-4);

    // Paused on the way: the paused frames do not count. Escape pauses; on
    // the pause menu Z pressed and then held resumes, 53 frames later.
    const int pauseAt = lost + 100;
    const std::string paused = ToPlay() + Idle(pauseAt - kPlay) + Keys(1, "Escape") + Idle(50) + Keys(2, "Z") +
                               Idle(30000);
    const json stillBurning = stateAt(paused, lost + 251 + 52);
    EXPECT_EQ(stillBurning["GameRecord"]["GameOver"], 0);
    EXPECT_EQ(stillBurning["Tank"]["DeathFrames"], 250);
    EXPECT_EQ(stateAt(paused, lost + 251 + 53)["GameRecord"]["GameOver"], 1);
}

// A speed item in play: START at frame 233, the panel confirmed at 398, the
// gun held for 3000 frames; the explosions drop a speed item at frame 3818
// and the parked tank drives under it at 4069. From there it drives 3.5
// pixels a frame for 250 frames, then 1.5 again.
TEST(TankScenario, ASpeedItemDrivesTheTankAtThreeAndAHalfFor250Frames) {
    scenario::GameFolder game;
    const std::string script = "232 -\n1 Z\n164 -\n1 Z\n3000 X\n671 -\n"  // to frame 4069
                               "30 Right\n218 -\n2 Right\n100 -\n";        // 4070-4099, 4318-4319
    auto stateAt = [&](int frames) {
        scenario::Options options;
        options.frames = frames;
        scenario::Run run = game.Play(script, options);
        EXPECT_TRUE(run.Ok()) << run.err;
        return run.state;
    };
    auto speedItems = [](const json& state) {
        int n = 0;
        for (const json& a : state["Actors"]["PickupList"]) n += a["behaviour"] == 23 && a["alive"] == 1;
        return n;
    };
    EXPECT_EQ(speedItems(stateAt(3817)), 0);
    EXPECT_EQ(speedItems(stateAt(3818)), 1);
    const json before = stateAt(4068);
    const json collected = stateAt(4069);
    if (speedItems(before) == 0) GTEST_SKIP() << "the play went otherwise: no speed item to collect";
    EXPECT_EQ(Tank(before)["vx"], 1.5);
    EXPECT_EQ(Tank(collected)["vx"], 3.5);
    EXPECT_EQ(speedItems(collected), 0);
    EXPECT_EQ(collected["PlayState"]["SpeedBoostFrames"], 0);
    EXPECT_EQ(Starts(collected, 8), Starts(before, 8) + 1);

    const json driven = stateAt(4099);
    EXPECT_EQ(Tank(driven)["x"], 200.0 + 3.5 * 30);
    EXPECT_EQ(driven["PlayState"]["SpeedBoostFrames"], 30);
    const json last = stateAt(4318);  // the boost's 249th frame after the pickup: still fast
    EXPECT_EQ(Tank(last)["x"], 305.0 + 3.5);
    EXPECT_EQ(Tank(last)["vx"], 3.5);
    EXPECT_EQ(last["PlayState"]["SpeedBoostFrames"], 249);
    const json slow = stateAt(4319);  // the 250th: back to 1.5 before it drives
    EXPECT_EQ(Tank(slow)["x"], 308.5 + 1.5);
    EXPECT_EQ(Tank(slow)["vx"], 1.5);
    EXPECT_EQ(slow["PlayState"]["SpeedBoostFrames"], 0);
}

}  // namespace
