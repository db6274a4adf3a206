// Weak placeholders for game routines that are still being written, so that
// every program links meanwhile. The real definition of each replaces it;
// this file goes away once every routine has its definition.
#include "app/errorlog.h"
#include "app/frame.h"
#include "app/launcher.h"
#include "app/main.h"
#include "game/datafiles.h"
#include "game/hud.h"
#include "game/record.h"
#include "gfx/display.h"
#include "gfx/draw.h"
#include "gfx/screenshot.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "input/input.h"
#include "menus/option.h"
#include "menus/ranking.h"
#include "menus/shop.h"
#include "menus/title.h"
#include "sound/effects.h"
#include "sound/music.h"

#define PENDING __attribute__((weak))

// application shell
PENDING void PostQuitMessage(i32) {}
PENDING int WinMain() { return 0; }
PENDING bool StartProgram(int* exitCode) { *exitCode = 0; return false; }
PENDING bool MessageLoopStep() { return false; }
PENDING int EndProgram() { return 0; }
PENDING void MainWindowProc(const plat::Event&) {}
PENDING int CentreWindow() { return 0; }
PENDING void AppendErrorLog(const char*) {}
PENDING void LogFileError(const char*, const char*) {}
PENDING int RunLauncherDialog() { return 1; }
PENDING u32 FrameCounter;
PENDING void RequestScene(SceneSequence*, u8, u8, u8, u8) {}
PENDING void SetInitialSceneSequence(SceneSequence*) {}
PENDING void RunFrame(SceneSequence*, GameRecord*, PlayState*) {}
PENDING void WaitFrameTime() {}
PENDING int AdvanceAlways(SceneSequence*) { return 0; }
PENDING int HoldAlways(SceneSequence*) { return 1; }

// game record and data files
PENDING void AddScore(GameRecord*, i32) {}
PENDING void CountKill(Actor*, GameRecord*) {}
PENDING void ClampGameRecord(GameRecord*) {}
PENDING void ResetSpawnSchedule(GameRecord*) {}
PENDING void ResetGameState() {}
PENDING i32 GameRand() { return 0; }
PENDING int ReadDataInt(GameRecord*, const char*, i32*) { return 1; }
PENDING int WriteDataInt(GameRecord*, const char*, i32) { return 1; }
PENDING void LoadGameData(SceneSequence*, GameRecord*, PlayState*) {}
PENDING void SortRanking(i32*) {}
PENDING void RecordRanking(GameRecord*) {}
PENDING void SaveWeaponStock(GameRecord*) {}
PENDING void DrawMenuBackdrop() {}

// graphics
PENDING bool SetupWindowedDisplay(int, int, int) { return true; }
PENDING bool SetupFullScreenDisplay(int, int, int) { return true; }
PENDING void ReleaseDisplay() {}
PENDING int ToggleDisplayMode() { return 1; }
PENDING VideoMemoryCaps* QueryVideoMemory(VideoMemoryCaps* out) { return out; }
PENDING bool GetDirectDraw() { return false; }
PENDING plat::Surface* GetPrimarySurface() { return nullptr; }
PENDING plat::Surface* GetBackBuffer() { return nullptr; }
PENDING bool PrimarySurfaceLost() { return false; }
PENDING void RestorePrimarySurface() {}
PENDING plat::PixelLayout DisplayPixelLayout() { return plat::PixelLayout::XRGB8888; }
PENDING void LoadBitmapSurface(SurfaceIndex, const char*, u32) {}
PENDING void ReleaseSurfaces() {}
PENDING void LoadMenuSurfaces() {}
PENDING void LoadStageSurfaces() {}
PENDING void LoadCommonSurfaces() {}
PENDING void LoadEnemySurfaces() {}
PENDING void PresentFrame() {}
PENDING int BlitClipped(i32, i32, i32, SourceRect, i32) { return -1; }
PENDING int DrawSprite(i32, i32, i32, i32, i32, i32, i32, i32) { return -1; }
PENDING int DrawSpriteScaled(i32, f32, f32, i32, i32, i32, i32, f32, f32) { return -1; }
PENDING void FillRect(i32, i32, i32, i32, u32) {}
PENDING void FillScreen(u32) {}
PENDING int WipeStep(i32, i32, u8, u8, u8) { return 0; }
PENDING void DrawNumber(i32, i32, i32, i32, i32, i32, i32, const char*, i32, i32) {}
PENDING void DrawNumberScaled(i32, i32, i32, i32, i32, i32, i32, const char*, i32, f32, f32, i32) {}
PENDING void DrawFontText(i32, i32, const char*, i32) {}
PENDING void DrawDebugText(i32, i32, const char*, i32, u32) {}
PENDING bool SaveScreenshot(GameRecord*, const char*, plat::Surface*) { return false; }
PENDING bool WriteBitmapFile(const char*, const void*, i32, i32, i32, i32) { return false; }
PENDING int FileExists(const char*) { return 0; }

// input
PENDING void SampleInput() {}
PENDING u32 GetInput() { return 0; }
PENDING int SampleJoystick() { return 0; }
PENDING int SampleKeyboard() { return 1; }
PENDING int HandleEscape() { return 1; }
PENDING void ResetInput() {}

// sound
PENDING void InitSoundEffects() {}
PENDING bool CreateSoundDevice() { return false; }
PENDING bool LoadWaveFile(const char*, int) { return false; }
PENDING void PlaySoundEffect(i32) {}
PENDING void PlayMenuSound(i32) {}
PENDING void PlaySoundEffectThrottled(i32, i32) {}
PENDING bool ReleaseSoundEffects() { return true; }
PENDING bool InitMusic(i32) { return false; }
PENDING bool LoadMusicPiece(const char*, i32) { return false; }
PENDING void LoadAllMusic() {}
PENDING void PlayMusic(i32, i32) {}
PENDING void StopMusic() {}
PENDING void UnloadMusicPiece(i32) {}
PENDING void ShutdownMusic() {}

// menu scenes
PENDING void TitleScene(SceneSequence*, GameRecord*, PlayState*) {}
PENDING void RunTitleMenu(SceneSequence*, GameRecord*) {}
PENDING void ShopScene(SceneSequence*, GameRecord*, PlayState*) {}
PENDING void OptionScene(SceneSequence*, GameRecord*, PlayState*) {}
PENDING void RankingScene(SceneSequence*, GameRecord*, PlayState*) {}

// module state still being written
PENDING GameRecord TheGameRecord;
PENDING PlayState ThePlayState;
PENDING i32 RoundTimer = 20;
PENDING i32 BonusSeconds;
PENDING f32 GunHeat;
PENDING u8 WeaponCueDone;
PENDING char MissingDataFile[260];
PENDING u32 GameRandState = 1;
PENDING SceneSequence TheSceneSequence;
PENDING SceneRoutine SceneTable[6];
PENDING HoldPredicate HoldPredicates[3];
PENDING u32 LastFrameTime;
PENDING bool MainWindow;
PENDING i32 AppActive;
PENDING plat::Rect ClientScreenRect = {0, 0, 640, 480};
PENDING u8 FullScreen;
PENDING bool QuitPosted;
PENDING i32 QuitExitCode;
PENDING u8 ErrorLogStarted;
PENDING u8 DisplayFullScreen;
PENDING plat::Surface* Surfaces[SURFACE_SLOT_COUNT];
PENDING i32 WipeWidth;
PENDING i32 DebugTextEnabled;
PENDING u32 SystemKeys;
PENDING i32 EffectsOff;
PENDING i32 ThrottleCount;
PENDING i32 MusicOff;
PENDING i32 MusicPieceCount;
PENDING i32 MusicPlaying;
PENDING i32 BackdropX;
PENDING i32 BackdropY;
