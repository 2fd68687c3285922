#pragma once
// Lines that run without a message but hardly do what their writer meant, told
// to the host (Host::Warning) when RunState::warn is set, once per name and line
// in a run:
// - a name that reads 0 only because it is no variable, named constant or
//   colour: "foo" in "x = foo + 1", "sine(2)" where no such function exists;
// - a statement that is only an expression, so that the line does nothing:
//   "boxx 2 2" or "alin 3 4", a misspelt command word;
// - a string or a bracket that is never closed: "x$ = \"abc", "x = (1 + 2".
// The evaluator and the dispatcher call in where they meet the first two cases,
// the translator with every line's text for the last. The editor marks the same
// on the lines it shows, from their text alone (WarningsOfLineText); the rules
// of what is told, and how, are here alone.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tavrix {

struct Session;
struct ItemList;

// The evaluator read `name` (of three or more characters; `call`: followed by
// "(") as 0.
void NoteNameReadAsZero(Session& s, std::string_view name, bool call);

// The dispatcher met a line whose statement word (slot 1) is none it runs.
void NoteLineWithoutStatement(Session& s, const ItemList& items);

// The translator is about to read the logical line `line`: tells the strings
// and brackets of its text that are never closed.
void NoteLineText(Session& s, std::string_view line);

// One place in a line's text that will hardly do what its writer meant: the
// characters start .. start + length - 1 and the warning's text.
struct LineWarning {
    enum class Case { NoStatement, NoColour, OpenString, OpenBracket, StrayBracket };
    Case what = Case::NoStatement;
    size_t start = 0;
    size_t length = 0;
    std::string text;
    bool operator==(const LineWarning&) const = default;
};

// What one line of a listing will hardly do as meant, read from its text alone
// without running it, left to right: a statement word that is no statement, a
// name in a colour's place that is no colour, a string or a bracket that is
// never closed (or a bracket closed that was never opened). A continuation line
// ("&" first) is read for names only, and `continued` (the next line is a
// continuation) leaves out what is still open at the end. Comment lines and the
// text after the statement "text" give nothing.
std::vector<LineWarning> WarningsOfLineText(std::string_view line, bool continued = false);

} // namespace tavrix
