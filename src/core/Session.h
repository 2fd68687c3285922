#pragma once
// The session owns every record of interpreter state for the program's life:
// run state, item lists, variables, expression settings, control nesting,
// graphics state. Subsystems are free functions taking the session first.
// Nothing here is global: every test makes a fresh session.

#include <array>
#include <cstdint>

#include "core/ControlState.h"
#include "core/ExprState.h"
#include "core/GraphState.h"
#include "core/GraphicsState.h"
#include "core/Host.h"
#include "core/KeywordTables.h"
#include "core/RunState.h"
#include "core/VariableStore.h"

namespace tavrix {

struct Session {
    explicit Session(Host& h) : host(h) { colourValues = DefaultColourValues; }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Host& host;
    RunState run;
    VariableStore vars;
    ExprState expr;
    ControlState control;
    GraphicsState gfx;
    GraphState graph;
    std::array<int32_t, ColourValueSlots> colourValues{};
};

} // namespace tavrix
