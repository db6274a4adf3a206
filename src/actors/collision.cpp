#include "actors/collision.h"

// Not built yet: nothing collides.
void TestCollisions(GameRecord*, PlayState*) {}
