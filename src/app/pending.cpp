// Weak placeholders for game routines that are still being written, so that
// every program links meanwhile. The real definition of each replaces it;
// this file goes away once every routine has its definition.
#include "actors/player/tank.h"
#include "app/errorlog.h"
#include "app/frame.h"
#include "app/launcher.h"
#include "app/main.h"
#include "game/datafiles.h"
#include "game/hud.h"
#include "game/record.h"
#include "gfx/display.h"
#include "gfx/draw.h"
#include "gfx/screenshot.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "input/input.h"
#include "menus/option.h"
#include "menus/ranking.h"
#include "menus/shop.h"
#include "menus/title.h"
#include "sound/effects.h"
#include "sound/music.h"

#define PENDING __attribute__((weak))

// application shell

// game record and data files

// player tank
PENDING void SpawnPlayer(GameRecord*) {}

// menu scenes

// module state still being written
