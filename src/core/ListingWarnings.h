#pragma once
// Lines that run without a message but hardly do what their writer meant, told
// to the host (Host::Warning) when RunState::warn is set, once per name and line
// in a run:
// - a name that reads 0 only because it is no variable, named constant or
//   colour: "foo" in "x = foo + 1", "sine(2)" where no such function exists;
// - a statement that is only an expression, so that the line does nothing:
//   "boxx 2 2" or "alin 3 4", a misspelt command word.
// The evaluator and the dispatcher call in where they meet the two cases; the
// rules of what is told, and how, are here alone.

#include <string_view>

namespace tavrix {

struct Session;
struct ItemList;

// The evaluator read `name` (of three or more characters; `call`: followed by
// "(") as 0.
void NoteNameReadAsZero(Session& s, std::string_view name, bool call);

// The dispatcher met a line whose statement word (slot 1) is none it runs.
void NoteLineWithoutStatement(Session& s, const ItemList& items);

} // namespace tavrix
