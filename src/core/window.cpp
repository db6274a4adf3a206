/*
 * Defines the window's global state, registers it in three groups, gives rectangles a dump format
 * and centres the window from its current size.
 */
#include "core/window.h"

namespace plat {
// The client rectangle dumps as an object of its four edges.
static void DumpValue(StateWriter& w, const char* name, const Rect& rect) {
    w.BeginObject(name);
    w.Field("left", rect.left);
    w.Field("top", rect.top);
    w.Field("right", rect.right);
    w.Field("bottom", rect.bottom);
    w.EndObject();
}
}  // namespace plat

ZOR_DEFINE_GLOBALS(WINDOW_STATE)
ZOR_DEFINE_GLOBALS(WINDOW_FRAME_STATE)
ZOR_DEFINE_GLOBALS(WINDOW_SETTINGS)
ZOR_REGISTER_RESET(WINDOW_STATE);
ZOR_REGISTER_GLOBALS("Frame", WINDOW_FRAME_STATE);
ZOR_REGISTER_GLOBALS("Settings", WINDOW_SETTINGS);

int CentreWindow() {
    plat::Rect desktop = plat::GetDesktopRect();
    plat::Rect window = plat::GetWindowRect();
    int width = window.right - window.left;
    int height = window.bottom - window.top;
    // The desktop's right and bottom edges serve as its size, which holds while its origin is 0,
    // 0: a 640 wide window on a 1920 wide desktop goes to x = 640.
    plat::MoveMainWindow((desktop.right - width) / 2, (desktop.bottom - height) / 2);
    return 0;
}
