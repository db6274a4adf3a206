// Platform choice: integer arithmetic the way the game's processor does it:
// signed 32-bit sums and products that wrap instead of overflowing, and
// float-to-integer truncation that gives the "integer indefinite" for values
// with no 32-bit integer instead of being undefined.
#pragma once

#include <cstdint>

#include "base/types.h"

inline i32 WrapAdd(i32 a, i32 b) { return static_cast<i32>(static_cast<u32>(a) + static_cast<u32>(b)); }
inline i32 WrapSub(i32 a, i32 b) { return static_cast<i32>(static_cast<u32>(a) - static_cast<u32>(b)); }
inline i32 WrapMul(i32 a, i32 b) { return static_cast<i32>(static_cast<u32>(a) * static_cast<u32>(b)); }

// Truncation towards zero; NaN, infinities and values out of range give
// INT32_MIN.
inline i32 TruncateToInt(f32 v) {
    if (!(v > -2147483648.0f && v < 2147483648.0f)) return INT32_MIN;
    return static_cast<i32>(v);
}
