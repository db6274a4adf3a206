// The platform layer: everything the game needs from the operating system,
// in the game's own terms. Game code includes this (and the other headers of
// this folder) and nothing of SDL, GTK or POSIX.
//
// Two backends implement it: the SDL backend (the real game) and the headless
// backend (tests and the replay runner). Which one a program gets is decided
// at link time; both define exactly the same functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace plat {

// ---------------------------------------------------------------- lifetime

// Brings up the parts of the backend that everything else needs (event
// queue, timer, joystick subsystem). Returns false when that fails.
bool Init();
// Tears down whatever Init and the other sections brought up.
void Shutdown();

// ---------------------------------------------------------------- time

// Milliseconds since an arbitrary point, as an unsigned 32-bit count that
// wraps. Virtual in the headless backend.
uint32_t GetTicks();
// Gives the processor away for about ms milliseconds. The headless backend
// advances its virtual clock by exactly ms instead.
void SleepMs(uint32_t ms);
// Gives the processor away until GetTicks reads ticks, and returns as soon
// after that as the system wakes the thread (the deadline is absolute, so
// waits in a row do not add up their wake-up delays). A target that is not
// ahead of the clock (ticks - now, as a signed 32-bit number, 0 or less)
// returns at once. The headless backend sets its virtual clock to ticks.
void SleepUntil(uint32_t ticks);

// ---------------------------------------------------------------- events

enum class EventType : uint8_t {
    None,
    CloseRequested,  // the user closed the game window
    FocusGained,     // the window got keyboard focus: the application is active
    FocusLost,       // ... lost it
    WindowMoved,     // the window moved on the desktop
    Exposed,         // the window needs a repaint
    DisplayReset,    // the render device was reset: drawn surfaces may be lost
};

struct Event {
    EventType type = EventType::None;
};

// Takes the next waiting event; false when none waits.
bool PollEvent(Event* event);
// Blocks (no CPU) until an event arrives and takes it.
// The headless backend never blocks: it returns None when nothing waits.
void WaitEvent(Event* event);

// ---------------------------------------------------------------- quitting

// The program's quit message, as the window system's queue holds it: posted
// by a quit path, taken by the message loop once no other event waits. The
// exit code of the first post stands; later posts change nothing.
void PostQuitMessage(int exitCode);
// True once the quit message has been posted; *exitCode (when given) gets
// its exit code.
bool QuitMessagePosted(int* exitCode = nullptr);

// ---------------------------------------------------------------- single instance

enum class InstanceLock : uint8_t {
    Taken,              // this process holds the guard now
    HeldByAnotherCopy,  // another running copy holds it
    Unusable,           // it cannot be taken (another user's lock file, no
                        // place for one); the reason is on standard error
};
// Takes the single-instance guard of the given name for the data folder
// (the working directory). The lock lives until the process ends.
InstanceLock AcquireInstanceLock(const char* name);

// ---------------------------------------------------------------- message boxes

// A modal message box with one OK button, centred on the game window (on
// the screen while there is none). `reason`, when given, says in plain
// English why the box appears and what it means for the run ("no audio
// device: music is off for this run"); the box shows the text alone. The
// SDL backend tells every box on standard error too, as
// "caption: text (reason)", and there alone without any display. The
// headless backend records caption, text and reason and prints
// "caption: text".
void ShowMessageBox(const char* caption, const char* text, const char* reason = nullptr);

// ---------------------------------------------------------------- window

struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// How the game's picture fills the window or the screen: always at its own
// aspect ratio, centred on black, either as large as fits or at the largest
// whole multiple that fits (nearest-neighbour, every pixel the same size).
enum class PictureScaling : uint8_t { Fit, Integer };

struct WindowOptions {
    // The window-style client area as a whole multiple of the picture, 1 ..
    // 8; 0 for the largest multiple whose window fits the desktop's usable
    // area (what panels and docks leave). Never more than fits, at least 1.
    int scale = 0;
    PictureScaling scaling = PictureScaling::Fit;
};
// How CreateMainWindow sizes the window and how every present lays the
// picture out (from the next present on). The defaults until it is called.
void SetWindowOptions(const WindowOptions& options);

// The window the game sees keeps the picture's own size: the client area
// of CreateMainWindow's size, so that GetClientScreenRect and GetWindowRect
// describe that picture-sized area centred on the real client area and
// MoveMainWindow places it (the real window moves with it). In window style
// the real client area starts at the window scale's multiple of that size
// and the player may resize or maximise it; every present shows the picture
// in it as the window options say. Full screen shows it on the whole display.

// Creates the game window for a picture of the given size, not yet shown.
// Fullscreen windows are borderless. False on failure.
bool CreateMainWindow(const char* title, int clientWidth, int clientHeight, bool fullScreen);
// The whole multiple of the picture nearest to the window's window-style
// client area (its size now, or, in full screen, the size it had in window
// style), between 1 and 8; 0 without a window.
int MainWindowScale();
void ShowMainWindow();  // shows it and asks for keyboard focus
void DestroyMainWindow();
bool HasMainWindow();

Rect GetDesktopRect();           // the desktop the window lives on
Rect GetWindowRect();            // the window's outer rectangle, in desktop coordinates
Rect GetClientScreenRect();      // the client area, in desktop coordinates (full screen: the display)
void MoveMainWindow(int x, int y);  // moves the outer rectangle, keeps the size, raises it
// Switches the window between window style (caption, resizable, back at the
// size it last had in window style: at first the window scale's multiple of
// the given picture size) and the borderless full-screen style.
void SetMainWindowStyle(bool fullScreen, int clientWidth, int clientHeight);
void SetMouseCursorVisible(bool visible);
// Gives the game window the picture of a bitmap file as its icon (title
// bar, task bar, window switcher); a 32-bit picture keeps its alpha. False
// when there is no window or the file cannot be read: the window then keeps
// whatever icon it had.
bool SetMainWindowIcon(const char* bitmapPath);
// Bits per pixel of the desktop (the screen's colour depth).
int GetDesktopBitsPerPixel();

// ---------------------------------------------------------------- keyboard and joystick

enum class Key : uint8_t {
    X, Z, C, V,
    Left, Right, Up, Down,
    KP1, KP3, KP7, KP9,
    Escape, Enter,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    PrintScreen,
    Count
};

// True while the key is held down right now (polled, not queued). Enter is
// either Return key (the main one or the keypad's).
bool IsKeyDown(Key key);

// Any key by its place on the keyboard, whatever its label says: SDL's
// scancode numbers, in both backends. kNoKeyCode names no key.
using KeyCode = uint16_t;
constexpr KeyCode kNoKeyCode = 0;
// Key codes are below this.
constexpr int kKeyCodeLimit = 512;

// The key of one of SDL's scancode names ("Left", "Z", "Space", "Left Shift",
// "Keypad 4"; any case); kNoKeyCode for a name no key has. Needs no device.
KeyCode FindKeyCode(const std::string& name);
// SDL's name of the key; empty for a code without one.
std::string KeyCodeName(KeyCode code);
// The place of one of the keys the game reads by name (Enter: the main
// Return key).
KeyCode KeyCodeOf(Key key);
// True while the key is held down right now; false for kNoKeyCode.
bool IsKeyCodeDown(KeyCode code);

struct JoystickReading {
    uint32_t x = 32767;   // 0 (left) .. 65535 (right)
    uint32_t y = 32767;   // 0 (up) .. 65535 (down)
    uint32_t buttons = 0; // bit 0 = button 1, bit 1 = button 2, ...
};

// Reads joystick 0. False when no joystick is connected or it does not
// answer; a joystick plugged in later is picked up by a later call.
bool ReadJoystick(JoystickReading* out);

// ---------------------------------------------------------------- files

// Opened data file; -1 is "not open".
using FileHandle = int;
constexpr FileHandle kNoFile = -1;

// Every open below takes only a regular file: a folder, a FIFO, a device or
// a socket of that name is not opened at all (so an open never waits for a
// writer or a reader), and counts as no file. The game's own files (data
// files, settings, the error log, screenshots) are never opened through a
// symbolic link either: a link in their place counts as no file, and
// nothing is ever created or emptied through one. Only the reads of asset
// files (OpenFileForReading) follow links.

// Makes the file writable by its owner ("clears its attributes"); silent when
// the file does not exist or is no regular file.
void MakeFileWritable(const char* path);
FileHandle OpenFileForReading(const char* path);           // an existing file; links followed (assets)
FileHandle OpenOwnFileForReading(const char* path);        // an existing file of the game's own
FileHandle OpenFileForWriting(const char* path);           // created when missing, never truncated
FileHandle CreateFileTruncated(const char* path);          // created or emptied
// Reads up to size bytes at offset. Returns the bytes read (0 at or past the
// end), or -1 when the read call fails.
long ReadFileAt(FileHandle file, long offset, void* buffer, size_t size);
// Writes size bytes at offset, extending the file when needed. Returns the
// bytes written or -1 on failure.
long WriteFileAt(FileHandle file, long offset, const void* buffer, size_t size);
void CloseFile(FileHandle file);
// True when a file system entry of that name exists (a link counts itself,
// whatever it points at).
bool PathExists(const char* path);

// How a whole file of the game's own was read.
enum class FileRead : uint8_t {
    Read,        // the whole content is in the buffer
    Missing,     // nothing of that name: the buffer is empty
    Unreadable,  // something of that name that cannot be read as a file of ours
    TooBig,      // a regular file longer than the limit: nothing of it is kept
};
// The whole content of a file of the game's own, at most maxBytes long.
FileRead ReadOwnFile(const char* path, size_t maxBytes, std::string* content);

// Adds size bytes at the end of a file of the game's own. startAfresh
// creates the file when it is missing and empties it first; otherwise the
// file must exist already. False when nothing could be written.
bool AppendToOwnFile(const char* path, const void* data, size_t size, bool startAfresh);

// Replaces the file's whole content with size bytes, so that the file is at
// every moment either its old or its new whole content: the bytes go to a
// temporary file "<path>.new" in the same folder, are flushed to the disk,
// and the temporary file is renamed over the old one, the folder flushed
// after it. When the folder takes no new file (no permission) but the file
// exists and can be written, it is rewritten in place instead. False when
// the new content could not be put in place; the old file is then left as
// it was (in place, as far as a failing disk allows). Anything but a
// regular file in the file's place (a link, a folder, a FIFO) is left alone
// and the save fails; so does one in the temporary's place, where a
// regular file left by an earlier crash is replaced.
bool ReplaceFileContents(const char* path, const void* data, size_t size);
// The temporary file of ReplaceFileContents for path, when a crash left one
// behind: removed when it is a regular file (anything else of that name is
// left alone). Call only while this process holds the single-instance lock.
void RemoveLeftoverTemporary(const char* path);

// ---------------------------------------------------------------- machine facts

std::string GetComputerName();
std::string GetUserName();
struct OsVersion {
    std::string system;   // kernel name, e.g. "Linux"
    std::string release;  // e.g. "6.1.0-18-amd64"
    int major = 0, minor = 0, build = 0;
    std::string extra;    // the kernel's version text
};
bool GetOsVersion(OsVersion* out);
// Local time now in the C library's asctime form, with its newline.
std::string GetLocalTimeText();

// ---------------------------------------------------------------- surfaces

// An off-screen picture. Both backends keep these in memory (no video device
// is needed). All coordinates are pixels; right and bottom are exclusive.
struct Surface;

enum class PixelLayout : uint8_t {
    RGB565,    // 16 bits per pixel
    XRGB8888,  // 32 bits per pixel
};

struct SurfaceInfo {
    int width = 0, height = 0;
    int pitch = 0;          // bytes per row
    int bitsPerPixel = 0;
    uint32_t redMask = 0, greenMask = 0, blueMask = 0;
};

Surface* CreateSurface(int width, int height, PixelLayout layout);
// Loads a Windows bitmap file and converts it to the layout; nullptr when the
// file cannot be read.
Surface* LoadBitmapFile(const char* path, PixelLayout layout);
void FreeSurface(Surface* surface);
SurfaceInfo GetSurfaceInfo(const Surface* surface);
// Source pixels equal to key (masked to the format's colour bits) are skipped
// by keyed blits.
void SetSurfaceColorKey(Surface* surface, uint32_t key);
// The number the game knows the surface by (its slot); -1, the start value,
// for none. Nothing draws differently for it: the headless backend names the
// sources of the drawing it records by it.
void SetSurfaceTag(Surface* surface, int32_t tag);
int32_t GetSurfaceTag(const Surface* surface);

// The blits follow the rules of a hardware blitter: a source
// rectangle that is empty, inverted or not wholly inside its surface, or a
// destination that is not wholly inside the destination surface, draws
// nothing and returns a negative result. 0 means drawn.
int BlitSurface(Surface* source, const Rect& sourceRect, Surface* target, int x, int y, bool keyed);
// Stretches sourceRect onto targetRect (nearest neighbour), always keyed.
int BlitSurfaceScaled(Surface* source, const Rect& sourceRect, Surface* target, const Rect& targetRect);
// Fills a rectangle with a raw pixel value (masked to the format); a rectangle
// not wholly inside the surface fills nothing.
int FillSurfaceRect(Surface* target, const Rect& rect, uint32_t pixel);
int FillSurface(Surface* target, uint32_t pixel);
// Direct pixel access; nullptr when the surface cannot be locked.
void* LockSurface(Surface* surface, SurfaceInfo* info);
void UnlockSurface(Surface* surface);

}  // namespace plat
