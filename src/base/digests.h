// Frame digests: the state of one frame as one short hash per top-level
// object of the state dump, and the digest file that holds a run's digests
// frame by frame.
//
// A frame's digest is the run's own fields (object "Run": whether the quit
// message was posted and the exit code) followed by every object of the
// dump in the dump's order (DigestRegisteredState). Two runs of one build of
// the field lists that hold the same values have the same digests on every
// compiler and build type, so a demo's committed digests check a build frame
// by frame, and a difference names the object as well as the frame.
//
// The digest file, one text line per item:
//
//     zorumina-digests 1
//     objects Run SceneSequence GameRecord PlayState ... Actors
//     1 0:89abcdef 1:0badf00d 2:... (every object)
//     2 3:1234abcd 20:... 21:...
//     3 20:... 21:...
//
// The first line names the format and its version. The second names the
// objects; they are referred to by their place in it, counting from 0. Then
// one line per frame, counting from 1: the frame number, then `PLACE:HASH`
// for each object whose hash differs from the previous frame's, in the
// order of the objects line (the first frame lists them all). HASH is the
// top 32 bits of the object's 64-bit digest as 8 lower-case hex digits.
//
// Why this shape: a frame changes only a few objects (the frame driver's
// counters, the actors, the records of play), so listing just those keeps a
// long demo's file at about 40 bytes a frame and the whole corpus within a
// few MB; 32 bits per object are plenty, since a run that goes astray stays
// astray for many frames and every one of them would have to collide. The
// frame number at the head of each line makes `git diff` of a re-recorded
// file show which frames changed.
//
// Writing: a DigestFileWriter turns each frame's digests into its text.
//
//     DigestFileWriter writer;
//     std::vector<ObjectDigest> frame;
//     ... after every frame:
//     DigestFrame(quitPosted, exitCode, &frame);
//     fputs(writer.Next(frame).c_str(), file);   // the header comes with frame 1
//
// Reading and comparing:
//
//     DigestFile recorded, run;
//     std::string error;
//     if (!ParseDigestFile(text, &recorded, &error)) ...
//     if (auto d = FirstDifference(recorded, run)) ... d->frame, d->objects
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/statedump.h"

// One frame's digests: {"Run", ...} first, then DigestRegisteredState's.
void DigestFrame(bool quitPosted, int32_t exitCode, std::vector<ObjectDigest>* digests);
// The same for the digests a recording holds: the play alone, without the
// machine's fields (StateWriter::Mode::PlayDigest), so that a play recorded
// by the real game and replayed by the runner digests alike.
void DigestPlayFrame(bool quitPosted, int32_t exitCode, std::vector<ObjectDigest>* digests);

// The 32 bits of a digest that the file keeps.
inline uint32_t FileHash(uint64_t digest) { return static_cast<uint32_t>(digest >> 32); }

// A kept hash as the digest file writes it (and a recording's digest lines):
// 8 lower-case hex digits, appended; read back only from exactly that.
void AppendFileHash(std::string& out, uint32_t hash);
bool ParseFileHash(const std::string& text, uint32_t* hash);
// A decimal number of these files: digits only (no sign, no spaces, at most
// 20), at most `limit`.
bool ParseDecimal(const std::string& text, uint64_t limit, uint64_t* value);

class DigestFileWriter {
public:
    // The text for the next frame: with the first frame the two header lines
    // before its line. Every frame must have the first frame's objects.
    std::string Next(const std::vector<ObjectDigest>& digests);

private:
    uint64_t frame_ = 0;
    std::vector<uint32_t> previous_;
};

// A digest file read back: the hash of every object in every frame.
struct DigestFile {
    std::vector<std::string> objects;
    std::vector<std::vector<uint32_t>> frames;  // frames[0] is frame 1
};

// False with a message naming the line when the text is no digest file.
bool ParseDigestFile(const std::string& text, DigestFile* file, std::string* error);

struct DigestDifference {
    uint64_t frame = 0;                // the first frame that differs (1 = the first)
    std::vector<std::string> objects;  // the objects that differ in it, in file order
    std::string what;                  // one line that says it all
};

// The first frame in which `actual` differs from `expected`, or nothing when
// they agree: an object that differs, a run that ends earlier or later
// (frame = the first frame only one of them has), or other objects.
std::optional<DigestDifference> FirstDifference(const DigestFile& expected, const DigestFile& actual);
