// The keys the game reads by name, through each backend's IsKeyCodeDown.
#include <SDL.h>

#include "platform/platform.h"

namespace plat {

bool IsKeyDown(Key key) {
    if (key == Key::Enter && IsKeyCodeDown(static_cast<KeyCode>(SDL_SCANCODE_KP_ENTER))) return true;
    return IsKeyCodeDown(KeyCodeOf(key));
}

}  // namespace plat
