/*
 * Turns the registered state into one hash per object and keeps those hashes as text that can be
 * parsed back and compared. The two frame functions differ only in the mode they pass down, and
 * both put the run's own entry first. The writer remembers the previous frame's hashes so that it
 * can write changes alone, and the parser undoes this by carrying a running row forward.
 * FirstDifference therefore compares full rows and needs to know nothing of the shortened form.
 */
#include "base/digests.h"

#include <cstdio>
#include <cstring>
#include <sstream>

void AppendFileHash(std::string& out, uint32_t hash) {
    // Eight digits and the terminating zero fill this exactly.
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", static_cast<unsigned>(hash));
    out += buf;
}

bool ParseFileHash(const std::string& text, uint32_t* hash) {
    if (text.size() != 8) return false;
    uint32_t v = 0;
    for (char c : text) {
        uint32_t digit;
        // Upper-case digits are refused, so a hash has one accepted spelling.
        if (c >= '0' && c <= '9') digit = static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f') digit = static_cast<uint32_t>(c - 'a' + 10);
        else return false;
        v = v << 4 | digit;
    }
    *hash = v;
    return true;
}

bool ParseDecimal(const std::string& text, uint64_t limit, uint64_t* value) {
    if (text.empty() || text.size() > 20) return false;
    uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tested before the multiplication, so v can neither pass the limit nor wrap. With limit
        // 20 and text "21", v is 2 when the digit 1 comes: (20 - 1) / 10 is 1, and 2 > 1 fails. If
        // the digit alone exceeds the limit, the subtraction wraps and the second test catches it.
        if (v > (limit - digit) / 10 || digit > limit) return false;
        v = v * 10 + digit;
    }
    *value = v;
    return true;
}

namespace {

const char kMagic[] = "zorumina-digests 1";

std::string Hex(uint32_t value) {
    std::string s;
    AppendFileHash(s, value);
    return s;
}

}  // namespace

namespace {
void DigestFrameAs(StateWriter::Mode mode, bool quitPosted, int32_t exitCode, std::vector<ObjectDigest>* digests) {
    std::vector<ObjectDigest> objects;
    DigestRegisteredState(&objects, mode);
    StateWriter run(StateWriter::Mode::Digest);
    run.Field("quit", quitPosted);
    run.Field("exitCode", exitCode);
    digests->clear();
    digests->reserve(objects.size() + 1);
    digests->push_back({"Run", run.Hash()});
    digests->insert(digests->end(), objects.begin(), objects.end());
}
}  // namespace

void DigestFrame(bool quitPosted, int32_t exitCode, std::vector<ObjectDigest>* digests) {
    DigestFrameAs(StateWriter::Mode::Digest, quitPosted, exitCode, digests);
}

void DigestPlayFrame(bool quitPosted, int32_t exitCode, std::vector<ObjectDigest>* digests) {
    DigestFrameAs(StateWriter::Mode::PlayDigest, quitPosted, exitCode, digests);
}

std::string DigestFileWriter::Next(const std::vector<ObjectDigest>& digests) {
    std::string out;
    const bool first = frame_ == 0;
    if (first) {
        out += kMagic;
        out += "\nobjects";
        for (const ObjectDigest& d : digests) {
            out += ' ';
            out += d.object;
        }
        out += '\n';
        // The first frame fixes the number of places; later calls compare against this row.
        previous_.assign(digests.size(), 0);
    }
    ++frame_;
    out += std::to_string(frame_);
    for (size_t i = 0; i < digests.size() && i < previous_.size(); ++i) {
        const uint32_t hash = FileHash(digests[i].hash);
        // Frame 1 writes even a hash that equals the starting zero, because the parser demands
        // every object there.
        if (!first && hash == previous_[i]) continue;
        previous_[i] = hash;
        out += ' ';
        out += std::to_string(i);
        out += ':';
        AppendFileHash(out, hash);
    }
    out += '\n';
    return out;
}

bool ParseDigestFile(const std::string& text, DigestFile* file, std::string* error) {
    file->objects.clear();
    file->frames.clear();
    std::istringstream lines(text);
    std::string line;
    size_t number = 0;
    auto fail = [&](const std::string& message) {
        *error = "digest line " + std::to_string(number) + ": " + message;
        return false;
    };
    std::vector<uint32_t> hashes;
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream words(line);
        std::string word;
        if (number == 1) {
            if (line != kMagic) return fail("not a digest file (it should begin with \"" + std::string(kMagic) + "\")");
            continue;
        }
        if (number == 2) {
            if (!(words >> word) || word != "objects") return fail("the objects line is missing");
            while (words >> word) file->objects.push_back(word);
            if (file->objects.empty()) return fail("no objects");
            hashes.assign(file->objects.size(), 0);
            continue;
        }
        uint64_t frame = 0;
        // The number must follow on from the rows already stored: after two rows only 3 is
        // accepted. A gap, a repeat or a blank line is an error.
        if (!(words >> word) || !ParseDecimal(word, UINT32_MAX, &frame) || frame != file->frames.size() + 1)
            return fail("expected frame " + std::to_string(file->frames.size() + 1));
        std::vector<bool> seen(file->objects.size(), false);
        while (words >> word) {
            const size_t colon = word.find(':');
            uint64_t place = 0;
            uint32_t hash = 0;
            // The objects line was checked to be non-empty, so size() - 1 cannot wrap.
            if (colon == std::string::npos || !ParseDecimal(word.substr(0, colon), file->objects.size() - 1, &place) ||
                !ParseFileHash(word.substr(colon + 1), &hash))
                return fail("bad entry '" + word + "'");
            if (seen[place]) return fail("object " + std::to_string(place) + " twice");
            seen[place] = true;
            hashes[place] = hash;
        }
        if (frame == 1)
            for (size_t i = 0; i < seen.size(); ++i)
                if (!seen[i]) return fail("the first frame lacks " + file->objects[i]);
        // hashes is not cleared between lines, so an object that a line leaves out keeps its last
        // value and the stored copy is a full row.
        file->frames.push_back(hashes);
    }
    if (number < 2) {
        ++number;
        return fail("the header is incomplete");
    }
    return true;
}

std::optional<DigestDifference> FirstDifference(const DigestFile& expected, const DigestFile& actual) {
    DigestDifference d;
    // Hashes are matched by place, which means nothing between different lists, so this ends the
    // comparison at frame 1 with d.objects left empty.
    if (expected.objects != actual.objects) {
        d.frame = 1;
        std::string e, a;
        for (const std::string& o : expected.objects) e += " " + o;
        for (const std::string& o : actual.objects) a += " " + o;
        d.what = "other objects: recorded" + e + ", run" + a;
        return d;
    }
    const size_t common = std::min(expected.frames.size(), actual.frames.size());
    for (size_t f = 0; f < common; ++f) {
        if (expected.frames[f] == actual.frames[f]) continue;
        d.frame = f + 1;
        d.what = "frame " + std::to_string(d.frame) + " differs in";
        // Relies on every row being as long as the objects line, as ParseDigestFile builds them.
        for (size_t i = 0; i < expected.objects.size(); ++i) {
            if (expected.frames[f][i] == actual.frames[f][i]) continue;
            d.objects.push_back(expected.objects[i]);
            d.what += " " + expected.objects[i] + " (recorded " + Hex(expected.frames[f][i]) + ", run " +
                      Hex(actual.frames[f][i]) + ")";
        }
        return d;
    }
    if (expected.frames.size() == actual.frames.size()) return std::nullopt;
    // All shared frames agree here, so the first one that only one side has is reported: 5 frames
    // against 7 give frame 6.
    d.frame = common + 1;
    d.what = "the run has " + std::to_string(actual.frames.size()) + " frames, the record " +
             std::to_string(expected.frames.size());
    return d;
}
