#include "graphs/GraphStatements.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/KeywordTables.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "graphs/AxisSettings.h"
#include "graphs/DataFile.h"
#include "graphs/GraphSettings.h"
#include "core/Numbers.h"
#include "engine/Settings.h"

namespace tavrix {
namespace {

int Whole(double v) { return SaturatingInt(v); }
int32_t ColourOf(double v) { return ColourNumber(v); }

bool ColourKind(int32_t k) {
    return IsNumericKind(k) || k == ikColour;
}

// title "text" [color c] [hei h] [offset o] [font "name"] [dist d]
void TitleStatement(Session& s) {
    const ItemList& it = s.run.line.items;
    TGraphSettings& g = s.graph.settings;
    int slot = 2;
    while (slot < s.run.line.count && slot <= MaxItemSlot) {
        const int32_t kind = it.Kind(slot);
        if (kind == ikString) {
            g.GraphTitle = it.Text(slot);
            ++slot;
            continue;
        }
        if (kind != ikGraphWord) {
            Fail(s, "G14: Error in setting up Title");
            return;
        }
        const int32_t next = slot + 1 < s.run.line.count ? it.Kind(slot + 1) : ikNone;
        const double v = it.Value(slot + 1);
        switch (static_cast<int>(it.Value(slot))) {
        case gword::Color:
            if (!ColourKind(next)) return void(Fail(s, "G8: Expecting a Title colour parameter"));
            g.GraphTitleColor = ColourOf(v);
            break;
        case gword::Hei:
            if (!IsNumericKind(next))
                return void(Fail(s, "G9: Expecting a Title height parameter"));
            g.GraphTitleHei = std::nearbyint(FontSizePerHeight * v * s.gfx.pixelsPerCm);
            break;
        case gword::Offset:
            if (!IsNumericKind(next))
                return void(Fail(s, "G10: Expecting a Title offset parameter"));
            g.GraphTitleOffset = v;
            break;
        case gword::Font:
            if (next != ikString) return void(Fail(s, "G11: Expecting a Title Font name"));
            g.GraphTitleFont = it.Text(slot + 1);
            break;
        case gword::Dist:
            if (!IsNumericKind(next))
                return void(Fail(s, "G12: Expecting a Title distance parameter"));
            g.GraphTitleDist = v;
            break;
        default: Fail(s, "G13: Illegal Title Parameter"); return;
        }
        slot += 2;
    }
}

// Pairs of (sub-command, number) from slot 1 on; "showdataat" takes x and y.
void DataDisplayPairs(Session& s, int32_t blockKind) {
    const ItemList& it = s.run.line.items;
    TGraphSettings& g = s.graph.settings;
    bool fault = false;
    int slot = 1;
    while (slot + 1 <= s.run.line.count && slot <= MaxItemSlot) {
        // Only a sub-command's value is a word: a number there (1e300) is no pair.
        const bool isWord = it.Kind(slot) == blockKind;
        const int word = isWord ? static_cast<int>(it.Value(slot)) : -1;
        const bool pair = isWord && word >= gcmd::ShowDataAt &&
                          word <= gcmd::ColWidth && IsNumericKind(it.Kind(slot + 1));
        const double v = it.Value(slot + 1);
        if (pair && word == gcmd::ShowDataAt) {
            if (IsNumericKind(it.Kind(slot + 2)) && slot + 2 < s.run.line.count) {
                g.ShowDataX = v;
                g.ShowDataY = it.Value(slot + 2);
                g.ShowData = true;
            } else {
                fault = true;
            }
            slot += 3;
            continue;
        }
        if (!pair) {
            fault = true;
        } else {
            switch (word) {
            case gcmd::FromRow: g.FromRow = Whole(v); break;
            case gcmd::ToRow: g.ToRow = Whole(v); break;
            case gcmd::StepRowBy: g.StepRowBy = Whole(v); break;
            case gcmd::FromCol: g.FromCol = Whole(v); break;
            case gcmd::ToCol: g.ToCol = Whole(v); break;
            case gcmd::StepColBy: g.StepColBy = Whole(v); break;
            default: g.ColWidth = v; break;
            }
        }
        slot += 2;
    }
    if (fault) {
        // The box offers OK, but the run stops either way.
        FailWith(s, "G22: Error in setting data display - previous settings used.",
                 BoxButtons::OKAbort);
    }
}

// data "file"
void DataStatement(Session& s) {
    TGraphSettings& g = s.graph.settings;
    if (s.run.line.items.Kind(2) != ikString || s.run.line.count <= 2) {
        Fail(s, "G2: Expecting a DataSet Name");
        return;
    }
    const std::string name = s.run.line.items.Text(2); // reading the file overwrites the items
    g.DataFileName = name;
    if (ReadDataFile(s, name)) g.DataLoaded = true;
}

// centrecircle r [c1 c2]
void CentreCircleStatement(Session& s) {
    const ItemList& it = s.run.line.items;
    if (!IsNumericKind(it.Kind(2)) || s.run.line.count <= 2) {
        Fail(s, "G23: Error in setting the centre circle - expecting a radius and two colours");
        return;
    }
    s.graph.centreCircleRadius = it.Value(2);
    TGraphSettings& g = s.graph.settings;
    if (s.run.line.count > 3) {
        if (!ColourKind(it.Kind(3))) {
            Fail(s, "G23: Error in setting the centre circle - expecting a radius and two colours");
            return;
        }
        g.CentreCircleLineColor = ColourOf(it.Value(3));
    }
    if (s.run.line.count > 4) {
        if (!ColourKind(it.Kind(4))) {
            Fail(s, "G23: Error in setting the centre circle - expecting a radius and two colours");
            return;
        }
        g.CentreCircleFillColor = ColourOf(it.Value(4));
    }
}

bool OneNumber(Session& s, const char* message, double& out) {
    if (s.run.line.count <= 2 || !IsNumericKind(s.run.line.items.Kind(2))) return Fail(s, message);
    out = s.run.line.items.Value(2);
    return true;
}

} // namespace

int AxisOfSubCommand(bool polar, int subCommand) {
    constexpr int Graph[6] = {axis::X, axis::X2, axis::Y, axis::Y2, axis::Z, axis::Z2};
    constexpr int Polar[6] = {axis::R1, axis::R2, axis::R3, axis::R4, axis::A1, axis::A2};
    const int i = subCommand - gcmd::FirstAxis;
    if (i < 0 || i > 5) return -1;
    return polar ? Polar[i] : Graph[i];
}

void GraphStatement(Session& s) {
    const ItemList& it = s.run.line.items;
    const bool polar = it.Kind(1) == ikPolarCommand;
    TGraphSettings& g = s.graph.settings;
    const int word = static_cast<int>(it.Value(1));
    double v = 0;
    switch (word) {
    case gcmd::Data: DataStatement(s); return;
    case gcmd::FullSize: g.FullSize = true; return;
    case gcmd::HScale:
        if (OneNumber(s, "G5: Expecting a number after hscale", v)) {
            g.HScale = v;
            g.FullSize = false;
        }
        return;
    case gcmd::VScale:
        if (OneNumber(s, "G15: Expecting a number after vscale", v)) {
            g.VScale = v;
            g.FullSize = false;
        }
        return;
    case gcmd::TextWidth:
        if (OneNumber(s, "G6: Expecting a number after textwidth", v)) s.gfx.fontWidthFactor = v;
        return;
    case gcmd::NoBox: g.NoBox = true; return;
    case gcmd::Size:
        if (s.run.line.count <= 3 || !IsNumericKind(it.Kind(2)) || !IsNumericKind(it.Kind(3))) {
            Fail(s, "G7: Expecting a width and a height after size");
            return;
        }
        g.GraphWidth = it.Value(2);
        g.GraphHeight = it.Value(3);
        return;
    case gcmd::Title: TitleStatement(s); return;
    case gcmd::CentreCircle:
        if (polar) CentreCircleStatement(s);
        return;
    default: break;
    }
    if (word >= gcmd::FirstAxis && word <= gcmd::LastAxis) {
        const int index = AxisOfSubCommand(polar, word);
        AxisSettings(s, s.graph.axes[static_cast<size_t>(index)], word - gcmd::FirstAxis + 1);
        return;
    }
    if (word >= gcmd::ShowDataAt && word <= gcmd::ColWidth)
        DataDisplayPairs(s, polar ? ikPolarCommand : ikGraphCommand);
    // "bar", "fill", "setkey" and the placeholders do nothing.
}

namespace {

bool Numeric(const Session& s, int slot) {
    return slot < s.run.line.count && IsNumericKind(s.run.line.items.Kind(slot));
}

} // namespace

void DataSetStatement(Session& s) {
    const ItemList& it = s.run.line.items;
    const int n = static_cast<int>(it.Value(1));
    if (n < 0 || n >= DataSetCount) return;
    if (!s.graph.dataSetUsed[static_cast<size_t>(n)]) {
        s.graph.dataSetUsed[static_cast<size_t>(n)] = true;
        ResetDataSet(s, n);
        // In a polar block a set starts on the first angle and radius axes.
        if (s.run.inPolarBlock) {
            s.graph.dataSets[static_cast<size_t>(n)].XAxisSel = 3;
            s.graph.dataSets[static_cast<size_t>(n)].YAxisSel = 3;
        }
    }
    TDataSetSettings& d = s.graph.dataSets[static_cast<size_t>(n)];
    bool lineSeen = false, markerSeen = false;
    int slot = 2;
    while (slot < s.run.line.count && slot <= MaxItemSlot) {
        const int32_t kind = it.Kind(slot);
        if (kind == ikMarker && markerSeen) {
            d.MarkerName = it.Text(slot);
            d.MarkerIndex = static_cast<int>(it.Value(slot));
            ++slot;
            continue;
        }
        if (kind != ikDataSetParam) return void(Fail(s, "S42: Invalid data parameter"));
        const int word = static_cast<int>(it.Value(slot));
        const int a = slot + 1;
        const double v = it.Value(a);
        const bool number = Numeric(s, a);
        const bool colour = a < s.run.line.count && ColourKind(it.Kind(a));
        int used = 2;
        switch (word) {
        case dsp::Line:
            d.LineOn = lineSeen = true;
            used = 1;
            break;
        case dsp::Marker:
            d.MarkerOn = markerSeen = true;
            used = 1;
            break;
        case dsp::Err:
            d.ErrOn = true;
            used = 1;
            break;
        case dsp::ErrWidth:
            if (!number || !(v > 0))
                return void(Fail(s, "S26: Error in setting vertical error bar"));
            d.ErrWidth = v;
            break;
        case dsp::ErrUp:
            if (!number) return void(Fail(s, "S27: Error in setting error-up "));
            d.ErrUp = std::fabs(v);
            break;
        case dsp::ErrDown:
            if (!number) return void(Fail(s, "S28: Error in setting error-down "));
            d.ErrDown = -std::fabs(v);
            break;
        case dsp::HErrWidth:
            if (!number || !(v > 0))
                return void(Fail(s, "S29:Error in setting horizontal error bar "));
            d.HErrWidth = v;
            break;
        case dsp::HErrLeft:
            if (!number) return void(Fail(s, "S30: Error in setting error-left "));
            d.HErrLeft = std::fabs(v);
            break;
        case dsp::HErrRight:
            if (!number) return void(Fail(s, "S31:Error in setting error-right "));
            d.HErrRight = -std::fabs(v);
            break;
        case dsp::LineStyle:
            if (!number || !lineSeen) return void(Fail(s, "S32: Error in setting data line style"));
            d.LineStyle = Whole(v);
            break;
        case dsp::LineWidth:
            if (!number || !lineSeen) return void(Fail(s, "S33: Error in setting data line width"));
            d.LineWidth = v;
            break;
        case dsp::LineColor:
            if (!colour || !(lineSeen || markerSeen))
                return void(Fail(s, "S334: Error in setting data line color"));
            (lineSeen ? d.LineColor : d.MarkerLineColor) = ColourOf(v);
            break;
        case dsp::Border: {
            const bool onOff =
                it.Kind(a) == ikDataSetParam && (it.Value(a) == dsp::On || it.Value(a) == dsp::Off);
            if (!onOff || !markerSeen || a >= s.run.line.count)
                return void(Fail(s, "S35: Error in setting marker border."));
            d.MarkerBorder = it.Value(a) == dsp::On ? 1 : 0;
            break;
        }
        case dsp::Size:
            if (!number || !markerSeen) return void(Fail(s, "S36: Error in setting marker size"));
            d.MarkerSize = std::nearbyint(std::clamp(0.5 * s.gfx.pixelsPerCm * v, -1e6, 1e6)) + 1;
            break;
        case dsp::FillColor:
            if (!colour || !markerSeen)
                return void(Fail(s, "S38: Error in setting marker fill colour"));
            d.MarkerFillColor = ColourOf(v);
            break;
        case dsp::Smooth:
            d.SmoothOn = true;
            if (number) {
                d.Smoothing = std::max(0, Whole(v)); // a negative count counts as 0
            } else if (a < s.run.line.count && it.Kind(a) != ikDataSetParam) {
                return void(Fail(s, "S39: Error in setting Smoothing factor"));
            } else {
                used = 1;
            }
            break;
        case dsp::XAxis:
        case dsp::X2Axis: d.XAxisSel = word - dsp::XAxis + 1, used = 1; break;
        case dsp::YAxis:
        case dsp::Y2Axis: d.YAxisSel = word - dsp::YAxis + 1, used = 1; break;
        case dsp::ZAxis:
        case dsp::Z2Axis: d.ZAxisSel = word - dsp::ZAxis + 1, used = 1; break;
        case dsp::R1Axis:
        case dsp::R2Axis:
        case dsp::R3Axis:
        case dsp::R4Axis: d.YAxisSel = word - dsp::R1Axis + 3, used = 1; break;
        case dsp::A1Axis:
        case dsp::A2Axis: d.XAxisSel = word - dsp::A1Axis + 3, used = 1; break;
        case dsp::Use:
            if (it.Kind(a) != ikDataSetParam || it.Value(a) < dsp::XAxis ||
                it.Value(a) > dsp::A2Axis || a >= s.run.line.count)
                return void(Fail(s, "S40: Error in use assignment"));
            used = 1; // the axis word is read next
            break;
        case dsp::XIsCol: {
            const int column = Whole(v);
            if (!number || column < 0 || column >= DataColumnCount)
                return void(Fail(s, "S41: Error in resetting x data column"));
            d.XColumn = column;
            break;
        }
        // Recognised words without effect; those that stand for a number take it along.
        case dsp::From:
        case dsp::SmoothM:
        case dsp::XMin:
        case dsp::XMax:
        case dsp::YMin:
        case dsp::YMax: used = number ? 2 : 1; break;
        case dsp::Autoscale:
        case dsp::HErr:
        case dsp::Key:
        case dsp::NoMiss:
        case dsp::On:
        case dsp::Off: used = 1; break;
        default: return void(Fail(s, "S42: Invalid data parameter"));
        }
        slot += used;
    }
}

} // namespace tavrix
