#pragma once
// Axes that fit their data ("xaxis auto") and axes of dates ("xaxis dates"). The
// choices are plain functions over numbers, so that they can be tested alone;
// AutoscaleAxes applies them to the graph's axis records before they are drawn.

#include <string>
#include <vector>

#include "core/GraphState.h"

namespace tavrix {

struct Session;

// A straight axis fitted to values from lo to hi: Min and Max on whole steps of
// 1, 2 or 5 x 10^n, at most `most` steps between them (and as many as allow);
// subSteps parts to a step for the sub ticks, `places` decimals to a label.
struct LinearFit {
    double min = 0, max = 0, step = 0;
    int subSteps = 1;
    int places = 0;
};
// most of at least 1. A range with no length is widened round its value first.
LinearFit FitLinear(double lo, double hi, int most);

// A logarithmic axis fitted to positive values from lo to hi: whole decades.
void FitLog(double lo, double hi, double& min, double& max);

// The label of the decade 10^n on a fitted logarithmic axis: "10", "0.01", or
// "10^n" beyond 10^-3 .. 10^6.
std::string DecadeLabel(int n);

// The units of date ticks.
namespace dateunit {
enum : int { Days, Months, Years, Weeks };
} // namespace dateunit

// Date ticks: every `step` days, months, years or weeks (on Mondays).
struct DateSpacing {
    int unit = 0, step = 1;
};
// The days of one unit, as near as one number gives them (a month 30.44 days).
double DateUnitDays(int unit);
// The first whole unit (day, Monday, first of a month, first of January) at or
// after date number v.
double WholeUnitAtOrAfter(double v, int unit);
// The finest spacing of whole days, months, quarters or years that gives at
// most `most` ticks from lo to hi (date numbers).
DateSpacing ChooseDateSpacing(double lo, double hi, int most);
// The ticks of the spacing from the first at or below lo to the first at or above hi.
std::vector<double> DateTicks(double lo, double hi, DateSpacing spacing);
// The date of date number v in a layout of the date functions: yyyy, yy, mmmm
// (month name), mmm (its first three letters), mm, m, dd, d; other characters
// stand as they are.
std::string DateText(double v, const std::string& layout);
// The layout used when the listing gives none: yyyy-mm-dd, or one that suits the
// date ticks chosen.
std::string DefaultDateLayout(const TAxisSettings& a);

// Fits every straight graph axis that asks for it ("auto") to the values of the data sets
// drawn on it, and chooses date ticks; lengthX and lengthY are the lengths in cm
// of the x and y axes as they will be placed.
void AutoscaleAxes(Session& s, double lengthX, double lengthY);
// The same for the radius and angle axes of a polar graph of the radius (cm).
void AutoscalePolarAxes(Session& s, double radius);

} // namespace tavrix
