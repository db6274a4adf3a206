// The option screen, frame by frame: when the keys answer, the choices and
// what confirming EXIT applies.
#include <initializer_list>

#include "app/main.h"
#include "game/record.h"
#include "input/input.h"
#include "menus/option.h"
#include "platform/headless.h"
#include "shell_fixture.h"
#include "sound/effects.h"
#include "sound/music.h"

namespace {

using plat::Key;

class Option : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ResetOptionState();
        ResetInput();
        FullScreen = 0;
        EffectsOff = 0;
        MusicOff = 0;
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

TEST_F(Option, KeysAnswerFromThe44thFrame) {
    for (int i = 0; i < 43; ++i) Frame({Key::Down});
    EXPECT_EQ(OptionRow, 0);
    EXPECT_EQ(OptionValueX[0], 216);
    Frame({Key::Down});
    EXPECT_EQ(OptionValueX[0], 220);
    EXPECT_EQ(OptionRow, 1);
    EXPECT_EQ(OptionLabelX[0], 70);
    EXPECT_EQ(OptionLabelX[1], 70);
    EXPECT_EQ(OptionLogoX, 140);
}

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

}  // namespace
