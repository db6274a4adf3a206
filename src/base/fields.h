// Field lists: a record's or a module's state written once, as a list that
// declares it, gives every field its initial value, resets it and dumps it.
// A field added to the list is in the reset and in the dump by construction.
//
// A list is a macro that applies a row macro F to each field, in order
// (written over several lines with a backslash at each line's end):
//
//     #define TITLE_STATE(F) F(u8, IntroPhase) F(f32, IntroScaleX, 0.01f) F(i32x6, Lines, 1, 2, 3, 4, 5, 6)
//
// The row is (type, name, initial value...); no initial value means zero.
// Array fields take an alias type (`using i32x6 = i32[6];`) so that the row
// keeps its shape.
//
// A record (a struct type with one instance or many):
//
//     struct PlayState { PLAY_STATE(ZOR_MEMBER) };
//     ZOR_REGISTER_RECORD("PlayState", ThePlayState, PLAY_STATE);  // in the .cpp
//
// Module globals:
//
//     ZOR_DECLARE_GLOBALS(TITLE_STATE)              // in the header: extern ...
//     ZOR_DEFINE_GLOBALS(TITLE_STATE)               // in the .cpp: the definitions
//     ZOR_REGISTER_GLOBALS("Title", TITLE_STATE);   // its dump and its reset
//     ZOR_REGISTER_RESET(TITLE_HIDDEN);             // a reset, no dump
//
// Dumping a field writes it under its name: numbers and arrays of numbers as
// they are, char arrays as strings, other types through a DumpValue overload
// found next to the type (DumpValue(StateWriter&, const char* name, const T&)).
// Pointers are links between records, not values: they are left out.
#pragma once

#include <cstddef>
#include <type_traits>

#include "base/statedump.h"

#define ZOR_MEMBER(type, name, ...) type name{__VA_ARGS__};
#define ZOR_EXTERN(type, name, ...) extern type name;
#define ZOR_DEFINE(type, name, ...) type name{__VA_ARGS__};
#define ZOR_RESET_GLOBAL(type, name, ...) ::fields::Assign<type>(name, {__VA_ARGS__});
#define ZOR_DUMP_GLOBAL(type, name, ...) ::fields::Dump(w, #name, name);
#define ZOR_DUMP_MEMBER(type, name, ...) ::fields::Dump(w, #name, r.name);

#define ZOR_DECLARE_GLOBALS(LIST) LIST(ZOR_EXTERN)
#define ZOR_DEFINE_GLOBALS(LIST) LIST(ZOR_DEFINE)

#define ZOR_FIELDS_CAT2(a, b) a##b
#define ZOR_FIELDS_CAT(a, b) ZOR_FIELDS_CAT2(a, b)

// Registers the dump of the globals of LIST under `object` and their reset
// to the list's initial values.
#define ZOR_REGISTER_GLOBALS(object, LIST)                                                    \
    static const StateRegistration ZOR_FIELDS_CAT(zorFieldsDump, __LINE__)(                    \
        object, [](StateWriter& w) { LIST(ZOR_DUMP_GLOBAL) });                                 \
    static const ResetRegistration ZOR_FIELDS_CAT(zorFieldsReset, __LINE__)([] { LIST(ZOR_RESET_GLOBAL) })

// Registers only the reset of the globals of LIST: state that is not part of
// the dump.
#define ZOR_REGISTER_RESET(LIST)                                                              \
    static const ResetRegistration ZOR_FIELDS_CAT(zorFieldsReset, __LINE__)([] { LIST(ZOR_RESET_GLOBAL) })

// Registers the dump of one record instance under `object` and its reset to
// the record's initial values.
#define ZOR_REGISTER_RECORD(object, instance, LIST)                                           \
    static const StateRegistration ZOR_FIELDS_CAT(zorFieldsDump, __LINE__)(                    \
        object, [](StateWriter& writer) { ZOR_DUMP_FIELDS(writer, instance, LIST); });         \
    static const ResetRegistration ZOR_FIELDS_CAT(zorFieldsReset, __LINE__)(                  \
        [] { instance = std::remove_reference_t<decltype(instance)>{}; })

// Writes the fields of one record of LIST's type into the current object.
#define ZOR_DUMP_FIELDS(writer, record, LIST)  \
    do {                                       \
        StateWriter& w = (writer);             \
        const auto& r = (record);              \
        LIST(ZOR_DUMP_MEMBER)                  \
    } while (0)

namespace fields {

// target = value, element by element for arrays.
template <typename T>
void Assign(T& target, const std::type_identity_t<T>& value) {
    if constexpr (std::is_array_v<T>) {
        for (size_t i = 0; i < std::extent_v<T>; ++i) Assign<std::remove_extent_t<T>>(target[i], value[i]);
    } else {
        target = value;
    }
}

template <typename T>
void Dump(StateWriter& w, const char* name, const T& value) {
    if constexpr (std::is_pointer_v<std::remove_all_extents_t<T>>) {
        // links and routines: not part of the dump
    } else if constexpr (std::is_arithmetic_v<T> || std::is_array_v<T>) {
        w.Field(name, value);
    } else {
        DumpValue(w, name, value);
    }
}

}  // namespace fields
