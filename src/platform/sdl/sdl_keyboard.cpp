// The keys the game polls, read from SDL's keyboard state by scancode:
// shared by the desktop and the browser backends.
#include "platform/sdl/sdl_internal.h"

namespace plat::sdl {

bool KeyHeld(Key key) {
    static constexpr SDL_Scancode kScancodes[static_cast<int>(Key::Count)] = {
        SDL_SCANCODE_X,      SDL_SCANCODE_Z,     SDL_SCANCODE_C,    SDL_SCANCODE_V,
        SDL_SCANCODE_LEFT,   SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP,   SDL_SCANCODE_DOWN,
        SDL_SCANCODE_KP_1,   SDL_SCANCODE_KP_3,  SDL_SCANCODE_KP_7, SDL_SCANCODE_KP_9,
        SDL_SCANCODE_ESCAPE, SDL_SCANCODE_RETURN,
        SDL_SCANCODE_F1,     SDL_SCANCODE_F2,    SDL_SCANCODE_F3,   SDL_SCANCODE_F4,
        SDL_SCANCODE_F5,     SDL_SCANCODE_F6,    SDL_SCANCODE_F7,   SDL_SCANCODE_F8,
        SDL_SCANCODE_F9,     SDL_SCANCODE_F10,   SDL_SCANCODE_F11,  SDL_SCANCODE_F12,
        SDL_SCANCODE_PRINTSCREEN,
    };
    int index = static_cast<int>(key);
    if (index < 0 || index >= static_cast<int>(Key::Count)) return false;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    auto down = [&](SDL_Scancode code) { return state != nullptr && code < count && state[code] != 0; };
    if (key == Key::Enter && down(SDL_SCANCODE_KP_ENTER)) return true;
    return down(kScancodes[index]);
}

}  // namespace plat::sdl
