// The launcher dialog shown before the game window opens.
#pragma once

#include <cstdint>
#include <string>

#include "platform/launcher.h"

// Runs the dialog modally: reads Config.dat into the settings when it opens,
// writes them back on OK. 1 when OK was pressed, 0 for Cancel or close (and
// when no dialog can be shown at all).
int RunLauncherDialog();

// Control ids of the dialog.
constexpr int IDC_LAUNCHER_LIST = 1002;
constexpr int IDC_SCREEN_FULL = 1013;
constexpr int IDC_SCREEN_WINDOW = 1014;
constexpr int IDC_MUSIC_ON = 1011;
constexpr int IDC_EFFECTS_ON = 1012;

// The dialog's template: size, title and controls in order.
extern const plat::DialogTemplate LauncherDialogTemplate;

// The dialog procedure and its steps. Each step returns 0.
bool LauncherDialogProc(plat::DialogControls* dialog, plat::DialogMessage message, uintptr_t wParam,
                        intptr_t lParam);
int InitLauncherDialog(plat::DialogControls* dialog);
int AddOsVersionLines(plat::DialogControls* dialog);
int PaintLauncherBanner(plat::DialogControls* dialog);
int SaveLauncherChoices(plat::DialogControls* dialog);

// The operating-system families the version line tells apart.
enum class OsPlatform : uint8_t {
    Win32s,        // Windows 3.1 with the 32-bit extension
    Win32Windows,  // Windows 95, 98, Me
    Win32NT,       // the NT line
    Other,         // any other system: named by itself
};
// The "OS：" line for a platform and version; for OsPlatform::Other the
// system's own name (for example "Linux 6.1.0-18-amd64") follows the colon.
// An empty line when nothing fits.
std::string OsNameLine(OsPlatform platform, int major, int minor, const std::string& otherName);
