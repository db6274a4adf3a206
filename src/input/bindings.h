// Platform choice: keys are bound by the player (zorumina.cfg), by SDL's
// scancode names; the defaults are the original's keys.
//
// Which game action each physical key stands for: the one place that maps
// keys to actions, from the settings' key lists (the defaults are today's
// keys). It also answers the other way round, which default key stands for
// an action, so that what a player does can be written down under the
// default keys' names whatever the bindings.
#pragma once

#include "base/types.h"
#include "core/settings.h"
#include "platform/platform.h"

// A set of the actions of the key lists: bit n = KeyList n (KEYS_LEFT ..
// KEYS_BUTTON4).
using KeyActions = u8;
constexpr KeyActions KeyActionBit(KeyList list) { return static_cast<KeyActions>(1u << list); }

// The actions a key stands for in this run's bindings (TheSettings): one,
// two for a diagonal (a vertical and a horizontal direction), or none.
KeyActions ActionsOfKey(plat::KeyCode key);

// The default key that stands for exactly these actions: the plain key of a
// direction or a button (Left, Right, Up, Down, X, Z, C, V), the keypad key
// of a diagonal (Keypad 1, 3, 7, 9); kNoKeyCode for any other set.
plat::KeyCode DefaultKeyFor(KeyActions actions);

// The keyboard's bound keys as they are now: bit n of `held` is set while a
// key of list n is down; `diagonals` tells which diagonals are held on a key
// of their own (bit 0 down-left, 1 down-right, 2 up-left, 3 up-right).
struct HeldKeyActions {
    KeyActions held = 0;
    u8 diagonals = 0;
};
HeldKeyActions ReadHeldKeyActions();
