// The data files: 32-bit little-endian integers at byte offsets.
#pragma once

#include "game/record.h"

int ReadDataInt(GameRecord* record, const char* fileName, i32* destination);
int WriteDataInt(GameRecord* record, const char* fileName, i32 value);

// The start-up reads of each progress file (the shell's LoadGameData calls
// them in this order). Shot.dat: the stock, the gun upgrade and the finished
// plays, with the default stock when the file cannot be opened. Ranking.dat:
// the five scores (an empty score is replaced by its default and written
// back), chains and kills. Gold.dat: the gold.
void ReadShotFile(GameRecord* record);
void ReadRankingFile(GameRecord* record);
void ReadGoldFile(GameRecord* record);
void SortRanking(i32* scores);
void RecordRanking(GameRecord* record);
void SaveWeaponStock(GameRecord* record);
// Writes the whole ranking, all fifteen integers in the file's order, from
// WriteCursor on (0 between file operations); leaves WriteCursor at 0.
void SaveRanking(GameRecord* record);
