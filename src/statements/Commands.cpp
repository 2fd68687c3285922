#include "statements/Commands.h"

#include <cmath>

#include "engine/Fills.h"
#include "engine/ImageOps.h"
#include "engine/Lines.h"
#include "engine/Markers.h"
#include "engine/Shapes.h"
#include "engine/Text.h"
#include "expr/Angles.h"
#include "expr/MathFunctions.h"
#include "expr/Variables.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "statements/Blocks.h"
#include "statements/DataStatements.h"
#include "statements/SetCommand.h"
#include "statements/ValueStatements.h"
#include "core/Numbers.h"

namespace tavrix {
namespace {

// Reading arguments: slot i is numeric when its kind is a variable, constant,
// literal or expression.
struct Args {
    const ItemList& it;
    bool Numeric(int first, int count) const {
        for (int i = first; i < first + count; ++i)
            if (!IsNumericKind(it.Kind(i))) return false;
        return true;
    }
    double operator[](int i) const { return it.Value(i); }
};

// The arrow clause of the line statements: "arrow" followed by start, end, both or
// none in slots 4 and 5. False when the line is not to be drawn.
enum class ArrowWarning { OKAbort, OKOnly };
bool ArrowWords(Session& s, const char* message, ArrowWarning kind) {
    if (s.run.line.count <= 5) return true; // no clause: the flags keep their values
    const ItemList& it = s.run.line.items;
    GraphicsState& g = s.gfx;
    const bool clause = it.Kind(4) == ikArrowWord && it.Value(4) == 0 &&
                        it.Kind(5) == ikArrowWord && it.Value(5) >= 1 && it.Value(5) <= 4;
    if (clause) {
        const int word = static_cast<int>(it.Value(5));
        g.arrowAtStart = word == 1 || word == 3;
        g.arrowAtEnd = word == 2 || word == 3;
        return true;
    }
    g.arrowAtStart = g.arrowAtEnd = false;
    if (kind == ArrowWarning::OKOnly) {
        Warn(s, message);
        return true;
    }
    return AskOKAbort(s, message, BoxKind::Warning);
}

// The point list of the polyline and polygon statements: pairs from slot 2 on,
// ended by "end"; the relative forms add each pair to the point before.
// Returns the number of points including the current point (slot 0), or 0 after
// reporting `message`.
int PointList(Session& s, bool relative, const char* message, TPointD* points) {
    const ItemList& it = s.run.line.items;
    int n = 1;
    points[0] = {0, 0};
    for (int slot = 2; slot < s.run.line.count && n < MaxPathPoints; slot += 2) {
        if (it.Kind(slot) == ikCommand && it.Value(slot) == cmd::End) break;
        if (!IsNumericKind(it.Kind(slot)) || !IsNumericKind(it.Kind(slot + 1))) {
            Fail(s, message);
            return 0;
        }
        TPointD p{it.Value(slot), it.Value(slot + 1)};
        if (relative) p = {points[n - 1].x + p.x, points[n - 1].y + p.y};
        points[n++] = p;
    }
    return n;
}

void PathStatement(Session& s, bool relative, bool closed, const char* message) {
    TPointD points[MaxPathPoints];
    const int n = PointList(s, relative, message, points);
    if (n == 0) return;
    if (closed)
        PolygonPoints(s, n, points);
    else
        PolylinePoints(s, n, points);
}

} // namespace

void CommandStatement(Session& s) {
    const Args a{s.run.line.items};
    switch (static_cast<int>(s.run.line.items.Value(1))) {
    // aline x y [arrow start|end|both|none]
    case cmd::Aline:
        if (a.Numeric(2, 2) &&
            ArrowWords(s, "D12: Error in setting up arrows following aline", ArrowWarning::OKAbort))
            ALine(s, a[2], a[3]);
        break;
    // amove x y
    case cmd::Amove:
        if (a.Numeric(2, 2)) AMove(s, a[2], a[3]);
        break;
    // arc r a1 a2
    case cmd::Arc:
        if (a.Numeric(2, 3)) DrawArc(s, a[2], a[2], ToRadians(s, a[3]), ToRadians(s, a[4]));
        break;
    // narc r a1 a2: the other part of the same circle
    case cmd::Narc:
        if (a.Numeric(2, 3)) DrawArc(s, a[2], a[2], ToRadians(s, a[4]), ToRadians(s, a[3]));
        break;
    // arcto x1 y1 x2 y2 r
    case cmd::Arcto:
        if (a.Numeric(2, 5)) ArcTo(s, a[2], a[3], a[4], a[5], a[6]);
        break;
    // bezier x1 y1 x2 y2 x3 y3
    case cmd::Bezier:
        if (a.Numeric(2, 6)) ABezier(s, a[2], a[3], a[4], a[5], a[6], a[7]);
        break;
    // rbezier dx1 dy1 dx2 dy2 dx3 dy3 (all relative to the start point)
    case cmd::Rbezier:
        if (a.Numeric(2, 6)) RBezier(s, a[2], a[3], a[4], a[5], a[6], a[7]);
        break;
    // box w h
    case cmd::Box:
        if (a.Numeric(2, 2)) DrawBox(s, a[2], a[3]);
        break;
    // circle r
    case cmd::Circle:
        if (a.Numeric(2, 1)) DrawCircle(s, a[2]);
        break;
    // ellipse rx ry
    case cmd::Ellipse:
        if (a.Numeric(2, 2)) DrawEllipse(s, a[2], a[3]);
        break;
    // square a: side 2a around the current point
    case cmd::Square:
        if (a.Numeric(2, 1)) DrawSquare(s, a[2]);
        break;
    // apolyline x1 y1 x2 y2 ... [end]
    case cmd::Apolyline:
        PathStatement(s, false, false, "D16: Error in apolyline array settings");
        break;
    case cmd::Rpolyline:
        PathStatement(s, true, false, "D17: Error in rpolyline array setting");
        break;
    case cmd::Apolygon:
        PathStatement(s, false, true, "D20: Error in apolygon array settings");
        break;
    case cmd::Rpolygon: PathStatement(s, true, true, "D21: Error in rpolygon array setting"); break;
    // rline dx dy [arrow ...]
    case cmd::Rline:
        if (a.Numeric(2, 2)) {
            ArrowWords(s, "D22 Error in setting up arrows following rline", ArrowWarning::OKOnly);
            RLine(s, a[2], a[3]);
        }
        break;
    // rmove dx dy
    case cmd::Rmove:
        if (a.Numeric(2, 2)) RMove(s, a[2], a[3]);
        break;
    // apline r a [arrow ...]
    case cmd::Apline:
        if (a.Numeric(2, 2) && ArrowWords(s, "D29: Error in setting up arrows following apline",
                                          ArrowWarning::OKAbort))
            APolarLine(s, a[2], ToRadians(s, a[3]));
        break;
    // apmove r a
    case cmd::Apmove:
        if (a.Numeric(2, 2)) APolarMove(s, a[2], ToRadians(s, a[3]));
        break;
    // rpline r a [arrow ...]
    case cmd::Rpline:
        if (a.Numeric(2, 2)) {
            ArrowWords(s, "D30 Error in setting up arrows following rline", ArrowWarning::OKOnly);
            const double t = ToRadians(s, a[3]);
            RLine(s, a[2] * std::cos(t), a[2] * std::sin(t));
        }
        break;
    // rpmove r a
    case cmd::Rpmove:
        if (a.Numeric(2, 2)) {
            const double t = ToRadians(s, a[3]);
            RMove(s, a[2] * std::cos(t), a[2] * std::sin(t));
        }
        break;
    // star n r1 r2 angle
    case cmd::Star:
        if (a.Numeric(2, 4))
            DrawStar(s, a[2], a[3], a[4], ToRadians(s, a[5]));
        else
            Fail(s, "D31: Error in defining a star");
        break;
    // rnpolygon n r angle
    case cmd::Rnpolygon:
        if (a.Numeric(2, 3))
            RegularPolygon(s, a[2], a[3], ToRadians(s, a[4]));
        else
            Fail(s, "D32: Error in defining a regular polygon");
        break;
    // dotspercm d
    case cmd::DotsPerCm:
        if (a.Numeric(2, 1))
            s.gfx.dotsPerCm = a[2];
        else
            Fail(s, "D25: Error in setting printer dots per cm.");
        break;
    // textwidth f
    case cmd::TextWidth:
        if (a.Numeric(2, 1))
            s.gfx.fontWidthFactor = a[2];
        else
            Fail(s, "D26: Illegal TextWidth parameter " + s.run.line.items.Text(2));
        break;
    // begin kind [arguments] / end kind
    case cmd::Begin: BeginStatement(s); break;
    case cmd::End: EndStatement(s); break;
    // set keyword [argument] ...
    case cmd::Set:
        if (s.run.line.items.Kind(2) == ikSetKeyword)
            SetCommand(s);
        else
            Fail(s, "D24: Illegal setting parameter " + s.run.line.items.Text(2));
        break;
    // marker name size (cm)
    case cmd::Marker:
        if (s.run.line.items.Kind(2) == ikMarker && a.Numeric(3, 1))
            MarkerAt(s, static_cast<int>(a[2]), SaturatingInt(0.5 * s.gfx.pixelsPerCm * a[3]) + 1);
        break;
    // fillto colour / fillover colour
    case cmd::Fillto:
    case cmd::Fillover: {
        const bool to = s.run.line.items.Value(1) == cmd::Fillto;
        if (ColourWordFault(s, 2)) break;
        if (a.Numeric(2, 1) || s.run.line.items.Kind(2) == ikColour)
            FloodFillAt(s, SaturatingInt(a[2]), to ? 1 : 2);
        else
            Fail(s, to ? "D18: Error in Fillto Colour" : "D19:Error in Fillover Colour");
        break;
    }
    // displayat x y "file"
    case cmd::Displayat:
        if (a.Numeric(2, 2) && s.run.line.items.Kind(4) == ikString)
            DisplayPicture(s, s.run.line.items.Text(4), a[2], a[3]);
        break;
    // copyfrom x1 y1 x2 y2
    case cmd::Copyfrom:
        if (a.Numeric(2, 4)) CopyRegion(s, a[2], a[3], a[4], a[5]);
        break;
    // pasteat x1 y1 x2 y2
    case cmd::Pasteat:
        if (a.Numeric(2, 4)) PasteClipboardAt(s, a[2], a[3], a[4], a[5]);
        break;
    // text the rest of the line
    case cmd::Text: PlaceText(s, s.run.line.items.Text(2), s.gfx.textAngle); break;
    // getdata row c1 c2 a b
    case cmd::Getdata: GetDataStatement(s); break;
    // use p q | use axisword axisword
    case cmd::Use: UseStatement(s); break;
    // write items...
    case cmd::Write: WriteStatement(s); break;
    // saveas a b
    case cmd::Saveas: SaveAsStatement(s); break;
    default: {
        const int command = static_cast<int>(s.run.line.items.Value(1));
        if ((command >= cmd::Xaxis && command <= cmd::Z2axis) ||
            (command >= cmd::Raxis && command <= cmd::A2axis))
            AxisWordStatement(s, command);
        break; // other accepted words do nothing
    }
    }
}

} // namespace tavrix
