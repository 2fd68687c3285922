#pragma once
// Setting and reading variables, and opening and closing local frames.

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "core/Session.h"
#include "core/VariableStore.h"

namespace tavrix {

// Status codes of GetVariable.
enum VariableStatus { VarOk = 0, VarEmptyName = 3, VarBadLetter = 4, VarBadName = 5 };

// i..n hold integers up to this size.
inline constexpr double IntegerVariableLimit = 2.1e9;

// The slot of a two-character name whose second character is not "$" ("a0".."z9";
// other names land on the slot the same formula gives, which callers check: "ab"
// lands on the slot of f0).
inline int TwoCharVariableSlot(std::string_view name) {
    return 10 * (static_cast<unsigned char>(name[0]) - 'a') +
           (static_cast<unsigned char>(name[1]) - '0');
}

// SetVariable's cases with a message, and string variables.
bool SetVariableSlowly(Session& s, std::string_view name, double& number, std::string_view text);

// Assigns a variable. `number` returns the value actually stored (rounded for
// i..n) or, for a string variable, its slot 0..25. Shows M4..M7 and sets RunError
// on a bad name; returns false when nothing was stored. A letter or a
// two-character variable and a value that needs no message are stored in line.
inline bool SetVariable(Session& s, std::string_view name, double& number, std::string_view text) {
    VariableStore& v = s.vars;
    if (name.size() == 2 && name[1] != '$') {
        const int slot = TwoCharVariableSlot(name);
        if (slot >= 0 && slot <= 270) {
            v.twoChar[static_cast<size_t>(slot)] = number;
            return true;
        }
    } else if (name.size() == 1) {
        const int letter = static_cast<unsigned char>(name[0]) - 96;
        const bool integer = letter >= 9 && letter <= 14;
        if (letter >= 1 && letter <= 26 && (!integer || std::fabs(number) <= IntegerVariableLimit)) {
            if (integer) number = std::nearbyint(number); // halves to even
            v.letters[static_cast<size_t>(v.localBase + letter)] = number;
            return true;
        }
    }
    return SetVariableSlowly(s, name, number, text);
}

// Reads a variable, a named constant or a colour name. No message: a nonzero
// status is the caller's to report. `text` points at the string of a string
// variable (nullptr otherwise).
int GetVariable(const Session& s, std::string_view name, double& number,
                const std::string** text);

// Opens a local frame (a local block or a subroutine call). Returns false, with
// nothing cleared or saved, when it would be the twelfth frame above the outermost;
// the caller shows its own message.
bool OpenLocalFrame(Session& s);

// The colour whose current value a name of three or more characters reads in an
// expression, or -1 when it reads a fixed value.
int NamedColour(std::string_view name);
// Closes the innermost local frame; false when none is open.
bool CloseLocalFrame(Session& s);

} // namespace tavrix
