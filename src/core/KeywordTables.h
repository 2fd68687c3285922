#pragma once
// The language's vocabulary. Statement code switches on table indices, so the
// order of every table is binding: ORDER FIXED. Entries spelled "xxxx", "x1x" and
// the like are placeholders that keep later indices in place.

#include <array>
#include <cstdint>
#include <string_view>

namespace tavrix {

using std::string_view_literals::operator""sv;

// ---- MarkerNames (43) ----
inline constexpr std::array<std::string_view, 43> MarkerNames = {
    "circle",   "triangle",  "square",   "diamond",    "pentagon",   "hexagon",  "octagon",
    "star",     "fcircle",   "ftriangle", "fsquare",   "fdiamond",   "fpentagon", "fhexagon",
    "foctagon", "fstar",     "club",     "spade",      "heart",      "dot",      "cross",
    "snake",    "dag",       "ddag",     "asterisk",   "oplus",      "ominus",   "otimes",
    "odot",     "trianglez", "squarez",  "diamondz",   "wcircle",    "wtriangle", "wsquare",
    "wdiamond", "wpentagon", "whexagon", "woctagon",   "wstar",      "sqdot",    "dmddot",
    "plus"};

// ---- ColourNames (45) and their default values (red + 256 green + 65536 blue) ----
inline constexpr std::array<std::string_view, 45> ColourNames = {
    "black",     "white",    "darkred",   "red",      "lightred",  "darkgreen", "green",
    "lightgreen", "darkblue", "blue",      "lightblue", "darkbrown", "brown",    "lightbrown",
    "yellow",    "darkgrey", "grey",      "silver",   "lightgrey", "mistgrey",  "maroon",
    "olive",     "purple",   "fuschia",   "lime",     "aqua",      "primrose",  "parchment",
    "gold",      "offwhite", "lavender",  "bluetint", "greentint", "pink",      "clear",
    "colr0",     "colr1",    "colr2",     "colr3",    "colr4",     "colr5",     "colr6",
    "colr7",     "colr8",    "clr9"};

constexpr int32_t Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

inline constexpr int ColourValueSlots = 51; // ColourValues has room for 0..50
inline constexpr std::array<int32_t, ColourValueSlots> DefaultColourValues = {
    Rgb(0, 0, 0),       Rgb(255, 255, 255), Rgb(206, 0, 0),     Rgb(255, 0, 0),
    Rgb(255, 160, 160), Rgb(0, 112, 7),     Rgb(0, 153, 0),     Rgb(0, 206, 0),
    Rgb(0, 0, 128),     Rgb(0, 0, 255),     Rgb(168, 250, 254), Rgb(168, 96, 0),
    Rgb(224, 144, 0),   Rgb(255, 192, 112), Rgb(255, 255, 0),   Rgb(80, 80, 80),
    Rgb(128, 128, 128), Rgb(192, 192, 192), Rgb(224, 224, 224), Rgb(240, 240, 240),
    Rgb(128, 0, 0),     Rgb(128, 128, 0),   Rgb(160, 0, 160),   Rgb(255, 0, 255),
    Rgb(0, 255, 0),     Rgb(0, 255, 255),   Rgb(255, 255, 202), Rgb(255, 255, 224),
    Rgb(255, 186, 23),  Rgb(248, 248, 248), Rgb(248, 240, 255), Rgb(240, 255, 255),
    Rgb(230, 255, 230), Rgb(255, 205, 205), Rgb(255, 255, 255), // 34 "clear"
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                                // 35..44 colr0..clr9
    0, 0, 0, 0, 0, 0};                                           // 45..50 spare

// In an expression only the first 34 colour names have a value; "clear" and
// "colr0".."clr9" read as 0 there.
inline constexpr int ColourNamesWithExpressionValue = 34;

// ---- FillStyleNames (41): display names for the fill style dialog ----
inline constexpr std::array<std::string_view, 41> FillStyleNames = {
    "Clear", "Solid", "Right diagonal", "Left diagonal", "Squares", "Diamonds", "Horizontals",
    "Verticals", "Fine verticals", "Vertical Bars", "Thick Vertical Bars", "Fine Horizontals",
    "Horizontal Bars", "Thick Horizontal Bars", "Fine Squares", "Thick Squares", "Large Squares",
    "Hollow Squares", "Thick Hollow Squares", "Fine Square Mesh", "Square Mesh", "Solid Circles",
    "Hollow Circles", "Fine Left Diagonals", "Left Diagonal Bars", "Thick Left Diagonal Bars",
    "Fine Right Diagonals", "Right Diagonal Bars", "Thick Right Diagonal Bars",
    "Fine Diamond Mesh", "Thick Diamond Mesh", "Small Diamonds", "Big Diamonds",
    "Diagonal Weave", "Vertical Weave", "Horizontal Zigzag", "Thick Horizontal Zigzag",
    "Vertical Zigzag", "Thick Vertical Zigzag", "Horizontal Triangles", "Vertical Triangles"};

// ---- CommandNames (76) ----
inline constexpr std::array<std::string_view, 76> CommandNames = {
    "aline",      /* 0 */ "amove",     /* 1 */ "arc",      /* 2 */ "arcto",     /* 3 */
    "begin",      /* 4 */ "bezier",    /* 5 */ "bigfile",  /* 6 */ "box",       /* 7 */
    "circle",     /* 8 */ "closepath", /* 9 */ "curve",    /* 10 */ "define",   /* 11 */
    "dfont",      /* 12 */ "ellipse",  /* 13 */ "pixelspercm", /* 14 */ "end",  /* 15 */
    "windoworigin", /* 16 */ "apolyline", /* 17 */ "rpolyline", /* 18 */ "fill", /* 19 */
    "fillto",     /* 20 */ "fillover", /* 21 */ "xgsave",   /* 22 */ "xgrestore", /* 23 */
    "xgreset",    /* 24 */ "x4x",      /* 25 */ "include",  /* 26 */ "input",    /* 27 */
    "join",       /* 28 */ "let",      /* 29 */ "marker",   /* 30 */ "move",     /* 31 */
    "narc",       /* 32 */ "newpath",  /* 33 */ "displayat", /* 34 */ "piechart", /* 35 */
    "apolygon",   /* 36 */ "rpolygon", /* 37 */ "rbezier",  /* 38 */ "print",    /* 39 */
    "region",     /* 40 */ "pasteat",  /* 41 */ "reverse",  /* 42 */ "rline",    /* 43 */
    "rmove",      /* 44 */ "saveas",   /* 45 */ "set",      /* 46 */ "size",     /* 47 */
    "square",     /* 48 */ "dotspercm", /* 49 */ "text",    /* 50 */ "textwidth", /* 51 */
    "use",        /* 52 */ "copyfrom", /* 53 */ "write",    /* 54 */ "xaxis",    /* 55 */
    "x2axis",     /* 56 */ "yaxis",    /* 57 */ "y2axis",   /* 58 */ "zaxis",    /* 59 */
    "z2axis",     /* 60 */ "fopen",    /* 61 */ "fclose",   /* 62 */ "apline",   /* 63 */
    "apmove",     /* 64 */ "rpline",   /* 65 */ "rpmove",   /* 66 */ "raxis",    /* 67 */
    "r2axis",     /* 68 */ "r3axis",   /* 69 */ "r4axis",   /* 70 */ "aaxis",    /* 71 */
    "a2axis",     /* 72 */ "star",     /* 73 */ "rnpolygon", /* 74 */ "getdata"  /* 75 */};

// Command indices that code switches on.
namespace cmd {
inline constexpr int Aline = 0;
inline constexpr int Amove = 1;
inline constexpr int Arc = 2;
inline constexpr int Arcto = 3;
inline constexpr int Begin = 4;
inline constexpr int Bezier = 5;
inline constexpr int Box = 7;
inline constexpr int Circle = 8;
inline constexpr int Ellipse = 13;
inline constexpr int PixelsPerCm = 14;
inline constexpr int End = 15;
inline constexpr int WindowOrigin = 16;
inline constexpr int Apolyline = 17;
inline constexpr int Rpolyline = 18;
inline constexpr int Fillto = 20;
inline constexpr int Fillover = 21;
inline constexpr int Marker = 30;
inline constexpr int Narc = 32;
inline constexpr int Displayat = 34;
inline constexpr int Apolygon = 36;
inline constexpr int Rpolygon = 37;
inline constexpr int Rbezier = 38;
inline constexpr int Pasteat = 41;
inline constexpr int Rline = 43;
inline constexpr int Rmove = 44;
inline constexpr int Saveas = 45;
inline constexpr int Set = 46;
inline constexpr int Size = 47;
inline constexpr int Square = 48;
inline constexpr int DotsPerCm = 49;
inline constexpr int Text = 50;
inline constexpr int TextWidth = 51;
inline constexpr int Use = 52;
inline constexpr int Copyfrom = 53;
inline constexpr int Write = 54;
inline constexpr int Xaxis = 55;
inline constexpr int Z2axis = 60;
inline constexpr int Fopen = 61;
inline constexpr int Apline = 63;
inline constexpr int Apmove = 64;
inline constexpr int Rpline = 65;
inline constexpr int Rpmove = 66;
inline constexpr int Raxis = 67;
inline constexpr int A2axis = 72;
inline constexpr int Star = 73;
inline constexpr int Rnpolygon = 74;
inline constexpr int Getdata = 75;
} // namespace cmd

// ---- GraphCommandNames (26) ----
inline constexpr std::array<std::string_view, 26> GraphCommandNames = {
    "bar", "data", "end", "fill", "fullsize", "hscale", "setkey", "textwidth", "nobox",
    "size", "title", "vscale", "xaxis", "x2axis", "yaxis", "y2axis", "zaxis", "z2axis",
    "showdataat", "fromrow", "torow", "steprowby", "fromcol", "tocol", "stepcolby", "colwidth"};

// ---- PolarCommandNames (29); indices 1..24 line up with the graph table ----
inline constexpr std::array<std::string_view, 29> PolarCommandNames = {
    "xxxxxx", "data", "end", "fill", "fullsize", "hscale", "setkey", "textwidth", "nobox",
    "size", "title", "vscale", "raxis", "r2axis", "r3axis", "r4axis", "aaxis", "a2axis",
    "showdataat", "fromrow", "torow", "steprowby", "fromcol", "tocol", "stepcolby",
    "xinnerradiusx", "xouterradiusx", "xendatangle", "centrecircle"};

// Graph and polar sub-commands 12..17 are the axis lines.
inline constexpr int FirstAxisSubCommand = 12;
inline constexpr int LastAxisSubCommand = 17;

// ---- AxisParamNames (65) ----
inline constexpr std::array<std::string_view, 65> AxisParamNames = {
    "color", "font", "format", "hei", "length", "linewidth", "linecolor", "linestyle", "dticks",
    "dsubticks", "dmidticks", "dgrid", "dsubgrid", "dmidgrid", "tickstart", "subtickstart",
    "midtickstart", "gridstart", "subgridstart", "midgridstart", "nticks", "nmidticks",
    "nsubticks", "ngrids", "nmidgrids", "nsubgrids", "max", "min", "dist", "side", "ticks",
    "midticks", "subticks", "grid", "midgrid", "subgrid", "angle", "title", "log", "linear",
    "negate", "nofirst", "nolast", "on", "off", "labels", "midlabels", "names", "places",
    "start", "end", "shift", "offset", "midplaces", "prob", "float", "fix", "symmetric",
    "normal", "polar", "startatangle", "stepangleby", "endatangle", "innerradius",
    "outerradius"};

// ---- DataSetParamNames (43); entry 18 has capitals and never matches ----
inline constexpr std::array<std::string_view, 43> DataSetParamNames = {
    "autoscale", "line", "marker", "err", "errwidth", "errup", "errdown", "from", "herr",
    "herrwidth", "herrleft", "herrright", "key", "linestyle", "linewidth", "linecolor",
    "border", "size", "XmkrlinecolorX", "fillcolor", "nomiss", "smooth", "smoothm", "xmin",
    "xmax", "ymin", "ymax", "xaxis", "x2axis", "yaxis", "y2axis", "zaxis", "z2axis", "r1axis",
    "r2axis", "r3axis", "r4axis", "a1axis", "a2axis", "use", "xiscol", "on", "off"};

// ---- GraphWordNames (23) ----
inline constexpr std::array<std::string_view, 23> GraphWordNames = {
    "linestyle", "linewidth", "color", "xxxx", "xxxx", "xxxx", "pos", "hei", "offset", "from",
    "xtox", "xstepx", "font", "dist", "on", "grid", "log", "min", "max", "dpoints", "length",
    "xxxxx", "xxxxx"};

// ---- BlockKindNames (31) ----
inline constexpr std::array<std::string_view, 31> BlockKindNames = {
    "origin", "rotate", "scale", "translate", "graph", "polarplot", "smithchart", "local",
    "box", "clip", "key", "path", "table", "text", "fill", "add", "name", "stroke", "width",
    "xaxis", "x2axis", "yaxis", "y2axis", "zaxis", "z2axis", "raxis", "r2axis", "r3axis",
    "r4axis", "aaxis", "a2axis"};

namespace block {
inline constexpr int Origin = 0;
inline constexpr int Rotate = 1;
inline constexpr int Scale = 2;
inline constexpr int Translate = 3;
inline constexpr int Graph = 4;
inline constexpr int PolarPlot = 5;
inline constexpr int SmithChart = 6;
inline constexpr int Local = 7;
inline constexpr int Box = 8;
inline constexpr int Width = 18;
inline constexpr int Xaxis = 19;
inline constexpr int R2axis = 26;
inline constexpr int R3axis = 27;
inline constexpr int R4axis = 28;
inline constexpr int Aaxis = 29;
inline constexpr int A2axis = 30;
inline constexpr int ForLoopMarker = 25;
} // namespace block

// ---- BlockOptionNames (4) ----
inline constexpr std::array<std::string_view, 4> BlockOptionNames = {"fill", "justify", "nobox",
                                                                      "name"};

// ---- JustifyNames (12); "rc" stands twice, so index 11 is unreachable ----
inline constexpr std::array<std::string_view, 12> JustifyNames = {
    "left", "centre", "right", "tl", "tc", "tr", "lc", "cc", "rc", "bl", "bc", "rc"};

// ---- ArrowWordNames (5) ----
inline constexpr std::array<std::string_view, 5> ArrowWordNames = {"arrow", "start", "end",
                                                                    "both", "none"};

// ---- SetKeywordNames (38); "round" stands at 2 and 13, a token always yields 2 ----
inline constexpr std::array<std::string_view, 38> SetKeywordNames = {
    "cap", "but", "round", "square", "fontcolor", "dashlen", "fillstyle", "fillcolor", "font",
    "fontlinewidth", "hei", "join", "mitre", "round", "bevel", "just", "linewidth",
    "linestyle", "linecolor", "arrowstyle", "arrowlinecolor", "arrowfillcolor", "arrowsize",
    "roman", "froman", "wroman", "greek", "fgreek", "wgreek", "norman", "fnorman", "wnorman",
    "saxon", "fsaxon", "wsaxon", "fill2color", "fillbcolor", "color"};

namespace setkw {
inline constexpr int FontColor = 4;
inline constexpr int FillStyle = 6;
inline constexpr int FillColor = 7;
inline constexpr int Font = 8;
inline constexpr int Hei = 10;
inline constexpr int LineWidth = 16;
inline constexpr int LineStyle = 17;
inline constexpr int LineColor = 18;
inline constexpr int ArrowStyle = 19;
inline constexpr int ArrowLineColor = 20;
inline constexpr int ArrowFillColor = 21;
inline constexpr int ArrowSize = 22;
inline constexpr int FirstArrowStyleName = 23;
inline constexpr int LastArrowStyleName = 34;
inline constexpr int Fill2Color = 35;
inline constexpr int FillBColor = 36;
inline constexpr int Color = 37;
} // namespace setkw

// ---- ControlWordNames (27) ----
inline constexpr std::array<std::string_view, 27> ControlWordNames = {
    "now", "settings", "=", "diagnostics", "clear", "degrees", "radians", "fix", "float",
    "x1x", "for", "to", "step", "next", "repeat", "until", "while", "endwhile", "goto",
    "return", "if", "elseif", "else", "endif", "sub", "endsub", "halt"};

namespace ctl {
inline constexpr int Now = 0;
inline constexpr int Settings = 1;
inline constexpr int Equals = 2;
inline constexpr int Diagnostics = 3;
inline constexpr int Clear = 4;
inline constexpr int Degrees = 5;
inline constexpr int Radians = 6;
inline constexpr int Fix = 7;
inline constexpr int Float = 8;
inline constexpr int X1x = 9;
inline constexpr int For = 10;
inline constexpr int To = 11;
inline constexpr int Step = 12;
inline constexpr int Next = 13;
inline constexpr int Repeat = 14;
inline constexpr int Until = 15;
inline constexpr int While = 16;
inline constexpr int EndWhile = 17;
inline constexpr int Goto = 18;
inline constexpr int Return = 19;
inline constexpr int If = 20;
inline constexpr int ElseIf = 21;
inline constexpr int Else = 22;
inline constexpr int EndIf = 23;
inline constexpr int Sub = 24;
inline constexpr int EndSub = 25;
inline constexpr int Halt = 26;
} // namespace ctl

// ---- ConstantNames (13) with the values a constant item carries ----
inline constexpr std::array<std::string_view, 13> ConstantNames = {
    "pie", "rad", "deg", "exp", "loge", "ln10", "ntodb", "xx1", "xx2", "yx1", "yx2", "zx1",
    "zx2"};
inline constexpr std::array<double, 13> ConstantItemValues = {
    3.141592653589793, 0.017453292519943295, 57.29577951308232, 2.718281828459045,
    0.4342944819032518, 2.30258509299405, 8.685889638065037, 1, 2, 3, 4, 5, 6};
// Inside an expression the six axis identifiers read as 0.
inline constexpr int ConstantsWithExpressionValue = 7;

static_assert(MarkerNames.size() == 43 && MarkerNames[42] == "plus");
static_assert(ColourNames[3] == "red" && ColourNames[44] == "clr9");
static_assert(DefaultColourValues[3] == 255 && DefaultColourValues[9] == 16711680);
static_assert(DefaultColourValues[28] == 1555199 && DefaultColourValues[33] == 13487615);
static_assert(CommandNames[cmd::Text] == "text" && CommandNames[cmd::Getdata] == "getdata");
static_assert(CommandNames[cmd::End] == "end" && CommandNames[cmd::Apline] == "apline");
static_assert(CommandNames[cmd::Fopen] == "fopen" && CommandNames[cmd::Rline] == "rline");
static_assert(PolarCommandNames[28] == "centrecircle" && GraphCommandNames[25] == "colwidth");
static_assert(AxisParamNames[64] == "outerradius" && DataSetParamNames[42] == "off");
static_assert(GraphWordNames[22] == "xxxxx" && BlockKindNames[30] == "a2axis");
static_assert(BlockKindNames[block::Local] == "local" && JustifyNames[8] == "rc");
static_assert(SetKeywordNames[setkw::Color] == "color" && SetKeywordNames[13] == "round");
static_assert(ControlWordNames[ctl::Halt] == "halt" && ControlWordNames[ctl::Equals] == "=");
static_assert(ConstantNames[12] == "zx2" && FillStyleNames.size() == 41);

// The first index of every table a word stands in (-1 where it does not stand).
// One lookup answers every table, so the translator's chain never scans a table.
struct WordEntry {
    int8_t marker = -1, colour = -1, command = -1, graphCommand = -1, polarCommand = -1,
           axisParam = -1, dataSetParam = -1, graphWord = -1, blockKind = -1,
           blockOption = -1, justify = -1, arrowWord = -1, setKeyword = -1, controlWord = -1,
           constant = -1;
};

// The entry for a lower-case word, or nullptr when the word stands in no table.
const WordEntry* LookupWord(std::string_view word);

} // namespace tavrix
