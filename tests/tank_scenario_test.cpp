// The tank and its weapons in the real game, through the replay runner.
#include <gtest/gtest.h>

#include <string>

#include "support/scenario.h"

namespace {

using nlohmann::json;

TEST(TankScenario, RunnerDumpsTheTankAndTheWeaponsState) {
    scenario::GameFolder game;
    scenario::Run run = game.Play("2 -\n");
    ASSERT_TRUE(run.Ok()) << run.err;
    EXPECT_EQ(run.state["Tank"], json::parse(R"({"LoadFrame": 0, "GunCadence": 0, "DeathFrames": 0})"));
    EXPECT_EQ(run.state["Weapons"], json::parse(R"({"BeamWidth": 1.0, "BeamCount": 0, "FlamePhaseA": 512,
        "FlamePhaseB": 0, "FlamePhaseC": 0, "FlamePhaseD": 0, "FlamePhaseE": 0, "FlamePhaseF": 15})"));
}

}  // namespace
