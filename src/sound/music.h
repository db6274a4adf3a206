// The five background music pieces.
#pragma once

#include <vector>

#include "game/record.h"
#include "platform/audio.h"

constexpr int MUSIC_PIECE_COUNT = 5;

extern i32 MusicOff;
extern i32 MusicPieceCount;
extern i32 MusicPlaying;

// Module state: the player (held between a successful start-up and the
// shutdown), the loaded pieces by number, and whether a start of each piece
// is still on record since it was last started.
extern bool MusicPerformance;
extern bool MusicLoader;
extern std::vector<plat::MusicTrack*> MusicSegments;
extern std::vector<u8> MusicSegmentStates;

bool InitMusic(i32 pieceCount);
bool LoadMusicPiece(const char* path, i32 piece);
void LoadAllMusic();
void PlayMusic(i32 piece, i32 repeats);
void StopMusic();
void UnloadMusicPiece(i32 piece);
void ShutdownMusic();
