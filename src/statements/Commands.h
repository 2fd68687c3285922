#pragma once
// The statements selected by a command word in slot 1.

namespace tavrix {

struct Session;

// Carries out the command in slot 1 (kind 20) with its arguments.
void CommandStatement(Session& s);

} // namespace tavrix
