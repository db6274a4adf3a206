// The keyboard by scancode, read from SDL's keyboard state: shared by the
// desktop and the browser backends.
#include "platform/sdl/sdl_internal.h"

namespace plat::sdl {

bool KeyCodeHeld(KeyCode code) {
    if (code == kNoKeyCode) return false;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    return state != nullptr && code < count && state[code] != 0;
}

}  // namespace plat::sdl
