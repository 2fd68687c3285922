/*
 * Strokes the vertical and horizontal error bars of one data set, row by row. DrawErrorBars sets
 * the pen once for all strokes, then turns each usable row into bars whose two ends are still in
 * data units. BarDrawer maps both ends to page centimetres, shifts them and clips each stroke to
 * the plot box. Since the ends are computed before mapping, a logarithmic axis places each
 * correctly.
 */
#include "graphs/ErrorBars.h"

#include <cmath>

#include "core/Session.h"
#include "engine/Lines.h"
#include "graphs/DataMapping.h"

namespace tavrix {

// The signs of the distances are ignored, so (x1, y1) is the lower end: y 10 with up -2 and down 3
// runs from 7 to 12.
ErrorBar VerticalBar(double x, double y, double up, double down) {
    return {x, y - std::fabs(down), x, y + std::fabs(up)};
}

ErrorBar HorizontalBar(double x, double y, double right, double left) {
    return {x - std::fabs(left), y, x + std::fabs(right), y};
}

namespace {

bool Present(const DataTable& t, int column, int row) {
    return t.Contains(column, row) && t.At(column, row).Mark == ' ';
}

// A value that a logarithmic axis cannot map is left out quietly: the point's
// own message has been shown when the set was plotted.
bool Mappable(const TDataMapping& m, const ErrorBar& b) {
    // Tested before GraphToPage, which would show G31 or G32 and set RunError. One bad end drops
    // the whole bar: y 2 with down 3 reaches -1.
    if (m.LogX && !(b.x1 > 0 && b.x2 > 0)) return false;
    if (m.LogY && !(b.y1 > 0 && b.y2 > 0)) return false;
    return std::isfinite(b.x1) && std::isfinite(b.x2) && std::isfinite(b.y1) && std::isfinite(b.y2);
}

struct BarDrawer {
    Session& s;
    const TDataMapping& m;
    const PlotBox& box;
    double cap; // half the cap's length, cm
    double shift = 0; // cm along x on the page

    // The ends are copies, so clipping leaves Draw's p and q unclipped for its cap test.
    void Segment(TPointD p, TPointD q) {
        if (!ClipSegment(p, q, box)) return;
        AMove(s, p.x, p.y);
        ALine(s, q.x, q.y);
    }
    // The bar and a cap across each end.
    void Draw(const ErrorBar& b, bool vertical) {
        if (!Mappable(m, b)) return;
        TPointD p, q;
        if (!GraphToPage(s, m, b.x1, b.y1, p.x, p.y) || !GraphToPage(s, m, b.x2, b.y2, q.x, q.y))
            return;
        p.x += shift;
        q.x += shift;
        Segment(p, q);
        const TPointD across = vertical ? TPointD{cap, 0} : TPointD{0, cap};
        // An end outside the box gets no cap, so a bar cut at the frame doesn't seem to end there.
        for (const TPointD& end : {p, q})
            if (ClassifyValue(end.x, box.xl, box.xh) == 0 &&
                ClassifyValue(end.y, box.yl, box.yh) == 0)
                Segment({end.x - across.x, end.y - across.y}, {end.x + across.x, end.y + across.y});
    }
};

} // namespace

void DrawErrorBars(Session& s, const TDataSetSettings& d, const TDataMapping& m,
                   const PlotBox& box, int r0, int rEnd, const ErrorBarPlace& place) {
    const bool vertical = d.ErrUpColumn >= 0, horizontal = d.HErrRightColumn >= 0;
    if (!vertical && !horizontal) return;
    const DataTable& t = s.graph.dataValues;
    Pen& pen = s.gfx.picture.pen;
    pen.style = PenStyle::Solid;
    // At least one pixel: 0.01 cm at 40 pixels per cm rounds to 0 and becomes 1.
    pen.width = std::max(1, static_cast<int>(std::lround(d.LineWidth * s.gfx.pixelsPerCm)));
    pen.colour = d.LineColor;
    // Caps as wide as the set's marker: MarkerSize is a half-size in pixels.
    BarDrawer bars{s, m, box, d.MarkerSize / s.gfx.pixelsPerCm, place.pageShift};
    for (int r = r0; r <= rEnd; ++r) {
        if (!Present(t, d.XColumn, r) || !Present(t, d.YColumn, r)) continue;
        const size_t row = static_cast<size_t>(r);
        if (place.kept && !RowKept(*place.kept, r)) continue;
        const double x = t.At(d.XColumn, r).Value;
        const double y = t.At(d.YColumn, r).Value +
                         (place.lift && row < place.lift->size() ? (*place.lift)[row] : 0);
        // Both distances must be present; a missing one drops this bar but not the row's
        // horizontal one.
        if (vertical && Present(t, d.ErrUpColumn, r) && Present(t, d.ErrDownColumn, r))
            bars.Draw(VerticalBar(x, y, t.At(d.ErrUpColumn, r).Value,
                                  t.At(d.ErrDownColumn, r).Value),
                      true);
        if (horizontal && Present(t, d.HErrRightColumn, r) && Present(t, d.HErrLeftColumn, r))
            bars.Draw(HorizontalBar(x, y, t.At(d.HErrRightColumn, r).Value,
                                    t.At(d.HErrLeftColumn, r).Value),
                      false);
    }
}

} // namespace tavrix
