/*
 * Checks the table settings first, then walks rows and columns in steps, moving the pen to an
 * absolute start for each row and by ColWidth between columns.
 */
#include "graphs/DataTable.h"

#include "core/Messages.h"
#include "core/Session.h"
#include "engine/Lines.h"
#include "engine/Text.h"
#include "expr/NumberText.h"

namespace tavrix {

bool ShowDataTable(Session& s) {
    const TGraphSettings& g = s.graph.settings;
    const DataTable& table = s.graph.dataValues;
    auto rowIn = [&](int r) { return r >= 0 && r < table.Rows(); };
    if (!rowIn(g.FromRow) || !rowIn(g.ToRow) || !DataTable::ColumnIn(g.FromCol) ||
        !DataTable::ColumnIn(g.ToCol) || g.StepRowBy <= 0 || g.StepColBy <= 0)
        return Fail(s, "G46: Error in the data table settings - rows 0 to " +
                           std::to_string(table.Rows() - 1) + ", columns 0 to 99 and steps above 0");
    double y = g.ShowDataY;
    AMove(s, g.ShowDataX, y);
    int row = g.FromRow;
    // Both loops test at the end, so the first row and column are written even when the To setting
    // lies below the From setting. Rows 0 to 5 by 2 write 0, 2 and 4.
    do {
        int column = g.FromCol;
        do {
            const double v = table.At(column, row).Value;
            PlaceText(s, FormatNumber(v, s.expr.numberWidth, s.expr.numberDecimals), 0);
            RMove(s, g.ColWidth, 0);
            column += g.StepColBy;
        } while (column <= g.ToCol);
        row += g.StepRowBy;
        y -= 0.4;
        AMove(s, g.ShowDataX, y);
    } while (row <= g.ToRow);
    return true;
}

} // namespace tavrix
