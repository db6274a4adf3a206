// The nineteen effects on the headless backend: device set-up and its
// failures, loading, the play guards and the shared throttle counter.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "base/statedump.h"
#include "sound_fixture.h"

namespace {

using plat::headless::FailurePoint;
using plat::headless::InjectFailure;

// Voices are numbered like effects, so entry i counts how often effect i has started. Comparing
// the whole vector also catches a start that landed on the wrong voice.
std::vector<uint32_t> Starts() {
    std::vector<uint32_t> s;
    for (int i = 0; i < SOUND_EFFECT_COUNT; ++i) s.push_back(plat::SoundVoiceStarts(i));
    return s;
}

// An effect with no buffer reads as 0 bytes here, so a failed load can be checked the same way as
// a loaded size.
uint32_t Bytes(int effect) { return static_cast<uint32_t>(plat::SoundBufferBytes(EffectBuffers[effect])); }

class SoundEffects : public SoundFixture {};

// WriteAllEffects gives effect n a data chunk of 100 + 4n bytes, so each size is unique and a file
// loaded into the wrong slot would show. Effect 0 keeps 96 bytes and effect 18 keeps 168.
TEST_F(SoundEffects, StartUpLoadsEveryEffectWithoutTheLastFourBytes) {
    WriteAllEffects();
    InitSoundEffects();
    EXPECT_TRUE(plat::headless::Messages().empty());
    EXPECT_TRUE(SoundDevice);
    EXPECT_TRUE(PrimaryBuffer);
    for (int n = 0; n < SOUND_EFFECT_COUNT; ++n) EXPECT_EQ(Bytes(n), 100u + 4u * n - 4u) << "effect " << n;
}

// Good files are written for all effects first, then slots 1 to 9 are each spoiled in a different
// way. The loop at the end proves that a failure neither stops the loading of later slots nor
// raises a message box.
TEST_F(SoundEffects, BadFilesLeaveOnlyTheirOwnEffectSilent) {
    WriteAllEffects();
    std::vector<uint8_t> truncated = PlainWave(200);
    // The headers still state 200 data bytes, but the file now ends 30 bytes short of that.
    truncated.erase(truncated.end() - 30, truncated.end());
    std::filesystem::remove(EffectFile(1));                                    // missing
    WriteBytes(EffectFile(2), {});                                             // empty
    WriteBytes(EffectFile(3), {'M', 'T', 'h', 'd', 0, 0, 0, 6});               // not RIFF
    WriteBytes(EffectFile(4), Wave(RiffBuilder().Chunk("data", Samples(40)).Bytes()));  // no "fmt "
    WriteBytes(EffectFile(5), truncated);
    // Two data bytes are fewer than the four that loading drops, so the remaining size would fall
    // below zero.
    WriteBytes(EffectFile(6), Wave(RiffBuilder().Chunk("fmt ", FormatRecord(1, 2, 44100, 16)).Chunk("data", Samples(2)).Bytes()));
    WriteBytes(EffectFile(7), PlainWave(4));                                   // nothing left to play
    // Format tag 3 is IEEE float, here with 32-bit samples; the chunks themselves are well formed,
    // so only the format can be the cause of the refusal.
    WriteBytes(EffectFile(8), Wave(RiffBuilder().Chunk("fmt ", FormatRecord(3, 2, 44100, 32)).Chunk("data", Samples(64)).Bytes()));
    std::filesystem::remove(EffectFile(9));
    // The path has to be removed first, because a directory cannot be created where a regular file
    // exists.
    std::filesystem::create_directory(EffectFile(9));                          // a folder, not a file
    // An 8-bit mono file with an extensible-sized format chunk still loads.
    WriteBytes(EffectFile(10), Wave(RiffBuilder().Chunk("fmt ", FormatRecord(1, 1, 11025, 8, 40, 22)).Chunk("data", Samples(31)).Bytes()));

    InitSoundEffects();
    EXPECT_TRUE(plat::headless::Messages().empty());
    for (int n = 0; n < SOUND_EFFECT_COUNT; ++n) {
        SCOPED_TRACE(n);
        if (n >= 1 && n <= 9) {
            EXPECT_EQ(EffectBuffers[n], nullptr);
            EXPECT_EQ(Bytes(n), 0u);
        } else if (n == 10) {
            // The chunk states 31 bytes and 31 - 4 = 27. The pad byte that follows the odd-sized
            // chunk is not counted.
            EXPECT_EQ(Bytes(n), 27u);
        } else {
            EXPECT_EQ(Bytes(n), 100u + 4u * n - 4u);
        }
        // Also called for the empty slots, where a request must pass without starting a voice.
        PlaySoundEffect(n);
    }
    std::vector<uint32_t> expected(SOUND_EFFECT_COUNT, 1);
    for (int n = 1; n <= 9; ++n) expected[n] = 0;
    EXPECT_EQ(Starts(), expected);
}

TEST_F(SoundEffects, EachFailingDeviceStepShowsItsMessageAndStopsThere) {
    struct Case {
        FailurePoint point;
        const char* message;
        bool buffersLoaded;  // the device itself exists, so buffers are made
        const char* reason;  // told beside the box: the platform's reason, then what follows
    };
    // Only a missing device prevents the buffers from being made. After the other three failures
    // set-up shows its box, yet the effect files are still loaded.
    const Case cases[] = {
        {FailurePoint::AudioDevice, "DirectSoundオブジェクトの作成に失敗", false,
         "no audio device: sound effects are off for this run"},
        {FailurePoint::AudioCooperative, "協調レベルの設定に失敗", true,
         "the mixer gave fewer voices than effects: sound effects may stay silent"},
        {FailurePoint::AudioPrimary, "プライマリバッファの作成に失敗", true,
         "the audio device does not tell its format: sound effects may stay silent"},
        {FailurePoint::AudioFormat, "フォーマットの設定に失敗", true,
         "the audio device plays another format: sound effects may stay silent"},
    };
    WriteAllEffects();
    for (const Case& c : cases) {
        SCOPED_TRACE(plat::headless::NameOf(c.point));
        // Clears the previous case's messages, so that exactly one is expected each time. It has
        // to come before InjectFailure, or it could undo the failure just set.
        plat::headless::Reset();
        InjectFailure(c.point);
        InitSoundEffects();
        // An assertion rather than an expectation, because the lines below index the first
        // message.
        ASSERT_EQ(plat::headless::Messages().size(), 1u);
        EXPECT_EQ(plat::headless::Messages()[0].caption, "ゾルミナ");
        EXPECT_EQ(plat::headless::Messages()[0].text, c.message);
        EXPECT_EQ(plat::headless::Messages()[0].reason, c.reason);
        EXPECT_EQ(EffectBuffers[0] != nullptr, c.buffersLoaded);
        // The last effect shows that loading ran through the whole table: 100 + 4 * 18 - 4 = 168.
        EXPECT_EQ(Bytes(18), c.buffersLoaded ? 168u : 0u);
        // Drops this case's buffers, so that the next case's result comes from its own
        // InitSoundEffects call.
        ReleaseSoundEffects();
    }
}

// Silence has different causes here: no device, a device whose buffers exist but whose voices do
// not start, and buffers that could not be created or filled.
TEST_F(SoundEffects, WithoutADeviceOrBuffersNothingSounds) {
    WriteAllEffects();
    for (FailurePoint point : {FailurePoint::AudioDevice, FailurePoint::AudioCooperative, FailurePoint::EffectBuffer,
                               FailurePoint::EffectLock}) {
        SCOPED_TRACE(plat::headless::NameOf(point));
        plat::headless::Reset();
        InjectFailure(point);
        InitSoundEffects();
        for (int n = 0; n < SOUND_EFFECT_COUNT; ++n) {
            PlaySoundEffect(n);
            PlayMenuSound(n);
            // Interval 0 never makes a caller wait, so the throttle cannot be what keeps this
            // request silent.
            PlaySoundEffectThrottled(0, n);
        }
        EXPECT_EQ(Starts(), std::vector<uint32_t>(SOUND_EFFECT_COUNT, 0));
        ReleaseSoundEffects();
    }
}

TEST_F(SoundEffects, EffectsOffAndPauseSilenceTheRightOperations) {
    WriteAllEffects();
    InitSoundEffects();
    // The last three fields are the starts expected from each of the three play functions.
    // EffectsOff silences all of them, while a pause silences the plain and throttled ones but not
    // the menu sounds.
    struct Case {
        i32 effectsOff;
        u8 paused;
        uint32_t plain, menu, throttled;
    };
    const Case cases[] = {
        {0, 0, 1, 1, 1},
        {1, 0, 0, 0, 0},
        {0, 1, 0, 1, 0},  // the pause menu's own sounds still play
        {1, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "EffectsOff " << c.effectsOff << " paused " << int(c.paused));
        // Sets the start counts back to zero for each row. The buffers loaded before the loop stay
        // playable, so set-up is not repeated.
        plat::headless::Reset();
        EffectsOff = c.effectsOff;
        ThePlayState.GamePaused = c.paused;
        // A nonzero start value gives the final check meaning: the count must come back to 0
        // whether the request was heard or silenced.
        ThrottleCount = 5;
        // Each function gets its own effect number, so every start can be traced to the call that
        // made it.
        PlaySoundEffect(0);
        PlayMenuSound(1);
        PlaySoundEffectThrottled(0, 2);
        EXPECT_EQ(plat::SoundVoiceStarts(0), c.plain);
        EXPECT_EQ(plat::SoundVoiceStarts(1), c.menu);
        EXPECT_EQ(plat::SoundVoiceStarts(2), c.throttled);
        // A silenced throttled request starts the count over.
        EXPECT_EQ(ThrottleCount, 0);
    }
}

// The counter belongs to no effect and no caller. Interval n means n silent requests and then one
// that is heard, after which the count begins again at 0.
TEST_F(SoundEffects, ThrottledRequestsShareOneCounter) {
    WriteAllEffects();
    InitSoundEffects();

    // Interval 3, every frame: heard on the fourth request, then again four later.
    std::vector<uint32_t> heard;
    for (int frame = 0; frame < 8; ++frame) {
        PlaySoundEffectThrottled(3, 5);
        heard.push_back(plat::SoundVoiceStarts(5));
    }
    EXPECT_EQ(heard, (std::vector<uint32_t>{0, 0, 0, 1, 1, 1, 1, 2}));

    // Interval 0 plays on every call.
    for (int i = 0; i < 3; ++i) PlaySoundEffectThrottled(0, 11);
    EXPECT_EQ(plat::SoundVoiceStarts(11), 3u);

    // A request with interval 0 in between starts the slow caller's wait over.
    PlaySoundEffectThrottled(3, 5);
    PlaySoundEffectThrottled(3, 5);
    // Two requests have already waited. Were the count kept, the second of the next three would be
    // heard and the total would reach 3 too early. Because this call resets it, all three stay
    // silent and only the fourth sounds.
    PlaySoundEffectThrottled(0, 11);
    PlaySoundEffectThrottled(3, 5);
    PlaySoundEffectThrottled(3, 5);
    PlaySoundEffectThrottled(3, 5);
    EXPECT_EQ(plat::SoundVoiceStarts(5), 2u);
    PlaySoundEffectThrottled(3, 5);
    EXPECT_EQ(plat::SoundVoiceStarts(5), 3u);

    // A negative interval plays every time as well.
    PlaySoundEffectThrottled(-1, 7);
    PlaySoundEffectThrottled(-1, 7);
    EXPECT_EQ(plat::SoundVoiceStarts(7), 2u);
}

TEST_F(SoundEffects, RequestsOutsideTheTableAndAfterReleaseDoNothing) {
    WriteAllEffects();
    InitSoundEffects();
    // -1 and 19 lie just outside the valid range 0 to 18; the two extremes would expose index
    // arithmetic done before the range check.
    for (i32 effect : {-1, 19, 1000, INT32_MIN, INT32_MAX}) {
        PlaySoundEffect(effect);
        PlayMenuSound(effect);
        PlaySoundEffectThrottled(0, effect);
    }
    EXPECT_EQ(Starts(), std::vector<uint32_t>(SOUND_EFFECT_COUNT, 0));
    // The file exists and is valid, so only the slot number can make these loads fail. The null
    // name is then tried with a valid slot.
    EXPECT_FALSE(LoadWaveFile(EffectFile(0).c_str(), -1));
    EXPECT_FALSE(LoadWaveFile(EffectFile(0).c_str(), SOUND_EFFECT_COUNT));
    EXPECT_FALSE(LoadWaveFile(nullptr, 0));

    EXPECT_TRUE(ReleaseSoundEffects());
    EXPECT_FALSE(SoundDevice);
    EXPECT_FALSE(PrimaryBuffer);
    for (int n = 0; n < SOUND_EFFECT_COUNT; ++n) {
        EXPECT_EQ(EffectBuffers[n], nullptr);
        // The slot is null by now, and a request for a valid effect number must still be harmless.
        PlaySoundEffect(n);
    }
    EXPECT_EQ(Starts(), std::vector<uint32_t>(SOUND_EFFECT_COUNT, 0));
    // A second release finds nothing to free and still reports success. The fixture's TearDown
    // relies on this, since it releases once more after every test.
    EXPECT_TRUE(ReleaseSoundEffects());
}

TEST_F(SoundEffects, StateDumpShowsStartsSizesAndTheSetting) {
    WriteAllEffects();
    // Leaves one slot empty, so that the dump has to report 0 bytes for it instead of leaving the
    // entry out and shifting the later ones.
    std::filesystem::remove(EffectFile(4));
    InitSoundEffects();
    EffectsOff = 0;
    PlaySoundEffect(0);
    PlaySoundEffect(0);
    PlaySoundEffect(18);

    StateWriter w;
    // The registered sections are written as named members, so they need an enclosing object for
    // the text to parse as JSON.
    w.BeginObject(nullptr);
    WriteRegisteredState(w);
    w.EndObject();
    const auto state = nlohmann::json::parse(w.Text());
    // at() throws when a key is absent, so a missing section fails the test instead of yielding a
    // null value.
    const auto& sound = state.at("Sound");
    ASSERT_EQ(sound.at("EffectStarts").size(), 19u);
    EXPECT_EQ(sound.at("EffectStarts")[0], 2);
    EXPECT_EQ(sound.at("EffectStarts")[18], 1);
    EXPECT_EQ(sound.at("EffectStarts")[1], 0);
    ASSERT_EQ(sound.at("EffectBytes").size(), 19u);
    EXPECT_EQ(sound.at("EffectBytes")[0], 96);
    EXPECT_EQ(sound.at("EffectBytes")[4], 0);
    EXPECT_EQ(state.at("Settings").at("EffectsOff"), 0);
    EXPECT_EQ(state.at("Settings").at("MusicOff"), 0);
}

}  // namespace
