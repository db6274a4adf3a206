// A play through the replay runner, from START on the title: the curtain,
// the instruction panel, the countdown frame by frame with its sounds, and
// pausing.
#include <gtest/gtest.h>

#include <string>

#include "support/scenario.h"

namespace {

using nlohmann::json;

// The title's cursor answers from this frame of a fresh run.
constexpr int kStartPress = 228;
// START's black wipe covers the screen in 64 frames; the 65th call ends it
// and requests the game, which runs from the next frame.
constexpr int kFirstGameFrame = kStartPress + 65;
// The curtain is drawn back 10 pixels a frame from 640.
constexpr int kCurtainOpenFrame = kFirstGameFrame + 64;
// The panel opens vertically in 10 frames and then widens in 7.
constexpr int kPanelShownFrame = kCurtainOpenFrame + 15;

std::string Idle(int frames) { return frames > 0 ? std::to_string(frames) + " -\n" : ""; }

// START, then idle up to (not including) frame `upTo`.
std::string StartAndWait(int upTo) { return Idle(kStartPress - 1) + "1 Z\n" + Idle(upTo - kStartPress - 1); }

int Scene(const json& state) { return state["SceneSequence"]["scene"][state["SceneSequence"]["phase"].get<int>()]; }
int Effect(const json& state, int effect) { return state["Sound"]["EffectStarts"][effect]; }

scenario::Run Traced(scenario::GameFolder& game, const std::string& script) {
    scenario::Options options;
    options.trace = true;
    return game.Play(script, options);
}

// Frame n of a trace (frames count from 1).
const json& At(const scenario::Run& run, int frame) { return run.trace.at(static_cast<size_t>(frame - 1)); }

TEST(Play, StartOpensTheCurtainAndThePanelWaitsForConfirm) {
    scenario::GameFolder game;
    scenario::Run run = Traced(game, StartAndWait(1000) + "1 -\n");
    ASSERT_TRUE(run.Ok()) << run.err;

    // The title's last frame requests the game (a frame's state names the
    // scene of the next); the curtain's first step is the game's first frame.
    EXPECT_EQ(Scene(At(run, kFirstGameFrame - 2)), 0);
    EXPECT_EQ(Scene(At(run, kFirstGameFrame - 1)), 5);
    EXPECT_EQ(At(run, kFirstGameFrame - 1)["Game"]["CurtainWidth"], 640);
    EXPECT_EQ(At(run, kFirstGameFrame)["Game"]["CurtainWidth"], 630);
    EXPECT_EQ(At(run, kFirstGameFrame)["GameRecord"]["ScenePhase"], 0);
    EXPECT_EQ(At(run, kFirstGameFrame)["GameRecord"]["HullHealth"], 100);
    EXPECT_EQ(At(run, kFirstGameFrame)["Music"]["MusicPlaying"], 0);

    EXPECT_EQ(At(run, kCurtainOpenFrame - 1)["Game"]["CurtainOpen"], 0);
    EXPECT_EQ(At(run, kCurtainOpenFrame)["Game"]["CurtainOpen"], 1);
    EXPECT_EQ(At(run, kCurtainOpenFrame)["Game"]["PanelScaleY"].get<float>(), 0.1f);

    EXPECT_EQ(At(run, kPanelShownFrame - 1)["Game"]["OpeningStep"], 0);
    EXPECT_EQ(At(run, kPanelShownFrame)["Game"]["OpeningStep"], 1);
    // And it waits: no countdown, no music, no waves, no play.
    const json& last = run.trace.back();
    EXPECT_EQ(last["Game"]["OpeningStep"], 1);
    EXPECT_EQ(last["Game"]["CountdownFrames"], 0);
    EXPECT_EQ(last["GameRecord"]["ScenePhase"], 0);
    EXPECT_EQ(last["GameRecord"]["WaveTimer"], 0);
    EXPECT_EQ(last["Music"]["MusicPlaying"], 0);
    EXPECT_FALSE(last["quit"]);
}

TEST(Play, TheCountdownCountsFourStepsOf51FramesWithItsSounds) {
    scenario::GameFolder game;
    const int confirm = 700;
    scenario::Run run = Traced(game, StartAndWait(confirm) + "1 Z\n" + Idle(260));
    ASSERT_TRUE(run.Ok()) << run.err;
    const json& before = At(run, confirm - 1);
    const int confirms = Effect(before, 1);

    const json& pressed = At(run, confirm);
    EXPECT_EQ(pressed["Game"]["OpeningStep"], 2);
    EXPECT_EQ(pressed["Game"]["CountdownFrames"], 1);
    EXPECT_EQ(pressed["Game"]["CountdownStep"], 0);
    EXPECT_EQ(pressed["Game"]["CountdownDigit"], 3);
    EXPECT_EQ(Effect(pressed, 1), confirms + 1);
    // The play's music from the next frame.
    EXPECT_EQ(pressed["Music"]["PieceStarts"][1], 0);
    EXPECT_EQ(At(run, confirm + 1)["Music"]["PieceStarts"][1], 1);

    struct Step {
        int frame;  // frames after the confirm
        int step, digit;
        int ticks, banners;  // effects 12 and 13 so far
    };
    const Step steps[] = {
        {49, 0, 3, 0, 0},   {50, 1, 2, 1, 0},   {100, 1, 2, 1, 0}, {101, 2, 1, 2, 0},
        {151, 2, 1, 2, 0},  {152, 3, 0, 2, 1},  {202, 3, 0, 2, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.frame);
        const json& state = At(run, confirm + s.frame);
        EXPECT_EQ(state["Game"]["CountdownStep"], s.step);
        EXPECT_EQ(state["Game"]["CountdownDigit"], s.digit);
        EXPECT_EQ(Effect(state, 12), s.ticks);
        EXPECT_EQ(Effect(state, 13), s.banners);
        EXPECT_EQ(state["GameRecord"]["ScenePhase"], 0);
        EXPECT_EQ(state["Globals"]["WeaponCueDone"], s.banners);
    }

    const json& play = At(run, confirm + 203);
    EXPECT_EQ(play["GameRecord"]["ScenePhase"], 2);
    EXPECT_EQ(play["Game"]["OpeningStep"], 3);
    EXPECT_EQ(play["Game"]["CountdownStep"], 0);
    EXPECT_EQ(play["Game"]["CountdownDigit"], 3);
    EXPECT_EQ(play["Globals"]["WeaponCueDone"], 0);
    // The waves start with the next frame.
    EXPECT_EQ(play["GameRecord"]["WaveTimer"], 0);
    EXPECT_EQ(At(run, confirm + 204)["GameRecord"]["WaveTimer"], 1);
    const json& last = run.trace.back();
    EXPECT_EQ(Effect(last, 12), 2);
    EXPECT_EQ(Effect(last, 13), 1);
    EXPECT_EQ(last["Music"]["MusicPlaying"], 1);
}

TEST(Play, ConfirmingThePanelBeforeItHasOpenedIsSilent) {
    scenario::GameFolder game;
    scenario::Run run = Traced(game, StartAndWait(kCurtainOpenFrame + 5) + "1 Z\n" + Idle(5));
    ASSERT_TRUE(run.Ok()) << run.err;
    const json& before = At(run, kCurtainOpenFrame + 4);
    const json& pressed = At(run, kCurtainOpenFrame + 5);
    EXPECT_EQ(before["Game"]["OpeningStep"], 0);
    EXPECT_EQ(pressed["Game"]["OpeningStep"], 2);
    EXPECT_EQ(Effect(pressed, 1), Effect(before, 1));
    EXPECT_EQ(pressed["Game"]["PanelScaleY"], 0);
}

TEST(Play, EscapeQuitsDuringTheOpening) {
    scenario::GameFolder game;
    scenario::Run run = game.Play(StartAndWait(kPanelShownFrame + 10) + "1 Escape\n" + Idle(10));
    ASSERT_TRUE(run.Ok()) << run.err;
    EXPECT_TRUE(run.quit);
    EXPECT_EQ(run.frames, kPanelShownFrame + 10);
    EXPECT_EQ(run.exitCode, 0);
}

// Into play: the countdown takes 203 frames from the confirm.
constexpr int kConfirm = 600;
constexpr int kPlayFrame = kConfirm + 203;
std::string ToPlay(int upTo) { return StartAndWait(kConfirm) + "1 Z\n" + Idle(upTo - kConfirm - 1); }

TEST(Play, PauseFreezesTheScheduleAndTheTimersUntilResumed) {
    scenario::GameFolder game;
    const int pause = kPlayFrame + 20;
    // Escape pauses; a held Z resumes (its first frame is a press).
    scenario::Run run = Traced(game, ToPlay(pause) + "1 Escape\n" + Idle(200) + "2 Z\n" + Idle(30));
    ASSERT_TRUE(run.Ok()) << run.err;
    EXPECT_FALSE(run.quit);

    const json& paused = At(run, pause);
    EXPECT_EQ(paused["PlayState"]["GamePaused"], 1);
    const json& later = At(run, pause + 200);
    EXPECT_EQ(later["PlayState"]["GamePaused"], 1);
    for (const char* timer : {"SceneryTimer", "RepairTimer"})
        EXPECT_EQ(later["Game"][timer], paused["Game"][timer]) << timer;
    for (const char* field : {"WaveTimer", "SpawnDelay", "WaveIndex", "WaveSpawned"})
        EXPECT_EQ(later["GameRecord"][field], paused["GameRecord"][field]) << field;
    EXPECT_EQ(later["Hud"]["PauseChoice"], 0);

    const json& pressed = At(run, pause + 201);
    EXPECT_EQ(pressed["PlayState"]["GamePaused"], 1);
    const json& resumed = At(run, pause + 202);
    EXPECT_EQ(resumed["PlayState"]["GamePaused"], 0);
    EXPECT_EQ(Effect(resumed, 1), Effect(pressed, 1) + 1);
    const json& last = run.trace.back();
    EXPECT_NE(last["Game"]["SceneryTimer"], paused["Game"]["SceneryTimer"]);
    EXPECT_EQ(last["GameRecord"]["ScenePhase"], 2);
}

TEST(Play, ThePauseMenusSecondChoiceEndsTheProgram) {
    scenario::GameFolder game;
    const int pause = kPlayFrame + 5;
    scenario::Run run = game.Play(ToPlay(pause) + "1 Escape\n1 -\n1 Down\n1 -\n2 Z\n" + Idle(50));
    ASSERT_TRUE(run.Ok()) << run.err;
    EXPECT_TRUE(run.quit);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.frames, pause + 5);
    EXPECT_EQ(run.state["Hud"]["PauseChoice"], 1);
    EXPECT_EQ(run.state["Music"]["MusicPieceCount"], 0);
}

}  // namespace
