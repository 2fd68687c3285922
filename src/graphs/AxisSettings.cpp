#include "graphs/AxisSettings.h"

#include <cmath>

#include "core/GraphState.h"
#include "core/KeywordTables.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/Numbers.h"
#include "engine/Settings.h"

namespace tavrix {
namespace {

// The group a parameter addresses: the word right after the sub-command.
bool IsGroupWord(int word) {
    switch (word) {
    case axp::Side:
    case axp::Ticks:
    case axp::MidTicks:
    case axp::SubTicks:
    case axp::Grid:
    case axp::MidGrid:
    case axp::SubGrid:
    case axp::Title:
    case axp::Labels:
    case axp::MidLabels:
    case axp::Names:
    case axp::Places:
    case axp::MidPlaces: return true;
    default: return false;
    }
}

constexpr int NoGroup = -1;

struct Parser {
    Session& s;
    TAxisSettings& a;
    int axisNumber;
    int group = NoGroup;
    const ItemList& it;
    int count;

    bool Polar() const { return s.run.inPolarBlock; }
    bool AngleAxis() const { return Polar() && axisNumber >= 5; }
    bool Numeric(int slot) const { return slot < count && IsNumericKind(it.Kind(slot)); }
    bool ColourValue(int slot) const {
        return slot < count && (IsNumericKind(it.Kind(slot)) || it.Kind(slot) == ikColour);
    }
    static int32_t Colour(double v) { return ColourNumber(v); }
    static int Whole(double v) { return SaturatingInt(v); }

    // Returns the number of slots consumed, or 0 when the line ends (after a message).
    int Element(int slot);
    int Switch(int word);
    int Simple(int slot, int word);
    int Grouped(int slot, int word);
    int String(int slot);
    int Number(int slot);
};

int Parser::Switch(int word) {
    switch (word) {
    case axp::Log: a.Scale = 2; return 1;
    case axp::Linear:
    case axp::Prob: a.Scale = 1; return 1;
    case axp::Negate: a.Negate = true; return 1;
    case axp::Polar: a.PolarAxis = true; return 1;
    case axp::NoFirst: a.NoFirst = true; return 1;
    case axp::NoLast: a.NoLast = true; return 1;
    case axp::On:
    case axp::Off: {
        const bool on = word == axp::On;
        switch (group) {
        case NoGroup: a.AxisOff = !on; break;
        case axp::Side: a.SideOn = on; break;
        case axp::Ticks: a.TicksOn = on; break;
        case axp::MidTicks: a.MidTicksOn = on; break;
        case axp::SubTicks: a.SubTicksOn = on; break;
        case axp::Grid: a.GridOn = on; break;
        case axp::MidGrid: a.MidGridOn = on; break;
        case axp::SubGrid: a.SubGridOn = on; break;
        case axp::Labels:
            a.LabelsOn = on;
            a.LabelShown.fill(on);
            break;
        case axp::MidLabels:
            a.MidLabelsOn = on;
            a.MidLabelShown.fill(on);
            break;
        case axp::Names:
            a.NamesOn = on;
            a.NameShown.fill(on);
            break;
        default:
            Warn(s,
                 on ? "A30: Error in turning parameter on" : "A31: Error in turning parameter off");
            break;
        }
        return 1;
    }
    case axp::Symmetric:
    case axp::Normal: {
        const bool sym = word == axp::Symmetric;
        switch (group) {
        case NoGroup: a.TicksSymmetric = a.MidTicksSymmetric = a.SubTicksSymmetric = sym; break;
        case axp::Ticks: a.TicksSymmetric = sym; break;
        case axp::MidTicks: a.MidTicksSymmetric = sym; break;
        case axp::SubTicks: a.SubTicksSymmetric = sym; break;
        default:
            Warn(s, sym ? "A32: Error in setting symmetric ticks"
                        : "A33: Error in setting normal ticks");
            break;
        }
        return 1;
    }
    default: return -1; // not a switch word
    }
}

int Parser::Simple(int slot, int word) {
    const int v = slot + 1;
    const bool colour = word == axp::Color;
    if (word == axp::Format || word == axp::Start || word == axp::End || IsGroupWord(word) ||
        word == axp::Font || word == axp::Hei || word == axp::Length || word == axp::LineWidth ||
        word == axp::LineColor || word == axp::LineStyle || word == axp::Dist ||
        word == axp::Angle || word == axp::Shift || word == axp::Offset || word == axp::Float ||
        word == axp::Fix) {
        Fail(s, "A37: Unidentified error in axis settings");
        return 0;
    }
    if (colour ? !ColourValue(v) : !Numeric(v)) {
        Fail(s, "A5: Expecting a number after axis parameter");
        return 0;
    }
    const double x = it.Value(v);
    switch (word) {
    case axp::Color: {
        const int32_t c = Colour(x);
        a.SideColor = a.TicksColor = a.SubTicksColor = a.MidTicksColor = c;
        a.GridColor = a.SubGridColor = a.MidGridColor = c;
        a.TitleColor = a.MidLabelsColor = a.LabelsColor = c;
        break;
    }
    case axp::DTicks: a.DTicks = x; break;
    case axp::DSubTicks: a.DSubTicks = x; break;
    case axp::DMidTicks: a.DMidTicks = x; break;
    case axp::DGrid: a.DGrid = x; break;
    case axp::DSubGrid: a.DSubGrid = x; break;
    case axp::DMidGrid: a.DMidGrid = x; break;
    case axp::TickStart: a.TickStart = x; break;
    case axp::SubTickStart: a.SubTickStart = x; break;
    case axp::MidTickStart: a.MidTickStart = x; break;
    case axp::GridStart: a.GridStart = x; break;
    case axp::SubGridStart: a.SubGridStart = x; break;
    case axp::MidGridStart: a.MidGridStart = x; break;
    case axp::NTicks: a.NTicks = Whole(x); break;
    case axp::NSubTicks: a.NSubTicks = Whole(x); break;
    case axp::NMidTicks: a.NMidTicks = Whole(x); break;
    case axp::NGrids: a.NGrids = Whole(x); break;
    case axp::NSubGrids: a.NSubGrids = Whole(x); break;
    case axp::NMidGrids: a.NMidGrids = Whole(x); break;
    case axp::Max: a.Max = x; break;
    case axp::Min: a.Min = x; break;
    case axp::StartAtAngle:
        if (!Polar()) break;
        if (AngleAxis()) {
            a.StartX = x;
        } else {
            a.StartAngle = a.StartAngleCopy = x;
        }
        break;
    case axp::StepAngleBy:
        if (!Polar()) break;
        if (AngleAxis()) {
            Fail(s, "A2: Error in axis type");
            return 0;
        }
        a.StepAngle = x;
        break;
    case axp::EndAtAngle:
        if (!Polar()) break;
        if (AngleAxis()) {
            a.EndX = x;
        } else {
            a.EndAngle = a.EndAngleCopy = x;
        }
        break;
    case axp::InnerRadius:
        if (Polar()) a.InnerRadius = x;
        break;
    case axp::OuterRadius:
        if (Polar()) a.OuterRadius = x;
        break;
    default: break;
    }
    return 2;
}

// Group parameters: the field of the group, or the parameter's message.
int Parser::Grouped(int slot, int word) {
    const int v = slot + 1;
    const bool text = group == axp::Title || group == axp::Labels || group == axp::MidLabels ||
                      group == axp::Names;
    auto lineField = [&](int32_t* side, int32_t* ticks, int32_t* mid, int32_t* sub, int32_t* grid,
                         int32_t* midGrid, int32_t* subGrid) -> int32_t* {
        switch (group) {
        case axp::Side: return side;
        case axp::Ticks: return ticks;
        case axp::MidTicks: return mid;
        case axp::SubTicks: return sub;
        case axp::Grid: return grid;
        case axp::MidGrid: return midGrid;
        case axp::SubGrid: return subGrid;
        default: return nullptr;
        }
    };
    switch (word) {
    case axp::Color:
    case axp::LineColor: {
        int32_t* field = lineField(&a.SideColor, &a.TicksColor, &a.MidTicksColor, &a.SubTicksColor,
                                   &a.GridColor, &a.MidGridColor, &a.SubGridColor);
        if (!field && word == axp::Color) {
            if (group == axp::Title) field = &a.TitleColor;
            if (group == axp::Labels) field = &a.LabelsColor;
            if (group == axp::MidLabels) field = &a.MidLabelsColor;
            if (group == axp::Names) field = &a.NamesColor;
        }
        if (!field) {
            Fail(s, word == axp::Color
                        ? "A6: A colour cannot be set for this part of an axis"
                        : "A18: A line colour is set only for the side, ticks or grids");
            return 0;
        }
        if (!ColourValue(v)) {
            Fail(s, word == axp::Color
                        ? "A7: Illegal colour parameter - expecting an integer or colour variable"
                        : "A19: Expecting a colour ");
            return 0;
        }
        *field = Colour(it.Value(v));
        return 2;
    }
    case axp::LineStyle: {
        PenStyle* field = nullptr;
        switch (group) {
        case axp::Side: field = &a.SideStyle; break;
        case axp::Ticks: field = &a.TicksStyle; break;
        case axp::MidTicks: field = &a.MidTicksStyle; break;
        case axp::SubTicks: field = &a.SubTicksStyle; break;
        case axp::Grid: field = &a.GridStyle; break;
        case axp::MidGrid: field = &a.MidGridStyle; break;
        case axp::SubGrid: field = &a.SubGridStyle; break;
        default: break;
        }
        if (!field) {
            Fail(s, "A20: A line style is set only for the side, ticks or grids");
            return 0;
        }
        constexpr PenStyle Styles[7] = {
            PenStyle::Clear,   PenStyle::Solid,      PenStyle::Dash,       PenStyle::Dot,
            PenStyle::DashDot, PenStyle::DashDotDot, PenStyle::InsideFrame};
        const double n = std::nearbyint(it.Value(v));
        if (!Numeric(v) || !(n >= 0 && n <= 6)) {
            if (!AskOKAbort(s, "A21: Error in setting line style  continue using current style?"))
                return 0;
            return 2;
        }
        *field = Styles[static_cast<int>(n)];
        return 2;
    }
    case axp::LineWidth:
    case axp::Length: {
        double* field = nullptr;
        const bool width = word == axp::LineWidth;
        switch (group) {
        case axp::Side: field = width ? &a.SideLineWidth : nullptr; break;
        case axp::Ticks: field = width ? &a.TicksLineWidth : &a.TicksLength; break;
        case axp::MidTicks: field = width ? &a.MidTicksLineWidth : &a.MidTicksLength; break;
        case axp::SubTicks: field = width ? &a.SubTicksLineWidth : &a.SubTicksLength; break;
        case axp::Grid: field = width ? &a.GridLineWidth : &a.GridLength; break;
        case axp::MidGrid:
            field = width ? &a.MidGridLineWidth : (AngleAxis() ? &a.MidGridLength : &a.GridLength);
            break;
        case axp::SubGrid:
            field = width ? &a.SubGridLineWidth : (AngleAxis() ? &a.SubGridLength : &a.GridLength);
            break;
        default: break;
        }
        if (!field) {
            Fail(s, width ? "A16: A line width is set only for the side, ticks or grids"
                          : "A14: A length is set only for ticks or grids");
            return 0;
        }
        if (!Numeric(v)) {
            Fail(s, width ? "A17: Expecting a line width " : "A15: Expecting a length ");
            return 0;
        }
        *field = it.Value(v);
        return 2;
    }
    case axp::Font: {
        if (!text) {
            Fail(s, "A8: A font is set only for the title, labels, midlabels or names");
            return 0;
        }
        if (v >= count || it.Kind(v) != ikString) {
            if (!AskOKAbort(s, "A10: Expecting a font name- continue using current font?"))
                return 0;
            return 2;
        }
        std::string& field = group == axp::Title       ? a.TitleFont
                             : group == axp::Labels    ? a.LabelsFont
                             : group == axp::MidLabels ? a.MidLabelsFont
                                                       : a.NamesFont;
        field = it.Text(v);
        return 2;
    }
    case axp::Hei:
    case axp::Dist:
    case axp::Shift:
    case axp::Offset: {
        if (!text) {
            Fail(s, word == axp::Hei
                        ? "A11: A height is set only for the title, labels, midlabels or names"
                    : word == axp::Dist
                        ? "A22: A distance is set only for the title, labels, midlabels or names"
                        : "A26: An offset is set only for the title, labels, midlabels or names");
            return 0;
        }
        if (!Numeric(v)) {
            Fail(s, word == axp::Hei    ? "A13: Expecting a font height "
                    : word == axp::Dist ? "A23: Expecting a distance "
                                        : "A27: Expecting an offset or shift ");
            return 0;
        }
        const double x = it.Value(v);
        const int t = group == axp::Title       ? 0
                      : group == axp::Labels    ? 1
                      : group == axp::MidLabels ? 2
                                                : 3;
        if (word == axp::Hei) {
            const double hei = std::nearbyint(FontSizePerHeight * x * s.gfx.pixelsPerCm);
            double* f[4] = {&a.TitleHei, &a.LabelsHei, &a.MidLabelsHei, &a.NamesHei};
            *f[t] = hei;
        } else if (word == axp::Dist) {
            double* f[4] = {&a.TitleDist, &a.LabelsDist, &a.MidLabelsDist, &a.NamesDist};
            *f[t] = x;
        } else {
            double* f[4] = {&a.TitleOffset, &a.LabelsOffset, &a.MidLabelsOffset, &a.NamesOffset};
            *f[t] = x;
        }
        return 2;
    }
    case axp::Angle: {
        double* field = group == axp::Ticks    ? &a.TicksAngle
                        : group == axp::Grid   ? &a.GridAngle
                        : group == axp::Title  ? &a.TitleAngle
                        : group == axp::Labels ? &a.LabelsAngle
                        : group == axp::Names  ? &a.NamesAngle
                                               : nullptr;
        if (!field) {
            if (!AskOKAbort(s, "A24: An angle is set only for the ticks, grid, title, labels or "
                               "names - continue?"))
                return 0;
            return 2;
        }
        if (!Numeric(v)) {
            Fail(s, "A25: Expecting an angle ");
            return 0;
        }
        *field = it.Value(v) / s.expr.angleUnit;
        return 2;
    }
    case axp::Float:
    case axp::Fix: {
        if (group != axp::Labels && group != axp::MidLabels) break;
        const bool fix = word == axp::Fix;
        if (!Numeric(v) || (fix && !Numeric(v + 1))) {
            Fail(s, fix ? "A29: Error in setting Fix parameters"
                        : "A28: Error in setting Float parameter");
            return 0;
        }
        const int digits = Whole(it.Value(v));
        const int places = fix ? Whole(it.Value(v + 1)) : -1;
        if (group == axp::Labels) {
            a.LabelsDigits = digits;
            a.LabelsPlaces = places;
        } else {
            a.MidLabelsDigits = digits;
            a.MidLabelsPlaces = places;
        }
        return fix ? 3 : 2;
    }
    default: break;
    }
    Fail(s, "A37: Unidentified error in axis settings");
    return 0;
}

int Parser::String(int slot) {
    if (group == axp::Title) {
        a.Title = it.Text(slot);
    } else if (group == axp::Names) {
        if (a.NameCount < 0) a.NameCount = 0;
        if (a.NameCount > AxisNameSlots - 1) {
            Fail(s, "K5: Name Stack overflow.");
            return 0;
        }
        a.Names[static_cast<size_t>(a.NameCount)] = it.Text(slot);
        ++a.NameCount;
        if (a.NameCount >= AxisNameSlots) {
            Fail(s, "K5: Name Stack overflow.");
            return 0;
        }
    } else {
        Fail(s, "A34 Graph Title or Axis Name expected.");
    }
    return 1; // A34 reads on
}

int Parser::Number(int slot) {
    std::array<bool, AxisNameSlots>* flags = group == axp::Names       ? &a.NameShown
                                             : group == axp::Places    ? &a.LabelShown
                                             : group == axp::MidPlaces ? &a.MidLabelShown
                                                                       : nullptr;
    if (!flags) {
        Fail(s, "A37: Unidentified error in axis settings");
        return 0;
    }
    const double n = std::nearbyint(it.Value(slot));
    if (n >= 0 && n <= AxisNameSlots - 1) {
        const size_t i = static_cast<size_t>(n);
        (*flags)[i] = !(*flags)[i];
    } else {
        Warn(s, "A36: Error in turning name or label on/off - Setting not changed");
    }
    return 1;
}

int Parser::Element(int slot) {
    const int32_t kind = it.Kind(slot);
    if (kind == ikAxisParam) {
        const int word = static_cast<int>(it.Value(slot));
        const int n = Switch(word);
        if (n > 0) return n;
        return group == NoGroup ? Simple(slot, word) : Grouped(slot, word);
    }
    if (kind == ikString) return String(slot);
    if (IsNumericKind(kind)) return Number(slot);
    Fail(s, "A37: Unidentified error in axis settings");
    return 0;
}

} // namespace

void AxisSettings(Session& s, TAxisSettings& a, int axisNumber) {
    Parser p{s, a, axisNumber, NoGroup, s.run.line.items, s.run.line.count};
    int slot = 2;
    if (s.run.line.items.Kind(2) == ikAxisParam && IsGroupWord(static_cast<int>(s.run.line.items.Value(2)))) {
        p.group = static_cast<int>(s.run.line.items.Value(2));
        slot = 3;
    }
    while (slot < s.run.line.count && slot <= MaxItemSlot) {
        const int used = p.Element(slot);
        if (used == 0) return;
        slot += used;
    }
}

} // namespace tavrix
