#pragma once

#include "app/frame.h"
#include "game/record.h"

void TitleScene(SceneSequence* sequence, GameRecord* record, PlayState* play);
void RunTitleMenu(SceneSequence* sequence, GameRecord* record);
