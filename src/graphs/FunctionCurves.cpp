/*
 * Turns a data set's expression in x into a row of points ready to be drawn as a curve. The
 * sampling range comes from the set itself, from the x axis, or from the x values of the other
 * sets on that axis. The letter x is a session variable, so it is borrowed for the sampling and
 * put back before the function returns.
 */
#include "graphs/FunctionCurves.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "core/LongWork.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "graphs/SeriesWords.h"
#include "expr/Variables.h"
#include "graphs/Plotting.h"
#include "graphs/RowExpressions.h"

namespace tavrix {
namespace {

// The x extent of the other sets drawn on the x axis `xsel`: false when there is none.
bool OtherDataRange(const Session& s, int self, int xsel, double& lo, double& hi) {
    // With lo at plus and hi at minus infinity, no points leave hi below lo, and the last line
    // then gives false. Points that share a single x give false too, as they span nothing.
    lo = std::numeric_limits<double>::infinity();
    hi = -lo;
    std::vector<SeriesPoint> points;
    for (int n = 0; n < DataSetCount; ++n) {
        const size_t i = static_cast<size_t>(n);
        const TDataSetSettings& d = s.graph.dataSets[i];
        // Sets with a function are left out, as their own points depend on an axis range.
        if (n == self || !s.graph.dataSetUsed[i] || d.XAxisSel != xsel || !d.Function.empty())
            continue;
        SetPoints(s, n, points);
        for (const SeriesPoint& p : points) {
            lo = std::min(lo, p.x);
            hi = std::max(hi, p.x);
        }
    }
    return hi > lo;
}

} // namespace

std::vector<double> SampleXs(double a, double b, int n, bool logarithmic) {
    std::vector<double> xs;
    // Two samples are the least, or k / (n - 1) would divide by zero.
    if (n < 2) n = 2;
    xs.reserve(static_cast<size_t>(n));
    const bool lg = logarithmic && a > 0 && b > 0;
    const double from = lg ? std::log(a) : a, to = lg ? std::log(b) : b;
    for (int k = 0; k < n; ++k) {
        // The last sample takes the end itself, free of rounding. From 1 to 100 with n = 3 on a
        // logarithmic axis, the middle is exp(2.303), about 10.
        const double t = k == n - 1 ? to : from + (to - from) * k / (n - 1);
        xs.push_back(lg ? (k == 0 ? a : k == n - 1 ? b : std::exp(t)) : t);
    }
    return xs;
}

bool SampleFunction(Session& s, int n) {
    GraphState& gs = s.graph;
    const size_t i = static_cast<size_t>(n);
    const TDataSetSettings& d = gs.dataSets[i];
    const int xsel = d.XAxisSel;
    const int axisIndex = xsel == 2 ? axis::X2 : xsel == 3 ? axis::A1 : xsel == 4 ? axis::A2 : axis::X;
    const TAxisSettings& xa = gs.axes[static_cast<size_t>(axisIndex)];
    double a = xa.Min, b = xa.Max;
    if (d.FunctionRange) {
        a = d.FunctionFrom;
        b = d.FunctionTo;
    } else if (xa.Auto) {
        double lo = 0, hi = 0;
        if (OtherDataRange(s, n, xsel, lo, hi)) {
            // An end marked as kept stays as the axis has it; the other end follows the data.
            a = (xa.AutoKept & autoset::Min) ? xa.Min : lo;
            b = (xa.AutoKept & autoset::Max) ? xa.Max : hi;
        }
    }
    std::vector<TSeriesState::Point>& points = gs.series.points[i];
    points.clear();
    gs.series.worked[i] = true;
    double kept = 0;
    const std::string** noText = nullptr;
    GetVariable(s, "x", kept, noText);
    QuietExpression e(s, d.Function);
    bool failed = false, stopped = false;
    for (double x : SampleXs(a, b, d.FunctionPoints, xa.Scale == 2)) {
        if (!KeepWorking(s, 1)) { // the run ends with its own message
            stopped = true;
            break;
        }
        double v = x;
        SetVariable(s, "x", v, "");
        double y = 0;
        const bool has = e.Value(y);
        // No value without text or a fault is a gap in the curve: the point is stored with has =
        // false and the sampling goes on.
        if (!has && (e.GaveText() || e.Fault())) {
            failed = true;
            break;
        }
        points.push_back({x, has ? y : 0, has});
    }
    // Stands before the returns below, so a stopped or failed sampling gives x back too.
    SetVariable(s, "x", kept, "");
    if (stopped) return false;
    if (!failed) return true;
    points.clear();
    return Fail(s, "G99: " + DataSetName(n) + " function \"" + d.Function +
                       "\" must be an expression in x that gives a number");
}

} // namespace tavrix
