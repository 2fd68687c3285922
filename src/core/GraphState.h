#pragma once
// The graph subsystem's records that live in the session: the thirteen axis
// records, the graph-wide settings, the hundred data-set records, the data table
// and the data-to-page mapping. Lengths are centimetres of the user space at the
// graph's begin, colours are colour numbers, text heights are text sizes in
// pixels (a cell twice that high). Angles are radians unless a field says degrees.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Canvas.h"
#include "core/DataValues.h"
#include "core/GraphicsState.h"

namespace tavrix {

// The data-to-page mapping of the current graph. After a graph is drawn it stays
// in force for the expression functions xg, yg, rg and ag.
struct TDataMapping {
    int PolarMapping = 0; // 1 when the x axis of the set is an angle axis
    double XFactor = 1, XFromY = 0, XOffset = 0;
    double YFromX = 0, YFactor = 1, YOffset = 0;
    bool LogX = false, LogY = false;
};

inline constexpr int AxisNameSlots = 51; // Names, NameShown, LabelShown: entries 0..50

struct TAxisSettings {
    // Cartesian axes: the end points of the axis line. Angle axes: StartX start
    // angle (degrees), StartY outer radius, EndX end angle (degrees), EndY inner radius.
    double StartX = 0, StartY = 0, EndX = 0, EndY = 0;
    double CentreX = 0, CentreY = 0;
    double InnerRadius = 0, OuterRadius = 0;
    double StartAngleCopy = 0, EndAngleCopy = 0;
    double StartAngle = 0, StepAngle = 0, EndAngle = 0; // degrees
    double AxisLength = 0;
    double Direction = 0;
    double Max = 0, Min = 0;
    double TickStart = 0, SubTickStart = 0, MidTickStart = 0;
    double DTicks = 0, DSubTicks = 0, DMidTicks = 0;
    double TicksLength = 0, SubTicksLength = 0, MidTicksLength = 0;
    double TicksLineWidth = 0, SubTicksLineWidth = 0, MidTicksLineWidth = 0;
    double TicksAngle = 0;
    double GridStart = 0, SubGridStart = 0, MidGridStart = 0;
    double DGrid = 0, DSubGrid = 0, DMidGrid = 0;
    double GridLength = 0, MidGridLength = 0, SubGridLength = 0;
    double GridLineWidth = 0, SubGridLineWidth = 0, MidGridLineWidth = 0;
    double GridAngle = 0;
    double TitleAngle = 0;
    double NamesDist = 0, NamesOffset = 0, NamesAngle = 0;
    double SideLineWidth = 0;
    double MidLabelsOffset = 0, MidLabelsDist = 0;
    double LabelsOffset = 0, LabelsDist = 0, LabelsAngle = 0;
    double TitleHei = 0, MidLabelsHei = 0, LabelsHei = 0, NamesHei = 0;
    double TitleOffset = 0, TitleDist = 0;
    int NTicks = 0, NSubTicks = 0, NMidTicks = 0;
    int NGrids = 0, NSubGrids = 0, NMidGrids = 0;
    int Scale = 1; // 1 linear, 2 logarithmic
    int32_t TicksColor = 0, SubTicksColor = 0, MidTicksColor = 0;
    int32_t GridColor = 0, SubGridColor = 0, MidGridColor = 0, SideColor = 0;
    int32_t NamesColor = 0;
    int NameCount = 0;
    int MidLabelsDigits = 5, MidLabelsPlaces = 2;
    int LabelsDigits = 5, LabelsPlaces = 2;
    int32_t TitleColor = 0, MidLabelsColor = 0, LabelsColor = 0;
    PenStyle TicksStyle = PenStyle::Solid, SubTicksStyle = PenStyle::Solid,
             MidTicksStyle = PenStyle::Solid;
    PenStyle GridStyle = PenStyle::Solid, SubGridStyle = PenStyle::Solid,
             MidGridStyle = PenStyle::Solid, SideStyle = PenStyle::Solid;
    std::string Title;
    std::string TitleFont, LabelsFont, MidLabelsFont, NamesFont;
    std::array<std::string, AxisNameSlots> Names;
    std::array<bool, AxisNameSlots> NameShown{}, LabelShown{}, MidLabelShown{};
    bool AxisOff = false, SideOn = true, Negate = false, PolarAxis = false;
    bool NoFirst = false, NoLast = false;
    bool LabelsOn = true, MidLabelsOn = false, NamesOn = false;
    bool GridOn = false, MidGridOn = false, SubGridOn = false;
    bool TicksOn = true, MidTicksOn = true, SubTicksOn = true;
    bool TicksSymmetric = false, MidTicksSymmetric = false, SubTicksSymmetric = false;
};

// The thirteen axis records, in this order.
namespace axis {
enum : int { X, X2, Y, Y2, Z, Z2, R1, R2, R3, R4, Work, A1, A2, Count };
} // namespace axis

struct TGraphSettings {
    double GraphWidth = 15, GraphHeight = 10;
    double GraphOriginX = 0, GraphOriginY = 0;
    double MarginX = 0, MarginY = 0;
    double HScale = 0.7, VScale = 0.7;
    bool NoBox = false, FullSize = false, DataLoaded = false;
    std::string DataFileName;
    std::string GraphTitle = "     ";
    std::string GraphTitleFont = "Times New Roman";
    int32_t GraphTitleColor = 0;
    double GraphTitleHei = 10, GraphTitleOffset = -1.5, GraphTitleDist = -0.5;
    bool ShowData = false;
    double ShowDataX = 1, ShowDataY = 10;
    int FromRow = 0, ToRow = 20, StepRowBy = 1;
    int FromCol = 0, ToCol = 5, StepColBy = 1;
    double ColWidth = 1;
    int32_t CentreCircleLineColor = 0, CentreCircleFillColor = 0;

    // The data-file reader's state.
    int NextColumn = 0, FirstColumn = 0, PrevLastColumn = 0, CurrentColumn = 0;
    int RowIndex = 0, EntriesPerRow = 0, RowCount = 0;
};

struct TDataSetSettings {
    int XAxisSel = 1, YAxisSel = 1, ZAxisSel = 1;
    int XColumn = 0, YColumn = 0;
    int PointSpan = 0;
    int MarkerBorder = 1;
    int32_t MarkerLineColor = 0, MarkerFillColor = 0xFFFFFF;
    int MarkerIndex = 0;
    int32_t LineColor = 0;
    int LineStyle = 1;
    int Smoothing = 0;
    double ErrWidth = 0.1, ErrUp = 0.05, ErrDown = 0.05;
    double HErrWidth = 0.1, HErrLeft = 0.05, HErrRight = 0.05;
    double LineWidth = 0.02;
    double MarkerSize = 3; // pixels
    std::string MarkerName = "circle";
    bool MarkerOn = false, LineOn = false, ErrOn = false, SmoothOn = false;
};

inline constexpr int DataSetCount = 100; // d00..d99

struct GraphState {
    TDataMapping dataMapping;
    double centreCircleRadius = 0; // polar plots; reset at every run start
    bool axisDefaultsSet = false;  // ResetAxisDefaults has run once in this session
    std::array<TAxisSettings, axis::Count> axes{};
    TGraphSettings settings;
    std::array<TDataSetSettings, DataSetCount> dataSets{};
    std::array<bool, DataSetCount> dataSetUsed{};
    DataTable dataValues;
    // The most memory the data table may take; a data file that would need more
    // is refused.
    size_t dataMemoryLimit = size_t{1} << 30;
    TextFontSpec savedTextFont; // TextFont while a graph is drawn
    // The axes that "use" and the axis words select for xg, yg, rg and ag: x 1..4
    // (x, x2, a, a2), y 1..6 (y, y2, r..r4), z 1..2. Never reset by a run.
    int UseAxisX = 0, UseAxisY = 0, UseAxisZ = 0;
};

} // namespace tavrix
