/*
 * Changes the run's diagnostics flag, angle unit and number layout. The layout is the pair
 * numberWidth and numberDecimals, which fix and float both write, so the later statement wins.
 */
#include "statements/Modes.h"

#include <cmath>

#include "expr/MathFunctions.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/Numbers.h"

namespace tavrix {

void DiagnosticsStatement(Session& s) {
    s.run.diagnostics = !s.run.diagnostics;
}

void DegreesStatement(Session& s) {
    s.expr.angleUnit = DegreesPerRadian;
}

void RadiansStatement(Session& s) {
    s.expr.angleUnit = 1.0;
}

void FixStatement(Session& s) {
    ExprState& e = s.expr;
    if (IsNumericKind(s.run.line.items.Kind(2)) && IsNumericKind(s.run.line.items.Kind(3))) {
        e.numberWidth = SaturatingInt(s.run.line.items.Value(2));
        e.numberDecimals = SaturatingInt(s.run.line.items.Value(3));
    } else {
        FailOK(s, "D5: Error in setting Fixed Point Format");
    }
    // The new format is stored before this check, so answering OK keeps it even when it is
    // unlikely. For example "fix 4 6" asks, because the width 4 is less than the 6 decimals; Abort
    // puts 6 and 3 in its place.
    if (e.numberWidth < 1 || e.numberWidth > 30 || e.numberWidth < e.numberDecimals ||
        e.numberDecimals < 0) {
        if (ShowBox(s, BoxKind::Warning, "D6: Unlikely settings for Fixed Point format!",
                    BoxButtons::OKAbort) == BoxAnswer::Abort) {
            e.numberWidth = 6;
            e.numberDecimals = 3;
        }
    }
}

void FloatStatement(Session& s) {
    ExprState& e = s.expr;
    if (IsNumericKind(s.run.line.items.Kind(2))) {
        e.numberWidth = SaturatingInt(s.run.line.items.Value(2));
        // Decimals of -1 mark the floating layout; fix treats a negative count as unlikely.
        e.numberDecimals = -1;
    } else {
        FailOK(s, "D7: Error in setting Floating Point Format");
    }
    if (e.numberWidth < 5 || e.numberWidth > 30) {
        if (ShowBox(s, BoxKind::Warning, "D8: Unlikely settings for Floating Point Format!",
                    BoxButtons::OKAbort) == BoxAnswer::Abort) {
            e.numberWidth = 10;
            e.numberDecimals = -1;
        }
    }
}

} // namespace tavrix
