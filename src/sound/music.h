// The five background music pieces.
#pragma once

#include <string>

#include "base/fields.h"
#include "base/types.h"
#include "platform/audio.h"

constexpr int MUSIC_PIECE_COUNT = 5;

// The piece numbers; piece n plays "Mid/BGM<n+1>.mid".
constexpr i32 MUSIC_MENU = 0;        // the title and the menu scenes
constexpr i32 MUSIC_PLAY = 1;
constexpr i32 MUSIC_GAME_OVER = 2;
constexpr i32 MUSIC_BONUS = 3;       // bonus time
constexpr i32 MUSIC_STAFF_ROLL = 4;

// Repeat counts of PlayMusic: a piece plays once and then repeats that
// many times.
constexpr i32 MUSIC_REPEATS = 255;   // as good as endless: every piece but the staff roll
constexpr i32 MUSIC_NO_REPEAT = 0;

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

// Opens the music player with `pieceCount` empty slots (MUSIC_PIECE_COUNT).
// False when the player cannot be opened or the count is not positive: the
// caller shows the message and the game goes on without music.
bool InitMusic(i32 pieceCount);
// Loads `path` into slot `piece`, replacing what it held: true on success.
// False, with the slot empty, for a bad piece number, no player or a file
// that cannot be loaded.
bool LoadMusicPiece(const char* path, i32 piece);
// Loads the five pieces in order. Each one that fails shows "MIDIのロードに失敗"
// (with MusicFailureNote) and shuts the player down, so every later piece fails too: a missing piece
// k gives 5 - k messages and a silent run.
void LoadAllMusic();
// What a music failure box tells beside its text: why the player failed, as
// far as the platform knows ("no audio device"), and that the run goes on
// without music.
std::string MusicFailureNote();
// Starts `piece` with `repeats` repeats, unless a piece is already playing
// (MusicPlaying: a scene may call this every frame and the piece starts
// once), the piece is not loaded, there is no player, or MusicOff is set.
// A piece that has ended stays silent until StopMusic.
void PlayMusic(i32 piece, i32 repeats);
// Stops whatever plays and lets the next PlayMusic start a piece.
void StopMusic();
// Stops and frees one piece; its slot then plays nothing.
void UnloadMusicPiece(i32 piece);
// Frees every piece and closes the player (every quit path, and a failed
// load). PlayMusic does nothing afterwards until InitMusic runs again.
void ShutdownMusic();
