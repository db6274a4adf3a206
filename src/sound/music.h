// The five background music pieces.
#pragma once

#include "game/record.h"

extern i32 MusicOff;
extern i32 MusicPieceCount;
extern i32 MusicPlaying;

bool InitMusic(i32 pieceCount);
bool LoadMusicPiece(const char* path, i32 piece);
void LoadAllMusic();
void PlayMusic(i32 piece, i32 repeats);
void StopMusic();
void UnloadMusicPiece(i32 piece);
void ShutdownMusic();
