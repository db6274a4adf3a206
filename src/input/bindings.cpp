/*
 * Turns key codes into sets of actions and back by scanning a PlayerSettings' key lists. The same
 * scan runs over TheSettings for live keys and over the defaults for the reverse lookup. Nothing
 * from TheSettings is cached, so a changed binding counts at the next call.
 */
#include "input/bindings.h"

namespace {

bool Has(KeyActions set, KeyList list) { return (set & KeyActionBit(list)) != 0; }

// The diagonal a key's actions make, as a bit of HeldKeyActions::diagonals.
u8 DiagonalOf(KeyActions a) {
    const bool down = Has(a, KEYS_DOWN), up = Has(a, KEYS_UP), left = Has(a, KEYS_LEFT), right = Has(a, KEYS_RIGHT);
    return static_cast<u8>((down && left ? 1 : 0) | (down && right ? 2 : 0) | (up && left ? 4 : 0) |
                           (up && right ? 8 : 0));
}

KeyActions ActionsIn(const PlayerSettings& settings, plat::KeyCode key) {
    KeyActions actions = 0;
    // Without this check, any list slot holding kNoKeyCode would match.
    if (key == plat::kNoKeyCode) return 0;
    for (int list = 0; list < KEY_LIST_COUNT; ++list)
        for (plat::KeyCode k : settings.keys[list])
            if (k == key) actions |= KeyActionBit(static_cast<KeyList>(list));
    return actions;
}

}  // namespace

KeyActions ActionsOfKey(plat::KeyCode key) { return ActionsIn(TheSettings, key); }

plat::KeyCode DefaultKeyFor(KeyActions actions) {
    if (actions == 0) return plat::kNoKeyCode;
    static const PlayerSettings defaults = DefaultPlayerSettings();
    // The whole set must match, so a key listed under both Down and Left is passed over when Down
    // alone is asked for.
    for (int list = 0; list < KEY_LIST_COUNT; ++list)
        for (plat::KeyCode k : defaults.keys[list])
            if (ActionsIn(defaults, k) == actions) return k;
    return plat::kNoKeyCode;
}

HeldKeyActions ReadHeldKeyActions() {
    HeldKeyActions held;
    for (int list = 0; list < KEY_LIST_COUNT; ++list) {
        for (plat::KeyCode k : TheSettings.keys[list]) {
            if (!plat::IsKeyCodeDown(k)) continue;
            held.held |= KeyActionBit(static_cast<KeyList>(list));
            // A diagonal key sits in two lists and is met twice; OR makes the repeat harmless.
            // Separate Down and Left keys set no bit here.
            held.diagonals |= DiagonalOf(ActionsIn(TheSettings, k));
        }
    }
    return held;
}
