#pragma once
// The statement lines the menus write into the listing. Colours are colour
// numbers written as "$" and 8 upper-case hexadecimal digits.

#include <cstdint>
#include <string>

namespace tavrix::ui {

std::string HexColour(int32_t colour);

// Lines, Style: the capitalised form when inserted, lower case when appended.
std::string LineStyleStatement(int style, bool appended);
std::string LineColourStatement(int32_t colour);
std::string LineWidthStatement(const std::string& typed);
// Text, Font: the height field is the size in points / 28 (cm), width 10, 6 decimals.
std::string FontStatement(const std::string& name, int points, int32_t colour);
std::string FontNameStatement(const std::string& name);
std::string FontColourStatement(int32_t colour);
std::string FontHeightStatement(const std::string& typed);
// Image, Load: the point in the number layout of the run, the full file name.
std::string DisplayAtStatement(double x, double y, int width, int decimals, const std::string& file);

} // namespace tavrix::ui
