/*
 * Walks a music file held in memory from its header through its chunks and stops at the first
 * fault, which travels up as a text: an empty text from the track walk means the track is sound.
 * Nothing is decoded or kept. Each length read from the file is compared with the bytes left
 * before the position moves by it, so reads stay inside the string.
 */
#include "platform/common/midi_check.h"

#include <cstdint>

namespace plat::common {

namespace {

// Big-endian. The caller makes sure that four bytes are there; the cast to uint8_t keeps a byte of
// 0x80 or more from being sign-extended where char is signed.
uint32_t Big32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 24 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 8 | static_cast<uint8_t>(b[at + 3]);
}

uint32_t Big16(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 8 | static_cast<uint8_t>(b[at + 1]);
}

// A variable-length number of at most four bytes at *at, which moves past it.
bool ReadNumber(const std::string& b, size_t end, size_t* at, uint32_t* value) {
    *value = 0;
    // Seven bits a byte, highest first, with the top bit set on all but the last: 0x81 0x48 gives
    // 1 * 128 + 72 = 200. A fourth byte that still has its top bit set is refused.
    for (int i = 0; i < 4; ++i) {
        if (*at >= end) return false;
        const uint8_t byte = static_cast<uint8_t>(b[(*at)++]);
        *value = (*value << 7) | (byte & 0x7Fu);
        if ((byte & 0x80u) == 0) return true;
    }
    return false;
}

// The events of one track, from begin to end; "" when they are whole.
std::string CheckTrack(const std::string& b, size_t at, size_t end) {
    // The last channel status, which later events may leave out; 0 means there is none to reuse.
    uint8_t running = 0;
    while (at < end) {
        uint32_t delta;
        if (!ReadNumber(b, end, &at, &delta)) return "an event time runs past the track";
        if (at >= end) return "the track ends inside an event";
        uint8_t status = static_cast<uint8_t>(b[at]);
        if (status & 0x80u) {
            ++at;
        } else if (running != 0) {
            status = running;  // running status: the data byte stays
        } else {
            return "an event without a status";
        }
        if (status == 0xFF) {
            if (at >= end) return "a meta event is cut short";
            const uint8_t type = static_cast<uint8_t>(b[at++]);
            uint32_t length;
            // at never passes end, so end - at cannot wrap, whereas at + length could where size_t
            // has 32 bits.
            if (!ReadNumber(b, end, &at, &length) || length > end - at) return "a meta event runs past the track";
            at += length;
            // The track is whole here even if bytes of its chunk remain; those are not looked at.
            if (type == 0x2F) return "";
            running = 0;
        } else if (status == 0xF0 || status == 0xF7) {
            uint32_t length;
            if (!ReadNumber(b, end, &at, &length) || length > end - at) return "a system-exclusive event runs past the track";
            at += length;
            running = 0;
        } else if (status >= 0xF0) {
            return "an event of a kind a file cannot hold";
        } else {
            // Program change (0xC0) and channel pressure (0xD0) carry one data byte, the other
            // channel events two.
            const int data = (status & 0xF0u) == 0xC0u || (status & 0xF0u) == 0xD0u ? 1 : 2;
            for (int i = 0; i < data; ++i) {
                if (at >= end) return "a channel event is cut short";
                if (static_cast<uint8_t>(b[at++]) & 0x80u) return "a channel event's data byte is out of range";
            }
            running = status;
        }
    }
    return "a track has no end-of-track event";
}

}  // namespace

bool CheckMidiFile(const std::string& b, std::string* problem) {
    auto fail = [&](const std::string& what) {
        *problem = what;
        return false;
    };
    if (b.size() < 14 || b.compare(0, 4, "MThd") != 0) return fail("it does not start with a MIDI header");
    const uint32_t headerLength = Big32(b, 4);
    // The size check above leaves at least 14 bytes, so the subtraction cannot wrap. A header
    // longer than 6 bytes is accepted and its extra bytes are skipped.
    if (headerLength < 6 || headerLength > b.size() - 8) return fail("its header is cut short");
    const uint32_t format = Big16(b, 8), tracks = Big16(b, 10), division = Big16(b, 12);
    if (format > 2) return fail("it has an unknown format " + std::to_string(format));
    if (tracks == 0 || (format == 0 && tracks != 1)) return fail("it names a wrong number of tracks");
    if (division == 0) return fail("it has no time division");
    size_t at = 8 + headerLength;
    uint32_t found = 0;
    while (found < tracks) {
        if (b.size() - at < 8) return fail("track " + std::to_string(found + 1) + " is missing");
        const uint32_t length = Big32(b, at + 4);
        if (length > b.size() - at - 8) return fail("track " + std::to_string(found + 1) + " is cut short");
        if (b.compare(at, 4, "MTrk") == 0) {
            const std::string fault = CheckTrack(b, at + 8, at + 8 + length);
            if (!fault.empty()) return fail("track " + std::to_string(found + 1) + ": " + fault);
            ++found;
        }
        // Stays at or below b.size() thanks to the length check, which the subtractions at the top
        // of the loop rely on.
        at += 8 + length;
    }
    return true;
}

}  // namespace plat::common
