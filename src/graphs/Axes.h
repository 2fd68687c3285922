#pragma once
// Straight graph axes, linear and logarithmic: grid, ticks of three kinds, labels,
// names, the axis line and the title, all placed from the axis record. The tick
// choice is made by plain functions over numbers, so that it can be tested alone.

#include <string>
#include <vector>

#include "core/GraphState.h"

namespace tavrix {

struct Session;

// More marks than this on one series are refused: such an axis would take minutes.
inline constexpr int MaxSeriesMarks = 10000;

// The word that names the axis record in a listing ("xaxis", "r2axis", "aaxis"),
// or "axis" for a record outside the session's table.
std::string AxisWordOf(const Session& s, const TAxisSettings& a);

// The refusals of an axis that cannot be drawn; each names the axis, and A40 the
// series and the settings that give it.
std::string LogRangeMessage(const std::string& axisWord);
std::string EmptyRangeMessage(const std::string& axisWord);
std::string SeriesMessage(const std::string& axisWord, int part, double step);
std::string DecadesMessage(const std::string& axisWord, double decades);

// The text of a label (part atext::Labels or atext::MidLabels) at value v.
std::string AxisLabelText(const TAxisSettings& a, int part, double v);

// A series given as a count of parts: `n` above 0 divides `whole` into n steps
// starting at `wholeStart`; otherwise start and step stay as they were set.
inline void DivideSeries(int n, double wholeStart, double whole, double& start, double& step) {
    if (n <= 0) return;
    start = wholeStart;
    step = whole / n;
}

// The values a tick or grid series visits, from `start` by `step`, while they
// stay within [lo, hi] (below hi when `belowHi`). The first value is always
// visited, in range or not; when it lies below lo the series goes on at the first
// value at or above lo, on the grid of start + k step. False when step is not
// above 0 or more than MaxSeriesMarks values would be visited.
bool SeriesValues(double start, double step, double lo, double hi, bool belowHi,
                  std::vector<double>& values);

// The positions drawn inside a decade of a logarithmic axis: k = first, first +
// step, ... below 20 (after k = 8 a pattern from 1 goes on by 2); position k is
// the value D (1 + k/2).
struct LogPattern {
    int first = 2, step = 2;
    int count = 9; // the count that the pattern stands for
};
// The pattern from a count (when above 0), else from a spacing (when above 0),
// else (2, 2).
LogPattern ChooseLogPattern(int count, double spacing);
// The k of every position of the pattern, in order.
std::vector<int> LogPositions(const LogPattern& p);

// Draws the axis of the record, whose StartX .. EndY are placed. Writes back the
// derived spacings, AxisLength, Direction and the label flags that nofirst and
// nolast clear. A range that cannot be drawn (Max = Min; a logarithmic Min or Max
// not above 0) or a series that cannot be drawn stops the run with its message
// before anything is drawn, and returns false. Leaves the current point at the
// axis start. With namesAt (the middles of a graph's bar groups) a straight
// axis writes its k-th name centred at the k-th value of namesAt, not at its
// k-th tick.
bool DrawAxis(Session& s, TAxisSettings& a, const std::vector<double>* namesAt = nullptr);

} // namespace tavrix
