/*
 * Converts literals to numbers and numbers to text. For reading, ReadNumber cuts a token out of
 * the text and hands it to ConvertHex or ConvertDecimal; the latter checks the whole token against
 * the grammar before std::from_chars computes the value. For writing, FormatNumber deals with NaN
 * and infinities, then chooses the fixed or the floating layout. Both layouts round by hand on the
 * 18 digits from ExpandDigits, except that smaller whole numbers in the fixed layout are written
 * directly.
 */
#include "expr/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "core/Messages.h"
#include "core/Session.h"

namespace tavrix {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Lower-case letters alone count, so "$FF" has no hexadecimal digit here and ReadNumber reports 10
// for it.
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f'); }
int HexValue(char c) { return IsDigit(c) ? c - '0' : c - 'a' + 10; }

// Past the end this yields a character that is no digit, sign, point or letter, so the scanning
// loops stop there without length checks of their own.
char At(std::string_view t, size_t i) { return i < t.size() ? t[i] : '\0'; }

// Scans the longest valid decimal number at the start of t; returns its length.
// Grammar: [sign] digits ["." digits] [("e"|"E") [sign] digits].
size_t ScanDecimal(std::string_view t) {
    size_t i = 0;
    if (At(t, i) == '-' || At(t, i) == '+') ++i;
    size_t digitsStart = i;
    while (IsDigit(At(t, i))) ++i;
    if (i == digitsStart) return 0;
    // The point is taken only with a digit behind it: "2.x" has length 1.
    if (At(t, i) == '.' && IsDigit(At(t, i + 1))) {
        i += 2;
        while (IsDigit(At(t, i))) ++i;
    }
    if (At(t, i) == 'e' || At(t, i) == 'E') {
        // j looks ahead while i stays on the "e", so an exponent without digits is left out:
        // "12.5e+" has length 4.
        size_t j = i + 1;
        if (At(t, j) == '-' || At(t, j) == '+') ++j;
        if (IsDigit(At(t, j))) {
            i = j;
            while (IsDigit(At(t, i))) ++i;
        }
    }
    return i;
}

// Decimal exponent of the leading digit of a valid decimal text, to tell an
// overflow from an underflow when the conversion is out of range.
long LeadingExponent(std::string_view t) {
    size_t i = 0;
    // Needs a text that is not empty, as t[0] is read without a check.
    if (t[i] == '-' || t[i] == '+') ++i;
    long exponent = -1;
    bool seenNonZero = false, afterPoint = false;
    for (; i < t.size() && t[i] != 'e' && t[i] != 'E'; ++i) {
        if (t[i] == '.') {
            afterPoint = true;
            continue;
        }
        if (!seenNonZero) {
            if (t[i] != '0') {
                seenNonZero = true;
                if (afterPoint) ++exponent;
                else exponent = 0;
            } else if (afterPoint) {
                --exponent;
            }
        } else if (!afterPoint) {
            // In "123e400" the digits 2 and 3 raise the exponent from 0 to 2, and the written part
            // makes it 402.
            ++exponent;
        }
    }
    if (i < t.size()) {
        // strtol stops at the largest long: the sum saturates there too.
        const long written = std::strtol(std::string(t.substr(i + 1)).c_str(), nullptr, 10);
        // The limit is compared before adding, because overflow of a signed long is undefined
        // behaviour. The test below does the same at the negative end.
        if (written > 0 && exponent > std::numeric_limits<long>::max() - written)
            return std::numeric_limits<long>::max();
        if (written < 0 && exponent < std::numeric_limits<long>::min() - written)
            return std::numeric_limits<long>::min();
        exponent += written;
    }
    return exponent;
}

// The 18 significant digits of |x| (x finite) and the decimal exponent of the first.
struct Digits18 {
    std::array<char, 18> d{};
    int exponent = 0;
};

// ax must not be negative: a minus sign would shift the fixed positions read below. For 1234.5 the
// digits are 12345 followed by zeros and the exponent is 3.
Digits18 ExpandDigits(double ax) {
    Digits18 r;
    char buf[40];
    // Precision 17 means one digit before the point and 17 after it, already rounded correctly by
    // the library.
    auto res = std::to_chars(buf, buf + sizeof buf, ax, std::chars_format::scientific, 17);
    std::string_view t(buf, static_cast<size_t>(res.ptr - buf)); // d.ddddddddddddddddde+XX
    r.d[0] = t[0];
    // The + 1 steps over the point at t[1].
    for (int k = 1; k < 18; ++k) r.d[k] = t[static_cast<size_t>(k) + 1];
    size_t e = t.find('e');
    r.exponent = std::atoi(std::string(t.substr(e + 1)).c_str());
    return r;
}

std::string PadLeft(std::string text, int width) {
    // A text longer than the width is returned whole; digits are not cut off to fit.
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
    return text;
}

std::string FixedLayout(double x, int width, int decimals) {
    if (x == std::floor(x) && std::fabs(x) < 1e15) {
        // A whole number below 10^15 has all its digits among the 18 kept: it
        // is written exactly, without the general digit expansion.
        char buf[20];
        auto n = static_cast<unsigned long long>(std::fabs(x));
        char* p = buf + sizeof buf;
        // The loop body runs before its test so that zero still gets its one digit.
        do {
            *--p = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n != 0);
        std::string text;
        if (x < 0) text += '-';
        text.append(p, static_cast<size_t>(buf + sizeof buf - p));
        if (decimals > 0) {
            text += '.';
            text.append(static_cast<size_t>(decimals), '0');
        }
        return PadLeft(std::move(text), width);
    }
    Digits18 g = ExpandDigits(std::fabs(x));
    // Decimal digits of the rounded value: `digits` holds the kept digits, the
    // last one of weight 10^-decimals.
    std::string digits;
    // exponent + 1 digits stand before the point and `decimals` after it. 12.347 with 2 decimals
    // has exponent 1, so keep is 4: "1234", and the 7 behind it rounds up to "1235", written
    // 12.35.
    long keep = static_cast<long>(g.exponent) + decimals + 1;
    if (x == 0) keep = 0;
    if (keep > 0) {
        // Only 18 digits are known, so places beyond them are filled with zeros.
        for (long k = 0; k < keep; ++k) digits += k < 18 ? g.d[static_cast<size_t>(k)] : '0';
        if (keep < 18 && g.d[static_cast<size_t>(keep)] >= '5') {
            long k = keep - 1;
            while (k >= 0 && digits[static_cast<size_t>(k)] == '9') digits[static_cast<size_t>(k--)] = '0';
            // The carry has run over the trailing nines. If it leaves the front, a new 1 is
            // needed: 9.996 with 2 decimals goes from "999" to "000" to "1000", written 10.00.
            if (k >= 0) ++digits[static_cast<size_t>(k)];
            else digits.insert(0, 1, '1');
        }
    } else if (keep == 0 && x != 0 && g.d[0] >= '5') {
        // With keep at 0 the first digit lies just behind the last written place and can only
        // round it: 0.006 with 2 decimals becomes "1", padded to "001" and written 0.01.
        digits = "1";
    }
    // Pad so that there is at least one integer digit.
    if (static_cast<long>(digits.size()) < decimals + 1)
        digits.insert(0, static_cast<size_t>(decimals + 1) - digits.size(), '0');
    std::string text;
    if (x < 0) text += '-';
    text.append(digits, 0, digits.size() - static_cast<size_t>(decimals));
    if (decimals > 0) {
        text += '.';
        text.append(digits, digits.size() - static_cast<size_t>(decimals), std::string::npos);
    }
    return PadLeft(std::move(text), width);
}

std::string FloatLayout(double x, int width) {
    // Sign, point, "E", exponent sign and four exponent digits take 8 characters, and the rest
    // goes to digits. At least 2 are written even if the field is too narrow, and at most the 18
    // available.
    int n = width < 10 ? 2 : std::min(width - 8, 18);
    Digits18 g = ExpandDigits(std::fabs(x));
    std::string digits(g.d.data(), static_cast<size_t>(n));
    int exponent = x == 0 ? 0 : g.exponent;
    // With n = 18 there is no further digit to look at, and the conversion has already rounded the
    // last one. For 1234.5 in width 12, n is 4 and the 5 rounds 1234 up, giving " 1.235E+0003".
    if (n < 18 && g.d[static_cast<size_t>(n)] >= '5') {
        int k = n - 1;
        while (k >= 0 && digits[static_cast<size_t>(k)] == '9') digits[static_cast<size_t>(k--)] = '0';
        if (k >= 0) {
            ++digits[static_cast<size_t>(k)];
        } else { // 9.99.. carried into 10.0..
            digits.insert(0, 1, '1');
            // Dropping the last zero keeps the digit count at n; the higher exponent makes up for
            // it.
            digits.pop_back();
            ++exponent;
        }
    }
    std::string text;
    text += x < 0 ? '-' : ' ';
    text += digits[0];
    text += '.';
    text.append(digits, 1, std::string::npos);
    text += 'E';
    text += exponent < 0 ? '-' : '+';
    std::string e = std::to_string(std::abs(exponent));
    if (e.size() < 4) e.insert(0, 4 - e.size(), '0');
    text += e;
    return PadLeft(std::move(text), width);
}

} // namespace

DecimalStatus ConvertDecimal(std::string_view text, double& value, size_t& failPos) {
    size_t n = ScanDecimal(text);
    if (n < text.size()) {
        // For "12x" the scan stops after 2 characters, so the position is 3.
        failPos = n + 1;
        return DecimalStatus::Bad;
    }
    const char* first = text.data();
    // std::from_chars accepts a leading minus but no plus.
    if (*first == '+') ++first;
    double v = 0;
    auto res = std::from_chars(first, text.data() + text.size(), v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // The library reports the same error for too large and too small, and only the sign of the
        // exponent is needed to separate them: "1e400" overflows, "1e-400" reads as 0.
        if (LeadingExponent(text) > 0) return DecimalStatus::Overflow;
        value = 0; // underflow reads as zero
        return DecimalStatus::Ok;
    }
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) {
        failPos = static_cast<size_t>(res.ptr - text.data()) + 1;
        return DecimalStatus::Bad;
    }
    value = v;
    return DecimalStatus::Ok;
}

bool ConvertHex(std::string_view text, double& value) {
    if (text.size() < 2 || text[0] != '$') return false;
    uint32_t bits = 0;
    int significant = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        if (!IsHexDigit(text[i])) return false;
        int v = HexValue(text[i]);
        // Leading zeros do not count towards the 8 digits, so "$0000000ff" is accepted as 255. A
        // ninth significant digit would push bits out of the 32.
        if (significant > 0 || v != 0) ++significant;
        if (significant > 8) return false;
        bits = (bits << 4) | static_cast<uint32_t>(v);
    }
    // The top bit is the sign: "$ffffffff" is -1 and "$80000000" is -2147483648.
    value = static_cast<int32_t>(bits);
    return true;
}

double ReadNumber(Session& s, std::string_view text, size_t& pos, int& stepError) {
    stepError = 0;
    char c = At(text, pos);
    if (c == '$') {
        if (!IsHexDigit(At(text, pos + 1))) {
            // Step errors 10, 11 and 12 leave pos where it was, so the caller still sees the start
            // of the literal.
            stepError = 10;
            return 0;
        }
        size_t q = pos + 1;
        while (IsHexDigit(At(text, q))) ++q;
        std::string_view literal = text.substr(pos, q - pos);
        // pos moves before the conversion, so a literal that is too long is passed over whatever
        // the answer to M10.
        pos = q;
        double value = 0;
        if (ConvertHex(literal, value)) return value;
        std::string msg = "M10: Error in evaluating hexadecimal string ";
        msg.append(literal);
        msg += " set to 1.0 ?";
        return AskOKAbort(s, msg) ? 1.0 : 0.0;
    }
    // A sign or a leading point is not part of a literal here: "-5" and ".5" both give 10.
    if (!IsDigit(c)) {
        stepError = 10;
        return 0;
    }
    size_t q = pos;
    // Each pass takes one digit and, if a point or exponent follows, moves q onto the digit after
    // it, so the loop goes on. A point without a digit gives 11, an exponent without one 12.
    // Repeated parts are let through here and caught by ConvertDecimal: "1.2.3" is cut as one
    // token and gives 40 + 4 = 44.
    while (stepError == 0 && IsDigit(At(text, q))) {
        ++q;
        if (At(text, q) == '.') {
            if (IsDigit(At(text, q + 1))) ++q;
            else stepError = 11;
        }
        char e = At(text, q);
        if (stepError == 0 && (e == 'e' || e == 'E')) {
            char next = At(text, q + 1);
            if (IsDigit(next)) ++q;
            else if ((next == '+' || next == '-') && IsDigit(At(text, q + 2))) q += 2;
            else stepError = 12;
        }
    }
    if (stepError != 0) return 0;
    double value = 0;
    size_t failPos = 0;
    switch (ConvertDecimal(text.substr(pos, q - pos), value, failPos)) {
    case DecimalStatus::Ok: break;
    case DecimalStatus::Bad:
        stepError = 40 + static_cast<int>(failPos);
        value = 0;
        break;
    case DecimalStatus::Overflow:
        value = AskOKAbort(s, "M8: Overflow in evaluating number - set to 5.5E275") ? 5.5e275 : 0.0;
        break;
    }
    pos = q;
    return value;
}

std::string FormatNumber(double x, int width, int decimals) {
    if (width > 255) width = 255;
    if (decimals > 255) decimals = 255; // as wide as a field can be
    // NaN and infinities must leave before the layouts, which expect digits from the conversion
    // and would get letters instead.
    if (std::isnan(x)) return PadLeft("Nan", width);
    if (std::isinf(x)) return PadLeft(x > 0 ? "+Inf" : "-Inf", width);
    if (decimals >= 0 && std::fabs(x) < 1e36) return FixedLayout(x, width, decimals);
    return FloatLayout(x, width);
}

std::string ShortestNumber(double x) {
    char buf[40];
    // Without a precision the library picks the fewest digits that restore the same double: 0.1
    // gives "0.1", not its long binary expansion.
    auto res = std::to_chars(buf, buf + sizeof buf, x);
    return std::string(buf, res.ptr);
}

} // namespace tavrix
