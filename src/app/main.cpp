// Program entry: the single-instance guard, the game window, start-up in its
// fixed order, the message loop that drives every frame, and shutdown.
#include "app/main.h"

#include "actors/actor.h"
#include "app/errorlog.h"
#include "app/frame.h"
#include "app/launcher.h"
#include "app/statedump.h"
#include "game/datafiles.h"
#include "gfx/display.h"
#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "sound/effects.h"
#include "sound/music.h"

bool MainWindow = false;
i32 AppActive = 0;
plat::Rect ClientScreenRect = {0, 0, 640, 480};
u8 FullScreen = 0;

bool QuitPosted = false;
i32 QuitExitCode = 0;

namespace {

constexpr const char* kTitle = "ゾルミナ";
constexpr int kClientWidth = 640;
constexpr int kClientHeight = 480;
constexpr int kBitsPerPixel = 16;
// The game's icon, for the window manager; the same picture as the icon of
// the installed game's menu entry.
constexpr const char* kWindowIconFile = "BitMap/Icon.bmp";

bool PlatformUp = false;

void ReleaseWindowAndPlatform() {
    if (MainWindow) {
        plat::DestroyMainWindow();
        MainWindow = false;
    }
    if (PlatformUp) {
        plat::Shutdown();
        PlatformUp = false;
    }
}

}  // namespace

void PostQuitMessage(i32 exitCode) {
    if (QuitPosted) return;
    QuitPosted = true;
    QuitExitCode = exitCode;
}

int CentreWindow() {
    plat::Rect desktop = plat::GetDesktopRect();
    plat::Rect window = plat::GetWindowRect();
    int width = window.right - window.left;
    int height = window.bottom - window.top;
    plat::MoveMainWindow((desktop.right - width) / 2, (desktop.bottom - height) / 2);
    return 0;
}

void MainWindowProc(const plat::Event& event) {
    switch (event.type) {
    case plat::EventType::CloseRequested:
        StopMusic();
        ShutdownMusic();
        PostQuitMessage(0);
        break;
    case plat::EventType::FocusGained:
        AppActive = 1;
        break;
    case plat::EventType::FocusLost:
        AppActive = 0;
        break;
    case plat::EventType::WindowMoved:
        ClientScreenRect = plat::GetClientScreenRect();
        break;
    case plat::EventType::Exposed:
        // Shows the back buffer whole, as every frame's present does.
        if (GetDirectDraw()) PresentFrame();
        break;
    case plat::EventType::DisplayReset:
        // The next frame finds the display lost and repairs it.
    case plat::EventType::None:
        break;
    }
}

bool StartProgram(int* exitCode) {
    *exitCode = 0;

    if (!plat::AcquireInstanceLock(kTitle)) {
        plat::ShowMessageBox(" ゾルミナ ", "すでに起動しています。");
        return false;
    }

    if (!plat::Init()) return false;
    PlatformUp = true;

    if (RunLauncherDialog() == 0) return false;

    return StartGameWindow(exitCode);
}

bool StartGameWindow(int* exitCode) {
    *exitCode = 0;
    const bool fullScreen = FullScreen == 1;
    if (!plat::CreateMainWindow(kTitle, kClientWidth, kClientHeight, fullScreen)) return false;
    // Without its file the window keeps the desktop's default icon.
    plat::SetMainWindowIcon(kWindowIconFile);
    CentreWindow();
    plat::ShowMainWindow();
    MainWindow = true;
    // No cursor over the game window, in either mode (the display set-up and
    // its toggle keep it hidden as well).
    plat::SetMouseCursorVisible(false);

    bool displayReady;
    if (fullScreen) {
        displayReady = SetupFullScreenDisplay(kClientWidth, kClientHeight, kBitsPerPixel);
    } else {
        if (plat::GetDesktopBitsPerPixel() < 16) {
            plat::ShowMessageBox(kTitle, "16Bitに設定し再度起動してください。");
            return false;
        }
        displayReady = SetupWindowedDisplay(kClientWidth, kClientHeight, kBitsPerPixel);
    }
    if (!displayReady) return false;

    // The game runs silently when the music cannot start.
    if (!InitMusic(5)) {
        plat::ShowMessageBox(kTitle, "DirectMusicの初期化に失敗");
        ShutdownMusic();
    }
    LoadAllMusic();
    InitSoundEffects();

    LoadGameData(&TheSceneSequence, &TheGameRecord, &ThePlayState);
    return true;
}

bool MessageLoopStep() {
    plat::Event event;
    if (plat::PollEvent(&event)) {
        MainWindowProc(event);
        return true;
    }
    if (QuitPosted) return false;
    if (AppActive == 1) {
        RunFrame(&TheSceneSequence, &TheGameRecord, &ThePlayState);
        return true;
    }
    // Inactive: nothing advances until the window system has news.
    plat::WaitEvent(&event);
    MainWindowProc(event);
    return true;
}

int EndProgram() {
    FreeAllActors();
    ReleaseSurfaces();
    ReleaseDisplay();
    ReleaseWindowAndPlatform();
    return QuitExitCode;
}

int WinMain() {
    int exitCode = 0;
    if (!StartProgram(&exitCode)) {
        // An early exit leaves nothing of the game running: the window (if
        // any) and the platform go with the process.
        ReleaseWindowAndPlatform();
        return exitCode;
    }
    while (MessageLoopStep()) {
    }
    return EndProgram();
}

void ResetShellState() {
    MainWindow = false;
    AppActive = 0;
    ClientScreenRect = {0, 0, 640, 480};
    FullScreen = 0;
    QuitPosted = false;
    QuitExitCode = 0;
    PlatformUp = false;
    ResetFrameDriver();
    ErrorLogStarted = 0;
}

// ---------------------------------------------------------------- state dump

static void DumpWindow(StateWriter& w) {
    w.Field("AppActive", AppActive);
    w.BeginObject("ClientScreenRect");
    w.Field("left", ClientScreenRect.left);
    w.Field("top", ClientScreenRect.top);
    w.Field("right", ClientScreenRect.right);
    w.Field("bottom", ClientScreenRect.bottom);
    w.EndObject();
}

static void DumpSettings(StateWriter& w) { w.Field("FullScreen", FullScreen); }

static StateRegistration windowState("Frame", DumpWindow);
static StateRegistration settingsState("Settings", DumpSettings);
