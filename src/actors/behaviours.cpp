#include "actors/behaviours.h"

#include "actors/effects.h"
#include "actors/enemies.h"
#include "actors/pickups.h"
#include "actors/player/tank.h"
#include "actors/player/weapons.h"

// Entry n is the routine of BehaviourId n (the list in the header names them
// in that order).
ZOR_DEFINE_GLOBALS(BEHAVIOUR_TABLE)
ZOR_REGISTER_RESET(BEHAVIOUR_TABLE);
