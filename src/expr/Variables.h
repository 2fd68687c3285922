#pragma once
// The variable store: single letters a..z in local frames, two-character names
// a0..z9 (the same doubles the data-row buffer uses), and strings a$..z$ with the
// save area of the local strings v$..z$.

#include <array>
#include <string>
#include <string_view>

namespace tavrix {

struct Session;

inline constexpr int LetterSlots = 391;  // slot 0 unused; frames of 26
inline constexpr int TwoCharSlots = 276; // also the data-row buffer
inline constexpr int StringSlots = 102;  // 0..25 a$..z$, 26..101 save area
inline constexpr int FrameSize = 26;
inline constexpr int MaxLocalBase = 286; // 11 frames above the outermost
inline constexpr int FirstLocalString = 21; // v$
inline constexpr int LocalStringCount = 5;  // v$..z$
inline constexpr int InitialLocalStringBase = 20;
// Two-character variables and data rows share these slots: item i of a data row
// lands in slot i + DataRowOffset.
inline constexpr int DataRowOffset = 29;

struct VariableStore {
    std::array<double, LetterSlots> letters{};
    std::array<double, TwoCharSlots> twoChar{};
    std::array<std::string, StringSlots> strings;
    int localBase = 0;                               // LocalVariableBase
    int localStringBase = InitialLocalStringBase;    // LocalStringBase
};

// Status codes of GetVariable.
enum VariableStatus { VarOk = 0, VarEmptyName = 3, VarBadLetter = 4, VarBadName = 5 };

// Assigns a variable. `number` returns the value actually stored (rounded for
// i..n) or, for a string variable, its slot 0..25. Shows M4..M7 and sets RunError
// on a bad name; returns false when nothing was stored.
bool SetVariable(Session& s, std::string_view name, double& number, std::string_view text);

// Reads a variable, a named constant or a colour name. No message: a nonzero
// status is the caller's to report. `text` points at the string of a string
// variable (nullptr otherwise).
int GetVariable(const Session& s, std::string_view name, double& number,
                const std::string** text);

// Opens a local frame (a local block or a subroutine call). Returns false, with
// nothing cleared or saved, when it would be the twelfth frame above the outermost;
// the caller shows its own message.
bool OpenLocalFrame(Session& s);
// Closes the innermost local frame; false when none is open.
bool CloseLocalFrame(Session& s);

} // namespace tavrix
