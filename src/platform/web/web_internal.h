// What the browser backend's parts share: the page's side of the backend
// (web_library.js, which hands on to the page's own script, page/page.js)
// and the waits that give the browser its turn. Only files under
// src/platform/web/ include this.
//
// The game runs on the page's one thread. Wherever the desktop game would
// block (the frame pacing, an inactive window, a modal dialog, the
// single-instance guard), this backend hands the thread back to the browser
// until it may go on; Asyncify unwinds the game's stack there and rewinds
// it afterwards. Only the calls below wait, and none of them is ever reached
// through a table of routines (scenes, behaviours): the build tells Asyncify
// to instrument direct calls only, which keeps the frame's code as fast as
// without it. Whatever happens inside a frame that the page must answer
// (a message box, a save written through to the browser's storage) is held
// for at the next wait instead (HoldWhilePageBusy).
#pragma once

#include <cstdint>
#include <string>

extern "C" {

// ---- waits (Asyncify: each hands the thread to the browser)
// Until performance.now() reaches the time given in milliseconds, on a
// timer and then in the browser's task queue for the last millisecond.
void zor_page_sleep_until(double ms);
// One turn of the browser's task queue: events, painting, then back.
void zor_page_yield();

// ---- the page
int zor_page_test_mode();         // 1 in the page's test mode (?test)
int zor_page_active();            // 1 while the page is shown and has the focus
int zor_page_busy();              // 1 while a message box is open or a save is still being written through
int zor_page_take_frame();        // test mode: 1 when the test lets the next frame run (and counts it)
// The start panel is gone, the game's window exists: shown at a whole
// multiple of its size (scale 1 .. 8; 0 the largest that fits) and, in
// full screen, as large as fits or (integer 1) at the largest whole multiple.
void zor_page_game_started(int scale, int integer);
int zor_page_window_scale();      // the whole multiple the canvas is shown at in the page now
void zor_page_game_key(int code); // the game reads this key (SDL's scancode) from now on
// A message box: caption, text and the reason for the console ("" for none).
void zor_page_message_box(const char* caption, const char* text, const char* reason);
int zor_page_message_count();
// The n-th message box shown so far, its caption (field 0), text (1) or
// reason (2), as a new UTF-8 string (free it).
char* zor_page_message(int index, int field);

// ---- the single-instance guard (Web Locks)
void zor_page_request_lock(const char* name);
// -1 not answered yet, 0 held by another page, 1 ours, 2 the browser has no
// Web Locks for the page (the reason is on the console and in the page).
int zor_page_lock_state();

// ---- the data folder in the browser's storage (IDBFS)
void zor_page_mount_data(const char* folder);  // mounts and starts reading it in
int zor_page_data_ready();        // -1 still reading, 0 failed (the folder is then empty), 1 read
void zor_page_persist();          // writes the data folder through to the browser's storage
void zor_page_offer_download(const char* path);

// ---- the picture
void zor_page_present(const void* rgba, int width, int height);
void zor_page_set_full_screen(int on);
void zor_page_set_icon(const void* rgba, int width, int height);

// ---- the start panel (the launcher dialog)
void zor_page_dialog_begin(const char* title, int width, int height);
void zor_page_dialog_control(int id, int kind, const char* text, int x, int y, int width, int height,
                             int startsGroup);
void zor_page_dialog_insert_line(int id, int index, const char* text);
void zor_page_dialog_set_checked(int id, int checked);
int zor_page_dialog_checked(int id);
void zor_page_dialog_paint(const void* rgba, int width, int height, int x, int y);
void zor_page_dialog_show();
int zor_page_dialog_take_command();  // the id of a pressed button, -2 for a close, -1 for none
void zor_page_dialog_end();

// ---- what the browser tells of the machine, as new UTF-8 strings (free them)
char* zor_page_browser_name();
char* zor_page_browser_version();
char* zor_page_browser_platform();
int zor_page_processor_count();   // 0 when the browser does not tell
double zor_page_memory_gb();      // 0 when the browser does not tell
}

namespace plat::web {

// Waits (see above) until nothing the page shows or writes holds the game.
void HoldWhilePageBusy();

// Takes a string the page made and frees it.
std::string TakePageString(char* text);

}  // namespace plat::web
