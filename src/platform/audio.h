// The audio part of the platform layer: one output device shared by the
// sound effects and the music player, effect buffers that each sound on a
// voice of their own, and MIDI pieces.
//
// The device plays 44100 Hz, signed 16-bit, stereo. Whichever of the two
// users opens it first brings it up; it is closed when both have let go.
// The effects are mixed beside the music and the sum is limited, so that
// no mixed sample goes beyond full scale however many sound at once
// (platform/common/mix_limiter.h).
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat {

// ---------------------------------------------------------------- output device

constexpr int kAudioRate = 44100;
constexpr int kAudioBits = 16;
constexpr int kAudioChannels = 2;
// Sample frames the mixer produces per pass: a request is heard at the
// latest one pass later (1024 / 44100 s, about 23 ms).
constexpr int kAudioMixFrames = 1024;
// Voices the effects may use, numbered 0 .. kMaxSoundVoices - 1.
constexpr int kMaxSoundVoices = 32;
// Music slots, numbered 0 .. kMaxMusicSlots - 1.
constexpr int kMaxMusicSlots = 16;

// Why the latest failure of the effects' device steps below happened, in
// plain English for the player ("no audio device"); "" while none has
// failed since the program began.
const char* SoundDeviceFailure();
// The same for the music player: its start (OpenMusicPlayer) or the latest
// piece that did not load (LoadMusicTrack). A failure stands until the
// player opens again, so a piece refused because an earlier failure closed
// the player is explained by that failure.
const char* MusicPlayerFailure();

// The sound effects' hold on the device, step by step. Each step answers
// whether it worked; a later step needs the earlier ones.
bool OpenSoundDevice();                 // opens the device, or joins the music's use of it
bool ReserveSoundVoices(int count);     // one voice per effect, voices 0 .. count - 1
bool OpenSoundOutput();                 // the device answers with its output format
// The output format is exactly this (rate in Hz, bits per sample, channels).
bool CheckSoundOutputFormat(int rate, int bits, int channels);
void CloseSoundOutput();
void CloseSoundDevice();                // lets go of the device; safe when not open

// ---------------------------------------------------------------- volumes

// The level of every effect voice and of the music, in per cent of full
// volume (100, the start value, is the level the game always had), set in
// the mixer from now on: effects already sounding and the music playing
// follow at once. Values outside 0 .. 100 are taken as the nearer end.
void SetEffectsVolume(int percent);
void SetMusicVolume(int percent);

// ---------------------------------------------------------------- effect buffers

// The format of the samples handed to a buffer: interleaved PCM, 8-bit
// unsigned or 16-bit signed little-endian.
struct SampleFormat {
    int rate = 0;
    int bits = 0;
    int channels = 0;
};

struct SoundBuffer;

// A buffer for `bytes` bytes of samples, to be played on voice `voice`.
// nullptr when it cannot be made (device not open, format not playable, no
// bytes, ...). Its samples are written between Lock and Unlock.
SoundBuffer* CreateSoundBuffer(const SampleFormat& format, size_t bytes, int voice);
// The buffer's memory, *size bytes of it; nullptr when it cannot be locked.
void* LockSoundBuffer(SoundBuffer* buffer, size_t* size);
// Ends the write. The samples are made ready to play (converted to the
// device's format once, here). False when that fails: the buffer then never
// sounds.
bool UnlockSoundBuffer(SoundBuffer* buffer);
// The byte size the buffer was made with.
size_t SoundBufferBytes(const SoundBuffer* buffer);
// Playing: stop the buffer if it sounds, put its play position back to the
// start, start it once. None of these allocates or touches a file.
void StopSoundBuffer(SoundBuffer* buffer);
void RewindSoundBuffer(SoundBuffer* buffer);
void PlaySoundBuffer(SoundBuffer* buffer);
void FreeSoundBuffer(SoundBuffer* buffer);  // stops it first; nullptr is fine

// How often a buffer was started on that voice since the program began
// (0 for a voice out of range).
uint32_t SoundVoiceStarts(int voice);

// ---------------------------------------------------------------- music

// Brings the MIDI player up: the output device (opened or joined), MIDI
// support and a General MIDI SoundFont. False when any of them is missing;
// what was brought up is let go again by CloseMusicPlayer.
bool OpenMusicPlayer();
void CloseMusicPlayer();  // stops the music and lets go of everything; safe any number of times

struct MusicTrack;

// Loads a Standard MIDI File for slot `slot`. nullptr when the player is not
// open or the file cannot be read as MIDI.
MusicTrack* LoadMusicTrack(const char* path, int slot);
// Starts the track from its beginning: it plays once and then `repeats`
// more times, then falls silent. Any other track stops.
void PlayMusicTrack(MusicTrack* track, int repeats);
void StopMusicTrack(MusicTrack* track);  // only if this one is playing
void StopAllMusic();
void FreeMusicTrack(MusicTrack* track);  // stops it first; nullptr is fine

// How often a track of that slot was started since the program began.
uint32_t MusicSlotStarts(int slot);

}  // namespace plat
