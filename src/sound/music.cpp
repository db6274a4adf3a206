/*
 * Keeps a table of loaded tracks, one slot per piece number, and lets one piece at a time start
 * from it. InitMusic has to succeed before a load or a start has any effect, since
 * MusicPerformance gates both. MusicPlaying records that a start was made, not that sound is still
 * coming out: it stays 1 until StopMusic or ShutdownMusic clears it.
 */
#include "sound/music.h"

#include <cstdio>
#include <string>

#include "base/statedump.h"
#include "core/settings.h"
#include "platform/platform.h"

ZOR_DEFINE_GLOBALS(MUSIC_SETTINGS)
ZOR_DEFINE_GLOBALS(MUSIC_STATE)

namespace {

// With MusicPieceCount at 0 this refuses every number, which keeps callers from indexing the
// arrays while they are nullptr.
bool PieceInRange(i32 piece) { return piece >= 0 && piece < MusicPieceCount; }

void DumpMusic(StateWriter& w) {
    w.Field("MusicPlaying", MusicPlaying);
    w.Field("MusicPieceCount", MusicPieceCount);
    w.BeginArray("PieceStarts");
    // Runs to the constant, not MusicPieceCount, so the dump has five entries even with no player.
    for (int i = 0; i < MUSIC_PIECE_COUNT; ++i) w.Element(plat::MusicSlotStarts(i));
    w.EndArray();
}
StateRegistration musicState("Music", DumpMusic);

ZOR_REGISTER_GLOBALS("Settings", MUSIC_SETTINGS);
// A fresh process has no player and no pieces: whatever is held goes first.
const ResetRegistration musicReset([] {
    ShutdownMusic();
    MUSIC_STATE(ZOR_RESET_GLOBAL)
});

// Unloads every piece and frees both arrays.
void FreePieces() {
    // Must come before the deletes and the zeroed count: UnloadMusicPiece checks its number
    // against MusicPieceCount and reads both arrays.
    for (i32 piece = 0; piece < MusicPieceCount; ++piece) UnloadMusicPiece(piece);
    delete[] MusicSegments;
    delete[] MusicSegmentStates;
    MusicSegments = nullptr;
    MusicSegmentStates = nullptr;
    MusicPieceCount = 0;
}

}  // namespace

bool InitMusic(i32 pieceCount) {
    if (pieceCount <= 0) return false;
    if (!plat::OpenMusicPlayer()) return false;
    // Platform choice: the player's music volume (zorumina.cfg) on top of the
    // launcher's on/off; 100 is the level the music always had.
    plat::SetMusicVolume(TheSettings.musicVolume);
    MusicPerformance = true;
    MusicLoader = true;
    // A second start-up begins with empty slots.
    FreePieces();
    // The trailing () makes every slot nullptr, which later calls read as "nothing loaded".
    MusicSegments = new plat::MusicTrack*[static_cast<size_t>(pieceCount)]();
    MusicSegmentStates = new u8[static_cast<size_t>(pieceCount)]();
    MusicPieceCount = pieceCount;
    return true;
}

bool LoadMusicPiece(const char* path, i32 piece) {
    if (!PieceInRange(piece) || path == nullptr || !MusicPerformance || !MusicLoader) return false;
    // The old track goes before the new one is tried, so a failed load leaves the slot empty.
    if (MusicSegments[piece] != nullptr) UnloadMusicPiece(piece);
    plat::MusicTrack* track = plat::LoadMusicTrack(path, piece);
    if (track == nullptr) return false;
    MusicSegments[piece] = track;
    return true;
}

void LoadAllMusic() {
    for (i32 piece = 0; piece < MUSIC_PIECE_COUNT; ++piece) {
        char path[32];
        std::snprintf(path, sizeof path, "Mid/BGM%d.mid", piece + 1);
        if (!LoadMusicPiece(path, piece)) {
            plat::ShowMessageBox(GAME_CAPTION, "MIDIのロードに失敗", MusicFailureNote().c_str());
            ShutdownMusic();
        }
    }
}

std::string MusicFailureNote() {
    // Every music failure box is followed by ShutdownMusic, and nothing
    // opens the player again.
    const std::string consequence = "music is off for this run";
    const std::string reason = plat::MusicPlayerFailure();
    // With the reason "no audio device" this gives "no audio device: music is off for this run".
    return reason.empty() ? consequence : reason + ": " + consequence;
}

void PlayMusic(i32 piece, i32 repeats) {
    if (!PieceInRange(piece) || MusicSegments[piece] == nullptr || !MusicPerformance || MusicPlaying == 1 ||
        MusicOff != 0)
        return;
    MusicPlaying = 1;
    MusicSegmentStates[piece] = 0;
    plat::PlayMusicTrack(MusicSegments[piece], repeats);
    MusicSegmentStates[piece] = 1;
}

void StopMusic() {
    MusicPlaying = 0;
    if (MusicPerformance) plat::StopAllMusic();
}

void UnloadMusicPiece(i32 piece) {
    // MusicPlaying is not touched here, so unloading the piece that was started still leaves
    // PlayMusic blocked until StopMusic.
    if (!PieceInRange(piece) || !MusicPerformance || MusicSegments[piece] == nullptr) return;
    plat::StopMusicTrack(MusicSegments[piece]);
    MusicSegmentStates[piece] = 0;
    plat::FreeMusicTrack(MusicSegments[piece]);
    MusicSegments[piece] = nullptr;
}

void ShutdownMusic() {
    MusicPlaying = 0;
    // Has to run while MusicPerformance is still true; otherwise UnloadMusicPiece would return
    // early and the tracks would be lost with the array.
    FreePieces();
    if (MusicPerformance) plat::CloseMusicPlayer();
    MusicPerformance = false;
    MusicLoader = false;
}
