// The state dump: every module describes its own state, next to where that
// state lives, so that the replay runner can write the whole game as one
// JSON object. A module registers a function at static-initialisation time:
//
//     static void DumpTitle(StateWriter& w) {
//         w.Field("IntroPhase", IntroPhase);
//         w.Field("MenuX", MenuX);
//     }
//     static StateRegistration titleState("Title", DumpTitle);
//
// Several modules may add fields to the same object (for example "Settings").
// A module whose state is one value rather than an object (an array, say)
// registers it with StateShape::Value and writes it without a name:
//
//     static void DumpSlots(StateWriter& w) { w.BeginArray(nullptr); ... w.EndArray(); }
//     static StateRegistration slotsState("Surfaces", DumpSlots, StateShape::Value);
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A writer makes either the JSON text of the dump or its digest: the same
// calls, in digest mode folded into a 64-bit hash instead of formatted.
class StateWriter {
public:
    // PlayDigest: as Digest, but leaving out the fields that tell of the
    // machine rather than of the play (kMachineFields), so that the real game
    // and the replay runner digest one play alike.
    enum class Mode { Text, Digest, PlayDigest };
    StateWriter() = default;
    explicit StateWriter(Mode mode) : mode_(mode) {}

    void Field(const char* name, bool value);
    void Field(const char* name, uint8_t value);
    void Field(const char* name, uint16_t value);
    void Field(const char* name, int32_t value);
    void Field(const char* name, uint32_t value);
    void Field(const char* name, float value);  // 9 significant digits
    void Field(const char* name, const char* value);
    void Field(const char* name, const std::string& value) { Field(name, value.c_str()); }
    template <typename T, size_t N>
    void Field(const char* name, const T (&values)[N]) {
        BeginArray(name);
        for (size_t i = 0; i < N; ++i) Element(values[i]);
        EndArray();
    }

    void BeginObject(const char* name);  // name nullptr inside an array
    void EndObject();
    void BeginArray(const char* name);
    void EndArray();
    void Null(const char* name);  // name nullptr inside an array

    void Element(bool value) { Field(nullptr, value); }
    void Element(uint8_t value) { Field(nullptr, value); }
    void Element(uint16_t value) { Field(nullptr, value); }
    void Element(int32_t value) { Field(nullptr, value); }
    void Element(uint32_t value) { Field(nullptr, value); }
    void Element(float value) { Field(nullptr, value); }
    void Element(const char* value) { Field(nullptr, value); }

    const std::string& Text() const { return text_; }
    // The hash of everything written since the last Clear (digest mode).
    uint64_t Hash() const;
    void Clear();

private:
    friend void WriteRegisteredState(StateWriter& writer);
    friend void DigestRegisteredState(std::vector<struct ObjectDigest>* digests, StateWriter::Mode mode);
    // PlayDigest: true (and the field not mixed in) for a machine field or
    // anything inside one.
    bool LeftOut(const char* name) const;
    bool EnterLeftOut(const char* name);  // a Begin: true when it is left out
    bool LeaveLeftOut();                  // an End: true when it closes a left-out one
    void Key(const char* name);
    // Writes "name": and lets the next unnamed value stand as its value.
    void ValueKey(const char* name);
    void Mix(uint64_t word);
    Mode mode_ = Mode::Text;
    std::string text_;
    bool needComma_ = false;
    bool keyWritten_ = false;
    uint64_t hash_ = kHashStart;
    int leftOutDepth_ = 0;
    static constexpr uint64_t kHashStart = 0xcbf29ce484222325ull;
};

using StateDumpFn = void (*)(StateWriter&);

enum class StateShape { Object, Value };

class StateRegistration {
public:
    StateRegistration(const char* object, StateDumpFn fn, StateShape shape = StateShape::Object);
};

// The reset half of a module's state: a module with state registers, next
// to its dump, a function that puts that state back to its values of a fresh
// process. ResetProcessState runs them all.
using StateResetFn = void (*)();

class ResetRegistration {
public:
    explicit ResetRegistration(StateResetFn fn);
};

// Every module's state back to what a freshly started process has (the
// platform backend has its own reset). Resets run in registration order;
// each touches only its own module's state.
void ResetProcessState();

// Writes every registered module as "name": {...} members of the current
// object, objects in a fixed order for the known names, others after them
// by name; fields of one object in registration order within a file.
void WriteRegisteredState(StateWriter& writer);

// The state digest: one 64-bit hash per top-level object of the dump, in the
// dump's order, so that two runs that differ are told apart by object as
// well as by frame. The hash is of the values, not of their text: every
// number by its width, signedness and bits (a float by its bit pattern, every
// NaN alike), strings by their bytes, and the shape of objects, arrays and
// nulls; field names are not hashed, so a digest compares runs of one build
// of the field lists. It is the same on every compiler and build type for the
// same state.
struct ObjectDigest {
    const char* object;  // the registered name, valid for the process
    uint64_t hash;
};
void DigestRegisteredState(std::vector<ObjectDigest>* digests,
                           StateWriter::Mode mode = StateWriter::Mode::Digest);

// The fields a play digest leaves out: where the window lies on the desktop
// and the sample size of the sound device's format.
extern const char* const kMachineFields[2];
