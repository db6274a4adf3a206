// Recordings: a play of the real game written down so that the replay
// runner plays it again exactly. A recording is a text file:
//
//     zorumina-recording 1
//     version 0.1.0                      the program that recorded it
//     file Config.dat 000000000000000000000000
//     file Shot.dat -                    the data files as they were at the
//     file Gold.dat e8030000             start (hex bytes, "-" for none,
//                                        "empty" for an empty file)
//     file Ranking.dat -
//     launcher window music on effects on   (or "launcher cancelled")
//     objects Run SceneSequence ...      the objects of the digests below
//     227 -                              the input of every frame, in the
//     1 Z                                runner's script format
//     clock 123456 17 5,12 ...           the clock readings, a word a frame
//     digest 60 89abcdef 0badf00d ...    the play's digests after frame 60
//     ...
//     digest 1234 ...                    and after the last frame
//     end 1234                           the number of frames
//
// Input: each step "COUNT KEYS" of demo_script.h; the keyboard under the
// default key names of the actions it gave (arrows, X, Z, C, V, Escape,
// Enter, F1 to F12, PrintScreen), joystick 0 under the Joy names, NoJoy for
// frames in which it did not answer.
// Clock: one word per frame, in frame order over all clock lines: that
// frame's readings of the millisecond clock joined by ',' ('-' for none),
// each the signed difference from the reading before it (the very first
// reading as it was). Readings made before the first frame count with it.
// Digests: every object of the objects line as the top 32 bits of its play
// digest (DigestPlayFrame), in that order; every 60 frames and after the
// last one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/demo_script.h"
#include "base/statedump.h"

constexpr const char* kRecordingMarker = "zorumina-recording 1";
// The data files a recording starts from, in the order it lists them.
constexpr const char* const kRecordedFiles[4] = {"Config.dat", "Shot.dat", "Gold.dat", "Ranking.dat"};
// More of a file than any of the game's reads; a larger file is recorded cut
// there (the game reads only its first few integers).
constexpr size_t kMaxRecordedFileBytes = 4096;
constexpr uint64_t kRecordingDigestEvery = 60;

struct RecordedFile {
    std::string name;
    bool present = false;
    std::string bytes;
};

struct LauncherChoice {
    bool ok = true;  // false: the launcher was cancelled or closed
    bool fullScreen = false;
    bool musicOn = true;
    bool effectsOn = true;
};

struct RecordedDigest {
    uint64_t frame = 0;
    std::vector<uint32_t> hashes;  // in the order of Recording::objects
};

struct Recording {
    std::string version;
    int versionLine = 0;
    std::vector<RecordedFile> files;  // the four of kRecordedFiles, in order
    LauncherChoice launcher;
    std::vector<std::string> objects;
    replay::Script input;
    std::vector<std::vector<uint32_t>> clock;  // clock[0]: the readings of frame 1
    std::vector<RecordedDigest> digests;      // in frame order
    uint64_t frames = 0;
};

// True when the text begins with the recording marker line (after a
// byte-order mark, if any): it is a recording, good or bad, and no script.
bool IsRecording(const std::string& text);

// Reads a whole recording. On an error returns false with the line and the
// reason, e.g. "recording line 7: bad clock word 'x'".
bool ParseRecording(const std::string& text, Recording* recording, std::string* error);

// Writes a recording as the play goes on. The text so far can be taken at
// any time as a whole recording of the frames so far.
class RecordingWriter {
public:
    RecordingWriter(const std::string& version, const std::vector<RecordedFile>& files);
    // After the launcher; before it the text is only a header, which no
    // reader takes for a recording.
    void SetLauncher(const LauncherChoice& choice, const std::vector<std::string>& objects);
    // One frame: its input and the clock readings made since the frame before.
    void AddFrame(const replay::Held& held, const std::vector<uint32_t>& readings);
    // The digests after the latest frame (every kRecordingDigestEvery frames).
    void AddDigest(const std::vector<ObjectDigest>& digests);
    uint64_t Frames() const { return frames_; }
    bool LauncherDone() const { return launcherDone_; }
    // The whole recording so far, ended with `last`, the digests after the
    // latest frame (left out when that frame has its digest already, or
    // when there is no frame).
    std::string Text(const std::vector<ObjectDigest>& last) const;

private:
    void FlushPending();
    std::string PendingText() const;

    std::string header_;
    std::string body_;
    bool launcherDone_ = false;
    uint64_t frames_ = 0;
    uint64_t lastDigestFrame_ = 0;
    bool haveReading_ = false;
    uint32_t lastReading_ = 0;
    // Not yet in body_: the run of frames with the same keys, and the clock
    // words since the last clock line.
    std::string pendingWord_;
    uint64_t pendingCount_ = 0;
    std::vector<std::string> pendingClock_;
};

// The digest line's hashes of one frame's digests.
std::vector<uint32_t> DigestHashes(const std::vector<ObjectDigest>& digests);

// The objects whose digests after a frame differ from the recording's
// digests of that frame, in the order of the recording's objects line (an
// object the recording names and the run has not counts as differing);
// empty when they agree.
std::vector<std::string> DifferingObjects(const Recording& recording, const RecordedDigest& recorded,
                                          const std::vector<ObjectDigest>& run);

// Walks a replay of a recording frame by frame: what to queue before each
// frame, and whether the frame played as recorded.
class RecordingReplay {
public:
    explicit RecordingReplay(const Recording& recording) : recording_(recording) {}
    // The clock readings of frame n (1 = the first).
    const std::vector<uint32_t>& ClockOf(uint64_t frame) const;
    // After frame n: the clock readings the frame left unread and those it
    // missed, and the digests of the run (taken only when the recording has
    // digests of this frame: the callback is called then). Returns false with
    // what differs, naming the frame and the objects.
    template <typename DigestFn>
    bool CheckFrame(uint64_t frame, size_t unread, uint32_t missed, DigestFn digest, std::string* what) {
        if (unread != 0 || missed != 0) {
            const size_t recorded = ClockOf(frame).size();
            const size_t read = recorded - unread + missed;
            *what = "frame " + std::to_string(frame) + " differs: the game read the clock " + std::to_string(read) +
                    " times, the recording " + std::to_string(recorded);
            return false;
        }
        while (next_ < recording_.digests.size() && recording_.digests[next_].frame < frame) ++next_;
        if (next_ >= recording_.digests.size() || recording_.digests[next_].frame != frame) return true;
        std::vector<ObjectDigest> run;
        digest(&run);
        const std::vector<std::string> differ = DifferingObjects(recording_, recording_.digests[next_], run);
        ++checked_;
        if (differ.empty()) {
            lastAgreed_ = frame;
            return true;
        }
        *what = "frame " + std::to_string(frame) + " differs in";
        for (size_t i = 0; i < differ.size(); ++i) *what += (i == 0 ? " " : ", ") + differ[i];
        *what += lastAgreed_ > 0 ? " (the digests of frame " + std::to_string(lastAgreed_) + " agreed)"
                                 : " (the first digests of the recording)";
        return false;
    }
    size_t DigestsChecked() const { return checked_; }

private:
    const Recording& recording_;
    size_t next_ = 0;
    size_t checked_ = 0;
    uint64_t lastAgreed_ = 0;
};
