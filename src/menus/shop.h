#pragma once

#include "app/frame.h"
#include "game/record.h"

void ShopScene(SceneSequence* sequence, GameRecord* record, PlayState* play);
