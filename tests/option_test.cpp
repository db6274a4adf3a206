// The option screen: its rules frame by frame on the scene alone, and the
// settings it applies in the real game driven from the title.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/main.h"
#include "core/record.h"
#include "input/input.h"
#include "menus/option.h"
#include "platform/platform.h"
#include "platform/headless.h"
#include "shell_fixture.h"
#include "support/drawcalls.h"
#include "support/scenario.h"
#include "sound/effects.h"
#include "sound/music.h"

namespace {

using plat::Key;

class Option : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        TheGameRecord.StartedWindowed = 1;
        RequestScene(&TheSceneSequence, SCENE_TITLE, SCENE_OPTION, 1, 1);
        TheSceneSequence.phase = 1;
    }

    void Frame(std::initializer_list<Key> keys = {}) {
        plat::headless::ReleaseAllKeys();
        for (Key k : keys) plat::headless::SetKeyDown(k, true);
        SampleInput();
        OptionScene(&TheSceneSequence, &TheGameRecord, &ThePlayState);
    }
    void Tap(Key key) {
        Frame({key});
        Frame();
        Frame();
    }
    void Arrive() {
        for (int i = 0; i < 44; ++i) Frame();
    }
    // Confirms EXIT; returns the frames until the title was requested, the
    // confirming frame included.
    int Leave() {
        while (OptionRow < 3) Tap(Key::Down);
        int frames = 0;
        Frame({Key::Z});
        ++frames;
        while (TheSceneSequence.scene[1] == SCENE_OPTION && frames < 100) {
            Frame();
            ++frames;
        }
        return frames;
    }
};

TEST_F(Option, ChoicesStepOnceAndStayBetweenTheirTwoValues) {
    Arrive();
    EXPECT_EQ(ModeChoice, 1);  // started in a window
    for (int i = 0; i < 4; ++i) Frame({Key::Left});
    EXPECT_EQ(ModeChoice, 0);
    Frame();
    Tap(Key::Left);
    EXPECT_EQ(ModeChoice, 0);
    Tap(Key::Down);
    Tap(Key::Right);
    Tap(Key::Right);
    EXPECT_EQ(SeChoice, 1);
    Tap(Key::Down);
    Tap(Key::Down);
    Tap(Key::Right);  // EXIT has no choice
    Tap(Key::Down);
    EXPECT_EQ(OptionRow, 3);
    EXPECT_EQ(MusicChoice, 0);
}

TEST_F(Option, ClosingTakes41FramesThenAppliesAndReturns) {
    Arrive();
    Tap(Key::Down);
    Tap(Key::Right);  // effects off
    Tap(Key::Down);
    Tap(Key::Right);  // music off
    MusicPlaying = 1;
    EXPECT_EQ(Leave(), 41);
    EXPECT_EQ(EffectsOff, 1);
    EXPECT_EQ(MusicOff, 1);
    EXPECT_EQ(MusicPlaying, 0);
    EXPECT_EQ(FullScreen, 0);  // the mode was left as it was
    EXPECT_EQ(OptionState, OPTION_ACTIVE);
    EXPECT_EQ(OptionRow, 0);
    EXPECT_EQ(TheSceneSequence.phase, 0);
    EXPECT_EQ(TheSceneSequence.scene[0], SCENE_OPTION);
    EXPECT_EQ(TheSceneSequence.scene[1], SCENE_TITLE);
    for (int x : OptionLabelX) EXPECT_EQ(x, -200);
    for (int x : OptionValueX) EXPECT_LE(x, -300);
    EXPECT_EQ(OptionLogoX, 740);
}

TEST_F(Option, OnlyAChangedModeTogglesTheDisplay) {
    Arrive();
    Tap(Key::Left);  // full screen
    Leave();
    EXPECT_EQ(FullScreen, 1);
    // A second visit keeps its choice and touches nothing.
    RequestScene(&TheSceneSequence, SCENE_TITLE, SCENE_OPTION, 1, 1);
    Arrive();
    EXPECT_EQ(ModeChoice, 0);
    Leave();
    EXPECT_EQ(FullScreen, 1);
}

TEST_F(Option, LauncherSettingsAreTakenWhileOptionsChanged) {
    FullScreen = 1;
    EffectsOff = 1;
    MusicOff = 1;
    TheGameRecord.OptionsChanged = 1;
    Frame();
    EXPECT_EQ(ModeChoice, 0);
    EXPECT_EQ(SeChoice, 1);
    EXPECT_EQ(MusicChoice, 1);
    EXPECT_EQ(TheGameRecord.OptionsChanged, 0);
}

// ---------------------------------------------------------------- the real game

using scenario::Taps;

// From the title's menu (the cursor on its first entry, or on "OPTION" when
// it was chosen before): "OPTION", with the given keys held from the moment
// the title lets go of the cursor until the captions are in place.
std::string ChooseOption(bool cursorThere, const std::string& held = "-") {
    return (cursorThere ? std::string() : Taps("Down", 2)) + "1 Z\n10 -\n120 " + held + "\n3 -\n";
}
const std::string kFromStart = "235 -\n";
const std::string kBackInMenu = "100 -\n";  // the title's logo and menu slide in again

scenario::Run Play(scenario::GameFolder& game, const std::string& script) {
    scenario::Options options;
    options.trace = true;
    scenario::Run run = game.Play(script, options);
    EXPECT_TRUE(run.Ok()) << run.out << run.err;
    return run;
}

TEST(OptionGame, KeysAreIgnoredBeforeThe44thFrame) {
    scenario::GameFolder game;
    scenario::Run run = Play(game, kFromStart + ChooseOption(false, "Down"));
    int arrived = -1;
    for (size_t i = 1; i < run.trace.size(); ++i) {
        const auto& option = run.trace[i]["Option"];
        if (option["OptionValueX"][0] == 220) {
            arrived = static_cast<int>(i);
            break;
        }
        EXPECT_EQ(option["OptionRow"], 0) << "frame " << run.trace[i]["frame"];
    }
    ASSERT_GT(arrived, 0);
    EXPECT_EQ(run.trace[arrived - 1]["Option"]["OptionValueX"][0], 216);
    EXPECT_EQ(run.trace[arrived]["Option"]["OptionRow"], 1);
    EXPECT_EQ(run.state["Option"]["OptionRow"], 1);  // held: one step only
}

// Full screen and effects off, then back to the window: each applied only
// once the captions have slid out, the display switched once per change, and
// Config.dat left as the launcher wrote it.
TEST(OptionGame, SwitchesDisplayModeAndEffects) {
    scenario::GameFolder game;
    const std::string first = ChooseOption(false) + Taps("Left") + Taps("Down") + Taps("Right") + Taps("Down", 2) +
                              "1 Z\n60 -\n";
    const std::string second = ChooseOption(true) + Taps("Right") + Taps("Down", 3) + "1 Z\n60 -\n";
    scenario::Run run = Play(game, kFromStart + first + kBackInMenu + Taps("Down") + Taps("Up") + second);

    int confirmed = 0, applied = 0, back = 0;
    for (const auto& frame : run.trace) {
        const int f = frame["frame"];
        const auto& settings = frame["Settings"];
        if (confirmed == 0 && frame["Option"]["OptionState"] == OPTION_CLOSING) confirmed = f;
        if (applied == 0 && settings["FullScreen"] == 1) {
            applied = f;
            EXPECT_EQ(settings["DisplayFullScreen"], 1);
            EXPECT_EQ(settings["EffectsOff"], 1);
            EXPECT_EQ(frame["SceneSequence"]["scene"][1], SCENE_TITLE);
        }
        if (applied == 0) {
            EXPECT_EQ(settings["DisplayFullScreen"], 0) << "frame " << f;
            EXPECT_EQ(settings["EffectsOff"], 0) << "frame " << f;
        }
        if (applied != 0 && back == 0 && settings["FullScreen"] == 0) back = f;
    }
    ASSERT_NE(confirmed, 0);
    ASSERT_NE(applied, 0);
    EXPECT_EQ(applied - confirmed, 40);  // 41 frames from the confirming one
    EXPECT_NE(back, 0);

    EXPECT_EQ(run.state["Settings"]["FullScreen"], 0);
    EXPECT_EQ(run.state["Settings"]["DisplayFullScreen"], 0);
    EXPECT_EQ(run.state["Settings"]["EffectsOff"], 1);
    EXPECT_EQ(run.state["SceneSequence"]["scene"][1], SCENE_TITLE);
    for (int slot : {27, 28, 31, 52}) EXPECT_FALSE(run.state["Surfaces"][slot].is_null()) << slot;
    // Moves heard: two in the title, five in the first visit; none after it.
    // Confirms: the title's and the first EXIT, still with effects on.
    EXPECT_EQ(run.state["Sound"]["EffectStarts"][0], 7);
    EXPECT_EQ(run.state["Sound"]["EffectStarts"][1], 2);
    EXPECT_EQ(game.ReadInts("Config.dat"), (std::vector<int32_t>{0, 0, 0}));
}

TEST(OptionGame, MusicStopsAndStartsAgainFromTheBeginning) {
    scenario::GameFolder game;
    const std::string off = ChooseOption(false) + Taps("Down", 2) + Taps("Right") + Taps("Down") + "1 Z\n60 -\n";
    const std::string on = ChooseOption(true) + Taps("Down", 2) + Taps("Left") + Taps("Down") + "1 Z\n60 -\n";
    scenario::Run run = Play(game, kFromStart + off + kBackInMenu);
    EXPECT_EQ(run.state["Settings"]["MusicOff"], 1);
    EXPECT_EQ(run.state["Music"]["MusicPlaying"], 0);
    EXPECT_EQ(run.state["Music"]["PieceStarts"][0], 1);

    run = Play(game, kFromStart + off + kBackInMenu + on);
    EXPECT_EQ(run.state["Settings"]["MusicOff"], 0);
    EXPECT_EQ(run.state["Music"]["MusicPlaying"], 1);
    EXPECT_EQ(run.state["Music"]["PieceStarts"][0], 2);
}

// The active screen as drawn, in a window with effects switched to "OFF"
// (not yet applied) and the cursor on the effects row: after the backdrop,
// the caption and the title logo at rest; the arrow, the three choice marks
// and the highlighted mark of the row under the cursor; the ten texts.
TEST(OptionGame, ScreenLayout) {
    scenario::GameFolder game;
    scenario::Options options;
    options.draws = true;
    scenario::Run run = game.Play(kFromStart + ChooseOption(false) + Taps("Down") + Taps("Right") + "5 -\n", options);
    ASSERT_TRUE(run.Ok()) << run.err;
    ASSERT_EQ(run.state["Option"]["OptionRow"], 1);
    ASSERT_EQ(run.state["Option"]["SeChoice"], 1);

    using namespace drawcalls;
    const int mode = 1, effects = 1, music = 0, row = 1;  // "WINDOW", "OFF", "ON"
    Calls expected;
    Add(expected, Text("OPTION", 440, 50, 52));
    Add(expected, Sprite(27, 0, 0, 500, 100, 140, 380));
    Add(expected, Sprite(31, 0, 0, 25, 25, 25, 50 + 80 * row));
    Add(expected, Sprite(29, 0, 16, 16, 16, 25 + 160 * mode, 90));
    Add(expected, Sprite(29, 0, 16, 16, 16, 25 + 160 * effects, 170));
    Add(expected, Sprite(29, 0, 16, 16, 16, 25 + 160 * music, 250));
    Add(expected, Sprite(29, 0, 0, 16, 16, 25 + 160 * effects, 90 + 80 * row));
    Add(expected, Text("MODE", 70, 50, 52));
    Add(expected, Text("FULL", 70, 90, 52));
    Add(expected, Text("SE", 70, 130, 52));
    Add(expected, Text("ON", 70, 170, 52));
    Add(expected, Text("MUSIC", 70, 210, 52));
    Add(expected, Text("ON", 70, 250, 52));
    Add(expected, Text("WINDOW", 220, 90, 52));
    Add(expected, Text("OFF", 220, 170, 52));
    Add(expected, Text("OFF", 220, 250, 52));
    Add(expected, Text("EXIT", 70, 295, 52));
    ExpectCalls(MenuSceneCalls(run.draws), expected);
}


// The ink of a sheet of the game folder: its pixels that are not the key.
class SheetInk {
public:
    SheetInk(const std::string& file, uint32_t key) {
        plat::Surface* sheet =
            plat::LoadBitmapFile((std::string(ZOR_GAME_DIR) + "/" + file).c_str(), plat::PixelLayout::XRGB8888);
        if (sheet == nullptr) {
            ADD_FAILURE() << "cannot read " << file;
            return;
        }
        plat::SurfaceInfo info;
        const auto* bytes = static_cast<const uint8_t*>(plat::LockSurface(sheet, &info));
        if (bytes != nullptr) {
            w_ = info.width;
            h_ = info.height;
            ink_.resize(size_t(w_) * h_);
            for (int y = 0; y < h_; ++y) {
                const auto* row = reinterpret_cast<const uint32_t*>(bytes + size_t(y) * info.pitch);
                for (int x = 0; x < w_; ++x) ink_[size_t(y) * w_ + x] = (row[x] & 0xFFFFFF) != key;
            }
            plat::UnlockSurface(sheet);
        }
        plat::FreeSurface(sheet);
    }
    bool At(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_ && ink_[size_t(y) * w_ + x]; }

private:
    int w_ = 0, h_ = 0;
    std::vector<bool> ink_;
};

// Every choice mark, plain or highlighted, in each of its six places stands
// at least 3 clear pixels from the ink of every letter on the screen as the
// game draws it (a mark touching the L of "FULL" reads as FULL chosen).
TEST(OptionGame, EveryMarkStandsClearOfEveryLetter) {
    scenario::GameFolder game;
    scenario::Options options;
    options.draws = true;
    scenario::Run run = game.Play(kFromStart + ChooseOption(false) + "5 -\n", options);
    ASSERT_TRUE(run.Ok()) << run.err;
    ASSERT_EQ(run.state["Option"]["ModeChoice"], 1);  // the mark of WINDOW, after "FULL"

    const SheetInk letters("BitMap/Font/Font1.bmp", 0xFFFFFF), marks("BitMap/Title/SeBo.bmp", 0xFFFFFF);
    std::set<std::pair<int, int>> letterInk;
    std::set<std::pair<int, int>> drawnMarks;
    int letterCalls = 0;
    for (const auto& call : run.draws) {
        if (!call.contains("surface")) continue;
        const int slot = call["surface"];
        const int sx = call["src"][0], sy = call["src"][1], sr = call["src"][2], sb = call["src"][3];
        const int dx = call["dst"][0], dy = call["dst"][1];
        if (slot == 29) drawnMarks.insert({dx, dy});
        if (slot != 52) continue;
        ++letterCalls;
        for (int y = sy; y < sb; ++y)
            for (int x = sx; x < sr; ++x)
                if (letters.At(x, y)) letterInk.insert({dx + x - sx, dy + y - sy});
    }
    ASSERT_GE(letterCalls, 30);  // "OPTION" and the ten texts
    ASSERT_EQ(drawnMarks.size(), 3u);

    constexpr int kGap = 3;
    for (int setting = 0; setting < 3; ++setting) {
        for (int choice = 0; choice < 2; ++choice) {
            const int mx = 25 + 160 * choice, my = 90 + 80 * setting;
            for (int cellY : {0, 16}) {
                int nearest = 1000;
                for (int y = 0; y < 16; ++y)
                    for (int x = 0; x < 16; ++x) {
                        if (!marks.At(x, cellY + y)) continue;
                        for (int ly = -kGap - 1; ly <= kGap + 1; ++ly)
                            for (int lx = -kGap - 1; lx <= kGap + 1; ++lx)
                                if (letterInk.count({mx + x + lx, my + y + ly}))
                                    nearest = std::min(nearest, std::max(std::abs(lx), std::abs(ly)) - 1);
                    }
                EXPECT_GE(nearest, kGap) << (cellY == 0 ? "highlighted" : "plain") << " mark of setting " << setting
                                         << ", choice " << choice << " at (" << mx << ", " << my << ") has only "
                                         << nearest << " clear pixels to a letter";
            }
        }
    }
    for (const auto& [x, y] : drawnMarks) {
        EXPECT_TRUE((x == 25 || x == 185) && (y == 90 || y == 170 || y == 250)) << "a mark at " << x << ", " << y;
    }
}

}  // namespace
