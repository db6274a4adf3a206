// The real game's sound start-up when the sound fails, on the SDL backend:
// every message box is told on standard error with a plain reason taken
// from the failure itself and what it means for the run. No display is
// used: without one the boxes are told there alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/main.h"
#include "base/statedump.h"
#include "platform/audio.h"
#include "sound/effects.h"
#include "sound/music.h"
#include "support/workdir.h"

namespace {

namespace fs = std::filesystem;

// The lines of standard error that tell a box: "ゾルミナ: <text> (<reason>)".
std::vector<std::string> BoxLines(const std::string& err) {
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (line.find("失敗") != std::string::npos) lines.push_back(line);
    return lines;
}

class SdlSoundFailures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // No box may open on the desktop of whoever runs the tests.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
    }
    void SetUp() override {
        work_.emplace("zor-sdl-sound");
        fs::create_directory("Se");
        fs::create_directory("Mid");
        for (const char* folder : {"Se", "Mid"})
            for (const auto& file : fs::directory_iterator(fs::path(ZOR_GAME_DIR) / folder))
                fs::copy_file(file.path(), fs::path(folder) / file.path().filename());
        ResetProcessState();
    }
    void TearDown() override {
        ReleaseSoundEffects();
        ShutdownMusic();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_SOUNDFONTS");
        work_.reset();
    }
    // The start-up's sound, with what it told on standard error.
    static std::vector<std::string> StartSoundLines() {
        testing::internal::CaptureStderr();
        StartSound();
        return BoxLines(testing::internal::GetCapturedStderr());
    }

    std::optional<ScopedWorkDir> work_;
};

TEST_F(SdlSoundFailures, WithoutAnAudioDeviceEveryBoxSaysSo) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const std::string music = " (no audio device: music is off for this run)";
    std::vector<std::string> expected = {"ゾルミナ: DirectMusicの初期化に失敗" + music};
    for (int piece = 0; piece < MUSIC_PIECE_COUNT; ++piece) expected.push_back("ゾルミナ: MIDIのロードに失敗" + music);
    expected.push_back("ゾルミナ: DirectSoundオブジェクトの作成に失敗 (no audio device: sound effects are off for this run)");
    EXPECT_EQ(StartSoundLines(), expected);
    EXPECT_EQ(MusicPieceCount, 0);
    EXPECT_EQ(EffectBuffers[0], nullptr);
}

TEST_F(SdlSoundFailures, MusicFailuresNameTheirCauseAndTheEffectsPlayOn) {
    // SDL's dummy driver: a device that plays into nothing.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    struct Case {
        const char* soundFonts;   // SDL_SOUNDFONTS; nullptr: the installed one
        const char* brokenPiece;  // removed (nullptr: none) or, with garbage, made no MIDI file
        bool garbage;
        std::vector<std::string> expected;
    };
    const std::string load = "ゾルミナ: MIDIのロードに失敗 (";
    const std::string off = ": music is off for this run)";
    const std::string noFont = "SDL_SOUNDFONTS names no SoundFont file that exists";
    const Case cases[] = {
        {"/no/such/font.sf2", nullptr, false,
         {"ゾルミナ: DirectMusicの初期化に失敗 (" + noFont + off, load + noFont + off, load + noFont + off,
          load + noFont + off, load + noFont + off, load + noFont + off}},
        {nullptr, "Mid/BGM3.mid", false,
         std::vector<std::string>(3, load + "Mid/BGM3.mid is missing or cannot be read" + off)},
        {nullptr, "Mid/BGM5.mid", true, {load + "Mid/BGM5.mid is not a MIDI file the player can read" + off}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.brokenPiece != nullptr ? c.brokenPiece : c.soundFonts);
        ShutdownMusic();
        ReleaseSoundEffects();
        ResetProcessState();
        if (c.soundFonts != nullptr) {
            setenv("SDL_SOUNDFONTS", c.soundFonts, 1);
        } else {
            unsetenv("SDL_SOUNDFONTS");
        }
        if (c.brokenPiece != nullptr) {
            fs::remove(c.brokenPiece);
            if (c.garbage) testfiles::WriteBytes(c.brokenPiece, std::vector<uint8_t>(64, 'x'));
        }
        EXPECT_EQ(StartSoundLines(), c.expected);
        EXPECT_NE(EffectBuffers[0], nullptr);  // the effects do not depend on the music
        if (c.brokenPiece != nullptr)
            fs::copy_file(fs::path(ZOR_GAME_DIR) / c.brokenPiece, c.brokenPiece, fs::copy_options::overwrite_existing);
    }
}

}  // namespace
