// A fresh process in an empty game folder for the tank and its weapons: the
// nineteen effects loaded (so that every start is counted), the music
// started, play running (ScenePhase 2), and frames run the way the game
// scene runs them: input sampled, then the tank and decor pass, then the
// combat lists. No display unless a test starts one (StartDisplay), so
// drawing is skipped.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "actors/pass.h"
#include "actors/player/tank.h"
#include "actors/player/weapons.h"
#include "game/record.h"
#include "input/input.h"
#include "platform/headless.h"
#include "sound/effects.h"
#include "sound/music.h"
#include "gfx_fixture.h"
#include "sound_fixture.h"
#include "support/workdir.h"

class PlayerFixture : public GfxTest {
protected:
    using Key = plat::Key;

    void SetUp() override {
        GfxTest::SetUp();
        std::filesystem::create_directory("Se");
        std::filesystem::create_directory("Mid");
        for (int n = 0; n < SOUND_EFFECT_COUNT; ++n)
            testfiles::WriteBytes("Se/Se" + std::to_string(n + 1) + ".wav", PlainWave(64));
        for (int p = 0; p < MUSIC_PIECE_COUNT; ++p)
            testfiles::WriteBytes("Mid/BGM" + std::to_string(p + 1) + ".mid", TinyMidi());
        StartSound();
    }

    // A fresh process again in the same folder, for the next case of a table.
    static void Restart() {
        plat::headless::Reset();
        ResetProcessState();
        StartSound();
    }

    static void StartSound() {
        InitSoundEffects();
        InitMusic(MUSIC_PIECE_COUNT);
        LoadAllMusic();
        R().ScenePhase = 2;
    }

    void TearDown() override {
        FreeAllActors();
        ReleaseSoundEffects();
        ShutdownMusic();
        GfxTest::TearDown();
    }

    static GameRecord& R() { return TheGameRecord; }
    static PlayState& P() { return ThePlayState; }

    // The tank, spawned as a play starts.
    static Actor* SpawnTank() {
        SpawnPlayer(&TheGameRecord);
        return PlayerList.head;
    }
    static Actor* Tank() { return PlayerList.head; }

    // One frame with exactly these keys down (X button 1, Z button 2,
    // C button 3).
    static void Frame(std::initializer_list<Key> keys = {}) {
        plat::headless::ReleaseAllKeys();
        for (Key k : keys) plat::headless::SetKeyDown(k, true);
        SampleInput();
        UpdatePlayerAndDecor(&TheGameRecord, &ThePlayState);
        UpdateCombatLists(&TheGameRecord, &ThePlayState);
    }
    static void Frames(int n, std::initializer_list<Key> keys = {}) {
        for (int i = 0; i < n; ++i) Frame(keys);
    }

    // A press of button 2 followed by a frame with nothing held, so that
    // the next press is a press again.
    static void PressFire() { Frame({Key::Z}); }

    // The actors of one list with this behaviour, in list order.
    static std::vector<Actor*> Of(const ActorList& list, u8 behaviour) {
        std::vector<Actor*> found;
        for (Actor* a = list.head; a != nullptr; a = a->next)
            if (a->behaviour == behaviour) found.push_back(a);
        return found;
    }
    static std::vector<Actor*> Shots(u8 behaviour) { return Of(PlayerShotList, behaviour); }
    static int Count(const ActorList& list) {
        int n = 0;
        for (Actor* a = list.head; a != nullptr; a = a->next) ++n;
        return n;
    }

    // Starts of one sound effect so far.
    static uint32_t Starts(int effect) { return plat::SoundVoiceStarts(effect); }
};
