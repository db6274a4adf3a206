// The data files: 32-bit little-endian integers at byte offsets.
#pragma once

#include "app/frame.h"
#include "game/record.h"

int ReadDataInt(GameRecord* record, const char* fileName, i32* destination);
int WriteDataInt(GameRecord* record, const char* fileName, i32 value);

void LoadGameData(SceneSequence* sequence, GameRecord* record, PlayState* play);
void SortRanking(i32* scores);
void RecordRanking(GameRecord* record);
void SaveWeaponStock(GameRecord* record);
// Writes the whole ranking, all fifteen integers in the file's order, from
// WriteCursor on (0 between file operations); leaves WriteCursor at 0.
void SaveRanking(GameRecord* record);
