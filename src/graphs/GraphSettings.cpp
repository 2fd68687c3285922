/*
 * Fills the graph, axis and data set records with their starting values. The x axis record is the
 * base: other axes are copied from it, directly or through another axis, and then changed where
 * they differ, so the order of the copies matters. The begin of a graph or polar block resets the
 * axes first, then the graph settings, the data sets and the data table, and takes the current
 * point as its origin.
 */
#include "graphs/GraphSettings.h"

#include <cmath>

#include "core/Session.h"

namespace tavrix {
namespace {

// Colours hold red in the low byte and blue in the high one, so 0xFF0000 is blue and 0x0000FF is
// red.
constexpr int32_t Blue = 0xFF0000, Red = 0x0000FF, Green = 0x009900, Purple = 0xA000A0,
                  Magenta = 0xFF00FF;

// Three weeks of day names; the blanks are part of the texts.
constexpr const char* DayNames[21] = {" Sun", " Mon", "Tues", " Wed",  "Thurs", " Fri", " Sat",
                                      " Sun", " Mon", "Tues", " Wed",  "Thurs", " Fri", " Sat",
                                      " Sun", "Mon",  "Tues", " Wed ", "Thurs", "Fri",  "Sat"};

// Sets the base record for the other axes: a value changed here reaches each axis whose own
// differences don't set it again. The start and end positions, the centre and NameCount are not
// touched and keep what the record held before.
void XDefaults(TAxisSettings& a, double ppc) {
    a.InnerRadius = -1;
    a.OuterRadius = -2;
    a.StartAngleCopy = a.EndAngleCopy = 0;
    a.StartAngle = a.StepAngle = a.EndAngle = 0;
    a.Max = 5;
    a.Min = 0;
    a.Line[apart::Ticks].Start = 0;
    a.Line[apart::SubTicks].Start = -0.001;
    a.Line[apart::MidTicks].Start = 0.5;
    a.Line[apart::Ticks].Step = 1;
    a.Line[apart::SubTicks].Step = 0.25;
    a.Line[apart::MidTicks].Step = 1;
    a.Line[apart::Ticks].Length = -0.25;
    a.Line[apart::SubTicks].Length = -0.15;
    a.Line[apart::MidTicks].Length = -0.2;
    a.Line[apart::Ticks].Width = a.Line[apart::SubTicks].Width = a.Line[apart::MidTicks].Width = 0.01;
    a.Line[apart::Ticks].Angle = 0;
    a.Line[apart::Grid].Start = 0;
    a.Line[apart::SubGrid].Start = 0;
    a.Line[apart::MidGrid].Start = 0.5;
    a.Line[apart::Grid].Step = 1;
    a.Line[apart::SubGrid].Step = 0.25;
    a.Line[apart::MidGrid].Step = 1;
    // Zero leaves the length open: EndGraph puts the height or width of the plot box in its place.
    a.Line[apart::Grid].Length = 0;
    a.Line[apart::MidGrid].Length = a.Line[apart::SubGrid].Length = 0;
    a.Line[apart::Grid].Width = a.Line[apart::SubGrid].Width = a.Line[apart::MidGrid].Width = 0.01;
    a.Line[apart::Grid].Angle = 0;
    a.Text[atext::Title].Angle = 0;
    a.Text[atext::Names].Dist = -0.5;
    a.Text[atext::Names].Offset = 0.3;
    a.Text[atext::Names].Angle = 0;
    a.Line[apart::Side].Width = 0.02;
    a.Text[atext::MidLabels].Offset = -0.25;
    a.Text[atext::MidLabels].Dist = -0.08;
    a.Text[atext::Labels].Offset = -0.3;
    a.Text[atext::Labels].Dist = -0.1;
    a.Text[atext::Labels].Angle = 0;
    // Text heights are held in pixels: at 50 pixels per cm, 0.14 gives a title height of 7. A
    // later change of the resolution does not reach heights already stored here.
    a.Text[atext::Title].Hei = 0.14 * ppc;
    a.Text[atext::MidLabels].Hei = 0.08 * ppc;
    a.Text[atext::Labels].Hei = 0.12 * ppc;
    a.Text[atext::Names].Hei = 0.12 * ppc;
    a.Text[atext::Title].Offset = -0.6;
    a.Text[atext::Title].Dist = -0.7;
    a.Line[apart::Ticks].Count = a.Line[apart::SubTicks].Count = a.Line[apart::MidTicks].Count = 0;
    a.Line[apart::Grid].Count = a.Line[apart::SubGrid].Count = a.Line[apart::MidGrid].Count = 0;
    a.Scale = 1;
    a.Line[apart::Ticks].Color = a.Line[apart::SubTicks].Color = a.Line[apart::MidTicks].Color = a.Line[apart::Side].Color = 0;
    a.Text[atext::Title].Color = a.Text[atext::Labels].Color = 0;
    a.Line[apart::Grid].Color = a.Line[apart::SubGrid].Color = a.Line[apart::MidGrid].Color = 0;
    a.Text[atext::Names].Color = Purple;
    a.Text[atext::MidLabels].Color = Blue;
    a.Text[atext::MidLabels].Digits = 5;
    a.Text[atext::MidLabels].Places = 2;
    a.Text[atext::Labels].Digits = 5;
    a.Text[atext::Labels].Places = 2;
    a.Line[apart::Ticks].Style = a.Line[apart::SubTicks].Style = a.Line[apart::MidTicks].Style = a.Line[apart::Side].Style = PenStyle::Solid;
    a.Line[apart::Grid].Style = PenStyle::Dash;
    a.Line[apart::SubGrid].Style = PenStyle::Dot;
    a.Line[apart::MidGrid].Style = PenStyle::Dash;
    a.Title.clear();
    for (TAxisText& text : a.Text)
        text.Centred = false;
    a.Text[atext::Title].Font = "Times New Roman";
    a.Text[atext::Labels].Font = a.Text[atext::MidLabels].Font = a.Text[atext::Names].Font = "Arial";
    // Number labels start visible one by one, names and mid labels hidden. The On switches of the
    // three text kinds further down are set to match.
    a.NameShown.fill(false);
    a.LabelShown.fill(true);
    a.MidLabelShown.fill(false);
    a.AxisOff = false;
    a.Line[apart::Side].On = true;
    a.Negate = false;
    a.PolarAxis = false;
    a.NoFirst = a.NoLast = false;
    a.Auto = a.Dates = false;
    // No bit set: neither Min nor Max is held back when the axis follows the data.
    a.AutoKept = 0;
    a.DateLayout.clear();
    a.DateUnit = a.DateStep = 0;
    a.CalendarUnit = a.CalendarStep = 0;
    a.Clockwise = a.EndAngleSet = false;
    a.Text[atext::Labels].On = true;
    a.Text[atext::MidLabels].On = a.Text[atext::Names].On = false;
    a.Line[apart::Grid].On = a.Line[apart::MidGrid].On = a.Line[apart::SubGrid].On = false;
    a.Line[apart::Ticks].On = a.Line[apart::MidTicks].On = a.Line[apart::SubTicks].On = true;
    a.Line[apart::Ticks].Symmetric = a.Line[apart::MidTicks].Symmetric = a.Line[apart::SubTicks].Symmetric = false;
    for (int i = 0; i < 21; ++i)
        a.Names[static_cast<size_t>(i)] = DayNames[i];
}

// Expects a record that already holds the x defaults and changes just what differs on an upright
// axis. Min, the steps and the text heights stay as copied.
void YDifferences(TAxisSettings& a) {
    a.Max = 8;
    a.Line[apart::SubTicks].Start = 0;
    a.Line[apart::Ticks].Length = 0.25;
    a.Line[apart::SubTicks].Length = 0.125;
    a.Line[apart::MidTicks].Length = 0;
    // Radians: 1.57 is about a quarter turn, so the title runs along the axis.
    a.Text[atext::Title].Angle = 1.57;
    a.Text[atext::Labels].Offset = -0.7;
    a.Text[atext::Labels].Dist = 0.1;
    a.Text[atext::Title].Offset = -1.5;
    a.Text[atext::Title].Dist = -0.5;
    a.Title.clear();
}

// Expects a copy of the x axis and makes a radius axis of it. The centre is in page units and the
// angles are in degrees, a full circle from 0 to 360 in steps of 90. The range 0 to 5 comes from
// the x defaults.
void RDifferences(TAxisSettings& a, double ppc) {
    a.CentreX = 8;
    a.CentreY = 7;
    a.InnerRadius = a.OuterRadius = 0;
    a.StartAngleCopy = 0;
    a.EndAngleCopy = 360;
    a.StartAngle = 0;
    a.StepAngle = 90;
    a.EndAngle = 360;
    // Sub ticks at 0.2, 0.4, 0.6 and 0.8 split the step of 1 between main ticks into five.
    a.Line[apart::SubTicks].Start = 0.2;
    a.Line[apart::SubTicks].Step = 0.2;
    a.Line[apart::Ticks].Length = 0.2;
    a.Line[apart::SubTicks].Length = 0.1;
    a.Line[apart::MidTicks].Length = -0.2;
    a.Line[apart::SubGrid].Start = 1;
    a.Text[atext::Labels].Offset = -0.2;
    a.Text[atext::Labels].Dist = -0.4;
    a.Text[atext::Labels].Hei = 0.15 * ppc;
    a.Line[apart::Grid].Count = 5;
    a.Line[apart::Grid].Color = Blue;
    a.Line[apart::SubGrid].Color = Red;
    a.Line[apart::MidGrid].Color = Green;
    a.Text[atext::Labels].Digits = 3;
    a.Text[atext::Labels].Places = 1;
    a.Line[apart::Grid].Style = PenStyle::Solid;
    a.Line[apart::SubGrid].Style = PenStyle::Dot;
    a.Line[apart::MidGrid].Style = PenStyle::Dash;
    a.PolarAxis = true;
    a.NoFirst = true;
    a.Line[apart::Grid].On = true;
    a.Line[apart::MidTicks].On = false;
    a.Line[apart::Ticks].Symmetric = true;
    a.Line[apart::SubTicks].Symmetric = true;
}

// Expects a copy of the x axis and makes an angle axis of it. In this record StartX and EndX hold
// angles, and StartY and EndY hold radii, not places on the page.
void A1Differences(TAxisSettings& a, double ppc) {
    a.StartX = 0;
    a.StartY = 5;
    a.EndX = 360;
    a.EndY = 0.5;
    a.CentreX = 8;
    a.CentreY = 7;
    a.InnerRadius = a.OuterRadius = 0;
    a.Max = 360;
    a.Line[apart::Ticks].Start = 0;
    a.Line[apart::SubTicks].Start = -0.001;
    a.Line[apart::MidTicks].Start = 0;
    a.Line[apart::Ticks].Length = -0.25;
    a.Line[apart::SubTicks].Length = -0.15;
    a.Line[apart::MidTicks].Length = -0.1;
    a.Line[apart::Grid].Start = 0;
    a.Line[apart::SubGrid].Start = 0;
    a.Line[apart::MidGrid].Start = 10;
    // A grid step of 30 divides the 360 degrees into twelve parts.
    a.Line[apart::Grid].Step = 30;
    a.Line[apart::SubGrid].Step = 10;
    a.Line[apart::MidGrid].Step = 10;
    a.Line[apart::Grid].Length = 3.5;
    a.Line[apart::MidGrid].Length = 3;
    a.Line[apart::SubGrid].Length = 1;
    a.Text[atext::Names].Dist = 0.75;
    a.Text[atext::Names].Offset = 0.4;
    a.Text[atext::MidLabels].Offset = 0;
    a.Text[atext::MidLabels].Dist = 0.2;
    a.Text[atext::Labels].Offset = 0;
    a.Text[atext::Labels].Dist = 0.5;
    a.Text[atext::MidLabels].Hei = 6;
    a.Text[atext::Labels].Hei = 0.15 * ppc;
    a.Text[atext::Names].Hei = 8;
    a.Line[apart::Ticks].Count = 36;
    a.Line[apart::Grid].Color = Blue;
    a.Line[apart::SubGrid].Color = Red;
    a.Line[apart::MidGrid].Color = Green;
    a.Text[atext::Names].Color = Magenta;
    a.Text[atext::MidLabels].Color = Red;
    a.Text[atext::Labels].Digits = 3;
    a.Text[atext::Labels].Places = 0;
    a.Line[apart::Grid].Style = PenStyle::Solid;
    a.Line[apart::SubGrid].Style = PenStyle::Solid;
    a.Line[apart::MidGrid].Style = PenStyle::Dash;
    // On a full circle 360 falls on the same spot as 0, so the last one is left out.
    a.NoLast = true;
    a.Line[apart::Grid].On = true;
    a.Line[apart::MidGrid].On = true;
    a.Line[apart::SubTicks].On = false;
}

// A copy with the axis off and no title.
TAxisSettings OffCopy(const TAxisSettings& from) {
    // Works on a copy, so the axis it is taken from stays on and keeps its title.
    TAxisSettings a = from;
    a.AxisOff = true;
    a.Title.clear();
    return a;
}

} // namespace

// The order of the copies is part of the result: X must be filled before Y, R1 and A1 are made
// from it, Y before Y2 and Z2, and R1 before R2 to R4. Moving a copy ahead of its source would
// carry over values from the last graph.
void ResetAxisDefaults(Session& s) {
    const double ppc = s.gfx.pixelsPerCm;
    auto& ax = s.graph.axes;
    // NameCount is no default: every record keeps its count through the copies.
    std::array<int, axis::Count> nameCounts{};
    // Read before the first copy, since assigning a whole record overwrites its count as well.
    for (size_t i = 0; i < ax.size(); ++i)
        nameCounts[i] = ax[i].NameCount;
    XDefaults(ax[axis::X], ppc);
    ax[axis::Y] = ax[axis::X];
    YDifferences(ax[axis::Y]);
    ax[axis::X2] = OffCopy(ax[axis::X]);
    ax[axis::Y2] = OffCopy(ax[axis::Y]);
    ax[axis::Z] = OffCopy(ax[axis::X]);
    ax[axis::Z2] = OffCopy(ax[axis::Y]);
    ax[axis::R1] = ax[axis::X];
    RDifferences(ax[axis::R1], ppc);
    ax[axis::R2] = OffCopy(ax[axis::R1]);
    // Off here, and so off in R3 and R4, which are copied from R2 next.
    ax[axis::R2].Line[apart::Grid].On = false;
    ax[axis::R3] = ax[axis::R2];
    ax[axis::R4] = ax[axis::R3];
    ax[axis::A1] = ax[axis::X];
    A1Differences(ax[axis::A1], ppc);
    // Taken from the x axis and not from A1, so it has the x range 0 to 5 and the x steps. Just
    // the ends and the centre are set to those of an angle axis below.
    ax[axis::A2] = OffCopy(ax[axis::X]);
    // Its angles and radii are an angle axis's own, not the last graph's x axis ends.
    TAxisSettings& a2 = ax[axis::A2];
    a2.StartX = 0;
    a2.StartY = 5;
    a2.EndX = 360;
    a2.EndY = 0.5;
    a2.CentreX = 8;
    a2.CentreY = 7;
    for (size_t i = 0; i < ax.size(); ++i)
        ax[i].NameCount = nameCounts[i];

    TGraphSettings& g = s.graph.settings;
    g.GraphTitle = "     ";
    g.GraphTitleFont = "Times New Roman";
    g.GraphTitleColor = 0;
    g.GraphTitleHei = 0.2 * ppc;
    g.GraphTitleOffset = -1.5;
    g.GraphTitleDist = -0.5;
    // Stops EnsureAxisDefaults from restoring the defaults again over settings made since.
    s.graph.axisDefaultsSet = true;
}

void EnsureAxisDefaults(Session& s) {
    if (!s.graph.axisDefaultsSet) ResetAxisDefaults(s);
}

// A number outside the table is ignored. Set n starts out reading its y values from column n, so
// d03 reads column 3. The mapping is shared by the whole graph, not held by the set, so resetting
// one set clears it for the others too.
void ResetDataSet(Session& s, int n) {
    if (n < 0 || n >= DataSetCount) return;
    TDataSetSettings& d = s.graph.dataSets[static_cast<size_t>(n)];
    const bool errOn = d.ErrOn;
    d = TDataSetSettings{};
    d.YColumn = n;
    d.ErrOn = errOn;
    s.graph.dataMapping = TDataMapping{};
}

void BeginGraphSettings(Session& s, bool polar) {
    // Comes first, as it also writes the graph title settings; the size, scales and display
    // settings follow.
    ResetAxisDefaults(s);
    TGraphSettings& g = s.graph.settings;
    // A polar block starts square, 10 by 10, and a graph 15 by 10.
    g.GraphWidth = polar ? 10 : 15;
    g.GraphHeight = 10;
    g.HScale = g.VScale = 0.7;
    g.NoBox = g.FullSize = g.ShowData = g.KeyOn = false;
    g.KeyCorner = keycorner::Fewest;
    g.Style = graphstyle::Classic;
    g.Palette.clear();
    g.KeyPlace = keyplace::Inside;
    g.KeyColumns = 0;
    g.KeyX = g.KeyY = g.KeyWidth = g.KeyHeight = 0;
    g.ShowDataX = 1;
    g.ShowDataY = 10;
    g.ColWidth = 1;
    g.FromRow = 0;
    g.ToRow = 20;
    g.StepRowBy = 1;
    g.FromCol = 0;
    g.ToCol = 5;
    g.StepColBy = 1;
    g.NextColumn = g.FirstColumn = g.PrevLastColumn = g.CurrentColumn = 0;
    g.RowIndex = g.EntriesPerRow = g.RowCount = 0;
    s.run.dataMode = false;
    for (int n = 0; n < DataSetCount; ++n) {
        // With the mark cleared, the first line that names the set in the new block resets it
        // again before its words are read.
        s.graph.dataSetUsed[static_cast<size_t>(n)] = false;
        ResetDataSet(s, n);
    }
    s.graph.dataValues.Reset();
    s.graph.series = TSeriesState{};
    // Kept now because the current point may move before the block ends, while EndGraph draws from
    // this origin.
    g.GraphOriginX = s.gfx.currentPoint.x;
    g.GraphOriginY = s.gfx.currentPoint.y;
    // ResetAxisDefaults brings the name counts back, so they are cleared here, after it. The loop
    // needs the axis numbers from X to Z2 to follow one another.
    for (int a = axis::X; a <= axis::Z2; ++a)
        s.graph.axes[static_cast<size_t>(a)].NameCount = 0;
}

} // namespace tavrix
