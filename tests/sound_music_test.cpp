// The five music pieces on the headless backend: start-up and load
// failures, the guards of PlayMusic and the shutdown.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "base/statedump.h"
#include "sound_fixture.h"

namespace {

// Drives the game's music player through InitMusic, LoadAllMusic, PlayMusic, StopMusic and
// ShutdownMusic, then compares what it leaves behind. Most tests write the piece files first, then
// start up, since loading reads them from disk. The evidence is the recorded message boxes, the
// globals MusicPlaying, MusicPieceCount and MusicSegments, and the backend's start count for each
// slot, gathered here in piece order. Those counts tell a PlayMusic call that began a piece from
// one that was ignored, which MusicPlaying alone cannot show.
std::vector<uint32_t> PieceStarts() {
    std::vector<uint32_t> s;
    for (int i = 0; i < MUSIC_PIECE_COUNT; ++i) s.push_back(plat::MusicSlotStarts(i));
    return s;
}

class Music : public SoundFixture {
protected:
    // A failed ASSERT_TRUE returns from this helper only: LoadAllMusic is skipped, but the calling
    // test carries on with its own checks.
    void StartUp() {
        ASSERT_TRUE(InitMusic(MUSIC_PIECE_COUNT));
        LoadAllMusic();
    }
};

TEST_F(Music, StartUpLoadsAllFivePiecesQuietly) {
    WriteAllPieces();
    StartUp();
    EXPECT_TRUE(plat::headless::Messages().empty());
    EXPECT_EQ(MusicPieceCount, 5);
    EXPECT_EQ(MusicPlaying, 0);
    for (int p = 0; p < MUSIC_PIECE_COUNT; ++p) EXPECT_NE(MusicSegments[p], nullptr);
}

TEST_F(Music, AFailingPieceShutsTheMusicDownAndEveryLaterPieceFailsToo) {
    for (int missing = 0; missing < MUSIC_PIECE_COUNT; ++missing) {
        SCOPED_TRACE(PieceFile(missing));
        plat::headless::Reset();
        // Puts back the file removed in the previous round; otherwise that earlier piece would
        // fail first and the expected count would be wrong.
        WriteAllPieces();
        std::filesystem::remove(PieceFile(missing));
        StartUp();
        const auto texts = MessageTexts();
        // Pieces load in order, so those before the missing one raise no box, while it and each
        // later one raise one. With missing = 3, pieces 3 and 4 fail: 5 - 3 = 2 boxes.
        EXPECT_EQ(texts, std::vector<std::string>(MUSIC_PIECE_COUNT - missing, "MIDIのロードに失敗"));
        // Every box, the later ones too, is explained by the piece that failed.
        for (const auto& m : plat::headless::Messages()) {
            EXPECT_EQ(m.caption, "ゾルミナ");
            EXPECT_EQ(m.reason, PieceFile(missing) + " is missing or cannot be read: music is off for this run");
        }
        EXPECT_EQ(MusicPieceCount, 0);
        EXPECT_FALSE(MusicPerformance);
        for (int p = 0; p < MUSIC_PIECE_COUNT; ++p) PlayMusic(p, 255);
        EXPECT_EQ(MusicPlaying, 0);
        EXPECT_EQ(PieceStarts(), std::vector<uint32_t>(MUSIC_PIECE_COUNT, 0));
    }
}

TEST_F(Music, OnlyRealMidiFilesLoad) {
    WriteAllPieces();
    // Index 3 is the file Mid/BGM4.mid, as file names count from 1. The file exists and can be
    // read, so the refusal must come from its content.
    WriteBytes(PieceFile(3), {'R', 'I', 'F', 'F', 0, 0, 0, 0});
    StartUp();
    EXPECT_EQ(MessageTexts(), std::vector<std::string>(2, "MIDIのロードに失敗"));
    for (const auto& m : plat::headless::Messages())
        EXPECT_EQ(m.reason, "Mid/BGM4.mid is not a MIDI file: music is off for this run");
}

// A damaged music file is refused with the game's message, by the check
// both backends make (the real game's synthesizer would take most of these
// without a word), and the terminal names the file and its fault.
TEST_F(Music, DamagedMidiFilesAreRefusedAndNamed) {
    using Bytes = std::vector<uint8_t>;
    const Bytes good = TinyMidi();
    // Each call alters a fresh copy, so a case differs from the good file in exactly one byte.
    auto with = [&](size_t at, uint8_t value) {
        Bytes b = good;
        b[at] = value;
        return b;
    };
    struct Case {
        const char* what;
        Bytes bytes;
        const char* fault;  // empty: the file is fine
    };
    // The header chunk fills bytes 0 to 13, with the low bytes of format, track count and time
    // division at 9, 11 and 13. The track's chunk header follows, so its data begins at 22 with a
    // delta time, then a status byte at 23 and its first data byte at 24. The file ends in FF 2F
    // 00; turning 2F into 01 makes that an empty text event and leaves the track without its end.
    const Case cases[] = {
        {"whole", good, ""},
        {"another chunk before the track", [&] {
             Bytes b(good.begin(), good.begin() + 14);
             for (uint8_t c : Bytes{'X', 'Y', 'Z', 'W', 0, 0, 0, 2, 7, 7}) b.push_back(c);
             b.insert(b.end(), good.begin() + 14, good.end());
             return b;
         }(), ""},
        {"cut inside the header", Bytes(good.begin(), good.begin() + 12), "MIDI header"},
        {"format 3", with(9, 3), "unknown format"},
        {"no tracks named", with(11, 0), "number of tracks"},
        {"no time division", with(13, 0), "time division"},
        {"the track missing", Bytes(good.begin(), good.begin() + 14), "track 1 is missing"},
        {"the track cut short", Bytes(good.begin(), good.end() - 2), "track 1 is cut short"},
        {"no end of track", with(good.size() - 2, 0x01), "no end-of-track"},
        {"a data byte out of range", with(24, 0xC0), "out of range"},
        {"a running status with none before", with(23, 0x40), "without a status"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::headless::Reset();
        WriteAllPieces();
        WriteBytes(PieceFile(3), c.bytes);
        // The capture must be closed by GetCapturedStderr before the next round opens another, so
        // it is read before the continue below.
        testing::internal::CaptureStderr();
        StartUp();
        const std::string err = testing::internal::GetCapturedStderr();
        if (c.fault[0] == '\0') {
            EXPECT_TRUE(MessageTexts().empty()) << err;
            continue;
        }
        EXPECT_EQ(MessageTexts(), std::vector<std::string>(2, "MIDIのロードに失敗"));
        EXPECT_NE(err.find("Mid/BGM4.mid is not a MIDI file the game can play"), std::string::npos) << err;
        EXPECT_NE(err.find(c.fault), std::string::npos) << err;
    }
}

TEST_F(Music, AFailedStartUpLeavesTheMusicSilentForTheRun) {
    WriteAllPieces();
    plat::headless::InjectFailure(plat::headless::FailurePoint::MusicInit);
    EXPECT_FALSE(InitMusic(MUSIC_PIECE_COUNT));
    ShutdownMusic();
    LoadAllMusic();
    EXPECT_EQ(MessageTexts(), std::vector<std::string>(5, "MIDIのロードに失敗"));
    for (const auto& m : plat::headless::Messages())
        EXPECT_EQ(m.reason, "the music player cannot start: music is off for this run");
    PlayMusic(0, 255);
    EXPECT_EQ(MusicPlaying, 0);
    EXPECT_EQ(PieceStarts(), std::vector<uint32_t>(MUSIC_PIECE_COUNT, 0));

    plat::headless::ClearFailures();
    // With the injected failure cleared, only the piece count itself can make these calls fail.
    EXPECT_FALSE(InitMusic(0));
    EXPECT_FALSE(InitMusic(-1));
    EXPECT_EQ(MusicPieceCount, 0);
}

TEST_F(Music, PlayStartsOnceUntilStopped) {
    WriteAllPieces();
    StartUp();

    // A scene calls PlayMusic every frame: one start.
    for (int frame = 0; frame < 60; ++frame) PlayMusic(0, 255);
    EXPECT_EQ(MusicPlaying, 1);
    // The extra parentheses keep the commas of the braced list from being read as macro arguments.
    EXPECT_EQ(PieceStarts(), (std::vector<uint32_t>{1, 0, 0, 0, 0}));

    // Another piece needs a stop first.
    StopMusic();
    PlayMusic(1, 255);
    // Piece 1 is still playing, so this call is ignored and slot 3 stays at 0; the same call after
    // StopMusic raises it to 1.
    PlayMusic(3, 255);
    EXPECT_EQ(PieceStarts(), (std::vector<uint32_t>{1, 1, 0, 0, 0}));
    StopMusic();
    EXPECT_EQ(MusicPlaying, 0);
    PlayMusic(3, 255);
    EXPECT_EQ(PieceStarts(), (std::vector<uint32_t>{1, 1, 0, 1, 0}));

    // The staff roll's piece plays once; it has ended long before the roll
    // stops asking, and still is not started again.
    StopMusic();
    for (int frame = 0; frame < 5000; ++frame) PlayMusic(4, 0);
    EXPECT_EQ(PieceStarts(), (std::vector<uint32_t>{1, 1, 0, 1, 1}));
    // The flag means started and not yet stopped, so it stays 1 even after the piece has run out.
    EXPECT_EQ(MusicPlaying, 1);
}

TEST_F(Music, MusicOffKeepsEveryPieceSilentUntilSwitchedBackOn) {
    WriteAllPieces();
    StartUp();
    MusicOff = 1;
    for (int frame = 0; frame < 10; ++frame) PlayMusic(0, 255);
    EXPECT_EQ(MusicPlaying, 0);
    EXPECT_EQ(PieceStarts(), std::vector<uint32_t>(MUSIC_PIECE_COUNT, 0));
    MusicOff = 0;
    // The refused calls left MusicPlaying at 0, so no StopMusic is needed before this start.
    PlayMusic(0, 255);
    EXPECT_EQ(MusicPlaying, 1);
    EXPECT_EQ(plat::MusicSlotStarts(0), 1u);
}

TEST_F(Music, PiecesOutsideTheTableAreIgnored) {
    WriteAllPieces();
    StartUp();
    // Valid pieces are 0 to 4: -1 and 5 lie just outside, and the extremes would expose a check
    // that overflows or tests one side only.
    for (i32 piece : {-1, 5, 255, INT32_MIN, INT32_MAX}) {
        PlayMusic(piece, 255);
        UnloadMusicPiece(piece);
        // The file is a good one, so the piece number is the only ground for refusal; the null
        // path below tests the reverse.
        EXPECT_FALSE(LoadMusicPiece(PieceFile(0).c_str(), piece));
    }
    EXPECT_FALSE(LoadMusicPiece(nullptr, 0));
    EXPECT_EQ(MusicPlaying, 0);
    EXPECT_EQ(PieceStarts(), std::vector<uint32_t>(MUSIC_PIECE_COUNT, 0));

    // An unloaded piece is silent and leaves the others alone.
    UnloadMusicPiece(2);
    PlayMusic(2, 255);
    EXPECT_EQ(MusicPlaying, 0);
    PlayMusic(1, 255);
    EXPECT_EQ(MusicPlaying, 1);
}

TEST_F(Music, ShutdownIsSafeAnyNumberOfTimes) {
    WriteAllPieces();
    StartUp();
    PlayMusic(1, 255);
    StopMusic();
    ShutdownMusic();
    EXPECT_EQ(MusicPlaying, 0);
    EXPECT_EQ(MusicPieceCount, 0);
    EXPECT_EQ(MusicSegments, nullptr);
    ShutdownMusic();
    StopMusic();
    PlayMusic(1, 255);
    EXPECT_EQ(MusicPlaying, 0);
    // The count outlives the shutdown: 1 is the start made before it, and the late PlayMusic added
    // none.
    EXPECT_EQ(plat::MusicSlotStarts(1), 1u);
    // Shutting down a player that never started is safe too.
    ShutdownMusic();
}

TEST_F(Music, StateDumpShowsThePlayerAndItsStarts) {
    WriteAllPieces();
    StartUp();
    PlayMusic(2, 255);
    StateWriter w;
    // The registered state is written as members, so it needs an enclosing object for the text to
    // parse as JSON.
    w.BeginObject(nullptr);
    WriteRegisteredState(w);
    w.EndObject();
    const auto state = nlohmann::json::parse(w.Text());
    const auto& music = state.at("Music");
    EXPECT_EQ(music.at("MusicPlaying"), 1);
    EXPECT_EQ(music.at("MusicPieceCount"), 5);
    EXPECT_EQ(music.at("PieceStarts"), nlohmann::json::array({0, 0, 1, 0, 0}));
}

}  // namespace
