#pragma once
// Numbers of a listing made into integers: one rule for every caller, so that a
// huge value or NaN means the same wherever it is given.

#include <cmath>
#include <cstdint>

namespace tavrix {

// Beyond this size an integer argument saturates.
inline constexpr double SaturationLimit = 2e9;

// The nearest integer (halves to even) as an int; values beyond +-2e9 become
// +-2e9, and NaN becomes 0.
inline int SaturatingInt(double x) {
    if (std::isnan(x)) return 0;
    if (x >= SaturationLimit) return static_cast<int>(SaturationLimit);
    if (x <= -SaturationLimit) return -static_cast<int>(SaturationLimit);
    return static_cast<int>(std::nearbyint(x));
}

// A colour argument's value: the nearest integer (halves to even); a value that
// no 32-bit colour holds, and NaN, is black (0).
inline int32_t ColourNumber(double x) {
    const double r = std::nearbyint(x);
    return r >= INT32_MIN && r <= INT32_MAX ? static_cast<int32_t>(r) : 0;
}

} // namespace tavrix
