#pragma once
// The control-word statements that change global modes: "diagnostics",
// "degrees", "radians", "fix w d" and "float w".

namespace tavrix {

struct Session;

void DiagnosticsStatement(Session& s);
void DegreesStatement(Session& s);
void RadiansStatement(Session& s);
void FixStatement(Session& s);
void FloatStatement(Session& s);

} // namespace tavrix
