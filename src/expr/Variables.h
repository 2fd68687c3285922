#pragma once
// Setting and reading variables, and opening and closing local frames.

#include <array>
#include <cmath>
#include <cstring>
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

// The last slot a two-character name ("a0".."z9") may land on.
inline constexpr int LastTwoCharSlot = 270;
inline bool IsTwoCharSlot(int slot) { return slot >= 0 && slot <= LastTwoCharSlot; }

// The position a = 1 .. z = 26 of a variable letter; outside 1..26 for others.
inline int LetterPosition(char c) { return static_cast<unsigned char>(c) - 96; }
inline bool IsLetterPosition(int letter) { return letter >= 1 && letter <= 26; }
// i..n hold integers.
inline bool IsIntegerLetter(int letter) { return letter >= 9 && letter <= 14; }

// The value a letter variable stores without a message: true with `number`
// rounded (halves to even) for i..n; false for i..n beyond their range or NaN.
inline bool LetterValueFits(int letter, double& number) {
    if (!IsIntegerLetter(letter)) return true;
    if (!(std::fabs(number) <= IntegerVariableLimit)) return false;
    number = std::nearbyint(number);
    return true;
}

// The whole rule of SetVariable, messages and string variables included.
bool SetVariableSlowly(Session& s, std::string_view name, double& number, std::string_view text);

// Assigns a variable. `number` returns the value actually stored (rounded for
// i..n) or, for a string variable, its slot 0..25. Shows M4..M7 and sets RunError
// on a bad name; returns false when nothing was stored. A letter or a
// two-character variable and a value that needs no message are stored in line,
// by the rules SetVariableSlowly goes by.
inline bool SetVariable(Session& s, std::string_view name, double& number, std::string_view text) {
    VariableStore& v = s.vars;
    if (name.size() == 2 && name[1] != '$') {
        const int slot = TwoCharVariableSlot(name);
        if (IsTwoCharSlot(slot)) {
            v.twoChar[static_cast<size_t>(slot)] = number;
            return true;
        }
    } else if (name.size() == 1) {
        const int letter = LetterPosition(name[0]);
        if (IsLetterPosition(letter) && LetterValueFits(letter, number)) {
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

// Moves v$..z$ into the save area of the frame just opened (`opening`), the
// save area's strings cleared, or back from the save area of the frame just
// closed, and leaves the other side empty.
void CarryLocalStrings(VariableStore& v, bool opening);

// Opens a local frame (a local block or a subroutine call): a..z read 0 in it,
// and v$..z$ are empty, their values kept for the frame's close. Returns false,
// with nothing cleared or saved, when it would be the twelfth frame above the
// outermost; the caller shows its own message.
inline bool OpenLocalFrame(Session& s) {
    VariableStore& v = s.vars;
    v.localBase += FrameSize;
    v.localStringBase += LocalStringCount;
    if (v.localBase > MaxLocalBase) return false;
    // Copied from zeros rather than filled: a fill of this size becomes a string
    // instruction whose start-up costs more than the whole call.
    static constexpr double NoLetters[FrameSize] = {};
    std::memcpy(v.letters.data() + v.localBase + 1, NoLetters, sizeof NoLetters);
    // While no local string was ever set there is none to carry.
    if (v.localStringsUsed || s.run.plain) CarryLocalStrings(v, true);
    return true;
}

// The colour whose current value a name of three or more characters reads in an
// expression, or -1 when it reads a fixed value.
int NamedColour(std::string_view name);

// A word in a colour's place (item `slot` of the line) that is no colour name,
// constant or variable: a name an expression reads as 0, which would paint black
// unasked. Shows S60 and ends the run; false for every other item.
bool ColourWordFault(Session& s, int slot);
// Closes the innermost local frame; false when none is open.
inline bool CloseLocalFrame(Session& s) {
    VariableStore& v = s.vars;
    if (v.localBase - FrameSize < 0) return false; // nothing open: the store stays usable
    v.localBase -= FrameSize;
    if (v.localStringsUsed || s.run.plain) CarryLocalStrings(v, false);
    v.localStringBase -= LocalStringCount;
    return true;
}

} // namespace tavrix
