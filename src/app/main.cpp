// Program entry: the single-instance guard, the game window, start-up in its
// fixed order, the message loop that drives every frame, and shutdown.
#include "app/main.h"

#include "actors/actor.h"
#include "app/frame.h"
#include "app/launcher.h"
#include "app/startup.h"
#include "core/datafiles.h"
#include "core/settings_file.h"
#include "gfx/display.h"
#include "gfx/draw.h"
#include "gfx/surfaces.h"
#include "sound/effects.h"
#include "sound/music.h"

namespace {

constexpr int kBitsPerPixel = 16;
// Platform choice: the game's icon, for the window manager, is a bitmap of
// the assets rather than a resource of the program; the same picture as the
// icon of the installed game's menu entry.
constexpr const char* kWindowIconFile = "BitMap/Icon.bmp";

#define SHELL_STATE(F)                                                          \
    F(bool, PlatformUp) /* plat::Init succeeded and is not undone */            \
    F(int, OpenedWindowScale) /* the window's scale when it was created; 0 without one */
ZOR_DEFINE_GLOBALS(SHELL_STATE)
ZOR_REGISTER_RESET(SHELL_STATE);

LauncherHook AfterLauncher = nullptr;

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

// Platform choice: the window system's events stand for the window messages:
// focus for the activation, the close request for the destroy message.
void MainWindowProc(const plat::Event& event) {
    switch (event.type) {
    case plat::EventType::CloseRequested:
        StopMusic();
        ShutdownMusic();
        plat::PostQuitMessage(0);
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
        // Platform choice: shows the back buffer whole, as every frame's
        // present does (a blit from screen coordinates would miss it).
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

    switch (plat::AcquireInstanceLock(GAME_CAPTION)) {
    case plat::InstanceLock::Taken:
        break;
    case plat::InstanceLock::HeldByAnotherCopy:
        plat::ShowMessageBox(" ゾルミナ ", "すでに起動しています。");
        return false;
    case plat::InstanceLock::Unusable:
        // Mended: a guard that could not be taken used to let the game run
        // unguarded, so two copies could save over each other. The reason
        // is on standard error.
        return false;
    }
    // What a crash in the middle of a save left behind, now that no other
    // copy can be saving.
    RemoveLeftoverSaves();

    if (!plat::Init()) return false;
    PlatformUp = true;

    const int confirmed = RunLauncherDialog();
    if (AfterLauncher != nullptr) AfterLauncher(confirmed != 0);
    if (confirmed == 0) return false;

    return StartGameWindow(exitCode);
}

void SetAfterLauncherHook(LauncherHook hook) { AfterLauncher = hook; }

bool StartGameWindow(int* exitCode) {
    *exitCode = 0;
    // Platform choice: zorumina.cfg, the game's own settings beside
    // Config.dat, sizes the window and binds the keys and buttons; sound
    // and input read it from TheSettings.
    LoadSettingsFile();
    plat::SetWindowOptions(plat::WindowOptions{TheSettings.windowScale, TheSettings.scaling});
    plat::SetJoystickButtons(TheSettings.joystickButtons);

    const bool fullScreen = FullScreen == 1;
    if (!plat::CreateMainWindow(GAME_CAPTION, SCREEN_WIDTH, SCREEN_HEIGHT, fullScreen)) return false;
    OpenedWindowScale = plat::MainWindowScale();
    // Without its file the window keeps the desktop's default icon.
    plat::SetMainWindowIcon(kWindowIconFile);
    CentreWindow();
    plat::ShowMainWindow();
    MainWindow = true;
    // Platform choice: no cursor over the game window, in either mode (the
    // display set-up and its toggle keep it hidden as well).
    plat::SetMouseCursorVisible(false);

    bool displayReady;
    if (fullScreen) {
        displayReady = SetupFullScreenDisplay(SCREEN_WIDTH, SCREEN_HEIGHT, kBitsPerPixel);
    } else {
        if (plat::GetDesktopBitsPerPixel() < 16) {
            plat::ShowMessageBox(GAME_CAPTION, "16Bitに設定し再度起動してください。");
            return false;
        }
        displayReady = SetupWindowedDisplay(SCREEN_WIDTH, SCREEN_HEIGHT, kBitsPerPixel);
    }
    if (!displayReady) return false;

    StartSound();
    LoadGameData(&TheSceneSequence, &TheGameRecord, &ThePlayState);
    return true;
}

void StartSound() {
    // The game runs silently when the music cannot start.
    if (!InitMusic(MUSIC_PIECE_COUNT)) {
        plat::ShowMessageBox(GAME_CAPTION, "DirectMusicの初期化に失敗", MusicFailureNote().c_str());
        ShutdownMusic();
    }
    LoadAllMusic();
    InitSoundEffects();
}

bool MessageLoopStep() {
    plat::Event event;
    if (plat::PollEvent(&event)) {
        MainWindowProc(event);
        return true;
    }
    if (plat::QuitMessagePosted()) {
        KeepProgressOnQuit(&TheGameRecord);
        return false;
    }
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
    // Platform choice: a window the player has resized opens at its new
    // size next time (zorumina.cfg's window_scale).
    const int scale = plat::MainWindowScale();
    if (scale != 0 && OpenedWindowScale != 0 && scale != OpenedWindowScale) RememberWindowScale(scale);
    FreeAllActors();
    ReleaseSurfaces();
    ReleaseDisplay();
    ReleaseWindowAndPlatform();
    int exitCode = 0;
    plat::QuitMessagePosted(&exitCode);
    return exitCode;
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

