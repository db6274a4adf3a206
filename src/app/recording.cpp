/*
 * Turns a play into text and back: a writer builds the recording frame by frame, a parser checks
 * such a text and fills a Recording, and two helpers give a frame's clock readings and name the
 * objects whose state came out differently. The writer takes the launcher's choices first, then
 * one AddFrame per frame with AddDigest now and then; Text can be taken at any point and leaves
 * the writer's state alone. Input is kept as runs of equal frames and clock readings as
 * differences from the one before. The parser mirrors this and refuses a text whose input, clock
 * and digests disagree with the frame count on its end line.
 */
#include "app/recording.h"

#include <sstream>

#include "base/digests.h"

namespace {

// The UTF-8 byte order mark, three bytes, which a text editor may put before the marker.
constexpr const char* kBom = "\xEF\xBB\xBF";

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // The bytes are taken as unsigned char because a plain char may be negative, and c >> 4 would
    // then index before the table. 0xAF gives 'a' (10), then 'f' (15).
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// The value 0 to 15 of a digit in either case, though Hex writes lower case; -1 for any other
// character. 'c' gives 2 + 10 = 12.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseHexBytes(const std::string& text, std::string* bytes) {
    // Two digits make a byte, so an odd length is refused, as is more than a recorded file may
    // hold. The even length also keeps text[i + 1] inside the string.
    if (text.size() % 2 != 0 || text.size() > 2 * kMaxRecordedFileBytes) return false;
    bytes->clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return false;
        *bytes += static_cast<char>(high << 4 | low);
    }
    return true;
}

// A signed 32-bit difference, or (first) an unsigned 32-bit reading.
bool ParseReading(const std::string& text, bool first, uint32_t previous, uint32_t* reading) {
    if (first) {
        uint64_t v = 0;
        if (!ParseDecimal(text, 0xFFFFFFFFu, &v)) return false;
        *reading = static_cast<uint32_t>(v);
        return true;
    }
    // Later readings are differences in the range of int32_t, so the minus sign is taken off first
    // and the limit is one larger on the negative side.
    const bool negative = !text.empty() && text[0] == '-';
    uint64_t v = 0;
    if (!ParseDecimal(negative ? text.substr(1) : text, negative ? 0x80000000u : 0x7FFFFFFFu, &v)) return false;
    // The sum works modulo 2^32, so a clock that wraps round survives: 4294967280 followed by "32"
    // gives 16. For "-10" after 100 the delta is 4294967286, and the sum wraps to 90.
    const uint32_t delta = negative ? static_cast<uint32_t>(0u - static_cast<uint32_t>(v)) : static_cast<uint32_t>(v);
    *reading = previous + delta;
    return true;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

}  // namespace

// The recording keeps 32 bits of a digest, so hashes are shortened by FileHash both here and where
// a run is compared with them. The order of the digests is kept, as a hash is matched to its
// object by position.
std::vector<uint32_t> DigestHashes(const std::vector<ObjectDigest>& digests) {
    std::vector<uint32_t> hashes;
    hashes.reserve(digests.size());
    for (const ObjectDigest& d : digests) hashes.push_back(FileHash(d.hash));
    return hashes;
}

// Tells whether the text opens with the marker alone on its line, after an optional byte order
// mark. A longer word that merely begins with the marker does not count.
bool IsRecording(const std::string& text) {
    size_t start = text.compare(0, 3, kBom) == 0 ? 3 : 0;
    const std::string marker = kRecordingMarker;
    if (text.compare(start, marker.size(), marker) != 0) return false;
    const size_t after = start + marker.size();
    return after == text.size() || text[after] == '\n' || text[after] == '\r';
}

// Reads the text line by line: the header lines in a fixed order, followed by a body where input,
// clock and digest lines may mix until the end line. The first mismatch stops it with the line's
// number in *error, and *recording then holds just what was read up to there.
bool ParseRecording(const std::string& text, Recording* recording, std::string* error) {
    *recording = Recording{};
    Recording& r = *recording;
    if (!IsRecording(text)) {
        *error = "recording line 1: no recording marker '" + std::string(kRecordingMarker) + "'";
        return false;
    }
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& what) {
        *error = "recording line " + std::to_string(number) + ": " + what;
        return false;
    };
    // The header's lines, in order.
    enum Expect { kVersion, kFiles, kLauncher, kObjects, kBody, kDone } expect = kVersion;
    // These two live across clock lines, since the first reading of a later line is still a
    // difference from the last one of the line before.
    bool haveReading = false;
    uint32_t lastReading = 0;
    uint64_t inputFrames = 0;
    while (std::getline(lines, line)) {
        ++number;
        // getline cuts at the line feed, so a file with CR LF line ends leaves a carriage return
        // to drop.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (number == 1) continue;  // the marker
        // A '#' starts a comment anywhere in a line. Blank and comment lines are skipped but still
        // counted, so error messages match what an editor shows.
        const size_t hash = line.find('#');
        const std::string content = hash == std::string::npos ? line : line.substr(0, hash);
        const std::vector<std::string> w = Words(content);
        if (w.empty()) continue;
        if (expect == kDone) return fail("more after the end line");
        const std::string& head = w[0];
        if (expect == kVersion) {
            if (head != "version" || w.size() != 2) return fail("expected 'version VERSION'");
            r.version = w[1];
            r.versionLine = number;
            expect = kFiles;
        } else if (expect == kFiles) {
            // The number of files read so far is also the index of the one expected next, so the
            // four files must come in the order of kRecordedFiles.
            const size_t index = r.files.size();
            if (head != "file" || w.size() != 3)
                return fail(std::string("expected 'file ") + kRecordedFiles[index] + " BYTES'");
            if (w[1] != kRecordedFiles[index])
                return fail("expected the file " + std::string(kRecordedFiles[index]) + ", not '" + w[1] + "'");
            RecordedFile f;
            f.name = w[1];
            // "-" stands for a file that was missing and "empty" for one that was there without
            // bytes. The second needs a word of its own, because splitting at spaces would lose an
            // empty one.
            f.present = w[2] != "-";
            if (f.present && w[2] != "empty" && !ParseHexBytes(w[2], &f.bytes))
                return fail("the bytes of " + f.name + " are no hex digits of at most " +
                            std::to_string(kMaxRecordedFileBytes) + " bytes");
            r.files.push_back(f);
            if (r.files.size() == 4) expect = kLauncher;
        } else if (expect == kLauncher) {
            if (head != "launcher") return fail("expected the launcher's choices");
            if (w.size() == 2 && w[1] == "cancelled") {
                r.launcher.ok = false;
            } else {
                if (w.size() != 6 || (w[1] != "full" && w[1] != "window") || w[2] != "music" ||
                    (w[3] != "on" && w[3] != "off") || w[4] != "effects" || (w[5] != "on" && w[5] != "off"))
                    return fail("expected 'launcher full|window music on|off effects on|off' or 'launcher cancelled'");
                r.launcher.fullScreen = w[1] == "full";
                r.launcher.musicOn = w[3] == "on";
                r.launcher.effectsOn = w[5] == "on";
            }
            // The objects line follows a cancelled launcher too, as the writer puts it there in
            // both cases.
            expect = kObjects;
        } else if (expect == kObjects) {
            if (head != "objects" || w.size() < 2 || w[1] != "Run") return fail("expected 'objects Run ...'");
            // The names start at w[1], so "Run" is itself the first object and has a hash in the
            // digest lines.
            r.objects.assign(w.begin() + 1, w.end());
            expect = kBody;
        } else if (head == "clock") {
            // One word per frame: "-" for a frame that read no clock, else its readings joined by
            // commas. "1000,0,17" as the first word gives 1000, 1000 and 1017.
            for (size_t i = 1; i < w.size(); ++i) {
                std::vector<uint32_t> readings;
                if (w[i] != "-") {
                    size_t start = 0;
                    while (true) {
                        const size_t comma = w[i].find(',', start);
                        const std::string one = w[i].substr(start, comma == std::string::npos ? comma : comma - start);
                        uint32_t reading = 0;
                        if (!ParseReading(one, !haveReading, lastReading, &reading))
                            return fail("bad clock word '" + w[i] + "'");
                        haveReading = true;
                        lastReading = reading;
                        readings.push_back(reading);
                        if (comma == std::string::npos) break;
                        start = comma + 1;
                    }
                }
                r.clock.push_back(std::move(readings));
            }
        } else if (head == "digest") {
            uint64_t frame = 0;
            if (w.size() < 2 || !ParseDecimal(w[1], 0xFFFFFFFFu, &frame) || frame == 0)
                return fail("expected 'digest FRAME HASH...'");
            // Frame numbers must rise strictly, so a second digest of the same frame is refused as
            // well.
            if (!r.digests.empty() && frame <= r.digests.back().frame)
                return fail("the digests of frame " + w[1] + " come after those of a later frame");
            if (frame > inputFrames) return fail("digests of frame " + w[1] + " before its input");
            // The line's first two words are "digest" and the frame; the rest must be one hash per
            // name of the objects line, since they are paired by position.
            if (w.size() - 2 != r.objects.size())
                return fail("expected " + std::to_string(r.objects.size()) + " hashes, one per object, not " +
                            std::to_string(w.size() - 2));
            RecordedDigest d;
            d.frame = frame;
            for (size_t i = 2; i < w.size(); ++i) {
                uint32_t h = 0;
                if (!ParseFileHash(w[i], &h)) return fail("bad hash '" + w[i] + "' (8 hex digits)");
                d.hashes.push_back(h);
            }
            r.digests.push_back(std::move(d));
        } else if (head == "end") {
            uint64_t frames = 0;
            if (w.size() != 2 || !ParseDecimal(w[1], 0xFFFFFFFFu, &frames)) return fail("expected 'end FRAMES'");
            if (frames != inputFrames)
                return fail("the recording ends at frame " + w[1] + " but holds the input of " +
                            std::to_string(inputFrames));
            // The input alone does not settle the length: a play needs a clock word for each frame
            // too, which is why a frame without readings still gets its "-".
            if (r.clock.size() != frames)
                return fail("the recording ends at frame " + w[1] + " but holds the clock of " +
                            std::to_string(r.clock.size()));
            // The last frame must have digests, so that a replay can be checked to its very end; a
            // recording of no frames needs none.
            if (frames > 0 && (r.digests.empty() || r.digests.back().frame != frames))
                return fail("no digests of the last frame " + w[1]);
            r.frames = frames;
            expect = kDone;
        } else if (head[0] >= '0' && head[0] <= '9') {
            replay::Script step;
            std::string stepError;
            // The script parser gets the line without its comment. Any line number in its message
            // would count from this one line, so the part up to the first ": " is cut off and fail
            // puts the recording's own number there.
            if (!replay::ParseScript(content, &step, &stepError)) {
                const size_t colon = stepError.find(": ");
                return fail(colon == std::string::npos ? stepError : stepError.substr(colon + 2));
            }
            for (replay::Step& s : step.steps) {
                // A step covers a run of equal frames, so its count is added: "2 A" and "1 B" make
                // three frames.
                inputFrames += s.count;
                r.input.steps.push_back(std::move(s));
            }
            if (step.usesJoystick) r.input.usesJoystick = true;
        } else {
            return fail("unknown line '" + head + "'");
        }
    }
    // The complaint about a missing part names the line after the last one, where that part should
    // have stood.
    ++number;
    if (expect != kDone) {
        // Indexed by expect, so the entries must follow the order of the Expect values; kDone has
        // none because it does not get here.
        static const char* const what[] = {"its version", "its data files", "the launcher's choices",
                                           "its objects line", "its end line"};
        return fail("the recording ends without " + std::string(what[expect]) + ": cut short?");
    }
    return true;
}

// ---------------------------------------------------------------- writing

RecordingWriter::RecordingWriter(const std::string& version, const std::vector<RecordedFile>& files) {
    // The files are written in the order given, which has to be that of kRecordedFiles for the
    // parser to accept them.
    header_ = std::string(kRecordingMarker) + "\n# A play of zorumina; zorumina-replay --script FILE plays it again.\n";
    header_ += "version " + version + "\n";
    for (const RecordedFile& f : files)
        header_ += "file " + f.name + " " + (!f.present ? "-" : f.bytes.empty() ? "empty" : Hex(f.bytes)) + "\n";
}

void RecordingWriter::SetLauncher(const LauncherChoice& choice, const std::vector<std::string>& objects) {
    // The header takes one launcher line and one objects line, so a second call changes nothing.
    if (launcherDone_) return;
    if (!choice.ok) {
        header_ += "launcher cancelled\n";
    } else {
        header_ += std::string("launcher ") + (choice.fullScreen ? "full" : "window") + " music " +
                   (choice.musicOn ? "on" : "off") + " effects " + (choice.effectsOn ? "on" : "off") + "\n";
    }
    header_ += "objects";
    for (const std::string& o : objects) header_ += " " + o;
    header_ += "\n";
    launcherDone_ = true;
}

void RecordingWriter::AddFrame(const replay::Held& held, const std::vector<uint32_t>& readings) {
    const std::string word = replay::KeyWord(held);
    // Equal input is counted rather than repeated. For frames A, A, B the third finds a count of 2
    // and writes "2 A", then B starts again at 1 and stays pending.
    if (pendingCount_ > 0 && word != pendingWord_) {
        body_ += std::to_string(pendingCount_) + " " + pendingWord_ + "\n";
        pendingCount_ = 0;
    }
    pendingWord_ = word;
    ++pendingCount_;
    std::string clock;
    for (uint32_t reading : readings) {
        if (!clock.empty()) clock += ',';
        // The first reading is written whole, later ones as a signed difference. The unsigned
        // subtraction wraps, so 90 after 100 becomes -10 and 16 after 4294967280 becomes 32.
        clock += haveReading_ ? std::to_string(static_cast<int32_t>(reading - lastReading_)) : std::to_string(reading);
        haveReading_ = true;
        lastReading_ = reading;
    }
    pendingClock_.push_back(clock.empty() ? "-" : clock);
    ++frames_;
}

// Builds the lines of the frames not yet in the body without clearing them, so that Text can show
// an unfinished run while AddFrame goes on counting it.
std::string RecordingWriter::PendingText() const {
    std::string out;
    if (pendingCount_ > 0) out += std::to_string(pendingCount_) + " " + pendingWord_ + "\n";
    if (!pendingClock_.empty()) {
        out += "clock";
        for (const std::string& w : pendingClock_) out += " " + w;
        out += "\n";
    }
    return out;
}

// haveReading_ and lastReading_ stay as they are, because the next clock line continues the same
// chain of differences.
void RecordingWriter::FlushPending() {
    body_ += PendingText();
    pendingCount_ = 0;
    pendingClock_.clear();
}

namespace {
std::string DigestLine(uint64_t frame, const std::vector<ObjectDigest>& digests) {
    std::string line = "digest " + std::to_string(frame);
    for (uint32_t h : DigestHashes(digests)) {
        line += ' ';
        AppendFileHash(line, h);
    }
    return line + "\n";
}
}  // namespace

void RecordingWriter::AddDigest(const std::vector<ObjectDigest>& digests) {
    // Frame 0 has no digest line, and a frame gets one at most; the parser refuses both.
    if (frames_ == 0 || frames_ == lastDigestFrame_) return;
    // The input must reach the body before its digest line, as the parser refuses digests of
    // frames it has not seen. A run of equal input is split here, which does no harm since the
    // parser adds up the counts.
    FlushPending();
    body_ += DigestLine(frames_, digests);
    lastDigestFrame_ = frames_;
}

std::string RecordingWriter::Text(const std::vector<ObjectDigest>& last) const {
    std::string out = header_;
    // Before SetLauncher the text is the header so far, with no end line, so the parser reports it
    // as cut short.
    if (!launcherDone_) return out;
    out += body_;
    out += PendingText();
    // `last` must be the digests after the latest frame. It is used just when AddDigest has not
    // already written that frame.
    if (frames_ > 0 && frames_ != lastDigestFrame_) out += DigestLine(frames_, last);
    out += "end " + std::to_string(frames_) + "\n";
    return out;
}

std::vector<std::string> DifferingObjects(const Recording& recording, const RecordedDigest& recorded,
                                          const std::vector<ObjectDigest>& run) {
    std::vector<std::string> differ;
    // Recorded hashes go with names by position, while the run's digests are looked up by name, so
    // their order may differ. An object the run does not have counts as differing.
    for (size_t i = 0; i < recording.objects.size() && i < recorded.hashes.size(); ++i) {
        const std::string& name = recording.objects[i];
        bool found = false, same = false;
        for (const ObjectDigest& d : run) {
            if (name != d.object) continue;
            found = true;
            same = FileHash(d.hash) == recorded.hashes[i];
            break;
        }
        if (!found || !same) differ.push_back(name);
    }
    return differ;
}

// Frames count from 1, so frame 1 has clock[0]. Frame 0 and frames past the end get an empty list,
// which is static because a reference to it is returned.
const std::vector<uint32_t>& RecordingReplay::ClockOf(uint64_t frame) const {
    static const std::vector<uint32_t> none;
    return frame >= 1 && frame <= recording_.clock.size() ? recording_.clock[frame - 1] : none;
}
