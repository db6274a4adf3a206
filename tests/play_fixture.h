// A started game in a temporary game folder (the generated assets linked),
// with a play begun as the title's START begins one, for tests that run the
// game scene frame by frame on a prepared record: the records and the
// scene's state are the real ones and can be set between frames.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "app/frame.h"
#include "actors/actor.h"
#include "actors/player/tank.h"
#include "app/main.h"
#include "game/gamescene.h"
#include "game/hud.h"
#include "core/record.h"
#include "gfx/surfaces.h"
#include "menus/title.h"
#include "platform/headless.h"
#include "sound/music.h"
#include "support/workdir.h"

class PlayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        work_.emplace("zor-play");
        for (const char* d : {"BitMap", "Se", "Mid"}) {
            ASSERT_TRUE(std::filesystem::is_directory(std::filesystem::path(ZOR_GAME_DIR) / d));
            std::filesystem::create_directory_symlink(std::filesystem::path(ZOR_GAME_DIR) / d, work_->Path() / d);
        }
        StartFreshProgram();
    }

    // A fresh process's start of the program in the test's folder, up to
    // its first frame (after EndProgram, a new start of the same folder).
    void StartFreshProgram() {
        plat::headless::Reset();
        ResetProcessState();
        int exitCode = 0;
        ASSERT_TRUE(StartProgram(&exitCode));
        started_ = true;
        // The events start-up left waiting, up to the first frame.
        for (int i = 0; i < 20 && FrameCounter == 0; ++i) ASSERT_TRUE(MessageLoopStep());
        ASSERT_EQ(FrameCounter, 1u);
    }

    void TearDown() override {
        if (started_) EndProgram();
        work_.reset();
    }

    // What the title's START does once its wipe has covered the screen, and
    // the sequence the game scene then runs in.
    void BeginPlay() {
        // A tank of an earlier play of the same test goes first.
        FreeAllActors();
        StartPlay(&TheSceneSequence, &TheGameRecord);
        StepSceneSequence(&TheSceneSequence);
    }

    // Straight to play, as the countdown leaves it (curtain gone, phase 2).
    void BeginPlaying() {
        BeginPlay();
        game::CurtainWidth = 0;
        game::CurtainOpen = 1;
        game::OpeningStep = 3;
        TheGameRecord.ScenePhase = 2;
    }

    // One frame of the program with these keys held (none: nothing held).
    void Frame(std::initializer_list<plat::Key> keys = {}) {
        plat::headless::ReleaseAllKeys();
        for (plat::Key k : keys) plat::headless::SetKeyDown(k, true);
        const u32 before = FrameCounter;
        for (int i = 0; i < 20 && FrameCounter == before; ++i) ASSERT_TRUE(MessageLoopStep());
        ASSERT_EQ(FrameCounter, before + 1);
    }
    void Frames(int n, std::initializer_list<plat::Key> keys = {}) {
        for (int i = 0; i < n; ++i) Frame(keys);
    }

    // The running scene.
    static int Scene() { return TheSceneSequence.scene[TheSceneSequence.phase]; }
    static int Starts(int effect) { return plat::SoundVoiceStarts(effect); }
    static int PieceStarts(int piece) { return plat::MusicSlotStarts(piece); }

    std::optional<ScopedWorkDir> work_;
    bool started_ = false;
};
