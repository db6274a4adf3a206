// Weak placeholders for platform functions that are still being written, so
// that every program links meanwhile. A backend's real definition replaces
// each of them. This file goes away once every function has its definition.
#include "platform/platform.h"

#define PENDING __attribute__((weak))

namespace plat {
PENDING bool Init() { return true; }
PENDING void Shutdown() {}
PENDING uint32_t GetTicks() { return 0; }
PENDING void SleepMs(uint32_t) {}
PENDING void SpinPause() {}
PENDING bool PollEvent(Event*) { return false; }
PENDING void WaitEvent(Event* e) { e->type = EventType::None; }
PENDING bool AcquireInstanceLock(const char*) { return true; }
PENDING void ShowMessageBox(const char*, const char*) {}
PENDING bool CreateMainWindow(const char*, int, int, bool) { return true; }
PENDING void ShowMainWindow() {}
PENDING void DestroyMainWindow() {}
PENDING bool HasMainWindow() { return false; }
PENDING Rect GetDesktopRect() { return {0, 0, 1024, 768}; }
PENDING Rect GetWindowRect() { return {0, 0, 640, 480}; }
PENDING Rect GetClientScreenRect() { return {0, 0, 640, 480}; }
PENDING void MoveMainWindow(int, int) {}
PENDING void SetMainWindowStyle(bool, int, int) {}
PENDING void SetMouseCursorVisible(bool) {}
PENDING int GetDesktopBitsPerPixel() { return 32; }
PENDING bool IsKeyDown(Key) { return false; }
PENDING bool ReadJoystick(JoystickReading*) { return false; }
PENDING void MakeFileWritable(const char*) {}
PENDING FileHandle OpenFileForReading(const char*) { return kNoFile; }
PENDING FileHandle OpenFileForWriting(const char*) { return kNoFile; }
PENDING FileHandle CreateFileTruncated(const char*) { return kNoFile; }
PENDING long ReadFileAt(FileHandle, long, void*, size_t) { return -1; }
PENDING long WriteFileAt(FileHandle, long, const void*, size_t) { return -1; }
PENDING void CloseFile(FileHandle) {}
PENDING bool PathExists(const char*) { return false; }
PENDING std::string GetComputerName() { return {}; }
PENDING std::string GetUserName() { return {}; }
PENDING bool GetOsVersion(OsVersion*) { return false; }
PENDING std::string GetLocalTimeText() { return {}; }
PENDING Surface* CreateSurface(int, int, PixelLayout) { return nullptr; }
PENDING Surface* LoadBitmapFile(const char*, PixelLayout) { return nullptr; }
PENDING void FreeSurface(Surface*) {}
PENDING SurfaceInfo GetSurfaceInfo(const Surface*) { return {}; }
PENDING void SetSurfaceColorKey(Surface*, uint32_t) {}
PENDING int BlitSurface(Surface*, const Rect&, Surface*, int, int, bool) { return -1; }
PENDING int BlitSurfaceScaled(Surface*, const Rect&, Surface*, const Rect&) { return -1; }
PENDING int FillSurfaceRect(Surface*, const Rect&, uint32_t) { return -1; }
PENDING int FillSurface(Surface*, uint32_t) { return -1; }
PENDING void* LockSurface(Surface*, SurfaceInfo*) { return nullptr; }
PENDING void UnlockSurface(Surface*) {}
}  // namespace plat

#include "platform/headless.h"
namespace plat::headless {
PENDING void SetLauncherScreenMode(int) {}
}  // namespace plat::headless
