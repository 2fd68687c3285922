#include "expr/StringFunctions.h"

#include <cctype>
#include <cmath>
#include <string>
#include <string_view>

#include "expr/NumberText.h"
#include "core/LongWork.h"
#include "core/Messages.h"
#include "core/Session.h"

namespace tavrix {
namespace {

// True when a[0..] are strings ('s') and numbers ('n') as `kinds` says; otherwise
// shows `message` in an Abort box and sets RunError.
bool ArgsAre(Session& s, const Value* a, std::string_view kinds, std::string_view message) {
    for (size_t i = 0; i < kinds.size(); ++i)
        if (a[i].isString != (kinds[i] == 's')) return Fail(s, message);
    return true;
}

// x rounded (halves to even) and held inside lo..hi; safe for any double.
size_t RoundedIn(double x, size_t lo, size_t hi) {
    const double r = std::nearbyint(x);
    if (!(r > static_cast<double>(lo))) return lo; // NaN lands here too
    if (r >= static_cast<double>(hi)) return hi;
    return static_cast<size_t>(r);
}

void SetText(Value& v, std::string text) {
    v.SetString(text);
}

// The number at the start of `text`, read as a literal of the language is read,
// with blanks and one sign allowed in front; whatever follows the number is
// ignored. Text that does not begin with a number reads as 0.
double LeadingNumber(Session& s, std::string_view text) {
    size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) return 0;
    text.remove_prefix(i);
    const bool negative = text[0] == '-';
    if (text[0] == '-' || text[0] == '+') text.remove_prefix(1);
    if (text.empty() || (text[0] != '$' && !std::isdigit(static_cast<unsigned char>(text[0]))))
        return 0;
    double value = 0;
    if (text[0] == '$') {
        std::string hex = "$";
        for (size_t k = 1; k < text.size() && std::isxdigit(static_cast<unsigned char>(text[k]));
             ++k)
            hex += static_cast<char>(std::tolower(static_cast<unsigned char>(text[k])));
        if (hex.size() == 1) return 0;
        if (!ConvertHex(hex, value))
            value = AskOKAbort(s, "M10: Error in evaluating hexadecimal string " + hex +
                                      " set to 1.0 ?")
                        ? 1.0
                        : 0.0;
        return negative ? -value : value;
    }
    size_t failPos = 0;
    DecimalStatus status = ConvertDecimal(text, value, failPos);
    if (status == DecimalStatus::Bad) {
        if (failPos <= 1) return 0;
        status = ConvertDecimal(text.substr(0, failPos - 1), value, failPos); // the valid prefix
    }
    if (status == DecimalStatus::Overflow)
        value = AskOKAbort(s, "M8: Overflow in evaluating number - set to 5.5E275") ? 5.5e275 : 0.0;
    return negative ? -value : value;
}

} // namespace

bool StringFits(Session& s, size_t length) {
    if (length <= s.run.maxStringLength) return true;
    return Fail(s, "M99: String too long - the limit is " + std::to_string(s.run.maxStringLength) + " characters");
}

bool StringVariableFits(Session& s, int slot, size_t length) {
    const VariableStore& v = s.vars;
    const size_t others = v.stringBytes - v.strings[static_cast<size_t>(slot)].size();
    if (length <= s.run.maxStringLength && others <= s.run.maxStringLength - length) return true;
    return Fail(s, "H2: The string variables together would hold more than the limit of " +
                       std::to_string(s.run.maxStringLength) + " characters");
}

// left$(s, n): the first round(n) characters.
void FnLeftS(Session& s, Value* a) {
    if (!ArgsAre(s, a, "sn", "M28: Error in arguments for Left$ function")) return;
    a[0].text.resize(RoundedIn(a[1].number, 0, a[0].text.size()));
}

// right$(s, n): from position round(n) to the end.
void FnRightS(Session& s, Value* a) {
    if (!ArgsAre(s, a, "sn", "M29: Error in arguments for Right$ function")) return;
    a[0].text.erase(0, RoundedIn(a[1].number, 1, a[0].text.size() + 1) - 1);
}

// seg$(s, p, k): round(k) characters from position round(p); a position below 1
// starts at the first character.
void FnSegS(Session& s, Value* a) {
    if (!ArgsAre(s, a, "snn", "M30: Error in arguments for Seg$ function")) return;
    std::string& t = a[0].text;
    const size_t p = RoundedIn(a[1].number, 1, t.size() + 1);
    SetText(a[0], t.substr(p - 1, RoundedIn(a[2].number, 0, t.size())));
}

// cut$(s, p, k): s without the round(k) characters from position round(p).
void FnCutS(Session& s, Value* a) {
    if (!ArgsAre(s, a, "snn", "M32: Error in arguments for Cut$ function")) return;
    std::string& t = a[0].text;
    const double p = std::nearbyint(a[1].number);
    if (p < 1 || p > static_cast<double>(t.size())) return;
    t.erase(static_cast<size_t>(p) - 1, RoundedIn(a[2].number, 0, t.size()));
}

// insert$(a, b, n): b with a inserted before position round(n) of b.
void FnInsertS(Session& s, Value* a) {
    if (!ArgsAre(s, a, "ssn", "M83: Error in arguments for Insert$ function")) return;
    if (!StringFits(s, a[0].text.size() + a[1].text.size())) return;
    std::string b = a[1].text;
    b.insert(RoundedIn(a[2].number, 1, b.size() + 1) - 1, a[0].text);
    SetText(a[0], std::move(b));
}

// pos(a, b): where a first occurs in b; 0 when absent or when a is empty.
void FnPos(Session& s, Value* a) {
    if (!ArgsAre(s, a, "ss", "M45: Arguments of pos must both be string variables")) return;
    const std::string& part = a[0].text;
    const std::string& whole = a[1].text;
    // Each place where the first character matches is compared in full, so two
    // long strings of one letter take time of the product of their lengths: the
    // search looks for a stop as it goes, counting the characters compared.
    size_t at = std::string::npos;
    for (size_t from = 0; !part.empty();) {
        const size_t start = whole.find(part[0], from);
        if (start == std::string::npos || part.size() > whole.size() - start) break;
        if (whole.compare(start, part.size(), part) == 0) {
            at = start;
            break;
        }
        if (!KeepWorking(s, static_cast<long>(part.size()))) break; // stopped: 0, and the run ends
        from = start + 1;
    }
    a[0].SetNumber(at == std::string::npos ? 0.0 : static_cast<double>(at + 1));
}

void FnLen(Session&, Value* a) {
    a[0].SetNumber(static_cast<double>(a[0].text.size()));
}

// chr$(n): the character of code round(n) modulo 256 (negative codes wrap too).
void FnChrS(Session&, Value* a) {
    double code = std::fmod(std::nearbyint(a[0].number), 256.0);
    if (code < 0) code += 256;
    a[0].SetString(std::string_view());
    a[0].text.assign(1, static_cast<char>(static_cast<unsigned char>(code)));
}

// val(s): the number a string reads as; a number is returned as it is.
void FnVal(Session& s, Value* a) {
    if (a[0].isString) a[0].SetNumber(LeadingNumber(s, a[0].text));
}

// setcol(c1, c2, f): the colour at fraction f from c1 to c2. Channels are not
// clamped, so f > 1 may carry one channel into the next.
void FnSetcol(Session& s, Value* a) {
    const double c1 = std::trunc(a[0].number), c2 = std::trunc(a[1].number), f = a[2].number;
    if (f < 0 || c1 < 0 || c1 > 16777215 || c2 < 0 || c2 > 16777215) {
        FailOK(s, "M82: Error in setting setcolor parameters");
        return;
    }
    const long from = static_cast<long>(c1), to = static_cast<long>(c2);
    double result = 0;
    for (long shift = 0, weight = 1; shift <= 16; shift += 8, weight *= 256) {
        const double p = static_cast<double>((from >> shift) & 255);
        const double q = static_cast<double>((to >> shift) & 255);
        result += static_cast<double>(weight) * std::trunc(f * (q - p) + p);
    }
    a[0].SetNumber(result);
}

} // namespace tavrix
