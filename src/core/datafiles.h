// The data files: 32-bit little-endian integers at byte offsets.
#pragma once

#include "core/record.h"

int ReadDataInt(GameRecord* record, const char* fileName, i32* destination);
// Puts the value at the write cursor: the file is replaced whole with its
// current content so changed (and grown, with zeros, when the cursor lies past
// its end), so it is always either its old or its new whole content. A
// failed save leaves the old file, logs "name:ファイル保存に失敗しました。"
// and, the first time in a run for that file, says the same on stderr.
int WriteDataInt(GameRecord* record, const char* fileName, i32 value);
// Several integers of one file saved as one: between the two calls the
// writes of WriteDataInt to that file change an image of it in memory, and
// the end replaces the file once.
void BeginDataFileSave(const char* fileName);
void EndDataFileSave();
// Whether the last whole save of the file (a WriteDataInt outside a save of
// several integers, or the end of one) went through: false once a save of
// it has failed, until one succeeds. True for a file not saved yet in this
// run. WriteDataInt itself returns 1 whatever happened.
bool LastSaveSucceeded(const char* fileName);
// Removes what a crash in the middle of a save may have left of the data
// files (and of zorumina.cfg): their temporaries ("<name>.new"), when they
// are regular files.
// Only while the single-instance lock is held: another copy's save in
// progress must not lose its temporary.
void RemoveLeftoverSaves();

// The start-up reads of each progress file (the shell's LoadGameData calls
// them in this order). Shot.dat: the stock, the gun upgrade and the finished
// plays, with the default stock when the file cannot be opened. Ranking.dat:
// the five scores (an empty score is replaced by its default and written
// back; a negative one counts as empty), chains and kills, brought into
// what the ranking screen draws (kills 0 to 99999, chains 0 to 9999). Gold.dat:
// the gold.
void ReadShotFile(GameRecord* record);
void ReadRankingFile(GameRecord* record);
void ReadGoldFile(GameRecord* record);
void SortRanking(i32* scores);
// Enters the ended play into the ranking and saves the changed ranking as
// one whole save of Ranking.dat (nothing is written when it is unchanged).
void RecordRanking(GameRecord* record);
void SaveWeaponStock(GameRecord* record);
// Writes the whole ranking, all fifteen integers in the file's order, from
// WriteCursor on (0 between file operations); leaves WriteCursor at 0.
void SaveRanking(GameRecord* record);
