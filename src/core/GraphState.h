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

// The lines an axis draws, indexed by the group word that addresses them.
namespace apart {
enum : int { Side, Ticks, SubTicks, MidTicks, Grid, SubGrid, MidGrid, Count };
} // namespace apart

// The texts an axis writes, indexed likewise.
namespace atext {
enum : int { Title, Labels, MidLabels, Names, Count };
} // namespace atext

// One line part of an axis: its pen, and for ticks and grids the series of
// marks (from Start by Step, or Count parts of the range when Count is above 0),
// their length and their angle to the axis.
struct TAxisLine {
    int32_t Color = 0;
    double Width = 0;
    PenStyle Style = PenStyle::Solid;
    double Length = 0;
    double Angle = 0; // ticks and grid only
    double Start = 0, Step = 0;
    int Count = 0;
    bool On = true;
    bool Symmetric = false; // ticks only
};

// One text part of an axis: the font, its height (a text size in pixels), the
// place beside the point it belongs to, and for labels the number layout.
struct TAxisText {
    std::string Font;
    double Hei = 0, Dist = 0, Offset = 0, Angle = 0;
    int32_t Color = 0;
    int Digits = 5, Places = 2; // labels and midlabels
    bool On = false;
    bool Centred = false; // written centred on its point, across a horizontal axis
};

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
    std::array<TAxisLine, apart::Count> Line{};
    std::array<TAxisText, atext::Count> Text{};
    int Scale = 1; // 1 linear, 2 logarithmic
    int NameCount = 0;
    std::string Title;
    std::array<std::string, AxisNameSlots> Names;
    std::array<bool, AxisNameSlots> NameShown{}, LabelShown{}, MidLabelShown{};
    bool AxisOff = false, Negate = false, PolarAxis = false;
    bool NoFirst = false, NoLast = false;
    // "auto": range and spacings from the data drawn on the axis, but for the
    // settings the listing gives after it (AutoKept, bits of AutoSetting).
    bool Auto = false, Fitted = false; // Fitted: auto found data for the axis
    unsigned AutoKept = 0;
    // "dates": labels are the dates of the date numbers, in DateLayout (empty:
    // a layout that suits the tick spacing).
    bool Dates = false;
    std::string DateLayout;
    // The date ticks auto chose: every DateStep days, months, years or weeks
    // (DateUnit, as graphs/AxisAuto counts them); DateStep 0 when none were chosen.
    int DateUnit = 0, DateStep = 0;
    // "dticks n days|weeks|months|years": date ticks on the calendar that the
    // listing set, in the units of DateUnit; CalendarStep 0 when none were set.
    int CalendarUnit = 0, CalendarStep = 0;
    // Angle axes: "clockwise" turns the axis clockwise from its start angle;
    // EndAngleSet says whether "endatangle" gave its end.
    bool Clockwise = false, EndAngleSet = false;
};

// The settings that a listing can give after "auto" and that auto then keeps.
namespace autoset {
enum : unsigned {
    Min = 1u << 0,
    Max = 1u << 1,
    Ticks = 1u << 2,
    SubTicks = 1u << 3,
    MidTicks = 1u << 4,
    Grid = 1u << 5,
    SubGrid = 1u << 6,
    MidGrid = 1u << 7,
    LabelsHei = 1u << 8,
    LabelsFormat = 1u << 9,
    LabelsPlace = 1u << 10,
};
// The bit of a line part's series (apart::) among the settings auto keeps; 0
// for the side, which has none.
inline unsigned KeptSeriesBit(int part) {
    constexpr unsigned Bits[] = {0, Ticks, SubTicks, MidTicks, Grid, SubGrid, MidGrid};
    static_assert(std::size(Bits) == apart::Count);
    return part >= 0 && part < apart::Count ? Bits[part] : 0;
}
} // namespace autoset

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
    // "key [corner]": a key of the named data sets inside the plot box.
    bool KeyOn = false;
    int KeyCorner = 0; // keycorner::
    // Where the last key was drawn (cm; written back by the drawing).
    double KeyX = 0, KeyY = 0, KeyWidth = 0, KeyHeight = 0;
    // "style classic|modern": the look of the graph's texts, grids and colours.
    int Style = 0; // graphstyle::
    // "palette [colours]": the colours that the sets without one of their own
    // take in turn; empty when the block has none.
    std::vector<int32_t> Palette;
    // "key outside|below", "key columns n" (0: as many columns as the rows need).
    int KeyPlace = 0; // keyplace::
    int KeyColumns = 0;

    // The data-file reader's state.
    int NextColumn = 0, FirstColumn = 0, PrevLastColumn = 0, CurrentColumn = 0;
    int RowIndex = 0, EntriesPerRow = 0, RowCount = 0;
};

namespace graphstyle {
enum : int { Classic, Modern };
} // namespace graphstyle

namespace keyplace {
enum : int { Inside, Outside, Below };
} // namespace keyplace

namespace keycorner {
enum : int { Fewest, TopLeft, TopRight, BottomLeft, BottomRight };
} // namespace keycorner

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
    std::string Name; // its row in the key; empty: no row
    bool ColourSet = false; // a line, marker or fill colour was given
    // Error bars from columns (-1: none): up and down, left and right.
    int ErrUpColumn = -1, ErrDownColumn = -1, HErrLeftColumn = -1, HErrRightColumn = -1;
    bool MarkerOn = false, LineOn = false, ErrOn = false, SmoothOn = false;

    // What the set draws besides its points, and which rows (graphs/SeriesWords.h).
    // "function": the curve of Function (an expression in x) sampled at
    // FunctionPoints x values from FunctionFrom to FunctionTo (FunctionRange), or
    // over the x axis's range.
    std::string Function;
    bool FunctionRange = false;
    double FunctionFrom = 0, FunctionTo = 0;
    int FunctionPoints = 500;
    // "hist": the y column counted into Bins bins, or bins BinWidth wide (0: chosen).
    bool Hist = false;
    int Bins = 0;
    double BinWidth = 0;
    // "bars": a bar from the axis base to each point, BarWidth of the least x spacing.
    bool Bars = false;
    double BarWidth = 0.8;
    // "gaps": a missing y value ends the line instead of being bridged.
    bool Gaps = false;
    // "where": only the rows for which Where (over c00..c99) is true.
    std::string Where;
    // "row": the set is row Row of the table (-1: its column), its x values row
    // XFromRow (-1: the column numbers).
    int Row = -1, XFromRow = -1;
    // "by n": one series per value of column n (-1: not split); "names": theirs.
    int ByColumn = -1;
    std::vector<std::string> SeriesNames;
};

// One series of a split set: the rows whose cell in its "by" column holds one
// value, its colour and its row in the key.
struct TSeries {
    int set = 0;
    std::string name;
    int32_t colour = 0;
    std::vector<int> rows; // rising
};

// The key of the graph being drawn, as laid out before the axes are placed.
struct TKeyLayout {
    int rows = 0, shown = 0;        // the key's rows, and those it has room for
    int columns = 1, perColumn = 0; // filled column by column
    double width = 0, height = 0;   // cm
    double x = 0, y = 0;            // lower-left corner (outside and below)
};

// "column n \"expression\"": after the data files are read, column n of every
// row is the expression of that row's c00..c99.
struct TComputedColumn {
    int Column = 0;
    std::string Expression;
};


inline constexpr int DataSetCount = 100; // d00..d99

// The graph-wide words of the series kinds ("stack", "column"), and the points
// worked out for the sets when the graph ends.
struct TSeriesState {
    bool Stack = false; // bar sets stacked at each x rather than side by side
    std::vector<TComputedColumn> Columns;
    // The points of the sets whose points are worked out rather than read from
    // their column pair (Worked): a function's samples, a histogram's bins, a row
    // of the table. A point without a value (Present false) breaks the line.
    struct Point {
        double x = 0, y = 0;
        bool present = true;
    };
    std::array<std::vector<Point>, DataSetCount> points;
    std::array<bool, DataSetCount> worked{};
    // The rows a set's "where" kept, by row; empty: every row.
    std::array<std::vector<bool>, DataSetCount> kept;
    // The bin width of a histogram set (data units), for its bars.
    std::array<double, DataSetCount> binWidth{};
};

// Whether a set's "where" kept row r: an empty list keeps every row.
inline bool RowKept(const std::vector<bool>& kept, int r) {
    return kept.empty() || (r >= 0 && static_cast<size_t>(r) < kept.size() && kept[static_cast<size_t>(r)]);
}

struct GraphState {
    TDataMapping dataMapping;
    double centreCircleRadius = 0; // polar plots; reset at every run start
    bool axisDefaultsSet = false;  // ResetAxisDefaults has run once in this session
    std::array<TAxisSettings, axis::Count> axes{};
    TGraphSettings settings;
    std::array<TDataSetSettings, DataSetCount> dataSets{};
    std::array<bool, DataSetCount> dataSetUsed{};
    DataTable dataValues;
    std::vector<TSeries> groups; // the series of the split sets of the graph being drawn
    TKeyLayout keyLayout;
    // The most memory the data table may take; a data file that would need more
    // is refused.
    size_t dataMemoryLimit = size_t{1} << 30;
    TSeriesState series; // reset by every graph begin
    // The axes that "use" and the axis words select for xg, yg, rg and ag: x 1..4
    // (x, x2, a, a2), y 1..6 (y, y2, r..r4), z 1..2. Never reset by a run.
    int UseAxisX = 0, UseAxisY = 0, UseAxisZ = 0;
};

} // namespace tavrix
