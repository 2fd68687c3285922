#pragma once
// Setting and reading variables, and opening and closing local frames.

#include <array>
#include <string>
#include <string_view>

#include "core/VariableStore.h"

namespace tavrix {

struct Session;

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

// The slot of a two-character numeric name ("a0".."z9"; other names land on the
// slot the same formula gives, which GetVariable checks).
int TwoCharVariableSlot(std::string_view name);
// The colour whose current value a name of three or more characters reads in an
// expression, or -1 when it reads a fixed value.
int NamedColour(std::string_view name);
// Closes the innermost local frame; false when none is open.
bool CloseLocalFrame(Session& s);

} // namespace tavrix
