// The launcher dialog: facts about the start and the machine, and the three
// settings (screen mode, music, sound effects), kept in Config.dat.
#include "app/launcher.h"

#include <string>

#include "core/window.h"
#include "core/datafiles.h"
#include "core/record.h"
#include "platform/platform.h"
#include "sound/effects.h"
#include "sound/music.h"

namespace {

constexpr const char* kConfigFile = "Config.dat";
constexpr const char* kBannerFile = "BitMap/DigImage.bmp";
constexpr int kBannerWidth = 500, kBannerHeight = 100;
constexpr int kBannerX = 11, kBannerY = 5;

using plat::ControlKind;

constexpr plat::DialogControl kControls[] = {
    {IDC_LAUNCHER_LIST, ControlKind::ListBox, nullptr, 7, 59, 289, 75, true, true},
    {plat::kNoControlId, ControlKind::GroupBox, "OPTION", 7, 136, 289, 56, false, false},
    {plat::kNoControlId, ControlKind::StaticText, "ScreenMode", 14, 148, 40, 8, false, true},
    {IDC_SCREEN_FULL, ControlKind::RadioButton, "FullScreen", 73, 148, 49, 10, false, false},
    {IDC_SCREEN_WINDOW, ControlKind::RadioButton, "Window", 137, 149, 41, 10, false, false},
    {plat::kNoControlId, ControlKind::StaticText, "Music", 14, 163, 18, 8, false, true},
    {IDC_MUSIC_ON, ControlKind::CheckBox, "ON", 73, 163, 26, 10, true, false},
    {plat::kNoControlId, ControlKind::StaticText, "SE", 14, 178, 9, 8, false, true},
    {IDC_EFFECTS_ON, ControlKind::CheckBox, "ON", 73, 178, 26, 10, true, false},
    {plat::kDialogOk, ControlKind::DefaultPushButton, "OK", 189, 197, 50, 14, true, false},
    {plat::kDialogCancel, ControlKind::PushButton, "キャンセル", 246, 197, 50, 14, true, false},
};

void AddLine(plat::DialogControls* dialog, int index, const std::string& text) {
    dialog->InsertListLine(IDC_LAUNCHER_LIST, index, text.c_str());
}

void ResetCursors(GameRecord* record) {
    record->WriteCursor = 0;
    record->ReadCursor = 0;
}

// The next integer of Config.dat, at the write cursor, which then moves on.
void WriteSetting(GameRecord* record, i32 value) {
    WriteDataInt(record, kConfigFile, value);
    record->WriteCursor += 4;
}

}  // namespace

const plat::DialogTemplate LauncherDialogTemplate = {GAME_CAPTION, 303, 218, kControls,
                                                     sizeof kControls / sizeof kControls[0]};

std::string OsNameLine(OsPlatform platform, int major, int minor, const std::string& otherName) {
    switch (platform) {
    case OsPlatform::Win32s:
        return "OS：Windows 3.1";
    case OsPlatform::Win32Windows:
        if (major == 4 && minor == 0) return "OS：Windows 95";
        // 98 (and its second edition) report 4.10, Me reports 4.90.
        if (major == 4 && minor > 0 && minor < 90) return "OS：Windows 98";
        if (major == 4 && minor >= 90) return "OS：Windows Me";
        if (major > 4) return "OS：Windows Me";
        return "";
    case OsPlatform::Win32NT:
        if (major == 3) return "OS：Windows NT 3.5";
        if (major == 4) return "OS：Windows NT 4.0";
        if (major >= 5 && minor == 0) return "OS：Windows 2000";
        if (major >= 5 && minor == 1) return "OS：Windows XP";
        return "";
    case OsPlatform::Other:
        if (otherName.empty()) return "";
        return "OS：" + otherName;
    }
    return "";
}

int AddOsVersionLines(plat::DialogControls* dialog) {
    plat::OsVersion version;
    if (!plat::GetOsVersion(&version)) return 0;

    std::string major = "MajorVersion：" + std::to_string(version.major);
    std::string minor = "MinorVersion：" + std::to_string(version.minor);
    std::string build = "BuildNumber：" + std::to_string(version.build);
    std::string servicePack = "ServicePack：" + version.extra;

    // Platform choice: this program runs on none of the Windows families: the
    // system names itself with its kernel release.
    std::string name = version.system;
    if (!version.release.empty()) name += (name.empty() ? "" : " ") + version.release;
    std::string osLine = OsNameLine(OsPlatform::Other, version.major, version.minor, name);

    AddLine(dialog, 4, osLine);
    AddLine(dialog, 5, major);
    AddLine(dialog, 6, minor);
    AddLine(dialog, 7, build);
    AddLine(dialog, 8, servicePack);
    return 0;
}

int InitLauncherDialog(plat::DialogControls* dialog) {
    GameRecord* record = &TheGameRecord;

    AddLine(dialog, 0, "[Application Start]");
    AddLine(dialog, 1, plat::GetLocalTimeText());
    AddLine(dialog, 2, "");
    AddLine(dialog, 3, "[Environment]");
    AddOsVersionLines(dialog);
    // Platform choice: host and user names are shown whole: this system's
    // names may be longer than the fixed buffers of old.
    AddLine(dialog, 9, "PCNAME：" + plat::GetComputerName());
    AddLine(dialog, 10, "USERNAME：" + plat::GetUserName());
    AddLine(dialog, 11, "");
    AddLine(dialog, 12, "[Application Information]");
    AddLine(dialog, 13, "Application Name：ゾルミナ");
    AddLine(dialog, 14, "Version：1.0.0.0");

    // A value that cannot be read keeps what it had: without Config.dat the
    // dialog offers a window with music and effects on.
    i32 mode = 0;
    ReadDataInt(record, kConfigFile, &mode);
    if (mode == 1) {
        FullScreen = 1;
        dialog->SetButtonChecked(IDC_SCREEN_FULL, true);
    } else {
        FullScreen = 0;
        dialog->SetButtonChecked(IDC_SCREEN_WINDOW, true);
    }

    record->ReadCursor += 4;
    ReadDataInt(record, kConfigFile, &MusicOff);
    if (MusicOff == 0) dialog->SetButtonChecked(IDC_MUSIC_ON, true);

    record->ReadCursor += 4;
    ReadDataInt(record, kConfigFile, &EffectsOff);
    if (EffectsOff == 0) dialog->SetButtonChecked(IDC_EFFECTS_ON, true);
    return 0;
}

int PaintLauncherBanner(plat::DialogControls* dialog) {
    // A missing banner is not worth a word: the dialog works without it.
    dialog->PaintBitmapFile(kBannerFile, kBannerWidth, kBannerHeight, kBannerX, kBannerY);
    return 0;
}

int SaveLauncherChoices(plat::DialogControls* dialog) {
    GameRecord* record = &TheGameRecord;
    // The option screen takes its choices afresh from the settings.
    record->OptionsChanged = 1;
    // The three settings are saved as one.
    BeginDataFileSave(kConfigFile);
    if (dialog->IsButtonChecked(IDC_SCREEN_FULL)) {
        FullScreen = 1;
        WriteSetting(record, 1);
    }
    if (dialog->IsButtonChecked(IDC_SCREEN_WINDOW)) {
        FullScreen = 0;
        WriteSetting(record, 0);
    }
    MusicOff = dialog->IsButtonChecked(IDC_MUSIC_ON) ? 0 : 1;
    WriteSetting(record, MusicOff);
    EffectsOff = dialog->IsButtonChecked(IDC_EFFECTS_ON) ? 0 : 1;
    WriteSetting(record, EffectsOff);
    EndDataFileSave();
    return 0;
}

bool LauncherDialogProc(plat::DialogControls* dialog, plat::DialogMessage message, uintptr_t wParam, intptr_t) {
    switch (message) {
    case plat::DialogMessage::InitDialog:
        InitLauncherDialog(dialog);
        return true;
    case plat::DialogMessage::Paint:
        PaintLauncherBanner(dialog);
        return true;
    case plat::DialogMessage::Destroy:
        return true;
    case plat::DialogMessage::Close:
        dialog->EndDialog(0);
        return true;
    case plat::DialogMessage::Command:
        switch (static_cast<int>(wParam & 0xFFFF)) {
        case plat::kDialogOk:
            SaveLauncherChoices(dialog);
            ResetCursors(&TheGameRecord);
            dialog->EndDialog(1);
            break;
        case plat::kDialogCancel:
            ResetCursors(&TheGameRecord);
            dialog->EndDialog(0);
            break;
        default:
            break;
        }
        return true;
    }
    return false;
}

int RunLauncherDialog() {
    intptr_t result = plat::RunDialog(LauncherDialogTemplate, LauncherDialogProc);
    // -1: no dialog could be shown, which ends the program like a cancel.
    return result > 0 ? 1 : 0;
}
