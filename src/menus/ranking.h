#pragma once

#include "core/sequencer.h"
#include "core/record.h"

void RankingScene(SceneSequence* sequence, GameRecord* record, PlayState* play);

// Ranking scene state, kept for the whole run: (type, name, initial value).
#define RANKING_STATE(F)                                                                            \
    F(i32x5, RankRowX, -200, -300, -400, -500, -600) /* each line's rank label x before its indent; 20 once in place */ \
    F(i32, RankLogoX, 740)    /* left edge of the title logo */                                     \
    F(i32, RankLeaving)       /* 0 showing, 1 closing, 2 closed */
ZOR_DECLARE_GLOBALS(RANKING_STATE)
