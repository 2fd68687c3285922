/*
 * Turns the first three logical lines of the listing into page settings and brings the graphics
 * state to its starting position. StartRun fetches and translates a line, and ParseHeaderLine
 * stores its numbers and adds its bit to a running sum. The loop goes on after an error, so one
 * start can report faults in several header lines. View and transform are set up last, because
 * they are computed from the page values just read.
 */
#include "run/RunStart.h"

#include <cmath>
#include <string>

#include "engine/Surface.h"
#include "run/LineFetcher.h"
#include "core/Messages.h"
#include "run/RunLoop.h"
#include "core/Session.h"
#include "statements/Subroutines.h"
#include "translate/Translator.h"
#include "core/ListingAccess.h"

namespace tavrix {
namespace {

constexpr int PixelsPerCmBit = 1, WindowOriginBit = 2, SizeBit = 4;
// The bits are added, not or-ed, so a repeated line shows: with three lines only one of each kind
// gives 1 + 2 + 4 = 7, while size, size, pixelspercm gives 9.
constexpr int CompleteHeader = PixelsPerCmBit + WindowOriginBit + SizeBit;

void StartView(Session& s) {
    GraphicsState& g = s.gfx;
    g.homeOriginX = g.viewOriginX = g.windowOriginX;
    g.homeOriginY = g.viewOriginY = g.windowOriginY;
    g.homeWidthCm = g.viewWidthCm = g.pageWidthCm;
    g.homeHeightCm = g.viewHeightCm = g.pageHeightCm;
    g.homeZoom = g.zoom = 1.0;
    g.panOffsetX = g.panOffsetY = 0;
}

// The first test turns away NaN as well, since a comparison with NaN is false; isfinite turns away
// infinity.
bool IsPositive(double v) {
    return v > 0 && std::isfinite(v);
}

} // namespace

bool ParseHeaderLine(Session& s, int& headerSet) {
    RunState& run = s.run;
    const ItemList& it = run.line.items;
    run.commandWordsOn = true;
    run.inGraphBlock = run.inPolarBlock = false;
    if (it.Kind(1) != ikCommand) return false;
    const int word = static_cast<int>(it.Value(1));
    GraphicsState& g = s.gfx;
    const bool twoNumbers =
        run.line.count > 2 && IsNumericKind(it.Kind(2)) && IsNumericKind(it.Kind(3));
    switch (word) {
    // A page has a size: zero, negative or endless numbers are the header's error.
    case cmd::PixelsPerCm:
        headerSet += PixelsPerCmBit;
        if (!IsNumericKind(it.Kind(2)) || !IsPositive(it.Value(2))) return false;
        g.pixelsPerCm = it.Value(2);
        return true;
    case cmd::WindowOrigin:
        headerSet += WindowOriginBit;
        if (!twoNumbers) return false;
        g.windowOriginX = it.Value(2);
        g.windowOriginY = it.Value(3);
        return true;
    case cmd::Size:
        headerSet += SizeBit;
        if (!twoNumbers || !IsPositive(it.Value(2)) || !IsPositive(it.Value(3))) return false;
        g.pageWidthCm = it.Value(2);
        g.pageHeightCm = it.Value(3);
        return true;
    default: return false;
    }
}

bool StartRun(Session& s) {
    RunState& run = s.run;
    run.startLineIndex = 1;
    int headerSet = 0;
    ClearSubroutineTable(s);
    bool failed = false;
    std::string line;
    for (int n = 0; n < 3; ++n) {
        run.end = RunEnd::Running; // each header line is judged on its own
        // When TranslateLine returns a negative count, this 0 stays, so twoNumbers cannot pass on
        // the count of an earlier line.
        run.line.count = 0;
        if (!FetchLogicalLine(s, run.startLineIndex, line)) {
            Fail(s, "I1: Error in reading source line" + RightAligned(run.startLineIndex, 5) +
                        "during startup");
        } else {
            const int count = TranslateLine(s, line);
            if (count >= 0) run.line.count = count;
        }
        if (run.Failed()) {
            Fail(s, "I2: Unidentified parameter in source line" +
                        RightAligned(run.startLineIndex, 5) + "during startup");
            // Kept apart from run.end, which the next pass sets back to Running.
            failed = true;
        } else if (!ParseHeaderLine(s, headerSet)) {
            failed = true;
        }
    }
    const bool complete = !failed && headerSet == CompleteHeader;
    if (!complete) Fail(s, "I3: The set of source lines used during startup is incorrect ");
    if (!complete || !CheckPageSize(s)) {
        ListingAccess::Insert(s, run.startLineIndex, ReportSeparator);
        ListingAccess::Insert(s, run.startLineIndex + 1, ReportStartError);
        return false;
    }
    run.end = RunEnd::Running;
    StartView(s);
    SizeDisplayForPage(s);
    GraphicsState& g = s.gfx;
    g.currentTransform = TTransform{};
    // With "windoworigin 2 3" the translation becomes (-2, -3).
    g.currentTransform.Tx = -g.windowOriginX;
    g.currentTransform.Ty = -g.windowOriginY;
    g.inverseTransform = InvertTransform(g.currentTransform);
    // Level 0 is the base that EndStatement copies back when the outermost transform block closes.
    g.transformStack[0] = g.currentTransform;
    return true;
}

} // namespace tavrix
