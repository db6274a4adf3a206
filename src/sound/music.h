// The five background music pieces.
#pragma once

#include "game/record.h"
#include "platform/audio.h"

constexpr int MUSIC_PIECE_COUNT = 5;

extern i32 MusicOff;
extern i32 MusicPieceCount;
extern i32 MusicPlaying;

// Module state: the player (held between a successful start-up and the
// shutdown), the loaded pieces by number, and whether a start of each piece
// is still on record since it was last started. The two arrays hold
// MusicPieceCount entries while the player is up, nullptr otherwise.
extern bool MusicPerformance;
extern bool MusicLoader;
extern plat::MusicTrack** MusicSegments;
extern u8* MusicSegmentStates;

bool InitMusic(i32 pieceCount);
bool LoadMusicPiece(const char* path, i32 piece);
void LoadAllMusic();
void PlayMusic(i32 piece, i32 repeats);
void StopMusic();
void UnloadMusicPiece(i32 piece);
void ShutdownMusic();
