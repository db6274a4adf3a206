#pragma once

#include "app/frame.h"
#include "game/record.h"

void RankingScene(SceneSequence* sequence, GameRecord* record, PlayState* play);
