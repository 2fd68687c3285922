#pragma once
// The default palette of data sets: ten colours that readers with any common
// colour blindness tell apart and whose greys stay apart (luma 51 to 213, no
// two closer than 13 of 255), so that a picture printed in grey still shows
// which line is which. The strongest come first.

#include <array>
#include <cstdint>

#include "core/KeywordTables.h"

namespace tavrix {

inline constexpr std::array<int32_t, 10> DefaultPalette = {
    /* 0 blue */ Rgb(0x00, 0x72, 0xB2),
    /* 1 orange */ Rgb(0xDD, 0xAA, 0x33),
    /* 2 bluish green */ Rgb(0x00, 0x9E, 0x73),
    /* 3 vermilion */ Rgb(0xD5, 0x5E, 0x00),
    /* 4 reddish purple */ Rgb(0xCC, 0x79, 0xA7),
    /* 5 wine */ Rgb(0x88, 0x22, 0x55),
    /* 6 teal */ Rgb(0x44, 0xAA, 0x99),
    /* 7 indigo */ Rgb(0x33, 0x22, 0x88),
    /* 8 sky */ Rgb(0x88, 0xCC, 0xEE),
    /* 9 yellow */ Rgb(0xF0, 0xE4, 0x42)};
static_assert(DefaultPalette[0] == 0xB27200);

} // namespace tavrix
