#pragma once
// The graph subsystem's records that live in the session.

#include "graphs/DataMapping.h"

namespace tavrix {

struct GraphState {
    TDataMapping dataMapping;
    double centreCircleRadius = 0; // polar plots; reset at every run start
};

} // namespace tavrix
