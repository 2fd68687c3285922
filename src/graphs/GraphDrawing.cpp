/*
 * Draws a finished graph from the settings gathered in its block, and a fixed test picture of
 * three axes. The graph is built from the outside in: series and groups are prepared, the frame is
 * drawn, the plot box is worked out, then axes, title and data sets follow. The axis records carry
 * the box from one step to the next, so the data sets are plotted between the ends that the axes
 * were given.
 */
#include "graphs/GraphDrawing.h"

#include "core/Session.h"
#include "engine/Lines.h"
#include "engine/Shapes.h"
#include "engine/Text.h"
#include "graphs/Axes.h"
#include "graphs/AxisAuto.h"
#include "graphs/AxisStyle.h"
#include "graphs/GraphSettings.h"
#include "graphs/GraphStyle.h"
#include "graphs/Groups.h"
#include "graphs/KeyLayout.h"
#include "graphs/Plotting.h"
#include "graphs/SeriesBars.h"
#include "graphs/SeriesPoints.h"

namespace tavrix {

void DrawAxisTest(Session& s) {
    EnsureAxisDefaults(s);
    const TextFontSaver font(s);
    const PenBrushSaver saver(s);
    s.gfx.picture.pen.colour = 0;
    auto& axes = s.graph.axes;
    if (!DrawAxis(s, axes[axis::X])) return;
    TAxisSettings& y = axes[axis::Y];
    // The ends and tick angles are written into the session's own axis records and stay there
    // after the drawing.
    y.EndX = 13;
    y.EndY = 8.5;
    y.Line[apart::Ticks].Angle = -140;
    if (!DrawAxis(s, y)) return;
    TAxisSettings& x2 = axes[axis::X2];
    x2.EndX = 6;
    x2.EndY = 10;
    x2.Line[apart::Ticks].Angle = 175;
    DrawAxis(s, x2);
}

bool EndGraph(Session& s) {
    GraphState& gs = s.graph;
    TGraphSettings& g = gs.settings;
    if (!PrepareSeries(s)) return false; // before anything is drawn
    const TextFontSaver font(s);
    const PenBrushSaver saver(s);
    const GraphSmoothing smoothing(s);
    if (!PrepareGroups(s)) return false;
    AMove(s, g.GraphOriginX, g.GraphOriginY);
    if (!g.NoBox && !g.FullSize) DrawBox(s, g.GraphWidth, g.GraphHeight);
    // Full size fills the frame; otherwise a scale of 0.1 or less becomes 0.7. A width of 15 at
    // 0.7 gives a box 10.5 wide with a margin of 2.25 on either side.
    if (g.FullSize) g.HScale = g.VScale = 1;
    if (g.HScale <= 0.1) g.HScale = 0.7;
    if (g.VScale <= 0.1) g.VScale = 0.7;
    g.MarginX = (1 - g.HScale) * g.GraphWidth * 0.5;
    g.MarginY = (1 - g.VScale) * g.GraphHeight * 0.5;
    double w = g.GraphWidth * g.HScale, h = g.GraphHeight * g.VScale;
    double x0 = g.GraphOriginX + g.MarginX, y0 = g.GraphOriginY + g.MarginY;
    LayOutKey(s, x0, y0, w, h); // a key beside the box takes its room from it
    // Worked out again from x0 and y0, which the key layout may have moved.
    g.MarginX = x0 - g.GraphOriginX;
    g.MarginY = y0 - g.GraphOriginY;
    AutoscaleAxes(s, w, h);

    struct Placement {
        int axis;
        double sx, sy, ex, ey, length, grid;
    };
    // The grid length is negative for the top and right axes, as their grid lines run back down or
    // left into the box.
    const Placement placements[4] = {{axis::X, x0, y0, x0 + w, y0, w, h},
                                     {axis::Y, x0, y0, x0, y0 + h, h, w},
                                     {axis::X2, x0, y0 + h, x0 + w, y0 + h, w, -h},
                                     {axis::Y2, x0 + w, y0, x0 + w, y0 + h, h, -w}};
    for (const Placement& p : placements) {
        TAxisSettings& a = gs.axes[static_cast<size_t>(p.axis)];
        a.StartX = p.sx;
        a.StartY = p.sy;
        a.EndX = p.ex;
        a.EndY = p.ey;
        a.AxisLength = p.length;
        // Zero means that no length was chosen: grid lines then cross the whole box, while a
        // length from the block is kept.
        if (a.Line[apart::Grid].Length == 0) a.Line[apart::Grid].Length = p.grid;
        // Names on an x axis stand under the bar groups when the axis has any.
        const bool xAxis = p.axis == axis::X || p.axis == axis::X2;
        const std::vector<double> groups =
            xAxis ? BarGroupsAt(s, p.axis == axis::X ? 1 : 2) : std::vector<double>{};
        if (!DrawAxis(s, a, groups.empty() ? nullptr : &groups)) return false;
    }
    PlaceGraphTitle(s, g.GraphOriginX + g.GraphWidth * 0.5 + g.GraphTitleOffset,
                    g.GraphOriginY + g.GraphHeight + g.GraphTitleDist, x0 + w / 2, g.GraphOriginX,
                    g.GraphOriginX + g.GraphWidth);
    AMove(s, g.GraphOriginX, g.GraphOriginY);
    const TAxisSettings& xa = gs.axes[axis::X];
    const TAxisSettings& ya = gs.axes[axis::Y];
    PlotDataSets(s, {xa.StartX, xa.EndX, ya.StartY, ya.EndY}, false, font);
    return true;
}

} // namespace tavrix
