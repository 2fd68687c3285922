/*
 * Gives the language's words their numbers at compile time and declares the lookup that finds them
 * at run time. A word's number is its position in a constexpr array, and the namespaces beside the
 * arrays name the positions that code refers to. Static assertions tie samples of the two
 * together, so that many shifts stop the build. LookupWord returns a WordEntry with one index for
 * each lookup table, and the caller reads the field that fits the context: "fill" is command 19,
 * graph command 3, block kind 14 and block option 0 at once.
 */
#pragma once
// The language's vocabulary. Statement code switches on table indices, so the
// order of every table is binding: ORDER FIXED. Entries spelled "xxxx", "x1x" and
// the like are placeholders that keep later indices in place.

#include <array>
#include <cstdint>
#include <string_view>

#include "core/Items.h"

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

// ---- ColourNames (169) and their default values (red + 256 green + 65536 blue) ----
// 0..44 are the language's own; the names from 45 on are the web's (CSS) named
// colours that those do not spell ("fuchsia" beside "fuschia"). Where both spell
// a name ("brown", "darkred") the language's own value holds.
inline constexpr std::array<std::string_view, 169> ColourNames = {
    "black",     "white",    "darkred",   "red",      "lightred",  "darkgreen", "green",
    "lightgreen", "darkblue", "blue",      "lightblue", "darkbrown", "brown",    "lightbrown",
    "yellow",    "darkgrey", "grey",      "silver",   "lightgrey", "mistgrey",  "maroon",
    "olive",     "purple",   "fuschia",   "lime",     "aqua",      "primrose",  "parchment",
    "gold",      "offwhite", "lavender",  "bluetint", "greentint", "pink",      "clear",
    "colr0",     "colr1",    "colr2",     "colr3",    "colr4",     "colr5",     "colr6",
    "colr7",     "colr8",    "clr9",
    // the web's named colours that the names above do not spell, from 45 on
    "aliceblue", /* 45 */ "antiquewhite", /* 46 */ "aquamarine", /* 47 */ "azure", /* 48 */
    "beige", /* 49 */ "bisque", /* 50 */ "blanchedalmond", /* 51 */ "blueviolet", /* 52 */
    "burlywood", /* 53 */ "cadetblue", /* 54 */ "chartreuse", /* 55 */ "chocolate", /* 56 */
    "coral", /* 57 */ "cornflowerblue", /* 58 */ "cornsilk", /* 59 */ "crimson", /* 60 */
    "cyan", /* 61 */ "darkcyan", /* 62 */ "darkgoldenrod", /* 63 */ "darkgray", /* 64 */
    "darkkhaki", /* 65 */ "darkmagenta", /* 66 */ "darkolivegreen", /* 67 */ "darkorange", /* 68 */
    "darkorchid", /* 69 */ "darksalmon", /* 70 */ "darkseagreen", /* 71 */ "darkslateblue", /* 72 */
    "darkslategray", /* 73 */ "darkslategrey", /* 74 */ "darkturquoise", /* 75 */ "darkviolet", /* 76 */
    "deeppink", /* 77 */ "deepskyblue", /* 78 */ "dimgray", /* 79 */ "dimgrey", /* 80 */
    "dodgerblue", /* 81 */ "firebrick", /* 82 */ "floralwhite", /* 83 */ "forestgreen", /* 84 */
    "fuchsia", /* 85 */ "gainsboro", /* 86 */ "ghostwhite", /* 87 */ "goldenrod", /* 88 */
    "gray", /* 89 */ "greenyellow", /* 90 */ "honeydew", /* 91 */ "hotpink", /* 92 */
    "indianred", /* 93 */ "indigo", /* 94 */ "ivory", /* 95 */ "khaki", /* 96 */
    "lavenderblush", /* 97 */ "lawngreen", /* 98 */ "lemonchiffon", /* 99 */ "lightcoral", /* 100 */
    "lightcyan", /* 101 */ "lightgoldenrodyellow", /* 102 */ "lightgray", /* 103 */ "lightpink", /* 104 */
    "lightsalmon", /* 105 */ "lightseagreen", /* 106 */ "lightskyblue", /* 107 */ "lightslategray", /* 108 */
    "lightslategrey", /* 109 */ "lightsteelblue", /* 110 */ "lightyellow", /* 111 */ "limegreen", /* 112 */
    "linen", /* 113 */ "magenta", /* 114 */ "mediumaquamarine", /* 115 */ "mediumblue", /* 116 */
    "mediumorchid", /* 117 */ "mediumpurple", /* 118 */ "mediumseagreen", /* 119 */ "mediumslateblue", /* 120 */
    "mediumspringgreen", /* 121 */ "mediumturquoise", /* 122 */ "mediumvioletred", /* 123 */ "midnightblue", /* 124 */
    "mintcream", /* 125 */ "mistyrose", /* 126 */ "moccasin", /* 127 */ "navajowhite", /* 128 */
    "navy", /* 129 */ "oldlace", /* 130 */ "olivedrab", /* 131 */ "orange", /* 132 */
    "orangered", /* 133 */ "orchid", /* 134 */ "palegoldenrod", /* 135 */ "palegreen", /* 136 */
    "paleturquoise", /* 137 */ "palevioletred", /* 138 */ "papayawhip", /* 139 */ "peachpuff", /* 140 */
    "peru", /* 141 */ "plum", /* 142 */ "powderblue", /* 143 */ "rebeccapurple", /* 144 */
    "rosybrown", /* 145 */ "royalblue", /* 146 */ "saddlebrown", /* 147 */ "salmon", /* 148 */
    "sandybrown", /* 149 */ "seagreen", /* 150 */ "seashell", /* 151 */ "sienna", /* 152 */
    "skyblue", /* 153 */ "slateblue", /* 154 */ "slategray", /* 155 */ "slategrey", /* 156 */
    "snow", /* 157 */ "springgreen", /* 158 */ "steelblue", /* 159 */ "tan", /* 160 */
    "teal", /* 161 */ "thistle", /* 162 */ "tomato", /* 163 */ "turquoise", /* 164 */
    "violet", /* 165 */ "wheat", /* 166 */ "whitesmoke", /* 167 */ "yellowgreen" /* 168 */};

// Red is the low byte, green the next and blue the third. Each part must lie in 0..255, or it
// spills into its neighbour: Rgb(256, 0, 0) equals Rgb(0, 1, 0). For "gold", Rgb(255, 186, 23)
// gives 255 + 47616 + 1507328 = 1555199, the number asserted further down.
constexpr int32_t Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

// Written out apart from the length of ColourNames; an assertion below compares the two, so a name
// added without raising this number stops the build. A std::array fills slots that have no
// initializer with 0, which reads as black, so a raised number needs its new colour as well.
inline constexpr int ColourValueSlots = 169; // ColourValues: one for every colour name
// Slot i holds the colour of ColourNames[i]. Slot 34, "clear", has the same number as "white" in
// slot 1, so only the index tells the two apart, not the value. Slots 35 to 44 hold 0, the same
// number as "black" in slot 0.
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
    Rgb(240, 248, 255), Rgb(250, 235, 215), Rgb(127, 255, 212), Rgb(240, 255, 255), // 45..48
    Rgb(245, 245, 220), Rgb(255, 228, 196), Rgb(255, 235, 205), Rgb(138, 43, 226), // 49..52
    Rgb(222, 184, 135), Rgb(95, 158, 160), Rgb(127, 255, 0), Rgb(210, 105, 30), // 53..56
    Rgb(255, 127, 80), Rgb(100, 149, 237), Rgb(255, 248, 220), Rgb(220, 20, 60), // 57..60
    Rgb(0, 255, 255), Rgb(0, 139, 139), Rgb(184, 134, 11), Rgb(169, 169, 169), // 61..64
    Rgb(189, 183, 107), Rgb(139, 0, 139), Rgb(85, 107, 47), Rgb(255, 140, 0), // 65..68
    Rgb(153, 50, 204), Rgb(233, 150, 122), Rgb(143, 188, 143), Rgb(72, 61, 139), // 69..72
    Rgb(47, 79, 79), Rgb(47, 79, 79), Rgb(0, 206, 209), Rgb(148, 0, 211), // 73..76
    Rgb(255, 20, 147), Rgb(0, 191, 255), Rgb(105, 105, 105), Rgb(105, 105, 105), // 77..80
    Rgb(30, 144, 255), Rgb(178, 34, 34), Rgb(255, 250, 240), Rgb(34, 139, 34), // 81..84
    Rgb(255, 0, 255), Rgb(220, 220, 220), Rgb(248, 248, 255), Rgb(218, 165, 32), // 85..88
    Rgb(128, 128, 128), Rgb(173, 255, 47), Rgb(240, 255, 240), Rgb(255, 105, 180), // 89..92
    Rgb(205, 92, 92), Rgb(75, 0, 130), Rgb(255, 255, 240), Rgb(240, 230, 140), // 93..96
    Rgb(255, 240, 245), Rgb(124, 252, 0), Rgb(255, 250, 205), Rgb(240, 128, 128), // 97..100
    Rgb(224, 255, 255), Rgb(250, 250, 210), Rgb(211, 211, 211), Rgb(255, 182, 193), // 101..104
    Rgb(255, 160, 122), Rgb(32, 178, 170), Rgb(135, 206, 250), Rgb(119, 136, 153), // 105..108
    Rgb(119, 136, 153), Rgb(176, 196, 222), Rgb(255, 255, 224), Rgb(50, 205, 50), // 109..112
    Rgb(250, 240, 230), Rgb(255, 0, 255), Rgb(102, 205, 170), Rgb(0, 0, 205), // 113..116
    Rgb(186, 85, 211), Rgb(147, 112, 219), Rgb(60, 179, 113), Rgb(123, 104, 238), // 117..120
    Rgb(0, 250, 154), Rgb(72, 209, 204), Rgb(199, 21, 133), Rgb(25, 25, 112), // 121..124
    Rgb(245, 255, 250), Rgb(255, 228, 225), Rgb(255, 228, 181), Rgb(255, 222, 173), // 125..128
    Rgb(0, 0, 128), Rgb(253, 245, 230), Rgb(107, 142, 35), Rgb(255, 165, 0), // 129..132
    Rgb(255, 69, 0), Rgb(218, 112, 214), Rgb(238, 232, 170), Rgb(152, 251, 152), // 133..136
    Rgb(175, 238, 238), Rgb(219, 112, 147), Rgb(255, 239, 213), Rgb(255, 218, 185), // 137..140
    Rgb(205, 133, 63), Rgb(221, 160, 221), Rgb(176, 224, 230), Rgb(102, 51, 153), // 141..144
    Rgb(188, 143, 143), Rgb(65, 105, 225), Rgb(139, 69, 19), Rgb(250, 128, 114), // 145..148
    Rgb(244, 164, 96), Rgb(46, 139, 87), Rgb(255, 245, 238), Rgb(160, 82, 45), // 149..152
    Rgb(135, 206, 235), Rgb(106, 90, 205), Rgb(112, 128, 144), Rgb(112, 128, 144), // 153..156
    Rgb(255, 250, 250), Rgb(0, 255, 127), Rgb(70, 130, 180), Rgb(210, 180, 140), // 157..160
    Rgb(0, 128, 128), Rgb(216, 191, 216), Rgb(255, 99, 71), Rgb(64, 224, 208), // 161..164
    Rgb(238, 130, 238), Rgb(245, 222, 179), Rgb(245, 245, 245), Rgb(154, 205, 50)}; // 165..168

// In an expression the first 34 colour names have a value, and the web's names
// from FirstWebColour on; "clear" and "colr0".."clr9" read as 0 there.
inline constexpr int ColourNamesWithExpressionValue = 34;
// The start of the second range that has expression values. The assertions below check both sides
// of the border, "clr9" at 44 and "aliceblue" at 45, so a new name among the language's own
// colours cannot move it unnoticed.
inline constexpr int FirstWebColour = 45;
inline constexpr bool ColourHasExpressionValue(int colour) {
    // Leaves out just 34 to 44: "pink" (33) and "aliceblue" (45) give true, "clear" (34) and
    // "clr9" (44) give false. The index must already be known to be a colour, since -1, the mark
    // of a word that is no colour, passes the first comparison.
    return colour < ColourNamesWithExpressionValue || colour >= FirstWebColour;
}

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
// Each constant is the place of its word in CommandNames and has to move with it. Not every
// command has one: "curve" (10) and "let" (29), for instance, have none, so the numbers here have
// gaps. A new command goes at the end of the table, where it leaves the existing numbers alone.
inline constexpr int Aline = 0;
inline constexpr int Amove = 1;
inline constexpr int Arc = 2;
inline constexpr int Arcto = 3;
inline constexpr int Begin = 4;
inline constexpr int Bezier = 5;
inline constexpr int Box = 7;
// The same word is also marker 0, so LookupWord("circle") fills both fields and the context
// decides which counts. "square" (command 48, marker 2) and "star" (command 73, marker 7) are
// shared in the same way.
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
// Xaxis and Z2axis are the two ends, both included, of a run of six: xaxis, x2axis, yaxis, y2axis,
// zaxis, z2axis. Graph sub-commands 12..17 and block kinds 19..24 hold the same words in the same
// order, so "yaxis" is 57 here, 14 there and 21 as a block kind.
inline constexpr int Xaxis = 55;
inline constexpr int Z2axis = 60;
inline constexpr int Fopen = 61;
inline constexpr int Apline = 63;
inline constexpr int Apmove = 64;
inline constexpr int Rpline = 65;
inline constexpr int Rpmove = 66;
// Raxis to A2axis is the polar run of six, 67..72: raxis, r2axis, r3axis, r4axis, aaxis, a2axis.
// It keeps the order of polar sub-commands 12..17 and block kinds 25..30, so "aaxis" is 71 here,
// 16 as a sub-command and 29 as a block kind.
inline constexpr int Raxis = 67;
inline constexpr int A2axis = 72;
inline constexpr int Star = 73;
inline constexpr int Rnpolygon = 74;
inline constexpr int Getdata = 75;
} // namespace cmd

// ---- GraphCommandNames (31) ----
inline constexpr std::array<std::string_view, 31> GraphCommandNames = {
    "bar", /* 0 */ "data", /* 1 */ "end", /* 2 */ "fill", /* 3 */
    "fullsize", /* 4 */ "hscale", /* 5 */ "setkey", /* 6 */ "textwidth", /* 7 */
    "nobox", /* 8 */ "size", /* 9 */ "title", /* 10 */ "vscale", /* 11 */
    "xaxis", /* 12 */ "x2axis", /* 13 */ "yaxis", /* 14 */ "y2axis", /* 15 */
    "zaxis", /* 16 */ "z2axis", /* 17 */ "showdataat", /* 18 */ "fromrow", /* 19 */
    "torow", /* 20 */ "steprowby", /* 21 */ "fromcol", /* 22 */ "tocol", /* 23 */
    "stepcolby", /* 24 */ "colwidth", /* 25 */ "key", /* 26 */ "style", /* 27 */
    "stack", /* 28 */ "column", /* 29 */ "palette" /* 30 */};

// ---- PolarCommandNames (31); indices 1..24 line up with the graph table ----
inline constexpr std::array<std::string_view, 31> PolarCommandNames = {
    "xxxxxx", /* 0 */ "data", /* 1 */ "end", /* 2 */ "fill", /* 3 */
    "fullsize", /* 4 */ "hscale", /* 5 */ "setkey", /* 6 */ "textwidth", /* 7 */
    "nobox", /* 8 */ "size", /* 9 */ "title", /* 10 */ "vscale", /* 11 */
    "raxis", /* 12 */ "r2axis", /* 13 */ "r3axis", /* 14 */ "r4axis", /* 15 */
    "aaxis", /* 16 */ "a2axis", /* 17 */ "showdataat", /* 18 */ "fromrow", /* 19 */
    "torow", /* 20 */ "steprowby", /* 21 */ "fromcol", /* 22 */ "tocol", /* 23 */
    "stepcolby", /* 24 */ "xinnerradiusx", /* 25 */ "xouterradiusx", /* 26 */ "xendatangle", /* 27 */
    "centrecircle", /* 28 */ "style", /* 29 */ "palette" /* 30 */};

// Graph and polar sub-command indices that code switches on.
namespace gcmd {
// These constants serve two tables. From 1 to 24 an index has the same role in both, so one
// constant does for graph and polar blocks alike. Index 0 is a word in the graph table only, and
// from 25 to 29 the tables differ, so there a constant has a meaning only together with the kind
// of block.
inline constexpr int Bar = 0;
inline constexpr int Data = 1;
inline constexpr int End = 2;
inline constexpr int Fill = 3;
inline constexpr int FullSize = 4;
inline constexpr int HScale = 5;
inline constexpr int SetKey = 6;
inline constexpr int TextWidth = 7;
inline constexpr int NoBox = 8;
inline constexpr int Size = 9;
inline constexpr int Title = 10;
inline constexpr int VScale = 11;
// The ends of the axis run, both included. The index minus 12 gives the axis from 0 to 5 in either
// table, but the spelling differs: 13 is "x2axis" in a graph block and "r2axis" in a polar one.
inline constexpr int FirstAxis = 12;
inline constexpr int LastAxis = 17;
inline constexpr int ShowDataAt = 18;
inline constexpr int FromRow = 19;
inline constexpr int ToRow = 20;
inline constexpr int StepRowBy = 21;
inline constexpr int FromCol = 22;
inline constexpr int ToCol = 23;
inline constexpr int StepColBy = 24;
// Belongs to the graph table; the polar table has the placeholder "xinnerradiusx" at 25.
inline constexpr int ColWidth = 25;
inline constexpr int Key = 26; // graph blocks only
// A polar index that has the same number as Stack below: 28 is "centrecircle" in a polar block and
// "stack" in a graph block. Two case labels with these constants cannot stand in one switch, so
// the kind of block has to be settled first.
inline constexpr int CentreCircle = 28;
// "style" is the one word that both tables hold at different places, so it needs two constants.
// Taking the wrong one picks another word: 27 in the polar table is "xendatangle", and 29 in the
// graph table is "column".
inline constexpr int GraphStyle = 27; // "style" in graph blocks
inline constexpr int PolarStyle = 29; // "style" in polar blocks
inline constexpr int Stack = 28;  // graph blocks only
inline constexpr int Column = 29; // graph blocks only
inline constexpr int GraphPalette = 30; // "palette" in graph blocks
// Equal to GraphPalette, so either name works as a case label for both kinds of block, but the two
// together in one switch would be a duplicate case.
inline constexpr int PolarPalette = 30; // "palette" in polar blocks: the same number
} // namespace gcmd

// Graph and polar sub-commands 12..17 are the axis lines.
inline constexpr int FirstAxisSubCommand = gcmd::FirstAxis;
inline constexpr int LastAxisSubCommand = gcmd::LastAxis;

// ---- AxisParamNames (76) ----
inline constexpr std::array<std::string_view, 76> AxisParamNames = {
    "color", /* 0 */ "font", /* 1 */ "format", /* 2 */ "hei", /* 3 */
    "length", /* 4 */ "linewidth", /* 5 */ "linecolor", /* 6 */ "linestyle", /* 7 */
    "dticks", /* 8 */ "dsubticks", /* 9 */ "dmidticks", /* 10 */ "dgrid", /* 11 */
    "dsubgrid", /* 12 */ "dmidgrid", /* 13 */ "tickstart", /* 14 */ "subtickstart", /* 15 */
    "midtickstart", /* 16 */ "gridstart", /* 17 */ "subgridstart", /* 18 */ "midgridstart", /* 19 */
    "nticks", /* 20 */ "nmidticks", /* 21 */ "nsubticks", /* 22 */ "ngrids", /* 23 */
    "nmidgrids", /* 24 */ "nsubgrids", /* 25 */ "max", /* 26 */ "min", /* 27 */
    "dist", /* 28 */ "side", /* 29 */ "ticks", /* 30 */ "midticks", /* 31 */
    "subticks", /* 32 */ "grid", /* 33 */ "midgrid", /* 34 */ "subgrid", /* 35 */
    "angle", /* 36 */ "title", /* 37 */ "log", /* 38 */ "linear", /* 39 */
    "negate", /* 40 */ "nofirst", /* 41 */ "nolast", /* 42 */ "on", /* 43 */
    "off", /* 44 */ "labels", /* 45 */ "midlabels", /* 46 */ "names", /* 47 */
    "places", /* 48 */ "start", /* 49 */ "end", /* 50 */ "shift", /* 51 */
    "offset", /* 52 */ "midplaces", /* 53 */ "prob", /* 54 */ "float", /* 55 */
    "fix", /* 56 */ "symmetric", /* 57 */ "normal", /* 58 */ "polar", /* 59 */
    "startatangle", /* 60 */ "stepangleby", /* 61 */ "endatangle", /* 62 */ "innerradius", /* 63 */
    "outerradius", /* 64 */ "auto", /* 65 */ "dates", /* 66 */ "clockwise", /* 67 */
    "day", /* 68 */ "days", /* 69 */ "week", /* 70 */ "weeks", /* 71 */
    "month", /* 72 */ "months", /* 73 */ "year", /* 74 */ "years" /* 75 */};

// Axis parameter indices.
namespace axp {
// The places in AxisParamNames. Many of these words stand in other tables under other numbers:
// "color" is 0 here, 2 among the graph words and 37 among the set keywords. An index must
// therefore be compared only with constants of the namespace whose table it came from.
inline constexpr int Color = 0;
inline constexpr int Font = 1;
inline constexpr int Format = 2;
inline constexpr int Hei = 3;
inline constexpr int Length = 4;
inline constexpr int LineWidth = 5;
inline constexpr int LineColor = 6;
inline constexpr int LineStyle = 7;
// This family runs ticks, subticks, midticks, then grid, subgrid, midgrid (8..13). The start
// positions that follow (14..19) keep that order, so adding 6 leads from a spacing to its start:
// DSubGrid 12 to SubGridStart 18.
inline constexpr int DTicks = 8;
inline constexpr int DSubTicks = 9;
inline constexpr int DMidTicks = 10;
inline constexpr int DGrid = 11;
inline constexpr int DSubGrid = 12;
inline constexpr int DMidGrid = 13;
inline constexpr int TickStart = 14;
inline constexpr int SubTickStart = 15;
inline constexpr int MidTickStart = 16;
inline constexpr int GridStart = 17;
inline constexpr int SubGridStart = 18;
inline constexpr int MidGridStart = 19;
// From here on the middle kind comes before the sub kind: nticks, nmidticks, nsubticks, then the
// grids likewise. The offset from the spacing family is therefore not constant: DTicks + 12 is
// NTicks, but DSubTicks + 12 is 21, which is NMidTicks.
inline constexpr int NTicks = 20;
inline constexpr int NMidTicks = 21;
inline constexpr int NSubTicks = 22;
inline constexpr int NGrids = 23;
inline constexpr int NMidGrids = 24;
inline constexpr int NSubGrids = 25;
// Max comes before Min here. The graph words have "min" (17) before "max" (18), and the data-set
// parameters have XMin before XMax, so code that steps from one limit to the other cannot be
// carried over between the tables.
inline constexpr int Max = 26;
inline constexpr int Min = 27;
inline constexpr int Dist = 28;
inline constexpr int Side = 29;
// Same order as the counts at 20..25, ten places on: NMidTicks 21 goes with MidTicks 31, and
// NSubGrids 25 with SubGrid 35.
inline constexpr int Ticks = 30;
inline constexpr int MidTicks = 31;
inline constexpr int SubTicks = 32;
inline constexpr int Grid = 33;
inline constexpr int MidGrid = 34;
inline constexpr int SubGrid = 35;
inline constexpr int Angle = 36;
inline constexpr int Title = 37;
inline constexpr int Log = 38;
inline constexpr int Linear = 39;
inline constexpr int Negate = 40;
inline constexpr int NoFirst = 41;
inline constexpr int NoLast = 42;
// The same pair of words has a different number in each table that holds both: 43 and 44 here, 41
// and 42 for data sets, 39 and 40 for set keywords. In each of them "off" directly follows "on".
inline constexpr int On = 43;
inline constexpr int Off = 44;
inline constexpr int Labels = 45;
inline constexpr int MidLabels = 46;
inline constexpr int Names = 47;
inline constexpr int Places = 48;
inline constexpr int Start = 49;
inline constexpr int End = 50;
inline constexpr int Shift = 51;
inline constexpr int Offset = 52;
// Stands apart from Places (48), unlike MidLabels, which directly follows Labels. Adding 1 to
// Places gives Start, not MidPlaces.
inline constexpr int MidPlaces = 53;
inline constexpr int Prob = 54;
// Float and Fix are also control words, where their order is reversed: Fix is 7 and Float 8 there,
// against 55 and 56 here.
inline constexpr int Float = 55;
inline constexpr int Fix = 56;
inline constexpr int Symmetric = 57;
inline constexpr int Normal = 58;
inline constexpr int Polar = 59;
inline constexpr int StartAtAngle = 60;
inline constexpr int StepAngleBy = 61;
inline constexpr int EndAtAngle = 62;
// The words "innerradius", "outerradius" and "endatangle" are found as axis parameters only. The
// polar table spells its entries 25..27 with an x at both ends, so the plain words get no polar
// index from LookupWord.
inline constexpr int InnerRadius = 63;
inline constexpr int OuterRadius = 64;
inline constexpr int Auto = 65;
inline constexpr int Dates = 66;
inline constexpr int Clockwise = 67;
// Singular and plural alternate, so the distance from 68 holds both unit and number: half of it,
// rounded down, is the unit (0 day, 1 week, 2 month, 3 year), and an odd distance is a plural.
// "weeks" is 71: distance 3, unit 1, plural.
inline constexpr int Day = 68; // .. Years = 75: day(s), week(s), month(s), year(s)
inline constexpr int Years = 75;
} // namespace axp

// ---- DataSetParamNames (60); entry 18 has capitals and never matches ----
inline constexpr std::array<std::string_view, 60> DataSetParamNames = {
    "autoscale", /* 0 */ "line", /* 1 */ "marker", /* 2 */ "err", /* 3 */
    "errwidth", /* 4 */ "errup", /* 5 */ "errdown", /* 6 */ "from", /* 7 */
    "herr", /* 8 */ "herrwidth", /* 9 */ "herrleft", /* 10 */ "herrright", /* 11 */
    "key", /* 12 */ "linestyle", /* 13 */ "linewidth", /* 14 */ "linecolor", /* 15 */
    "border", /* 16 */ "size", /* 17 */ "XmkrlinecolorX", /* 18 */ "fillcolor", /* 19 */
    "nomiss", /* 20 */ "smooth", /* 21 */ "smoothm", /* 22 */ "xmin", /* 23 */
    "xmax", /* 24 */ "ymin", /* 25 */ "ymax", /* 26 */ "xaxis", /* 27 */
    "x2axis", /* 28 */ "yaxis", /* 29 */ "y2axis", /* 30 */ "zaxis", /* 31 */
    "z2axis", /* 32 */ "r1axis", /* 33 */ "r2axis", /* 34 */ "r3axis", /* 35 */
    "r4axis", /* 36 */ "a1axis", /* 37 */ "a2axis", /* 38 */ "use", /* 39 */
    "xiscol", /* 40 */ "on", /* 41 */ "off", /* 42 */ "name", /* 43 */
    "errcol", /* 44 */ "herrcol", /* 45 */
    // the series kinds and row choices (graphs/SeriesWords)
    "function", /* 46 */ "to", /* 47 */ "points", /* 48 */ "hist", /* 49 */
    "bins", /* 50 */ "binwidth", /* 51 */ "bars", /* 52 */ "barwidth", /* 53 */
    "gaps", /* 54 */ "where", /* 55 */ "row", /* 56 */ "xfromrow", /* 57 */
    // the split of a set by a column (graphs/Groups)
    "by", /* 58 */ "names" /* 59 */};

// Data-set parameter indices.
namespace dsp {
// The places in DataSetParamNames. Later additions belong after Names (59), because a word put in
// earlier moves every index behind it; the assertions on Data-set words further down catch such a
// shift at the places they name.
inline constexpr int Autoscale = 0;
inline constexpr int Line = 1;
inline constexpr int Marker = 2;
// The four vertical error words (3..6) and the four horizontal ones (8..11) run in parallel, five
// apart: ErrWidth 4 goes with HErrWidth 9, and ErrDown 6 with HErrRight 11. "from" at 7 lies
// between the two groups, so 3..11 is not one unbroken range of error words.
inline constexpr int Err = 3;
inline constexpr int ErrWidth = 4;
inline constexpr int ErrUp = 5;
inline constexpr int ErrDown = 6;
inline constexpr int From = 7;
inline constexpr int HErr = 8;
inline constexpr int HErrWidth = 9;
inline constexpr int HErrLeft = 10;
inline constexpr int HErrRight = 11;
inline constexpr int Key = 12;
inline constexpr int LineStyle = 13;
inline constexpr int LineWidth = 14;
inline constexpr int LineColor = 15;
inline constexpr int Border = 16;
inline constexpr int Size = 17;
// Continues at 19 because entry 18 of the table is a placeholder and has no constant. Closing the
// gap would move FillColor and each word after it.
inline constexpr int FillColor = 19;
inline constexpr int NoMiss = 20;
inline constexpr int Smooth = 21;
inline constexpr int SmoothM = 22;
inline constexpr int XMin = 23;
inline constexpr int XMax = 24;
inline constexpr int YMin = 25;
inline constexpr int YMax = 26;
// XAxis to Z2Axis (27..32) has the order of graph sub-commands 12..17, so taking away 15 gives the
// sub-command: Y2Axis 30 gives 15, "y2axis".
inline constexpr int XAxis = 27;
inline constexpr int X2Axis = 28;
inline constexpr int YAxis = 29;
inline constexpr int Y2Axis = 30;
inline constexpr int ZAxis = 31;
inline constexpr int Z2Axis = 32;
// R1Axis to A2Axis (33..38) matches polar sub-commands 12..17 after taking away 21, but two
// spellings differ: this table has "r1axis" and "a1axis" where the polar one has "raxis" and
// "aaxis". Looking up "raxis" therefore gives no data-set index, while "r2axis" gives 34 here and
// 13 there.
inline constexpr int R1Axis = 33;
inline constexpr int R2Axis = 34;
inline constexpr int R3Axis = 35;
inline constexpr int R4Axis = 36;
inline constexpr int A1Axis = 37;
inline constexpr int A2Axis = 38;
inline constexpr int Use = 39;
inline constexpr int XIsCol = 40;
inline constexpr int On = 41;
inline constexpr int Off = 42;
inline constexpr int Name = 43;
inline constexpr int ErrCol = 44;
inline constexpr int HErrCol = 45;
inline constexpr int Function = 46;
// The partner of From, yet 40 places away from it, so the two cannot be handled as neighbours.
// "to" is also control word 11; the translator's context has to choose between the fields.
inline constexpr int To = 47;
inline constexpr int Points = 48;
inline constexpr int Hist = 49;
inline constexpr int Bins = 50;
inline constexpr int BinWidth = 51;
inline constexpr int Bars = 52;
inline constexpr int BarWidth = 53;
inline constexpr int Gaps = 54;
inline constexpr int Where = 55;
inline constexpr int Row = 56;
inline constexpr int XFromRow = 57;
inline constexpr int By = 58;    // the set split by a column
inline constexpr int Names = 59; // the names of its series
} // namespace dsp

// ---- GraphWordNames (32) ----
inline constexpr std::array<std::string_view, 32> GraphWordNames = {
    "linestyle", /* 0 */ "linewidth", /* 1 */ "color", /* 2 */ "xxxx", /* 3 */
    "xxxx", /* 4 */ "xxxx", /* 5 */ "pos", /* 6 */ "hei", /* 7 */
    "offset", /* 8 */ "from", /* 9 */ "xtox", /* 10 */ "xstepx", /* 11 */
    "font", /* 12 */ "dist", /* 13 */ "on", /* 14 */ "grid", /* 15 */
    "log", /* 16 */ "min", /* 17 */ "max", /* 18 */ "dpoints", /* 19 */
    "length", /* 20 */ "xxxxx", /* 21 */ "xxxxx", /* 22 */ "topleft", /* 23 */
    "topright", /* 24 */ "bottomleft", /* 25 */ "bottomright", /* 26 */ "classic", /* 27 */
    "modern", /* 28 */ "outside", /* 29 */ "below", /* 30 */ "columns" /* 31 */};

// Graph word indices (the title parameters).
namespace gword {
// The places in GraphWordNames, for some of its words only: "linestyle", "log", "min" and others
// have no constant here. Entries 3..5 and 21..22 are placeholders. Since they repeat within the
// table, the word map keeps just the first place of each spelling, 3 for "xxxx" and 21 for
// "xxxxx".
inline constexpr int Color = 2;
inline constexpr int Hei = 7;
inline constexpr int Offset = 8;
inline constexpr int From = 9;
inline constexpr int Font = 12;
inline constexpr int Dist = 13;
// Counted from 23, the four corners are 0 top left, 1 top right, 2 bottom left and 3 bottom right:
// an odd distance means right, and a distance of 2 or more means bottom. Reordering the names
// breaks this as well as the match with keycorner.
inline constexpr int TopLeft = 23; // .. BottomRight = 26, in the order of keycorner
inline constexpr int Classic = 27; // the graph styles, in the order of graphstyle
inline constexpr int Modern = 28;
inline constexpr int Outside = 29; // the key's places beside the plot box
inline constexpr int Below = 30;
inline constexpr int Columns = 31; // the key's columns
} // namespace gword

// Comparing string_views is a constant expression, so these checks cost nothing at run time. They
// pin samples, not each constant: a word slipped in before "title" moves it to 11 and fails the
// build, but two words without a check that change places still compile. A new constant that code
// relies on deserves a check of its own.
static_assert(GraphCommandNames[gcmd::Data] == "data" && GraphCommandNames[gcmd::End] == "end");
static_assert(GraphCommandNames[gcmd::Title] == "title" && GraphCommandNames[gcmd::FirstAxis] == "xaxis");
static_assert(GraphCommandNames[gcmd::LastAxis] == "z2axis" && GraphCommandNames[gcmd::ShowDataAt] == "showdataat");
// FirstAxis is checked in both tables, here for polar and above for graph, because one constant
// serves both; moving the axis run in only one of them must not compile.
static_assert(GraphCommandNames[gcmd::ColWidth] == "colwidth" && PolarCommandNames[gcmd::FirstAxis] == "raxis");
static_assert(PolarCommandNames[gcmd::CentreCircle] == "centrecircle" && PolarCommandNames[gcmd::LastAxis] == "a2axis");
static_assert(PolarCommandNames[gcmd::StepColBy] == "stepcolby" && PolarCommandNames[gcmd::VScale] == "vscale");
static_assert(AxisParamNames[axp::Color] == "color" && AxisParamNames[axp::Side] == "side");
static_assert(AxisParamNames[axp::Title] == "title" && AxisParamNames[axp::Labels] == "labels");
static_assert(AxisParamNames[axp::MidPlaces] == "midplaces" && AxisParamNames[axp::OuterRadius] == "outerradius");
static_assert(DataSetParamNames[dsp::Line] == "line" && DataSetParamNames[dsp::FillColor] == "fillcolor");
static_assert(DataSetParamNames[dsp::XAxis] == "xaxis" && DataSetParamNames[dsp::A2Axis] == "a2axis");
static_assert(DataSetParamNames[dsp::XIsCol] == "xiscol" && DataSetParamNames[dsp::Off] == "off");
static_assert(GraphWordNames[gword::Color] == "color" && GraphWordNames[gword::Hei] == "hei");
static_assert(GraphWordNames[gword::Font] == "font" && GraphWordNames[gword::Dist] == "dist");
static_assert(GraphWordNames[gword::From] == "from");
// Checks the last placeholder together with the first corner, so removing a filler word shows up
// here.
static_assert(GraphWordNames[22] == "xxxxx" && GraphWordNames[gword::TopLeft] == "topleft");
// Pins the far end of the corner run. With TopLeft checked above, a word inserted between the
// corners pushes "bottomright" to 27 and fails.
static_assert(GraphWordNames[gword::TopLeft + 3] == "bottomright");
static_assert(GraphCommandNames[gcmd::Key] == "key" && AxisParamNames[axp::Dates] == "dates");
static_assert(AxisParamNames[axp::Auto] == "auto" && DataSetParamNames[dsp::Name] == "name");
static_assert(DataSetParamNames[dsp::HErrCol] == "herrcol");
static_assert(DataSetParamNames[dsp::By] == "by" && DataSetParamNames[dsp::Names] == "names");
static_assert(GraphCommandNames[gcmd::GraphPalette] == "palette" &&
              PolarCommandNames[gcmd::PolarPalette] == "palette");
static_assert(GraphWordNames[gword::Outside] == "outside" && GraphWordNames[gword::Columns] == "columns");
// Each constant is checked against its own table. Swapped, they would compare "column" and
// "xendatangle" with "style" and stop the build.
static_assert(GraphCommandNames[gcmd::GraphStyle] == "style" && PolarCommandNames[gcmd::PolarStyle] == "style");
static_assert(AxisParamNames[axp::Clockwise] == "clockwise" && AxisParamNames[axp::Day] == "day");
static_assert(AxisParamNames[axp::Years] == "years" && GraphWordNames[gword::Modern] == "modern");
static_assert(DataSetParamNames[dsp::Function] == "function" && DataSetParamNames[dsp::To] == "to");
static_assert(DataSetParamNames[dsp::Hist] == "hist" && DataSetParamNames[dsp::Bars] == "bars");
static_assert(DataSetParamNames[dsp::Gaps] == "gaps" && DataSetParamNames[dsp::XFromRow] == "xfromrow");
static_assert(GraphCommandNames[gcmd::Stack] == "stack" && GraphCommandNames[gcmd::Column] == "column");

// ---- BlockKindNames (31) ----
inline constexpr std::array<std::string_view, 31> BlockKindNames = {
    "origin", "rotate", "scale", "translate", "graph", "polarplot", "smithchart", "local",
    "box", "clip", "key", "path", "table", "text", "fill", "add", "name", "stroke", "width",
    "xaxis", "x2axis", "yaxis", "y2axis", "zaxis", "z2axis", "raxis", "r2axis", "r3axis",
    "r4axis", "aaxis", "a2axis"};

namespace block {
// The places in BlockKindNames, again with gaps: "clip" (9) to "stroke" (17) have no constants.
// Several kinds are also commands under other numbers, such as "box", which is kind 8 here and
// command 7.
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
// Starts the axis kinds, which run without a break to A2axis at 30: six graph axes (19..24), then
// six polar ones (25..30). For a graph axis, taking away 7 gives the graph sub-command, and for a
// polar axis taking away 13 gives the polar one: 19 gives 12, and 30 gives 17.
inline constexpr int Xaxis = 19;
inline constexpr int R2axis = 26;
inline constexpr int R3axis = 27;
inline constexpr int R4axis = 28;
inline constexpr int Aaxis = 29;
inline constexpr int A2axis = 30;
// Not the place of a matching word: entry 25 of BlockKindNames is "raxis", which has no constant
// in this namespace. The number alone does not tell the two apart, so a 25 has to be read by where
// it came from.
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

// ---- SetKeywordNames (41); "round" stands at 2 and 13, a token always yields 2 ----
inline constexpr std::array<std::string_view, 41> SetKeywordNames = {
    "cap", "but", "round", "square", "fontcolor", "dashlen", "fillstyle", "fillcolor", "font",
    "fontlinewidth", "hei", "join", "mitre", "round", "bevel", "just", "linewidth",
    "linestyle", "linecolor", "arrowstyle", "arrowlinecolor", "arrowfillcolor", "arrowsize",
    "roman", "froman", "wroman", "greek", "fgreek", "wgreek", "norman", "fnorman", "wnorman",
    "saxon", "fsaxon", "wsaxon", "fill2color", "fillbcolor", "color", "antialias", "on", "off"};

namespace setkw {
// The places in SetKeywordNames. Keywords 0 to 3 and some later ones, such as "dashlen" (5) and
// "join" (11), have no constant here. The colour keywords do not form a range: they stand at 4, 7,
// 18, 20, 21 and 35 to 37.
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
// The ends, both included, of twelve names in four groups of three: a plain name, then the same
// with f, then with w. For "wgreek" (28) the distance from 23 is 5; 5 / 3 = 1 is the second group,
// greek, and 5 % 3 = 2 its third form.
inline constexpr int FirstArrowStyleName = 23;
inline constexpr int LastArrowStyleName = 34;
inline constexpr int Fill2Color = 35;
inline constexpr int FillBColor = 36;
// "color" is a separate entry from the longer names that end in it. The lookup compares whole
// words, so "linecolor" gives 18 and never 37.
inline constexpr int Color = 37;
inline constexpr int Antialias = 38;
inline constexpr int On = 39;
inline constexpr int Off = 40;
} // namespace setkw

// ---- ControlWordNames (27) ----
inline constexpr std::array<std::string_view, 27> ControlWordNames = {
    "now", "settings", "=", "diagnostics", "clear", "degrees", "radians", "fix", "float",
    "x1x", "for", "to", "step", "next", "repeat", "until", "while", "endwhile", "goto",
    "return", "if", "elseif", "else", "endif", "sub", "endsub", "halt"};

namespace ctl {
// Here each word of the table has its constant, so the numbers run from 0 to 26 without a gap. Of
// these places only Equals and Halt are checked by assertions; the check on the last word catches
// a word inserted anywhere before it, but not two words exchanged.
inline constexpr int Now = 0;
inline constexpr int Settings = 1;
inline constexpr int Equals = 2;
inline constexpr int Diagnostics = 3;
// "clear" is also colour 34, so its entry has both fields set, and the one to use depends on where
// the word stands.
inline constexpr int Clear = 4;
inline constexpr int Degrees = 5;
inline constexpr int Radians = 6;
inline constexpr int Fix = 7;
inline constexpr int Float = 8;
// Holds the place of a placeholder, so that For stays 10. The word map takes placeholders in like
// other words, so looking up "x1x" finds control word 9.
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

// A numeric assignment "v = value": a numeric variable in slot 1, the control
// word "=" in slot 2, the value in slot 3.
inline bool IsNumericAssignment(const ItemList& it) {
    // Both kinds are tested because a value means something only together with its kind: a 2 in
    // slot 2 is the "=" word only when the item is a control word. The comparison of the double
    // with the index is exact, as small whole numbers are held without rounding. Slot 3 is not
    // looked at, so a line that ends after "=" also gives true and the caller has to check the
    // value. An assignment to a string variable (ikStrVar) gives false, as does a cleared list.
    return it.kind[1] == ikNumVar && it.kind[2] == ikControl && it.value[2] == ctl::Equals;
}

// ---- ConstantNames (13) with the values a constant item carries ----
inline constexpr std::array<std::string_view, 13> ConstantNames = {
    "pie", "rad", "deg", "exp", "loge", "ln10", "ntodb", "xx1", "xx2", "yx1", "yx2", "zx1",
    "zx2"};
// Slot i is the value of ConstantNames[i], so the two arrays must change together. The values of
// "rad" and "deg" multiply to 1, as do those of "loge" and "ln10", and "ntodb" is 20 times "loge".
// The last six entries, from "xx1" on, are just the numbers 1 to 6 in table order, which tell the
// six identifiers apart.
inline constexpr std::array<double, 13> ConstantItemValues = {
    3.141592653589793, 0.017453292519943295, 57.29577951308232, 2.718281828459045,
    0.4342944819032518, 2.30258509299405, 8.685889638065037, 1, 2, 3, 4, 5, 6};
// Inside an expression the six axis identifiers read as 0.
inline constexpr int ConstantsWithExpressionValue = 7;

// Checks length and last word together: an array with fewer names than its declared size is filled
// up with empty string_views, which the size alone would not show.
static_assert(MarkerNames.size() == 43 && MarkerNames[42] == "plus");
static_assert(ColourNames[3] == "red" && ColourNames[44] == "clr9");
// Confirms the byte order of Rgb by two pure colours: red is 255, and blue is 255 * 65536 =
// 16711680. With red and blue exchanged both comparisons fail.
static_assert(DefaultColourValues[3] == 255 && DefaultColourValues[9] == 16711680);
static_assert(DefaultColourValues[28] == 1555199 && DefaultColourValues[33] == 13487615);
// The equal sizes make an index below the length of ColourNames good for DefaultColourValues too.
// They do not show a left-out value in the middle, which moves the later colours up by one and
// leaves a 0 at the end.
static_assert(ColourNames.size() == DefaultColourValues.size() && ColourNames[FirstWebColour] == "aliceblue");
static_assert(ColourNames[FirstWebColour - 1] == "clr9" && ColourNames.back() == "yellowgreen");
static_assert(CommandNames[cmd::Text] == "text" && CommandNames[cmd::Getdata] == "getdata");
static_assert(CommandNames[cmd::End] == "end" && CommandNames[cmd::Apline] == "apline");
static_assert(CommandNames[cmd::Fopen] == "fopen" && CommandNames[cmd::Rline] == "rline");
// The last block kind, so a word added or removed before it is noticed here.
static_assert(BlockKindNames[30] == "a2axis");
// Pins the first "rc", the one the lookup yields; 11 holds the second.
static_assert(BlockKindNames[block::Local] == "local" && JustifyNames[8] == "rc");
// The second "round" is checked because it has to stay although no lookup yields it: without it
// "bevel" and the keywords after it move down by one, and the constants in setkw no longer fit.
static_assert(SetKeywordNames[setkw::Color] == "color" && SetKeywordNames[13] == "round");
static_assert(SetKeywordNames[setkw::Antialias] == "antialias" && SetKeywordNames[setkw::Off] == "off");
static_assert(ControlWordNames[ctl::Halt] == "halt" && ControlWordNames[ctl::Equals] == "=");
// FillStyleNames is checked for size only. It is not part of the word map, so its names with
// capitals and spaces are never returned by LookupWord.
static_assert(ConstantNames[12] == "zx2" && FillStyleNames.size() == 41);

// The first index of every table a word stands in (-1 where it does not stand).
// One lookup answers every table, so the translator's chain never scans a table.
struct WordEntry {
    // Absent is -1 because 0 is a real place ("circle" is marker 0), so test a field with >= 0 and
    // not for being non-zero. AddTable relies on this start value to see whether a place has been
    // recorded yet. For "end" the entry has command 15, graphCommand 2, polarCommand 2, axisParam
    // 50 and arrowWord 2, and the other fields stay -1.
    int8_t marker = -1, command = -1, graphCommand = -1, polarCommand = -1,
           axisParam = -1, dataSetParam = -1, graphWord = -1, blockKind = -1,
           blockOption = -1, justify = -1, arrowWord = -1, setKeyword = -1, controlWord = -1,
           constant = -1;
    // The highest colour index is 168, which an int8_t cannot hold; the other tables end at 75 or
    // below.
    int16_t colour = -1; // the colour table is longer than 127 names
};

// The entry for a lower-case word, or nullptr when the word stands in no table.
const WordEntry* LookupWord(std::string_view word);

} // namespace tavrix
