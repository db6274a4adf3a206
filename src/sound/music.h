// The five background music pieces.
#pragma once

#include "base/fields.h"
#include "base/types.h"
#include "platform/audio.h"

constexpr int MUSIC_PIECE_COUNT = 5;

#define MUSIC_SETTINGS(F) F(i32, MusicOff) /* 1: no music */
// Module state: the pieces loaded and whether one plays, the player (held
// between a successful start-up and the shutdown), the loaded pieces by
// number, and whether a start of each piece is still on record since it was
// last started. The two arrays hold MusicPieceCount entries while the player
// is up, nullptr otherwise.
#define MUSIC_STATE(F)                       \
    F(i32, MusicPieceCount)                  \
    F(i32, MusicPlaying)                     \
    F(bool, MusicPerformance)                \
    F(bool, MusicLoader)                     \
    F(plat::MusicTrack**, MusicSegments)     \
    F(u8*, MusicSegmentStates)
ZOR_DECLARE_GLOBALS(MUSIC_SETTINGS)
ZOR_DECLARE_GLOBALS(MUSIC_STATE)

bool InitMusic(i32 pieceCount);
bool LoadMusicPiece(const char* path, i32 piece);
void LoadAllMusic();
void PlayMusic(i32 piece, i32 repeats);
void StopMusic();
void UnloadMusicPiece(i32 piece);
void ShutdownMusic();
