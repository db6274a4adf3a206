#pragma once

#include "app/frame.h"
#include "game/record.h"

void RankingScene(SceneSequence* sequence, GameRecord* record, PlayState* play);

// Ranking scene state, kept for the whole run.
extern i32 RankRowX[5];   // x of each line's rank label before its indent; 20 once in place
extern i32 RankLogoX;     // left edge of the title logo
extern i32 RankLeaving;   // 0 showing, 1 closing, 2 closed

// Back to the start values of a fresh process (for tests).
void ResetRankingState();
