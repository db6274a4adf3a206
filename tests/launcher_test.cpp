// The launcher dialog's logic, driven through a stand-in for its controls,
// and the dialog as the headless backend runs it at start-up.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/launcher.h"
#include "app/main.h"
#include "core/record.h"
#include "platform/headless.h"
#include "platform/launcher.h"
#include "shell_fixture.h"
#include "sound/effects.h"
#include "sound/music.h"

namespace {

// Controls as a list of lines and a set of checked ids; the user's clicks
// are simulated with Click.
class FakeDialog : public plat::DialogControls {
public:
    void InsertListLine(int listId, int index, const char* text) override {
        EXPECT_EQ(listId, IDC_LAUNCHER_LIST);
        // The sign is tested before the cast, as a negative index would turn into a huge size_t.
        // An index outside the list, such as -1, appends; one equal to the size inserts at the
        // end.
        if (index < 0 || static_cast<size_t>(index) > lines.size())
            lines.push_back(text);
        else
            lines.insert(lines.begin() + index, text);
    }
    // The parameter hides the member of the same name, hence this->.
    void SetButtonChecked(int id, bool checked) override { this->checked[id] = checked; }
    bool IsButtonChecked(int id) const override {
        // Looks the id up without creating an entry, which a const method could not do with
        // operator[]. A control that was never set reads as unchecked.
        auto it = checked.find(id);
        return it != checked.end() && it->second;
    }
    // Only records the call. The count shows a dialog ended twice or not at all, which the result
    // alone would not.
    void EndDialog(intptr_t r) override {
        ++ends;
        result = r;
    }
    bool PaintBitmapFile(const char* path, int width, int height, int x, int y) override {
        paints.push_back({path, width, height, x, y});
        // Reports that nothing was painted; the recorded arguments are what the tests look at.
        return false;
    }

    // An automatic radio button clicked by the user.
    void ClickRadio(int id) {
        // Real automatic radio buttons clear the rest of their group by themselves; here both are
        // cleared before the clicked one is set. The dialog procedure is not told and sees the
        // choice when it next asks for the button state.
        checked[IDC_SCREEN_FULL] = false;
        checked[IDC_SCREEN_WINDOW] = false;
        checked[id] = true;
    }

    bool Send(plat::DialogMessage message, uintptr_t wParam = 0) {
        // Calls the procedure directly, without a message queue, so its effects are complete when
        // Send returns.
        return LauncherDialogProc(this, message, wParam, 0);
    }

    struct Paint {
        std::string path;
        int width, height, x, y;
    };
    std::vector<std::string> lines;
    std::map<int, bool> checked;
    std::vector<Paint> paints;
    int ends = 0;
    // Neither 1 (OK) nor 0 (cancel or close), so a dialog that never ended cannot pass for either.
    intptr_t result = -99;
};

class LauncherTest : public ShellFixture {
protected:
};

using plat::DialogMessage;

// Text against a shape: A an upper-case letter, a a lower-case one, d a
// digit, _ a digit or a blank; anything else stands for itself.
bool MatchesShape(const std::string& text, const std::string& shape) {
    // Equal lengths are what makes shape[i] valid for each i below, and they rule out trailing
    // text.
    if (text.size() != shape.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char t = text[i];
        const bool digit = t >= '0' && t <= '9';
        // Has no initial value: each branch of the switch, default included, must set it.
        bool fits;
        switch (shape[i]) {
        case 'A':
            fits = t >= 'A' && t <= 'Z';
            break;
        case 'a':
            fits = t >= 'a' && t <= 'z';
            break;
        case 'd':
            fits = digit;
            break;
        case '_':
            fits = digit || t == ' ';
            break;
        default:
            // Blanks, colons and the newline are compared literally. The four shape characters
            // cannot stand for themselves.
            fits = t == shape[i];
            break;
        }
        if (!fits) return false;
    }
    return true;
}

TEST_F(LauncherTest, FirstRunOffersWindowWithSoundAndOkWritesZeros) {
    FakeDialog dialog;
    EXPECT_TRUE(dialog.Send(DialogMessage::InitDialog));
    EXPECT_TRUE(dialog.IsButtonChecked(IDC_SCREEN_WINDOW));
    EXPECT_FALSE(dialog.IsButtonChecked(IDC_SCREEN_FULL));
    EXPECT_TRUE(dialog.IsButtonChecked(IDC_MUSIC_ON));
    EXPECT_TRUE(dialog.IsButtonChecked(IDC_EFFECTS_ON));
    EXPECT_FALSE(plat::PathExists("Config.dat"));

    EXPECT_TRUE(dialog.Send(DialogMessage::Command, plat::kDialogOk));
    EXPECT_EQ(dialog.ends, 1);
    EXPECT_EQ(dialog.result, 1);
    // Three 32-bit values: screen mode, music off, effects off. The last two are stored inverted,
    // so ticked boxes are written as 0.
    EXPECT_EQ(ReadBytes("Config.dat").size(), 12u);
    EXPECT_EQ(ReadInts("Config.dat"), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(FullScreen, 0);
    EXPECT_EQ(TheGameRecord.OptionsChanged, 1);
    // Both cursors are back at the start once OK has written the file.
    EXPECT_EQ(TheGameRecord.ReadCursor, 0);
    EXPECT_EQ(TheGameRecord.WriteCursor, 0);
}

struct StoredSettings {
    std::vector<int32_t> file;  // Config.dat as found
    // State of the controls after opening. musicOn and effectsOn are the opposite of the stored
    // values.
    bool full, musicOn, effectsOn;
    std::vector<int32_t> written;  // what OK without changes writes back
};

TEST_F(LauncherTest, StoredSettingsAreOfferedAndWrittenBackUnchanged) {
    const StoredSettings cases[] = {
        {{1, 1, 0}, true, false, true, {1, 1, 0}},
        {{0, 0, 1}, false, true, false, {0, 0, 1}},
        {{7, 0, 0}, false, true, true, {0, 0, 0}},  // any mode but 1 is a window
        {{-1, 5, 0}, false, false, true, {0, 1, 0}},  // any value but 0 switches off
        {{1}, true, true, true, {1, 0, 0}},  // a short file keeps the rest as they were
    };
    for (const StoredSettings& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.file));
        ResetProcessState();
        // Gives the settings a known start, because a short file leaves some of them alone: {1}
        // supplies only the mode, so 0 and 0 remain and {1, 0, 0} is written.
        MusicOff = 0;
        EffectsOff = 0;
        WriteInts("Config.dat", c.file);
        FakeDialog dialog;
        dialog.Send(DialogMessage::InitDialog);
        EXPECT_EQ(dialog.IsButtonChecked(IDC_SCREEN_FULL), c.full);
        EXPECT_EQ(dialog.IsButtonChecked(IDC_SCREEN_WINDOW), !c.full);
        EXPECT_EQ(dialog.IsButtonChecked(IDC_MUSIC_ON), c.musicOn);
        EXPECT_EQ(dialog.IsButtonChecked(IDC_EFFECTS_ON), c.effectsOn);
        // The mode is already reduced to 0 or 1 on opening, before OK: a stored 7 gives 0 here.
        EXPECT_EQ(FullScreen, c.full ? 1 : 0);

        dialog.Send(DialogMessage::Command, plat::kDialogOk);
        EXPECT_EQ(ReadInts("Config.dat"), c.written);
        EXPECT_EQ(ReadBytes("Config.dat").size(), 12u);
        EXPECT_EQ(FullScreen, c.full ? 1 : 0);
        // The value is taken from the box, not kept from the file: a stored 5 leaves the music box
        // unticked, and OK turns that into 1.
        EXPECT_EQ(MusicOff, c.written[1]);
        EXPECT_EQ(EffectsOff, c.written[2]);
    }
}

TEST_F(LauncherTest, OkStoresTheUsersChoices) {
    FakeDialog dialog;
    dialog.Send(DialogMessage::InitDialog);
    dialog.ClickRadio(IDC_SCREEN_FULL);
    // The user unticks the box. The map is written directly, as a check box has no group to keep
    // in step.
    dialog.checked[IDC_MUSIC_ON] = false;
    dialog.Send(DialogMessage::Command, plat::kDialogOk);
    EXPECT_EQ(ReadInts("Config.dat"), (std::vector<int32_t>{1, 1, 0}));
    EXPECT_EQ(FullScreen, 1);
    EXPECT_EQ(MusicOff, 1);
    EXPECT_EQ(EffectsOff, 0);
}

TEST_F(LauncherTest, CancelAndCloseWriteNothing) {
    WriteInts("Config.dat", {1, 1, 1});
    const std::vector<uint8_t> before = ReadBytes("Config.dat");

    FakeDialog cancelled;
    cancelled.Send(DialogMessage::InitDialog);
    // Changes the choice before cancelling, so that a cancel that saved by mistake would alter the
    // file.
    cancelled.ClickRadio(IDC_SCREEN_WINDOW);
    EXPECT_TRUE(cancelled.Send(DialogMessage::Command, plat::kDialogCancel));
    EXPECT_EQ(cancelled.result, 0);
    EXPECT_EQ(ReadBytes("Config.dat"), before);
    // Cancel rewinds the cursor, while closing, checked further down, does not. The two ways out
    // share the result 0 but not this state.
    EXPECT_EQ(TheGameRecord.ReadCursor, 0);
    EXPECT_EQ(TheGameRecord.OptionsChanged, 0);
    // What was read on opening stays in the settings.
    EXPECT_EQ(FullScreen, 1);
    // Cancelling does not undo the reading: the settings loaded when the dialog opened remain in
    // force.
    EXPECT_EQ(MusicOff, 1);

    // Clears the globals only; Config.dat stays, so closing is tried on the same stored settings
    // as cancelling.
    ResetProcessState();
    FakeDialog closed;
    closed.Send(DialogMessage::InitDialog);
    EXPECT_TRUE(closed.Send(DialogMessage::Close));
    EXPECT_EQ(closed.result, 0);
    EXPECT_EQ(ReadBytes("Config.dat"), before);
    EXPECT_EQ(TheGameRecord.ReadCursor, 8);  // closing leaves the cursor where reading stopped
}

TEST_F(LauncherTest, MessagesOutsideTheTableAreNotHandled) {
    FakeDialog dialog;
    // The return value is true even for messages that do nothing, so it does not tell whether
    // something happened; ends and paints do.
    EXPECT_TRUE(dialog.Send(DialogMessage::Destroy));
    EXPECT_TRUE(dialog.Send(DialogMessage::Command, 1013));  // a radio click: nothing to do
    EXPECT_EQ(dialog.ends, 0);
    // FakeDialog reports the painting as failed, and the message still returns true: a missing
    // picture does not stop the dialog.
    EXPECT_TRUE(dialog.Send(DialogMessage::Paint));
    ASSERT_EQ(dialog.paints.size(), 1u);
    EXPECT_EQ(dialog.paints[0].path, "BitMap/DigImage.bmp");
    EXPECT_EQ(dialog.paints[0].width, 500);
    EXPECT_EQ(dialog.paints[0].height, 100);
    EXPECT_EQ(dialog.paints[0].x, 11);
    EXPECT_EQ(dialog.paints[0].y, 5);
    EXPECT_FALSE(plat::PathExists("Config.dat"));
}

TEST_F(LauncherTest, ListShowsTheStartAndTheMachine) {
    FakeDialog dialog;
    dialog.Send(DialogMessage::InitDialog);
    ASSERT_EQ(dialog.lines.size(), 15u);

    plat::OsVersion os;
    // The expected lines are built from the same platform calls, so the test does not depend on
    // the machine it runs on.
    ASSERT_TRUE(plat::GetOsVersion(&os));
    const std::vector<std::string> expected = {
        "[Application Start]",
        dialog.lines[1],
        "",
        "[Environment]",
        "OS：" + os.system + " " + os.release,
        "MajorVersion：" + std::to_string(os.major),
        "MinorVersion：" + std::to_string(os.minor),
        "BuildNumber：" + std::to_string(os.build),
        "ServicePack：" + os.extra,
        "PCNAME：" + plat::GetComputerName(),
        "USERNAME：" + plat::GetUserName(),
        "",
        "[Application Information]",
        "Application Name：ゾルミナ",
        "Version：1.0.0.0",
    };
    EXPECT_EQ(dialog.lines, expected);
    // --version and the installed metadata name the same release, in three numbers.
    EXPECT_EQ(dialog.lines[14], "Version：" + std::string(ProgramVersion()) + ".0");
    // asctime's form, newline included: "Wed Jun 30 21:49:08 1993\n" (a
    // one-digit day is padded with a blank).
    EXPECT_TRUE(MatchesShape(dialog.lines[1], "Aaa Aaa _d dd:dd:dd dddd\n")) << dialog.lines[1];
}

TEST(OsNameLine, NamesEachFamilyAndVersion) {
    struct Case {
        OsPlatform platform;
        int major, minor;
        // An empty string means that the version has no name and the whole line stays empty,
        // prefix included.
        const char* line;
    };
    // For the 4.x family the minor number is a range, not an exact match: 10 and 89 both give 98,
    // and Me begins at 90.
    const Case cases[] = {
        {OsPlatform::Win32s, 3, 10, "OS：Windows 3.1"},
        {OsPlatform::Win32Windows, 4, 0, "OS：Windows 95"},
        {OsPlatform::Win32Windows, 4, 10, "OS：Windows 98"},
        {OsPlatform::Win32Windows, 4, 89, "OS：Windows 98"},
        {OsPlatform::Win32Windows, 4, 90, "OS：Windows Me"},
        {OsPlatform::Win32Windows, 5, 0, "OS：Windows Me"},
        {OsPlatform::Win32Windows, 3, 95, ""},
        {OsPlatform::Win32NT, 3, 51, "OS：Windows NT 3.5"},
        {OsPlatform::Win32NT, 4, 0, "OS：Windows NT 4.0"},
        {OsPlatform::Win32NT, 5, 0, "OS：Windows 2000"},
        {OsPlatform::Win32NT, 5, 1, "OS：Windows XP"},
        {OsPlatform::Win32NT, 6, 0, "OS：Windows 2000"},
        {OsPlatform::Win32NT, 5, 2, ""},
        {OsPlatform::Other, 6, 1, "OS：Linux 6.1.0-18-amd64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
        // The same system name is passed for each row but may show up only for OsPlatform::Other;
        // the Windows rows take their text from the version numbers.
        EXPECT_EQ(OsNameLine(c.platform, c.major, c.minor, "Linux 6.1.0-18-amd64"), c.line);
    }
    // With no name to show, the line is empty, not a bare prefix.
    EXPECT_EQ(OsNameLine(OsPlatform::Other, 0, 0, ""), "");
}

// ---------------------------------------------------------------- the headless dialog at start-up

TEST_F(LauncherTest, HeadlessDialogIsConfirmedWithoutChanges) {
    WriteInts("Config.dat", {1, 0, 1});
    EXPECT_EQ(RunLauncherDialog(), 1);
    EXPECT_EQ(FullScreen, 1);
    EXPECT_EQ(ReadInts("Config.dat"), (std::vector<int32_t>{1, 0, 1}));
    // The file reads the same before and after, so this flag is what shows that OK was really
    // carried out.
    EXPECT_EQ(TheGameRecord.OptionsChanged, 1);
}

TEST_F(LauncherTest, HeadlessScreenModeActsAsTheUsersPick) {
    struct Case {
        // 1 picks full screen and 0 the window; -1 makes no pick and leaves the stored mode as
        // offered, so a stored 7 ends as 0.
        int mode;
        std::vector<int32_t> file;
        u8 fullScreen;
        std::vector<int32_t> written;
    };
    const Case cases[] = {
        {-1, {7, 1, 0}, 0, {0, 1, 0}},
        {1, {0, 1, 0}, 1, {1, 1, 0}},
        {0, {1, 0, 1}, 0, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        plat::headless::Reset();
        ResetProcessState();
        WriteInts("Config.dat", c.file);
        // Has to follow the reset, which would forget the mode, and come before the dialog runs.
        plat::headless::SetLauncherScreenMode(c.mode);
        EXPECT_EQ(RunLauncherDialog(), 1);
        EXPECT_EQ(FullScreen, c.fullScreen);
        EXPECT_EQ(ReadInts("Config.dat"), c.written);
    }
    // A reset forgets the mode.
    plat::headless::Reset();
    // Full screen is stored because the last case picked the window: had that mode 0 survived the
    // reset, FullScreen would end as 0.
    WriteInts("Config.dat", {1, 0, 0});
    EXPECT_EQ(RunLauncherDialog(), 1);
    EXPECT_EQ(FullScreen, 1);
}

TEST_F(LauncherTest, CancelledOrClosedOrWithoutDisplayTheProgramEndsQuietly) {
    using plat::headless::FailurePoint;
    for (FailurePoint point : {FailurePoint::LauncherCancel, FailurePoint::LauncherClose}) {
        SCOPED_TRACE(plat::headless::NameOf(point));
        plat::headless::Reset();
        ResetProcessState();
        plat::headless::InjectFailure(point);
        EXPECT_EQ(RunLauncherDialog(), 0);
        // No settings file existed beforehand, and leaving the dialog this way must not create
        // one.
        EXPECT_FALSE(plat::PathExists("Config.dat"));

        // The whole program: exit code 0, no window, no file.
        plat::headless::Reset();
        ResetProcessState();
        // Injected anew after the reset, so that the dialog inside WinMain ends in the same way as
        // the one run on its own.
        plat::headless::InjectFailure(point);
        EXPECT_EQ(WinMain(), 0);
        std::vector<std::string> written;  // the single-instance lock may live here too
        for (const std::string& name : Entries())
            if (!name.ends_with(".lock")) written.push_back(name);
        EXPECT_EQ(written, std::vector<std::string>{});
        // Leaving the launcher is a normal end and not an error, so the user gets no message.
        EXPECT_TRUE(plat::headless::Messages().empty());
    }

    plat::headless::Reset();
    ResetProcessState();
    plat::headless::InjectFailure(plat::headless::FailurePoint::NoDisplay);
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunLauncherDialog(), 0);
    // The result 0 is the same as for a cancelled dialog; only the text on standard error tells
    // the two apart.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no display"), std::string::npos);
    EXPECT_FALSE(plat::PathExists("Config.dat"));
}

}  // namespace
