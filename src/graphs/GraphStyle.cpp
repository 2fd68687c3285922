/*
 * Applies a graph's look in two stages. StyleStatement checks the word, stores it in the settings
 * and, for modern, at once overwrites fonts, sizes and grid colours in the axis records through
 * ModernLook and ModernAxis. PlaceGraphTitle and GraphSmoothing read the stored style later, while
 * the graph is drawn, so the style line has to run before either of them.
 */
#include "graphs/GraphStyle.h"

#include <algorithm>
#include <cmath>

#include "core/KeywordTables.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "engine/Lines.h"
#include "engine/Text.h"
#include "graphs/AxisStyle.h"

namespace tavrix {
namespace {

constexpr const char* ModernFace = "Arial"; // a sans face on every system
constexpr double ModernLabelsPerCm = 0.17; // text size per pixel per cm
constexpr double ModernTitleRatio = 1.4;   // graph title to labels
constexpr int32_t LightGrey = 0xD9D9D9, LighterGrey = 0xEEEEEE;

// The records the modern look rewrites in a graph block and in a polar block.
constexpr int GraphAxes[] = {axis::X, axis::X2, axis::Y, axis::Y2};
constexpr int PolarAxes[] = {axis::R1, axis::R2, axis::R3, axis::R4, axis::A1, axis::A2};

void ModernAxis(TAxisSettings& a, double labels, bool horizontal) {
    for (TAxisText& t : a.Text)
        t.Font = ModernFace;
    a.Text[atext::Labels].Hei = labels;
    a.Text[atext::Title].Hei = labels;
    a.Text[atext::Names].Hei = labels;
    // At 85% of the labels, but held at 9: labels of 17 give 14.45, so 14, while labels of 10 give
    // 8.5 and end at 9.
    a.Text[atext::MidLabels].Hei = std::max(9.0, std::nearbyint(0.85 * labels));
    a.Text[atext::Names].Color = a.Text[atext::Labels].Color;
    if (horizontal) {
        a.Text[atext::Names].Offset = 0;
        a.Text[atext::Names].Centred = true;
    }
    a.Line[apart::Grid].Color = a.Line[apart::MidGrid].Color = LightGrey;
    a.Line[apart::SubGrid].Color = LighterGrey;
    for (int part : {apart::Grid, apart::MidGrid, apart::SubGrid})
        a.Line[static_cast<size_t>(part)].Style = PenStyle::Solid;
}

void ModernLook(Session& s, bool polar) {
    GraphState& gs = s.graph;
    const double labels = ModernLabelSize(s.gfx.pixelsPerCm);
    if (polar) {
        for (int index : PolarAxes) {
            TAxisSettings& a = gs.axes[static_cast<size_t>(index)];
            ModernAxis(a, labels, false);
            // One radius axis, so one column of its labels and one set of circles.
            if (index != axis::A1 && index != axis::A2) a.StepAngle = 0;
        }
    } else {
        for (int index : GraphAxes)
            ModernAxis(gs.axes[static_cast<size_t>(index)], labels,
                       index == axis::X || index == axis::X2);
    }
    TGraphSettings& g = gs.settings;
    g.GraphTitleFont = ModernFace;
    g.GraphTitleHei = std::nearbyint(ModernTitleRatio * labels);
    g.GraphTitleOffset = 0;
}

} // namespace

double ModernLabelSize(double pixelsPerCm) {
    // At 100 pixels per cm this gives 17; at 40 it gives 6.8, rounded to 7 and raised to 9.
    return std::max(9.0, std::nearbyint(ModernLabelsPerCm * pixelsPerCm));
}

// style classic|modern
void StyleStatement(Session& s, bool polar) {
    const ItemList& it = s.run.line.items;
    const int word = static_cast<int>(it.Value(2));
    if (s.run.line.count <= 2 || it.Kind(2) != ikGraphWord ||
        (word != gword::Classic && word != gword::Modern)) {
        Fail(s, "G73: A graph style is classic or modern");
        return;
    }
    TGraphSettings& g = s.graph.settings;
    // Choosing classic changes this one field: what an earlier modern line wrote into the axis and
    // title records stays there.
    g.Style = word == gword::Modern ? graphstyle::Modern : graphstyle::Classic;
    if (g.Style == graphstyle::Modern) ModernLook(s, polar);
}

void PlaceGraphTitle(Session& s, double x, double y, double centreX, double left, double right) {
    const TGraphSettings& g = s.graph.settings;
    const double angle = s.gfx.textAngle;
    double size = g.GraphTitleHei;
    SetGraphFont(s, g.GraphTitleFont, size, g.GraphTitleColor);
    if (g.Style == graphstyle::Modern) {
        double w = 0, h = 0;
        const double room = right - left;
        if (MeasureText(s, g.GraphTitle, w, h) && w > 0) {
            w /= s.gfx.scalePx;
            // Smaller until it fits, never under the readable size.
            while (w > room && size > 9) {
                // Each pass scales by the overshoot and measures again, as text width need not
                // follow the size exactly: size 24 at width 600 in a room of 400 becomes 16. A
                // room of zero or less goes straight to 9.
                size = std::max(9.0, std::floor(size * room / w));
                SetGraphFont(s, g.GraphTitleFont, size, g.GraphTitleColor);
                if (!MeasureText(s, g.GraphTitle, w, h)) break;
                w /= s.gfx.scalePx;
            }
            // std::clamp needs its upper bound no lower than its lower one, hence the inner max. A
            // title still too wide at 9 starts at left and runs past right.
            x = std::clamp(centreX + g.GraphTitleOffset - w / 2, left, std::max(left, right - w));
        }
    }
    AMove(s, x, y);
    PlaceText(s, g.GraphTitle, angle);
    RestoreGraphFont(s);
    s.gfx.textAngle = angle;
}

// The flag is saved before it is changed, and classic leaves it as it was.
GraphSmoothing::GraphSmoothing(Session& s) : s_(s), kept_(s.gfx.picture.antialias) {
    if (s.graph.settings.Style == graphstyle::Modern) s_.gfx.picture.antialias = true;
}

GraphSmoothing::~GraphSmoothing() {
    s_.gfx.picture.antialias = kept_;
}

} // namespace tavrix
