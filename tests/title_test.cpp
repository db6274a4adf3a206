// The title scene, frame by frame, through the replay runner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/drawcalls.h"
#include "support/scenario.h"

namespace {

using nlohmann::json;

// The intro holds the menu back until this frame of the first visit.
constexpr int kMenuFirstFrame = 166;
// Logo (40 frames) and menu (23 frames to reach x = 30) slide in first; the
// cursor answers from this frame on.
constexpr int kCursorFirstFrame = 228;

std::string Idle(int frames) { return frames > 0 ? std::to_string(frames) + " -\n" : ""; }

// Idle up to the first frame the cursor answers.
std::string ToMenu() { return Idle(kCursorFirstFrame - 1); }

// n cursor steps down, each followed by a frame without input (the latch).
std::string Downs(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "1 Down\n1 -\n";
    return s;
}

int Scene(const json& state) { return state["SceneSequence"]["scene"][1].get<int>(); }

scenario::Options Frames(int frames) {
    scenario::Options options;
    options.frames = frames;
    return options;
}

TEST(Title, IntroHoldsTheMenuBackUntilFrame166) {
    scenario::GameFolder game;
    struct Case {
        int frames;
        int introDone;
        int logoX;
    };
    for (Case c : {Case{kMenuFirstFrame - 1, 0, 740}, Case{kMenuFirstFrame, 1, 725}}) {
        SCOPED_TRACE(c.frames);
        scenario::Run run = game.Play(Idle(400), Frames(c.frames));
        ASSERT_TRUE(run.Ok()) << run.err;
        ASSERT_EQ(run.frames, c.frames);
        EXPECT_EQ(run.state["Title"]["IntroDone"], c.introDone);
        EXPECT_EQ(run.state["Title"]["TitleLogoX"], c.logoX);
        EXPECT_EQ(run.state["Title"]["MenuCursor"], -1);
        // The title's piece started once and keeps playing.
        EXPECT_EQ(run.state["Music"]["PieceStarts"][0], 1);
        EXPECT_EQ(run.state["Music"]["MusicPlaying"], 1);
    }
}

TEST(Title, CursorAnswersOnceTheMenuHasArrived) {
    scenario::GameFolder game;
    struct Case {
        const char* name;
        std::string script;
        int cursor;
        int moves;  // cursor sounds (effect 0)
    };
    const Case cases[] = {
        {"down one frame early", Idle(kCursorFirstFrame - 2) + "1 Down\n1 -\n", 0, 0},
        {"down on the first frame", ToMenu() + "1 Down\n", 1, 1},
        {"confirm before the menu is usable", Idle(199) + "1 Z\n" + Idle(40), 0, 0},
        {"held down moves once", ToMenu() + "30 Down\n", 1, 1},
        {"released and pressed again", ToMenu() + "10 Down\n1 -\n1 Down\n", 2, 2},
        {"a held button keeps the latch", ToMenu() + "1 Down\n3 X\n1 Down\n", 1, 1},
        {"up stops at the top", ToMenu() + "1 Down\n1 -\n1 Up\n1 -\n1 Up\n", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scenario::Run run = game.Play(c.script);
        ASSERT_TRUE(run.Ok()) << run.err;
        EXPECT_EQ(run.state["Title"]["MenuCursor"], c.cursor);
        EXPECT_EQ(run.state["Sound"]["EffectStarts"][0], c.moves);
        EXPECT_EQ(run.state["GameRecord"]["ScenePhase"], 0);
    }
}

TEST(Title, StaffIsOfferedFrom25FinishedPlays) {
    scenario::GameFolder game;
    for (int finished : {24, 25}) {
        SCOPED_TRACE(finished);
        game.WriteInts("Shot.dat", {50, 10, 5, 2, 0, 0, 0, finished});
        scenario::Run run = game.Play(ToMenu() + Downs(8));
        ASSERT_TRUE(run.Ok()) << run.err;
        EXPECT_EQ(run.state["GameRecord"]["GamesFinished"], finished);
        EXPECT_EQ(run.state["Title"]["MenuLastItem"], finished >= 25 ? 5 : 4);
        EXPECT_EQ(run.state["Title"]["MenuCursor"], finished >= 25 ? 5 : 4);
    }
}

TEST(Title, EachEntryLeadsToItsScene) {
    struct Case {
        const char* name;
        std::string script;  // from the first frame the cursor answers
        int lastConfirm;     // frame of the confirmation that decides
        int scene;           // scene requested
        int frames;          // frames from that confirmation to the request
        bool musicStops;
    };
    const int f = kCursorFirstFrame;
    const Case cases[] = {
        // The black wipe takes 65 frames, the slide-out 49.
        {"start", "1 Z\n", f, 5, 64, true},
        {"shop", Downs(1) + "1 Z\n", f + 2, 1, 48, false},
        {"option", Downs(2) + "1 Z\n", f + 4, 2, 48, false},
        {"ranking", Downs(3) + "1 Z\n", f + 6, 3, 48, false},
        // Moving during the first frames of a slide-out changes where it leads.
        {"shop, then down while sliding out", Downs(1) + "1 Z\n1 Down\n", f + 2, 2, 48, false},
        // Another entry confirmed during the wipe replaces it.
        {"start, then shop during the wipe", "1 Z\n1 Down\n1 -\n1 Z\n", f + 3, 1, 48, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scenario::GameFolder game;
        game.WriteInts("Gold.dat", {700});
        scenario::Options options;
        options.trace = true;
        options.frames = c.lastConfirm + c.frames;
        scenario::Run run = game.Play(ToMenu() + c.script + Idle(200), options);
        ASSERT_TRUE(run.Ok()) << run.err;
        ASSERT_EQ(run.trace.size(), static_cast<size_t>(c.lastConfirm + c.frames));
        const json& before = run.trace[c.lastConfirm + c.frames - 2];
        const json& after = run.trace.back();
        EXPECT_EQ(Scene(before), 0);
        EXPECT_EQ(Scene(after), c.scene);
        EXPECT_EQ(after["SceneSequence"]["phase"], 1);
        // Logo and menu wait off screen for the next visit.
        EXPECT_EQ(after["Title"]["TitleLogoX"], 740);
        EXPECT_EQ(after["Title"]["MenuX"], -200);
        EXPECT_EQ(after["Title"]["TitleAction"], 0);
        EXPECT_EQ(after["GameRecord"]["ScenePhase"], 0);
        EXPECT_EQ(after["Music"]["MusicPlaying"], c.musicStops ? 0 : 1);
        EXPECT_GE(after["Sound"]["EffectStarts"][1], 1);
        if (c.scene == 5) {
            EXPECT_EQ(after["GameRecord"]["KillMilestone"], 5);
            EXPECT_EQ(after["GameRecord"]["SpawnGap"], 250);
            EXPECT_EQ(after["GameRecord"]["Score"], 0);
            EXPECT_EQ(after["GameRecord"]["GameOver"], 0);
        }
    }
}

TEST(Title, StaffRollFollowsTheWipe) {
    scenario::GameFolder game;
    game.WriteInts("Shot.dat", {50, 10, 5, 2, 0, 0, 0, 25});
    const int confirm = kCursorFirstFrame + 10;
    scenario::Options options;
    options.trace = true;
    options.frames = confirm + 64;
    scenario::Run run = game.Play(ToMenu() + Downs(5) + "1 Z\n" + Idle(100), options);
    ASSERT_TRUE(run.Ok()) << run.err;
    EXPECT_EQ(Scene(run.trace[confirm + 62]), 0);
    EXPECT_EQ(run.trace[confirm + 62]["GameRecord"]["ScenePhase"], 6);
    EXPECT_EQ(Scene(run.trace.back()), 4);
    EXPECT_EQ(run.trace.back()["Music"]["MusicPlaying"], 0);
}

// Back from the ranking, confirm at once: the remembered entry is taken
// before the menu has arrived, silently, and leads straight back.
TEST(Title, ConfirmActsOnTheRememberedEntry) {
    scenario::GameFolder game;
    // To the ranking, then its own confirm once its lines have arrived.
    std::vector<std::string> steps = {ToMenu(), Downs(3), "1 Z\n", Idle(150), "1 Z\n", Idle(300)};
    std::string script;
    for (const std::string& s : steps) script += s;

    scenario::Options traced;
    traced.trace = true;
    scenario::Run first = game.Play(script, traced);
    ASSERT_TRUE(first.Ok()) << first.err;
    size_t back = 0;  // index of the first trace object after the ranking handed back
    bool inRanking = false;
    for (size_t i = 0; i < first.trace.size(); ++i) {
        int scene = Scene(first.trace[i]);
        if (scene == 3) inRanking = true;
        if (inRanking && scene == 0) {
            back = i;
            break;
        }
    }
    ASSERT_GT(back, 0u) << "the ranking never returned to the title";
    const int titleFrame = static_cast<int>(back) + 2;  // first title frame after the return
    const json& returned = first.trace[back];
    EXPECT_EQ(returned["Title"]["MenuCursor"], 3);
    EXPECT_EQ(returned["Title"]["IntroDone"], 1);  // no second intro
    EXPECT_EQ(first.trace[back + 1]["Title"]["TitleLogoX"], 725);  // the logo slides in at once

    // The same run, with a confirmation in the first title frame.
    std::string replay = ToMenu() + Downs(3) + "1 Z\n" + Idle(150) + "1 Z\n";
    const int prefix = kCursorFirstFrame - 1 + 6 + 1 + 150 + 1;
    replay += Idle(titleFrame - 1 - prefix) + "1 Z\n";
    scenario::Run second = game.Play(replay);
    ASSERT_TRUE(second.Ok()) << second.err;
    ASSERT_EQ(second.frames, titleFrame);
    EXPECT_EQ(Scene(second.state), 3);
    EXPECT_EQ(second.state["Sound"]["EffectStarts"][1], returned["Sound"]["EffectStarts"][1]);
}

TEST(Title, ExitAndEscapeQuit) {
    struct Case {
        const char* name;
        std::string script;
        int frames;
        bool released;  // the sound effects were released
    };
    const Case cases[] = {
        {"exit", ToMenu() + Downs(4) + "1 Z\n" + Idle(20), kCursorFirstFrame + 8, true},
        {"escape during the intro", Idle(5) + "1 Escape\n" + Idle(20), 6, false},
        {"escape in the menu", ToMenu() + "1 Escape\n" + Idle(20), kCursorFirstFrame, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scenario::GameFolder game;
        scenario::Run run = game.Play(c.script);
        ASSERT_TRUE(run.Ok()) << run.err;
        EXPECT_TRUE(run.quit);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.frames, c.frames);
        EXPECT_EQ(run.state["Music"]["MusicPieceCount"], 0);
        EXPECT_EQ(run.state["Music"]["MusicPlaying"], 0);
        EXPECT_EQ(run.state["Sound"]["EffectBytes"][0] == 0, c.released);
    }
}

// The menu's frame as drawn: after the backdrop (the intro logo's scales are
// below zero by now, so it asks for nothing), the arrow at the cursor's row,
// the title logo at rest, the five labels and "STAFF" in the second font,
// and the gold in five digits.
TEST(Title, MenuLayout) {
    scenario::GameFolder game;
    game.WriteInts("Gold.dat", {12000});
    game.WriteInts("Shot.dat", {50, 10, 5, 2, 0, 0, 0, 25});
    scenario::Options options;
    options.draws = true;
    scenario::Run run = game.Play(ToMenu() + Downs(2) + Idle(30), options);
    ASSERT_TRUE(run.Ok()) << run.err;
    ASSERT_EQ(run.state["Title"]["MenuCursor"], 2);

    using namespace drawcalls;
    Calls expected;
    Add(expected, Sprite(31, 0, 0, 25, 25, 10, 45 + 20 * 2));
    Add(expected, Sprite(27, 0, 0, 500, 100, 140, 380));
    Add(expected, Text("START", 40, 50, 52));
    Add(expected, Text("SHOP", 40, 70, 52));
    Add(expected, Text("OPTION", 40, 90, 52));
    Add(expected, Text("RANKING", 40, 110, 52));
    Add(expected, Text("EXIT", 40, 130, 52));
    Add(expected, Text("STAFF", 40, 150, 53));
    Add(expected, Text("GOLD", 450, 180, 52));
    Add(expected, Number("%05d", 12000, 550, 210, 28));
    ExpectCalls(MenuSceneCalls(run.draws), expected);
    // The letter rule as the sheet has it: the narrow I pulls the rest left.
    EXPECT_EQ(expected[2 + 5 + 4 + 4], Sprite(52, 120, 20, 30, 20, 146, 90)) << "the O after OPTI";
    EXPECT_EQ(expected.back(), Sprite(28, 0, 0, 16, 16, 614, 210)) << "the last 0 of 12000";
}

}  // namespace
