// Keys by name: SDL's scancode names, the same in both backends. SDL's name
// table needs no initialised video (the headless backend has none).
#include <SDL.h>

#include "platform/platform.h"

namespace plat {

// The functions below turn key codes into scancodes and back with a plain cast, so both ranges
// must end at the same number; an SDL with another count stops the build here.
static_assert(kKeyCodeLimit == SDL_NUM_SCANCODES);

KeyCode FindKeyCode(const std::string& name) {
    if (name.empty()) return kNoKeyCode;
    const SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
    // A name SDL does not know comes back as SDL_SCANCODE_UNKNOWN and so ends as kNoKeyCode, like
    // an empty one.
    return code > SDL_SCANCODE_UNKNOWN && code < SDL_NUM_SCANCODES ? static_cast<KeyCode>(code) : kNoKeyCode;
}

std::string KeyCodeName(KeyCode code) {
    if (code == kNoKeyCode || code >= kKeyCodeLimit) return {};
    const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(code));
    return name != nullptr ? name : "";
}

KeyCode KeyCodeOf(Key key) {
    // Indexed by the enumerator's value, so the entries must stand in the order of Key. A key
    // added before Count without an entry here would get 0, which is SDL_SCANCODE_UNKNOWN.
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
    const int index = static_cast<int>(key);
    if (index < 0 || index >= static_cast<int>(Key::Count)) return kNoKeyCode;
    return static_cast<KeyCode>(kScancodes[index]);
}

}  // namespace plat
