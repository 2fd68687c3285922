#pragma once
// The command line's summary, printed by both programs when the arguments are wrong.

namespace tavrix {

inline constexpr const char* ProgramUsage =
    "usage: tavrix [LISTING]\n"
    "       tavrix --run LISTING [--answer abort|ok] [--listing-out FILE] [--vars]\n"
    "              [--max-seconds N] [--trace] [--plain] [--antialias] [--scale N]\n"
    "              [-o PICTURE.png|PICTURE.bmp|PICTURE.svg|PICTURE.pdf]\n"
    "              [--safe] [--sandbox DIR]\n";

} // namespace tavrix
