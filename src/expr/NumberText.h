#pragma once
// Numbers to text and text to numbers.

#include <string>
#include <string_view>

namespace tavrix {

struct Session;

// Reads a decimal or "$" hexadecimal literal starting at text[pos] (0-based) and
// moves pos past it. stepError 0 is success; 10, 11, 12 and 40 + n report a bad
// literal without a message. Overflow asks M8, a hexadecimal literal beyond 32
// bits asks M10 (Abort sets RunError).
double ReadNumber(Session& s, std::string_view text, size_t& pos, int& stepError);

// Result of converting a whole decimal token such as "-2.5e3".
enum class DecimalStatus { Ok, Bad, Overflow };
// Converts `text`, which must be one decimal number as a whole: optional sign,
// digits, optional "." with digits, optional exponent. failPos receives the
// 1-based position of the first character that cannot be accepted.
DecimalStatus ConvertDecimal(std::string_view text, double& value, size_t& failPos);

// Converts "$" followed by hexadecimal digits as a signed 32-bit pattern.
// False when a digit is missing or more than 8 significant digits are given.
bool ConvertHex(std::string_view text, double& value);

// Writes x in the fixed layout (decimals >= 0) or the floating layout (decimals < 0
// or |x| >= 1e36), right-aligned in `width` characters.
std::string FormatNumber(double x, int width, int decimals);

// The shortest text that reads back as exactly x.
std::string ShortestNumber(double x);

} // namespace tavrix
