#pragma once
// The session owns every record of interpreter state for the program's life:
// run state, item lists, variables, expression settings, control nesting,
// graphics state. Subsystems are free functions taking the session first.
// Nothing here is global: every test makes a fresh session.

#include <array>
#include <cstdint>

#include "core/ControlState.h"
#include "core/ExprState.h"
#include "core/FunctionLibrary.h"
#include "core/GraphState.h"
#include "core/GraphicsState.h"
#include "core/Host.h"
#include "core/KeywordTables.h"
#include "core/RunState.h"
#include "core/VariableStore.h"

namespace tavrix {

struct Session {
    // The function library is the assembled one of every expression function
    // (AllFunctions in run/), passed in by whoever makes the session.
    Session(Host& h, const FunctionLibrary& library) : host(h), functions(library) {
        colourValues = DefaultColourValues;
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Host& host;
    const FunctionLibrary& functions;
    RunState run;
    VariableStore vars;
    ExprState expr;
    ControlState control;
    GraphicsState gfx;
    GraphState graph;
    std::array<int32_t, ColourValueSlots> colourValues{};
};

} // namespace tavrix
