#pragma once
// The expression settings and the few things the function library keeps between
// calls. All of it lives for the program's life: a run does not reset it.

#include <array>
#include <cstdint>

namespace tavrix {

inline constexpr double DegreesPerRadian = 57.29577951308232;

struct ExprState {
    // Angle units per radian: 57.29577951308232 in degree mode, 1 in radian mode.
    double angleUnit = DegreesPerRadian;
    int numberWidth = 6;    // field width of num$ and graph labels
    int numberDecimals = 3; // -1 selects the floating layout

    uint32_t randomSeed = 0; // never reseeded: the sequence is the same every start

    // Factorials 0!..32!, filled on demand; factorialTop is the highest filled.
    std::array<double, 33> factorials{1.0};
    int factorialTop = 0;
    // ln(n!) for n = 0..99; an entry not above 0 counts as missing.
    std::array<double, 100> logFactorials{};
};

} // namespace tavrix
