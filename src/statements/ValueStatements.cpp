/*
 * Composes the text of "write" from the line's items and stores the current point for "saveas".
 */
#include "statements/ValueStatements.h"

#include <algorithm>
#include <string>

#include "core/Messages.h"
#include "core/Session.h"
#include "engine/Text.h"
#include "expr/NumberText.h"
#include "expr/Variables.h"

namespace tavrix {

void WriteStatement(Session& s) {
    const ItemList& it = s.run.line.items;
    std::string text;
    // The slot after the last item is empty and adds nothing.
    const int last = std::min(s.run.line.count, MaxItemSlot);
    for (int i = 2; i <= last; ++i) {
        const int32_t kind = it.Kind(i);
        // A string variable is added without a space after it, while literals and numbers each get
        // one: with a$ = "x", the items a$ 'b' give "xb ".
        if (kind == ikStrVar) {
            const double slot = it.Value(i);
            if (slot >= 0 && slot <= 25) text += s.vars.strings[static_cast<size_t>(slot)];
        } else if (kind == ikRestOfLine || kind == ikString || kind == ikStrExpr) {
            text += it.Text(i);
            text += ' ';
        } else if (IsNumericKind(kind)) {
            // Uses the width and decimals of the run's number layout, so fix and float change how
            // numbers are written here.
            text += FormatNumber(it.Value(i), s.expr.numberWidth, s.expr.numberDecimals);
            text += ' ';
        }
    }
    PlaceText(s, text, 0);
}

void SaveAsStatement(Session& s) {
    const ItemList& it = s.run.line.items;
    if (it.Kind(2) != ikNumVar || it.Kind(3) != ikNumVar) {
        Fail(s, "D23: Error in SAVE operation ");
        return;
    }
    double x = s.gfx.currentPoint.x, y = s.gfx.currentPoint.y;
    // The second variable is assigned only when the first assignment succeeds.
    if (SetVariable(s, it.Text(2), x, {})) SetVariable(s, it.Text(3), y, {});
}

} // namespace tavrix
