// A fresh process in an empty temporary game folder, with small WAV and
// MIDI files built on the spot, for the sound tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <fstream>
#include <string>
#include <vector>

#include "core/record.h"
#include "platform/headless.h"
#include "support/workdir.h"
#include "sound/effects.h"
#include "sound/music.h"

// Builds RIFF files chunk by chunk. Sizes are what the header states;
// `Raw` appends bytes as they are, so broken files are easy to write.
class RiffBuilder {
public:
    RiffBuilder& Raw(const std::vector<uint8_t>& bytes) {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
        return *this;
    }
    RiffBuilder& Id(const char id[4]) {
        bytes_.insert(bytes_.end(), id, id + 4);
        return *this;
    }
    RiffBuilder& U16(uint16_t v) {
        bytes_.push_back(static_cast<uint8_t>(v));
        bytes_.push_back(static_cast<uint8_t>(v >> 8));
        return *this;
    }
    RiffBuilder& U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    // A chunk with its contents and, for an odd size, the pad byte.
    RiffBuilder& Chunk(const char id[4], const std::vector<uint8_t>& contents, bool pad = true) {
        Id(id).U32(static_cast<uint32_t>(contents.size())).Raw(contents);
        if (pad && contents.size() % 2 != 0) bytes_.push_back(0);
        return *this;
    }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

// A PCM format record of `size` bytes (16, 18, or longer with zero tail).
inline std::vector<uint8_t> FormatRecord(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits,
                                         size_t size = 16, uint16_t extra = 0) {
    RiffBuilder b;
    const uint16_t align = static_cast<uint16_t>(channels * (bits / 8));
    b.U16(tag).U16(channels).U32(rate).U32(rate * align).U16(align).U16(bits);
    if (size >= 18) b.U16(extra);
    std::vector<uint8_t> record = b.Bytes();
    record.resize(size, 0);
    return record;
}

inline std::vector<uint8_t> Samples(size_t n) {
    std::vector<uint8_t> s(n);
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<uint8_t>(i * 7 + 1);
    return s;
}

// RIFF/WAVE around the given inner chunks; the RIFF size is the true one.
inline std::vector<uint8_t> Wave(const std::vector<uint8_t>& inner) {
    RiffBuilder b;
    b.Id("RIFF").U32(static_cast<uint32_t>(4 + inner.size())).Id("WAVE").Raw(inner);
    return b.Bytes();
}

// A plain 44100 Hz 16-bit stereo file whose data chunk holds dataBytes.
inline std::vector<uint8_t> PlainWave(size_t dataBytes) {
    RiffBuilder inner;
    inner.Chunk("fmt ", FormatRecord(1, 2, 44100, 16)).Chunk("data", Samples(dataBytes));
    return Wave(inner.Bytes());
}

// A tiny Standard MIDI File: one track with one note.
inline std::vector<uint8_t> TinyMidi() {
    return {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,  //
            'M', 'T', 'r', 'k', 0, 0, 0, 12,                    //
            0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00};
}

class SoundFixture : public ::testing::Test {
protected:
    void SetUp() override {
        work_.emplace("zor-sound");
        std::filesystem::create_directory("Se");
        std::filesystem::create_directory("Mid");
        plat::headless::Reset();
        ResetProcessState();
    }

    void TearDown() override {
        ReleaseSoundEffects();
        ShutdownMusic();
        work_.reset();
    }

    static void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
        testfiles::WriteBytes(name, bytes);
    }
    static std::string EffectFile(int effect) { return "Se/Se" + std::to_string(effect + 1) + ".wav"; }
    static std::string PieceFile(int piece) { return "Mid/BGM" + std::to_string(piece + 1) + ".mid"; }

    // Every effect n with a data chunk of 100 + 4n bytes.
    static void WriteAllEffects() {
        for (int n = 0; n < SOUND_EFFECT_COUNT; ++n) WriteBytes(EffectFile(n), PlainWave(100 + 4 * n));
    }
    static void WriteAllPieces() {
        for (int p = 0; p < MUSIC_PIECE_COUNT; ++p) WriteBytes(PieceFile(p), TinyMidi());
    }

    static std::vector<std::string> MessageTexts() {
        std::vector<std::string> texts;
        for (const auto& m : plat::headless::Messages()) texts.push_back(m.text);
        return texts;
    }

    std::optional<ScopedWorkDir> work_;
};
