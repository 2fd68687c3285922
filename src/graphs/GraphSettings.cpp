/*
 * Fills the graph state with its starting values. The X record is built in full, and the other
 * axes are copies of it, or of a copy, with their differences written on top, so the order of the
 * steps in ResetAxisDefaults matters. BeginGraphSettings runs that reset, then sets the graph's
 * size, table and column settings, clears the data sets and values and takes the current point as
 * origin.
 */
#include "graphs/GraphSettings.h"

#include <cmath>

#include "core/Session.h"

namespace tavrix {
namespace {

// Colours hold red in the low byte and blue in the high one, so 0x0000FF is red and 0xFF0000 is
// blue.
constexpr int32_t Blue = 0xFF0000, Red = 0x0000FF, Green = 0x009900, Purple = 0xA000A0,
                  Magenta = 0xFF00FF;

// Three weeks of day names; the blanks are part of the texts.
constexpr const char* DayNames[21] = {" Sun", " Mon", "Tues", " Wed",  "Thurs", " Fri", " Sat",
                                      " Sun", " Mon", "Tues", " Wed",  "Thurs", " Fri", " Sat",
                                      " Sun", "Mon",  "Tues", " Wed ", "Thurs", "Fri",  "Sat"};

// The base for the other records: a default changed here reaches each axis whose own function does
// not set that field. The start and end points, the centre, AxisLength and NameCount are not
// touched, so they survive a reset and travel with the copies.
void XDefaults(TAxisSettings& a, double ppc) {
    a.InnerRadius = -1;
    a.OuterRadius = -2;
    a.StartAngleCopy = a.EndAngleCopy = 0;
    a.StartAngle = a.StepAngle = a.EndAngle = 0;
    a.Max = 5;
    a.Min = 0;
    a.TickStart = 0;
    a.SubTickStart = -0.001;
    a.MidTickStart = 0.5;
    a.DTicks = 1;
    a.DSubTicks = 0.25;
    a.DMidTicks = 1;
    a.TicksLength = -0.25;
    a.SubTicksLength = -0.15;
    a.MidTicksLength = -0.2;
    a.TicksLineWidth = a.SubTicksLineWidth = a.MidTicksLineWidth = 0.01;
    a.TicksAngle = 0;
    a.GridStart = 0;
    a.SubGridStart = 0;
    a.MidGridStart = 0.5;
    a.DGrid = 1;
    a.DSubGrid = 0.25;
    a.DMidGrid = 1;
    a.GridLength = 0;
    a.MidGridLength = a.SubGridLength = 0;
    a.GridLineWidth = a.SubGridLineWidth = a.MidGridLineWidth = 0.01;
    a.GridAngle = 0;
    a.TitleAngle = 0;
    a.NamesDist = -0.5;
    a.NamesOffset = 0.3;
    a.NamesAngle = 0;
    a.SideLineWidth = 0.02;
    a.MidLabelsOffset = -0.25;
    a.MidLabelsDist = -0.08;
    a.LabelsOffset = -0.3;
    a.LabelsDist = -0.1;
    a.LabelsAngle = 0;
    // Text heights are given in cm and stored in pixels, so 0.14 at 50 pixels per cm becomes 7.
    // They follow the resolution at the time of the reset.
    a.TitleHei = 0.14 * ppc;
    a.MidLabelsHei = 0.08 * ppc;
    a.LabelsHei = 0.12 * ppc;
    a.NamesHei = 0.12 * ppc;
    a.TitleOffset = -0.6;
    a.TitleDist = -0.7;
    a.NTicks = a.NSubTicks = a.NMidTicks = 0;
    a.NGrids = a.NSubGrids = a.NMidGrids = 0;
    a.Scale = 1;
    a.TicksColor = a.SubTicksColor = a.MidTicksColor = a.SideColor = 0;
    a.TitleColor = a.LabelsColor = 0;
    a.GridColor = a.SubGridColor = a.MidGridColor = 0;
    a.NamesColor = Purple;
    a.MidLabelsColor = Blue;
    a.MidLabelsDigits = 5;
    a.MidLabelsPlaces = 2;
    a.LabelsDigits = 5;
    a.LabelsPlaces = 2;
    a.TicksStyle = a.SubTicksStyle = a.MidTicksStyle = a.SideStyle = PenStyle::Solid;
    a.GridStyle = PenStyle::Dash;
    a.SubGridStyle = PenStyle::Dot;
    a.MidGridStyle = PenStyle::Dash;
    a.Title.clear();
    a.TitleFont = "Times New Roman";
    a.LabelsFont = a.MidLabelsFont = a.NamesFont = "Arial";
    a.NameShown.fill(false);
    a.LabelShown.fill(true);
    a.MidLabelShown.fill(false);
    a.AxisOff = false;
    a.SideOn = true;
    a.Negate = false;
    a.PolarAxis = false;
    a.NoFirst = a.NoLast = false;
    a.LabelsOn = true;
    a.MidLabelsOn = a.NamesOn = false;
    a.GridOn = a.MidGridOn = a.SubGridOn = false;
    a.TicksOn = a.MidTicksOn = a.SubTicksOn = true;
    a.TicksSymmetric = a.MidTicksSymmetric = a.SubTicksSymmetric = false;
    for (int i = 0; i < 21; ++i)
        a.Names[static_cast<size_t>(i)] = DayNames[i];
}

// Expects a record that already holds the x defaults. Fields not named here, such as Min, DTicks
// and the fonts, stay as on the x axis.
void YDifferences(TAxisSettings& a) {
    a.Max = 8;
    a.SubTickStart = 0;
    a.TicksLength = 0.25;
    a.SubTicksLength = 0.125;
    a.MidTicksLength = 0;
    a.TitleAngle = 1.57;
    a.LabelsOffset = -0.7;
    a.LabelsDist = 0.1;
    a.TitleOffset = -1.5;
    a.TitleDist = -0.5;
    a.Title.clear();
}

// Also goes on top of the x defaults, so the range stays 0 to 5. R2 to R4 are copied from the
// result, and a change here reaches them too.
void RDifferences(TAxisSettings& a, double ppc) {
    a.CentreX = 8;
    a.CentreY = 7;
    a.InnerRadius = a.OuterRadius = 0;
    a.StartAngleCopy = 0;
    a.EndAngleCopy = 360;
    a.StartAngle = 0;
    a.StepAngle = 90;
    a.EndAngle = 360;
    a.SubTickStart = 0.2;
    a.DSubTicks = 0.2;
    a.TicksLength = 0.2;
    a.SubTicksLength = 0.1;
    a.MidTicksLength = -0.2;
    a.SubGridStart = 1;
    a.LabelsOffset = -0.2;
    a.LabelsDist = -0.4;
    a.LabelsHei = 0.15 * ppc;
    a.NGrids = 5;
    a.GridColor = Blue;
    a.SubGridColor = Red;
    a.MidGridColor = Green;
    a.LabelsDigits = 3;
    a.LabelsPlaces = 1;
    a.GridStyle = PenStyle::Solid;
    a.SubGridStyle = PenStyle::Dot;
    a.MidGridStyle = PenStyle::Dash;
    a.PolarAxis = true;
    a.NoFirst = true;
    a.GridOn = true;
    a.MidTicksOn = false;
    a.TicksSymmetric = true;
    a.SubTicksSymmetric = true;
}

// Sets the ends and centre explicitly because the copied x record still carries those of an
// earlier graph. The angle copies are not set here and stay at the 0 that XDefaults gave them.
void A1Differences(TAxisSettings& a, double ppc) {
    a.StartX = 0;
    a.StartY = 5;
    a.EndX = 360;
    a.EndY = 0.5;
    a.CentreX = 8;
    a.CentreY = 7;
    a.InnerRadius = a.OuterRadius = 0;
    a.Max = 360;
    a.TickStart = 0;
    a.SubTickStart = -0.001;
    a.MidTickStart = 0;
    a.TicksLength = -0.25;
    a.SubTicksLength = -0.15;
    a.MidTicksLength = -0.1;
    a.GridStart = 0;
    a.SubGridStart = 0;
    a.MidGridStart = 10;
    a.DGrid = 30;
    a.DSubGrid = 10;
    a.DMidGrid = 10;
    a.GridLength = 3.5;
    a.MidGridLength = 3;
    a.SubGridLength = 1;
    a.NamesDist = 0.75;
    a.NamesOffset = 0.4;
    a.MidLabelsOffset = 0;
    a.MidLabelsDist = 0.2;
    a.LabelsOffset = 0;
    a.LabelsDist = 0.5;
    a.MidLabelsHei = 6;
    a.LabelsHei = 0.15 * ppc;
    a.NamesHei = 8;
    a.NTicks = 36;
    a.GridColor = Blue;
    a.SubGridColor = Red;
    a.MidGridColor = Green;
    a.NamesColor = Magenta;
    a.MidLabelsColor = Red;
    a.LabelsDigits = 3;
    a.LabelsPlaces = 0;
    a.GridStyle = PenStyle::Solid;
    a.SubGridStyle = PenStyle::Solid;
    a.MidGridStyle = PenStyle::Dash;
    a.NoLast = true;
    a.GridOn = true;
    a.MidGridOn = true;
    a.SubTicksOn = false;
}

// A copy with the axis off and no title.
TAxisSettings OffCopy(const TAxisSettings& from) {
    // Only AxisOff and the title differ from the source. GridOn is carried over, so a copy of an
    // axis with a grid needs it switched off separately.
    TAxisSettings a = from;
    a.AxisOff = true;
    a.Title.clear();
    return a;
}

} // namespace

void ResetAxisDefaults(Session& s) {
    const double ppc = s.gfx.pixelsPerCm;
    auto& ax = s.graph.axes;
    // NameCount is no default: every record keeps its count through the copies.
    std::array<int, axis::Count> nameCounts{};
    for (size_t i = 0; i < ax.size(); ++i)
        nameCounts[i] = ax[i].NameCount;
    XDefaults(ax[axis::X], ppc);
    // The copy must come before YDifferences and after XDefaults. Y2 and Z2 are then taken from
    // the finished Y record, X2 and Z from X.
    ax[axis::Y] = ax[axis::X];
    YDifferences(ax[axis::Y]);
    ax[axis::X2] = OffCopy(ax[axis::X]);
    ax[axis::Y2] = OffCopy(ax[axis::Y]);
    ax[axis::Z] = OffCopy(ax[axis::X]);
    ax[axis::Z2] = OffCopy(ax[axis::Y]);
    ax[axis::R1] = ax[axis::X];
    RDifferences(ax[axis::R1], ppc);
    ax[axis::R2] = OffCopy(ax[axis::R1]);
    // R1 has its grid on and OffCopy keeps that. Clearing it before the next two copies gives R3
    // and R4 the same state.
    ax[axis::R2].GridOn = false;
    ax[axis::R3] = ax[axis::R2];
    ax[axis::R4] = ax[axis::R3];
    ax[axis::A1] = ax[axis::X];
    A1Differences(ax[axis::A1], ppc);
    // Copied from X rather than A1, so this axis starts with the range 0 to 5 and without a grid.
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
    s.graph.axisDefaultsSet = true;
}

// Does nothing once a reset has run, so settings changed since then are kept.
void EnsureAxisDefaults(Session& s) {
    if (!s.graph.axisDefaultsSet) ResetAxisDefaults(s);
}

void ResetDataSet(Session& s, int n) {
    // A number outside the data sets is ignored without a message.
    if (n < 0 || n >= DataSetCount) return;
    TDataSetSettings& d = s.graph.dataSets[static_cast<size_t>(n)];
    // ErrOn is the one setting that outlives the reset. It also carries over into a new graph,
    // since BeginGraphSettings resets the sets through here.
    const bool errOn = d.ErrOn;
    d = TDataSetSettings{};
    // Each set starts on the column of its own number, so set 3 reads its y values from column 3.
    d.YColumn = n;
    d.ErrOn = errOn;
    // The mapping is shared by the whole graph, so resetting a single set clears it for the others
    // and for the coordinate functions too.
    s.graph.dataMapping = TDataMapping{};
}

void BeginGraphSettings(Session& s, bool polar) {
    ResetAxisDefaults(s);
    TGraphSettings& g = s.graph.settings;
    // With the scale of 0.7 the plot box starts as 10.5 by 7 cm, or 7 by 7 for a polar graph.
    g.GraphWidth = polar ? 10 : 15;
    g.GraphHeight = 10;
    g.HScale = g.VScale = 0.7;
    g.NoBox = g.FullSize = g.ShowData = false;
    g.ShowDataX = 1;
    g.ShowDataY = 10;
    g.ColWidth = 1;
    g.FromRow = 0;
    // The last row is included, so 21 rows are shown. From a ShowDataY of 10 in steps of 0.4 the
    // last one stands at 2.
    g.ToRow = 20;
    g.StepRowBy = 1;
    g.FromCol = 0;
    g.ToCol = 5;
    g.StepColBy = 1;
    // Column counting starts again at 0. This belongs with the clearing of dataValues below:
    // without it new data would go in after the columns of the previous graph.
    g.NextColumn = g.FirstColumn = g.PrevLastColumn = g.CurrentColumn = 0;
    g.RowIndex = g.EntriesPerRow = g.RowCount = 0;
    s.run.dataMode = false;
    for (int n = 0; n < DataSetCount; ++n) {
        s.graph.dataSetUsed[static_cast<size_t>(n)] = false;
        ResetDataSet(s, n);
    }
    s.graph.dataValues.Reset();
    // The origin is fixed where the current point stands now. EndGraph places the frame, axes and
    // title from it, so later moves inside the graph block do not shift them.
    g.GraphOriginX = s.gfx.currentPoint.x;
    g.GraphOriginY = s.gfx.currentPoint.y;
    // ResetAxisDefaults deliberately carried the name counts over, so they are cleared here, after
    // it. Only the records from X through Z2 are covered, and one outside that run keeps its
    // count.
    for (int a = axis::X; a <= axis::Z2; ++a)
        s.graph.axes[static_cast<size_t>(a)].NameCount = 0;
}

} // namespace tavrix
