#pragma once

#include "app/frame.h"
#include "game/record.h"

void OptionScene(SceneSequence* sequence, GameRecord* record, PlayState* play);
