#pragma once
// The default palette of data sets: ten colours that readers with any common
// colour blindness tell apart and whose greys stay apart (luma 51 to 213, no
// two closer than 13 of 255), so that a picture printed in grey still shows
// which line is which. The strongest come first.

#include <array>
#include <cstdint>

namespace tavrix {

// A colour number from its red, green and blue parts.
constexpr int32_t PaletteRgb(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}

inline constexpr std::array<int32_t, 10> DefaultPalette = {
    /* 0 blue */ PaletteRgb(0x00, 0x72, 0xB2),
    /* 1 orange */ PaletteRgb(0xDD, 0xAA, 0x33),
    /* 2 bluish green */ PaletteRgb(0x00, 0x9E, 0x73),
    /* 3 vermilion */ PaletteRgb(0xD5, 0x5E, 0x00),
    /* 4 reddish purple */ PaletteRgb(0xCC, 0x79, 0xA7),
    /* 5 wine */ PaletteRgb(0x88, 0x22, 0x55),
    /* 6 teal */ PaletteRgb(0x44, 0xAA, 0x99),
    /* 7 indigo */ PaletteRgb(0x33, 0x22, 0x88),
    /* 8 sky */ PaletteRgb(0x88, 0xCC, 0xEE),
    /* 9 yellow */ PaletteRgb(0xF0, 0xE4, 0x42)};
static_assert(DefaultPalette[0] == 0xB27200);

} // namespace tavrix
