/*
 * Collects dump and reset routines from registration objects and runs them on request.
 * WriteRegisteredState sorts the dump entries and lets each write through a StateWriter, which
 * builds JSON text in one string. Two flags in the writer, needComma_ and keyWritten_, carry the
 * punctuation from one call to the next, so calls must come in document order with each Begin
 * matched by its End.
 */
#include "base/statedump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct Entry {
    // Only the pointer is kept, so the name must outlive the registry, as a string literal does.
    const char* object;
    StateDumpFn fn;
    StateShape shape;
    // Position at registration; settles the order of entries that share an object name.
    int sequence;
};

std::vector<Entry>& Registry() {
    // A local static is built on first use, so registration objects in other source files can add
    // to it during static initialisation, whatever order those files start in.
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

int ObjectRank(const char* name) {
    // Also the rank of unlisted names: with 21 names listed, "Settings" gets 3 and an unknown name
    // 21, after all of them.
    int n = static_cast<int>(sizeof(kObjectOrder) / sizeof(kObjectOrder[0]));
    for (int i = 0; i < n; ++i)
        if (std::strcmp(kObjectOrder[i], name) == 0) return i;
    return n;
}

void AppendEscaped(std::string& out, const char* text) {
    out += '"';
    // Read as unsigned, bytes from 0x80 up do not look like control codes below 0x20 and pass
    // through unchanged.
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
    // Runs in registration order, so one reset should not rely on another having run first.
    for (StateResetFn fn : Resets()) fn();
}

void StateWriter::Clear() {
    text_.clear();
    needComma_ = false;
    keyWritten_ = false;
}

void StateWriter::ValueKey(const char* name) {
    Key(name);
    // Tells the next Key call that the name is already out, so an unnamed value follows the colon
    // without a comma.
    keyWritten_ = true;
}

void StateWriter::Key(const char* name) {
    if (keyWritten_) {
        keyWritten_ = false;
        if (name == nullptr) return;
    }
    // Inside an array the name is null and only the comma is written, giving 1,2,3.
    if (needComma_) text_ += ',';
    if (name != nullptr) {
        AppendEscaped(text_, name);
        text_ += ':';
    }
    needComma_ = true;
}

void StateWriter::Field(const char* name, bool value) {
    Key(name);
    text_ += value ? "true" : "false";
}
void StateWriter::Field(const char* name, uint8_t value) { Field(name, static_cast<uint32_t>(value)); }
void StateWriter::Field(const char* name, uint16_t value) { Field(name, static_cast<uint32_t>(value)); }
void StateWriter::Field(const char* name, int32_t value) {
    Key(name);
    text_ += std::to_string(value);
}
void StateWriter::Field(const char* name, uint32_t value) {
    Key(name);
    text_ += std::to_string(value);
}
void StateWriter::Field(const char* name, float value) {
    Key(name);
    // JSON has no form for NaN or infinity.
    if (!std::isfinite(value)) {
        text_ += "null";
        return;
    }
    char buf[32];
    // Nine significant digits are enough to read back the same float; 0.1f becomes 0.100000001.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
    text_ += buf;
}
void StateWriter::Field(const char* name, const char* value) {
    Key(name);
    AppendEscaped(text_, value != nullptr ? value : "");
}
void StateWriter::BeginObject(const char* name) {
    Key(name);
    text_ += '{';
    // The first member takes no comma; closing the object sets the flag again for whatever follows
    // it.
    needComma_ = false;
}
void StateWriter::EndObject() {
    text_ += '}';
    needComma_ = true;
}
void StateWriter::BeginArray(const char* name) {
    Key(name);
    text_ += '[';
    needComma_ = false;
}
void StateWriter::EndArray() {
    text_ += ']';
    needComma_ = true;
}
void StateWriter::Null(const char* name) {
    Key(name);
    text_ += "null";
}

void WriteRegisteredState(StateWriter& writer) {
    // Sorts a copy, leaving the registry in registration order.
    std::vector<Entry> entries = Registry();
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        int ra = ObjectRank(a.object), rb = ObjectRank(b.object);
        if (ra != rb) return ra < rb;
        int byName = std::strcmp(a.object, b.object);
        if (byName != 0) return byName < 0;
        return a.sequence < b.sequence;
    });
    for (size_t i = 0; i < entries.size();) {
        const char* object = entries[i].object;
        // A Value entry writes its own value straight after the key, without the braces added
        // below.
        if (entries[i].shape == StateShape::Value) {
            writer.ValueKey(object);
            entries[i].fn(writer);
            ++i;
            continue;
        }
        writer.BeginObject(object);
        // Sorting put equal names side by side, so separate registrations under one name, such as
        // "Frame", share a single object.
        for (; i < entries.size() && std::strcmp(entries[i].object, object) == 0; ++i) entries[i].fn(writer);
        writer.EndObject();
    }
}
