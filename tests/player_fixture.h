// The actor fixture with what the tank and its weapons need besides: the
// music started (the lost tank stops it), play running (ScenePhase 2), and
// frames run the way the game scene runs them: input sampled from the keys
// held, then the tank and decor pass, then the combat lists.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "actor_fixture.h"
#include "actors/player/tank.h"
#include "actors/player/weapons.h"
#include "input/input.h"
#include "platform/headless.h"
#include "sound/music.h"
#include "sound_fixture.h"
#include "support/workdir.h"

class PlayerFixture : public ActorTest {
protected:
    using Key = plat::Key;

    void SetUp() override {
        ActorTest::SetUp();
        std::filesystem::create_directory("Mid");
        for (int p = 0; p < MUSIC_PIECE_COUNT; ++p)
            testfiles::WriteBytes("Mid/BGM" + std::to_string(p + 1) + ".mid", TinyMidi());
        InitMusic(MUSIC_PIECE_COUNT);
        LoadAllMusic();
        R().ScenePhase = 2;
    }

    void TearDown() override {
        ShutdownMusic();
        ActorTest::TearDown();
    }

    // A fresh process in a fresh folder, for the next case of a table.
    void Restart() {
        TearDown();
        SetUp();
    }

    static GameRecord& R() { return TheGameRecord; }
    static PlayState& P() { return ThePlayState; }

    // The tank, spawned as a play starts.
    static Actor* SpawnTank() {
        SpawnPlayer(&TheGameRecord);
        return PlayerList.head;
    }

    // One frame with exactly these keys down (X button 1, Z button 2,
    // C button 3).
    static void Frame(std::initializer_list<Key> keys = {}) {
        plat::headless::ReleaseAllKeys();
        for (Key k : keys) plat::headless::SetKeyDown(k, true);
        SampleInput();
        PlayerPass();
        CombatPass();
    }
    static void Frames(int n, std::initializer_list<Key> keys = {}) {
        for (int i = 0; i < n; ++i) Frame(keys);
    }

    // A frame with button 2 down.
    static void PressFire() { Frame({Key::Z}); }

    // The shots of one behaviour, in list order.
    static std::vector<Actor*> Shots(u8 behaviour) {
        std::vector<Actor*> found;
        for (Actor* a : Members(PlayerShotList))
            if (a->behaviour == behaviour) found.push_back(a);
        return found;
    }
    static int Count(const ActorList& list) { return static_cast<int>(Members(list).size()); }
};
