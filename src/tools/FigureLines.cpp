#include "tools/FigureLines.h"

#include "core/Session.h"
#include "engine/Mapping.h"
#include "expr/NumberText.h"
#include "statements/Dispatcher.h"
#include "translate/Translator.h"

namespace tavrix {

TPointD PixelToBase(const Session& s, TPoint pixel) {
    return ApplyTransform(InvertTransform(s.gfx.transformStack[0]), PixelToWorld(s, pixel));
}

TPoint BaseToPixel(const Session& s, TPointD p) {
    return WorldToPixel(s, ApplyTransform(s.gfx.transformStack[0], p));
}

std::string ToolNumber(const Session& s, double v) {
    return FormatNumber(v, s.expr.numberWidth, s.expr.numberDecimals);
}

std::string FigureLine(const Session& s, const char* word, std::initializer_list<double> values) {
    std::string line = word;
    bool first = true;
    for (double v : values) {
        if (!first) line += ' ';
        line += ToolNumber(s, v);
        first = false;
    }
    return line;
}

std::string MoveLine(const Session& s, TPointD p) {
    return FigureLine(s, " Amove   ", {p.x, p.y});
}

bool ExecuteLines(Session& s, const std::vector<std::string>& lines) {
    GraphicsState& g = s.gfx;
    RunState& run = s.run;
    // The lines are appended at the end of the listing, outside every block.
    const TTransform current = g.currentTransform, inverse = g.inverseTransform;
    g.currentTransform = g.transformStack[0];
    g.inverseTransform = InvertTransform(g.currentTransform);
    // A line between runs: no skipping, no graph block, the command words on.
    const RunState saved = run;
    run.skipping = run.noEvaluation = run.dataMode = false;
    run.inGraphBlock = run.inPolarBlock = run.axisParamMode = run.dataSetParamMode = false;
    run.commandWordsOn = true;
    run.end = RunEnd::Running;
    bool ok = true;
    for (const std::string& line : lines) {
        const int count = TranslateLine(s, line + "  "); // the fetcher's two trailing blanks
        if (count >= 0 && !run.Failed()) {
            run.line.count = count;
            ExecuteLine(s, false);
        }
        if (count < 0 || run.end != RunEnd::Running) {
            ok = false;
            break;
        }
    }
    // The state of the finished run comes back, its items and how it ended too.
    run = saved;
    g.currentTransform = current;
    g.inverseTransform = inverse;
    return ok;
}

} // namespace tavrix
