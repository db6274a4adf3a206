/*
 * Gathers dump and reset callbacks from static registration objects and runs them on demand. Dump
 * callbacks write through one StateWriter, whose mode decides whether a value becomes JSON-style
 * text or is mixed into a 64-bit hash, so both forms walk the same fields. Registrations are
 * sorted before use, which makes the result independent of the order in which differently named
 * objects registered and brings callbacks with the same name together. Resets are kept in a list
 * of their own and run in registration order.
 */
#include "base/statedump.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <version>
#include <vector>

namespace {

struct Entry {
    // Held by pointer and not copied, so the name has to outlive the registry.
    const char* object;
    StateDumpFn fn;
    StateShape shape;
    // Position at registration, the last tie-break between entries of the same name.
    int sequence;
};

// The function-local static is built on first use, so a registration made during static
// initialisation finds it ready whichever source file is initialised first.
std::vector<Entry>& Registry() {
    static std::vector<Entry> entries;
    return entries;
}

std::vector<StateResetFn>& Resets() {
    static std::vector<StateResetFn> resets;
    return resets;
}

// The order of the objects in the dump; names not listed follow by name.
const char* const kObjectOrder[] = {
    "SceneSequence", "GameRecord", "PlayState", "Settings", "Globals", "Input", "Messages", "Sound",
    "Music",         "Surfaces",   "Title",     "Shop",     "Option",  "Ranking", "StaffRoll",
    "Game",          "Hud",        "Tank",      "Weapons",  "Frame",   "Actors",
};

// Unlisted names all share the rank just past the table, which leaves their order to the name
// comparison in SortedEntries.
int ObjectRank(const char* name) {
    int n = static_cast<int>(sizeof(kObjectOrder) / sizeof(kObjectOrder[0]));
    for (int i = 0; i < n; ++i)
        if (std::strcmp(kObjectOrder[i], name) == 0) return i;
    return n;
}

void AppendEscaped(std::string& out, const char* text) {
    out += '"';
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        switch (*p) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (*p < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", *p);
                out += buf;
            } else {
                out += static_cast<char>(*p);
            }
        }
    }
    out += '"';
}

}  // namespace

StateRegistration::StateRegistration(const char* object, StateDumpFn fn, StateShape shape) {
    auto& entries = Registry();
    entries.push_back({object, fn, shape, static_cast<int>(entries.size())});
}

ResetRegistration::ResetRegistration(StateResetFn fn) { Resets().push_back(fn); }

void ResetProcessState() {
    for (StateResetFn fn : Resets()) fn();
}

// Platform choice: a recording's digests leave out what the player's machine
// and the runner's cannot share and the play never reads: the window's place
// on the desktop and the sound device's sample sizes.
const char* const kMachineFields[2] = {"ClientScreenRect", "EffectBytes"};

// Inside a left-out container everything is dropped, whatever its name; elsewhere only the machine
// fields are, and only for PlayDigest.
bool StateWriter::LeftOut(const char* name) const {
    if (mode_ != Mode::PlayDigest) return false;
    if (leftOutDepth_ > 0) return true;
    if (name == nullptr) return false;
    for (const char* field : kMachineFields)
        if (std::strcmp(field, name) == 0) return true;
    return false;
}

// Containers nested in a left-out one raise the depth too, so that each end call pairs with its
// own begin. A left-out array holding one object goes to 1, then 2, and two end calls bring it
// back to 0; the next end is hashed again.
bool StateWriter::EnterLeftOut(const char* name) {
    if (!LeftOut(name)) return false;
    ++leftOutDepth_;
    return true;
}

bool StateWriter::LeaveLeftOut() {
    if (leftOutDepth_ == 0) return false;
    --leftOutDepth_;
    return true;
}

// The mode is kept, so one writer can digest object after object.
void StateWriter::Clear() {
    leftOutDepth_ = 0;
    text_.clear();
    needComma_ = false;
    keyWritten_ = false;
    hash_ = kHashStart;
}

// FNV-1a's prime, a word at a time, with a final mix so that every bit of
// the state reaches every bit of the hash.
void StateWriter::Mix(uint64_t word) {
    hash_ ^= word;
    hash_ *= 0x100000001b3ull;
    hash_ ^= hash_ >> 29;
}

// Works on a copy, so reading the hash does not disturb it and more fields may follow.
uint64_t StateWriter::Hash() const {
    uint64_t h = hash_;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h;
}

void StateWriter::ValueKey(const char* name) {
    Key(name);
    keyWritten_ = true;
}

// After ValueKey the key is already in the text, so the next call with a null name only uses up
// the flag and adds no comma. A Value-shaped callback therefore has to write its value with a null
// name.
void StateWriter::Key(const char* name) {
    if (keyWritten_) {
        keyWritten_ = false;
        if (name == nullptr) return;
    }
    if (needComma_) text_ += ',';
    if (name != nullptr) {
        AppendEscaped(text_, name);
        text_ += ':';
    }
    needComma_ = true;
}

// Digest words: a tag in the top byte, the value's bits below it.
namespace {
template <typename T>
void AppendInteger(std::string& out, T value) {
    // The longest 32-bit value, -2147483648, takes 11 characters, so the conversion cannot run out
    // of room.
    char buf[16];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}
// bits must stay below 2^56 or they would run into the tag. A bool true becomes
// 0x0100000000000001, while a uint8_t 1 has another tag and hashes differently.
constexpr uint64_t Tagged(uint64_t tag, uint64_t bits) { return tag << 56 | bits; }
// The numbers go into every hash, so a new tag belongs at the end; one put in the middle would
// change existing digests.
enum : uint64_t { kTagBool = 1, kTagU8, kTagU16, kTagI32, kTagU32, kTagF32, kTagString, kTagObject, kTagEnd, kTagArray, kTagNull };
}  // namespace

void StateWriter::Field(const char* name, bool value) {
    // For a digest the name only decides whether the value is left out. It is not hashed, so type
    // and order are what count.
    if (mode_ != Mode::Text) return LeftOut(name) ? void() : Mix(Tagged(kTagBool, value ? 1 : 0));
    Key(name);
    text_ += value ? "true" : "false";
}
void StateWriter::Field(const char* name, uint8_t value) {
    if (mode_ != Mode::Text) return LeftOut(name) ? void() : Mix(Tagged(kTagU8, value));
    Field(name, static_cast<uint32_t>(value));
}
void StateWriter::Field(const char* name, uint16_t value) {
    if (mode_ != Mode::Text) return LeftOut(name) ? void() : Mix(Tagged(kTagU16, value));
    Field(name, static_cast<uint32_t>(value));
}
void StateWriter::Field(const char* name, int32_t value) {
    // The cast to unsigned stops sign extension: -1 gives 0xFFFFFFFF below the tag instead of
    // setting all 64 bits.
    if (mode_ != Mode::Text) return LeftOut(name) ? void() : Mix(Tagged(kTagI32, static_cast<uint32_t>(value)));
    Key(name);
    AppendInteger(text_, value);
}
void StateWriter::Field(const char* name, uint32_t value) {
    if (mode_ != Mode::Text) return LeftOut(name) ? void() : Mix(Tagged(kTagU32, value));
    Key(name);
    AppendInteger(text_, value);
}
void StateWriter::Field(const char* name, float value) {
    if (mode_ != Mode::Text) {
        if (LeftOut(name)) return;
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        // NaNs can differ in sign and payload, so they are brought to one pattern. Zero and minus
        // zero still hash differently.
        if (std::isnan(value)) bits = 0x7FC00000u;
        return Mix(Tagged(kTagF32, bits));
    }
    Key(name);
    // JSON has no notation for infinities or NaN.
    if (!std::isfinite(value)) {
        text_ += "null";
        return;
    }
    // std::to_chars with a precision writes what printf's %.9g writes, at a
    // fraction of its cost (the trace formats every float of every frame).
    // A C++ library without it (the browser build's) takes printf itself.
    char buf[32];
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    const std::to_chars_result r =
        std::to_chars(buf, buf + sizeof buf, static_cast<double>(value), std::chars_format::general, 9);
    text_.append(buf, r.ptr);
#else
    const int length = std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
    // snprintf returns the length it wanted, which the minimum holds to what the buffer can
    // contain.
    if (length > 0) text_.append(buf, static_cast<size_t>(std::min(length, static_cast<int>(sizeof buf) - 1)));
#endif
}
void StateWriter::Field(const char* name, const char* value) {
    if (mode_ != Mode::Text) {
        if (LeftOut(name)) return;
        const char* p = value != nullptr ? value : "";
        const size_t length = std::strlen(p);
        // The length goes first, so zero padding and the border between neighbouring strings stay
        // unambiguous. Ten bytes give the length word, a word of 7 bytes and one of 3. Null hashes
        // like an empty string.
        Mix(Tagged(kTagString, length));
        for (size_t i = 0; i < length; i += 7) {
            uint64_t word = 0;
            std::memcpy(&word, p + i, length - i < 7 ? length - i : 7);
            Mix(word);
        }
        return;
    }
    Key(name);
    AppendEscaped(text_, value != nullptr ? value : "");
}
void StateWriter::BeginObject(const char* name) {
    if (mode_ != Mode::Text) return EnterLeftOut(name) ? void() : Mix(Tagged(kTagObject, 0));
    Key(name);
    text_ += '{';
    needComma_ = false;
}
void StateWriter::EndObject() {
    if (mode_ != Mode::Text) return LeaveLeftOut() ? void() : Mix(Tagged(kTagEnd, 0));
    text_ += '}';
    // The closed object is itself an element, so whatever follows it needs a comma.
    needComma_ = true;
}
void StateWriter::BeginArray(const char* name) {
    if (mode_ != Mode::Text) return EnterLeftOut(name) ? void() : Mix(Tagged(kTagArray, 0));
    Key(name);
    text_ += '[';
    needComma_ = false;
}
void StateWriter::EndArray() {
    // The 1 sets the end of an array apart from the end of an object, which mixes 0.
    if (mode_ != Mode::Text) return LeaveLeftOut() ? void() : Mix(Tagged(kTagEnd, 1));
    text_ += ']';
    needComma_ = true;
}
void StateWriter::Null(const char* name) {
    if (mode_ != Mode::Text) return LeftOut(name) ? void() : Mix(Tagged(kTagNull, 0));
    Key(name);
    text_ += "null";
}

namespace {

// The registrations in the order of the dump. Sorted once: every module
// registers before main runs.
const std::vector<Entry>& SortedEntries() {
    static std::vector<Entry> sorted;
    // No real count equals SIZE_MAX, so the first call sorts; later calls sort again only if the
    // count has changed.
    static size_t sortedCount = SIZE_MAX;
    const std::vector<Entry>& entries = Registry();
    if (sortedCount != entries.size()) {
        sorted = entries;
        // Equal names must end up side by side, since both callers merge a run of neighbours into
        // one object.
        std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) {
            int ra = ObjectRank(a.object), rb = ObjectRank(b.object);
            if (ra != rb) return ra < rb;
            int byName = std::strcmp(a.object, b.object);
            if (byName != 0) return byName < 0;
            return a.sequence < b.sequence;
        });
        sortedCount = entries.size();
    }
    return sorted;
}

}  // namespace

void DigestRegisteredState(std::vector<ObjectDigest>* digests, StateWriter::Mode mode) {
    digests->clear();
    const std::vector<Entry>& entries = SortedEntries();
    // A Text writer does not touch its hash, which would give every object the same digest, so
    // Digest takes its place.
    StateWriter writer(mode == StateWriter::Mode::Text ? StateWriter::Mode::Digest : mode);
    for (size_t i = 0; i < entries.size();) {
        const char* object = entries[i].object;
        // Starting afresh keeps each object's hash independent of the others, so a difference
        // points at the object that changed.
        writer.Clear();
        for (; i < entries.size() && std::strcmp(entries[i].object, object) == 0; ++i) entries[i].fn(writer);
        digests->push_back({object, writer.Hash()});
    }
}

// Writes the members without an enclosing brace, so the surrounding object is the caller's to open
// and close.
void WriteRegisteredState(StateWriter& writer) {
    const std::vector<Entry>& entries = SortedEntries();
    for (size_t i = 0; i < entries.size();) {
        const char* object = entries[i].object;
        // A Value entry is written alone under its key and not merged with neighbours. For the
        // rest, the first entry opens one object that takes in all following entries of that name.
        if (entries[i].shape == StateShape::Value) {
            writer.ValueKey(object);
            entries[i].fn(writer);
            ++i;
            continue;
        }
        writer.BeginObject(object);
        for (; i < entries.size() && std::strcmp(entries[i].object, object) == 0; ++i) entries[i].fn(writer);
        writer.EndObject();
    }
}
