/*
 * Copies cells of the graph's data table into variables and selects the axes by which data map to
 * the page. The axis words and the numeric form of USE write the same selectors in the graph
 * state, and UseStatement then passes UseAxisX and UseAxisY to SetupMapping. A selector of 0
 * counts as not chosen and fails the line.
 */
#include "statements/DataStatements.h"

#include <cmath>

#include "core/KeywordTables.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "expr/Variables.h"
#include "graphs/DataMapping.h"

namespace tavrix {

void GetDataStatement(Session& s) {
    const ItemList& it = s.run.line.items;
    auto message = [&] {
        Fail(s, "Error is getting data in row " + it.Text(2) + " at columns " + it.Text(3) +
                    " or " + it.Text(4));
    };
    bool kinds = s.run.line.count > 6;
    for (int slot = 2; slot <= 4; ++slot)
        kinds = kinds && IsNumericKind(it.Kind(slot));
    kinds = kinds && it.Kind(5) == ikNumVar && it.Kind(6) == ikNumVar;
    const double row = std::nearbyint(it.Value(2));
    const double c1 = std::nearbyint(it.Value(3)), c2 = std::nearbyint(it.Value(4));
    // Nothing outside the table is read.
    const DataTable& t = s.graph.dataValues;
    // Tests the rounded doubles before the casts to int below, so a NaN or a huge number is
    // refused and not converted.
    auto inTable = [&](double column) {
        return column >= 0 && column < DataColumnCount && row >= 0 && row < t.Rows();
    };
    if (!kinds || !inTable(c1) || !inTable(c2)) return message();
    double a = t.At(static_cast<int>(c1), static_cast<int>(row)).Value;
    double b = t.At(static_cast<int>(c2), static_cast<int>(row)).Value;
    const std::string first = it.Text(5), second = it.Text(6);
    SetVariable(s, first, a, {});
    // If the first assignment fails the second is left out; a failure of either adds the row and
    // column message.
    if (!s.run.Failed()) SetVariable(s, second, b, {});
    if (s.run.Failed()) message();
}

void AxisWordStatement(Session& s, int command) {
    GraphState& g = s.graph;
    if (command >= cmd::Xaxis && command <= cmd::Z2axis) {
        const int k = command - cmd::Xaxis; // x x2 y y2 z z2
        int& selector = k < 2 ? g.UseAxisX : (k < 4 ? g.UseAxisY : g.UseAxisZ);
        // An even k is the first axis of its pair, an odd k the second: y2axis has k = 3, so
        // UseAxisY becomes 2.
        selector = k % 2 + 1;
    } else if (command >= cmd::Raxis && command <= cmd::A2axis) {
        // These words continue the numbering: r to r4 set UseAxisY to 3..6, a and a2 set UseAxisX
        // to 3 and 4.
        const int k = command - cmd::Raxis; // r r2 r3 r4 a a2
        if (k < 4)
            g.UseAxisY = k + 3;
        else
            g.UseAxisX = k - 1;
    }
}

void UseStatement(Session& s) {
    const ItemList& it = s.run.line.items;
    GraphState& g = s.graph;
    if (s.run.line.count > 3 && IsNumericKind(it.Kind(2)) && IsNumericKind(it.Kind(3))) {
        const double p = std::nearbyint(it.Value(2)), q = std::nearbyint(it.Value(3));
        // A number out of range leaves its selector as it was.
        if (p >= 1 && p <= 4) g.UseAxisX = static_cast<int>(p);
        if (q >= 1 && q <= 6) g.UseAxisY = static_cast<int>(q);
    } else if (s.run.line.count > 3 && it.Kind(2) == ikCommand && it.Kind(3) == ikCommand) {
        AxisWordStatement(s, static_cast<int>(it.Value(2)));
        AxisWordStatement(s, static_cast<int>(it.Value(3)));
    } else {
        Fail(s, "D27: Error in USE settings");
        return;
    }
    if (g.UseAxisX == 0 || g.UseAxisY == 0) {
        Fail(s, "D28: Error in USE command - graph may not be set");
        return;
    }
    SetupMapping(s, g.UseAxisX, g.UseAxisY, g.dataMapping, g.settings.MarginX, g.settings.MarginY);
}

} // namespace tavrix
