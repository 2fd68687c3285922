#pragma once
// Function curves ("dNN function \"expression in x\" [from a to b] [points n]"):
// the expression sampled at n x values from a to b (evenly; evenly in the
// logarithm on a logarithmic x axis) with the letter x set to each, and drawn as
// a line. A sample where the expression has no value (sqrt(x) below 0, 1/x at 0)
// breaks the line; no box is shown for it. Without "from", the samples span the
// x axis's range: Min to Max, or on an "auto" x axis the other data drawn on it.
// The letter x keeps its value.

#include <vector>

namespace tavrix {

struct Session;

// The x values of n samples from a to b; on a logarithmic axis (both above 0)
// evenly in the logarithm.
std::vector<double> SampleXs(double a, double b, int n, bool logarithmic);

// Samples set n's function into its worked points. An expression that gives text
// or cannot be read stops the run with G99. False after a message.
bool SampleFunction(Session& s, int n);

} // namespace tavrix
