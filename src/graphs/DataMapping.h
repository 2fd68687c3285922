#pragma once
// Graph coordinates to page coordinates through the current data-to-page mapping.

#include "core/GraphState.h"

namespace tavrix {

struct Session;

// Maps the data point (x, y) to the page. On a logarithmic axis a value that is
// not positive shows G31/G32, sets RunError and returns false.
bool GraphToPage(Session& s, const TDataMapping& m, double x, double y, double& px, double& py);

} // namespace tavrix
