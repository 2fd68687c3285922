/*
 * Reads the words of an axis line into one axis record. AxisSettings walks the items from slot 2,
 * and Parser::Element hands each to a group change, a switch, a parameter, a text or a number;
 * each step returns the slots it used, and 0 ends the line. A group word such as title or ticks
 * stays in force for the words after it until the next group word. Tables say which part a group
 * addresses and what it may take. Settings given by hand also set bits in AutoKept, which the
 * automatic fit respects. What was stored before a failure stays stored.
 */
#include "graphs/AxisSettings.h"

#include <algorithm>
#include <cmath>

#include "core/GraphState.h"
#include "core/KeywordTables.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/Numbers.h"
#include "engine/Settings.h"
#include "graphs/AxisAuto.h"
#include "expr/Variables.h"

namespace tavrix {
namespace {

// The parameters a group takes.
enum Takes : unsigned {
    tColour = 1u << 0,
    tLineColour = 1u << 1,
    tStyle = 1u << 2,
    tWidth = 1u << 3,
    tLength = 1u << 4,
    tText = 1u << 5, // font, hei, dist, shift, offset
    tAngle = 1u << 6,
    tFormat = 1u << 7, // float, fix
    tOnOff = 1u << 8,
    tSymmetric = 1u << 9,
};

constexpr unsigned LineTakes = tColour | tLineColour | tStyle | tWidth | tOnOff;
// Ticks can be symmetric and grids cannot; otherwise both take the line parameters and a length.
// Every group with tSymmetric must address a line, because Switch then uses its line index
// unchecked.
constexpr unsigned TickTakes = LineTakes | tLength | tSymmetric;
constexpr unsigned GridTakes = LineTakes | tLength;

// A group word: the part of the axis it addresses (a line, a text, or for
// "places" and "midplaces" only the label flags) and the parameters it takes.
struct Group {
    int word;
    int line; // apart index, or -1
    int text; // atext index, or -1
    unsigned takes;
};

// Each row has a line index, a text index or neither. A row with neither must take nothing,
// because Apply and the on/off switch would otherwise use an index of -1.
constexpr std::array<Group, 13> Groups = {{
    /* side */ {axp::Side, apart::Side, -1, LineTakes},
    /* ticks */ {axp::Ticks, apart::Ticks, -1, TickTakes | tAngle},
    /* midticks */ {axp::MidTicks, apart::MidTicks, -1, TickTakes},
    /* subticks */ {axp::SubTicks, apart::SubTicks, -1, TickTakes},
    /* grid */ {axp::Grid, apart::Grid, -1, GridTakes | tAngle},
    /* midgrid */ {axp::MidGrid, apart::MidGrid, -1, GridTakes},
    /* subgrid */ {axp::SubGrid, apart::SubGrid, -1, GridTakes},
    /* title */ {axp::Title, -1, atext::Title, tColour | tText | tAngle},
    /* labels */ {axp::Labels, -1, atext::Labels, tColour | tText | tAngle | tFormat | tOnOff},
    /* midlabels */ {axp::MidLabels, -1, atext::MidLabels, tColour | tText | tFormat | tOnOff},
    /* names */ {axp::Names, -1, atext::Names, tColour | tText | tAngle | tOnOff},
    /* places */ {axp::Places, -1, -1, 0},
    /* midplaces */ {axp::MidPlaces, -1, -1, 0},
}};

// Also serves as the test for whether a word is a group word. The pointer leads into the constant
// table, so the parser can hold it for the whole line.
const Group* FindGroup(int word) {
    for (const Group& g : Groups)
        if (g.word == word) return &g;
    return nullptr;
}

// A parameter of a group: what the group must take, the message when it does not
// (a question that may go on, or a stop), and the message of a bad value.
struct GroupParam {
    int word;
    unsigned needs;
    const char* wrongGroup;
    bool wrongGroupAsks;
    const char* badValue;
};

// The format row needs no bit, and takes & 0 is 0, so Grouped refuses that word in every group
// with A37. The angle row is the one whose wrong group asks a question instead of stopping the
// line.
constexpr std::array<GroupParam, 14> GroupParams = {{
    {axp::Color, tColour, "A6: A colour cannot be set for this part of an axis", false,
     "A7: Illegal colour parameter - expecting an integer or colour variable"},
    {axp::LineColor, tLineColour, "A18: A line colour is set only for the side, ticks or grids",
     false, "A19: Expecting a colour "},
    {axp::LineStyle, tStyle, "A20: A line style is set only for the side, ticks or grids", false,
     "A21: Error in setting line style  continue using current style?"},
    {axp::LineWidth, tWidth, "A16: A line width is set only for the side, ticks or grids", false,
     "A17: Expecting a line width "},
    {axp::Length, tLength, "A14: A length is set only for ticks or grids", false,
     "A15: Expecting a length "},
    {axp::Font, tText, "A8: A font is set only for the title, labels, midlabels or names", false,
     "A10: Expecting a font name- continue using current font?"},
    {axp::Hei, tText, "A11: A height is set only for the title, labels, midlabels or names", false,
     "A13: Expecting a font height "},
    {axp::Dist, tText, "A22: A distance is set only for the title, labels, midlabels or names",
     false, "A23: Expecting a distance "},
    {axp::Shift, tText, "A26: An offset is set only for the title, labels, midlabels or names",
     false, "A27: Expecting an offset or shift "},
    {axp::Offset, tText, "A26: An offset is set only for the title, labels, midlabels or names",
     false, "A27: Expecting an offset or shift "},
    {axp::Angle, tAngle,
     "A24: An angle is set only for the ticks, grid, title, labels or names - continue?", true,
     "A25: Expecting an angle "},
    {axp::Float, tFormat, "A37: Unidentified error in axis settings", false,
     "A28: Error in setting Float parameter"},
    {axp::Fix, tFormat, "A37: Unidentified error in axis settings", false,
     "A29: Error in setting Fix parameters"},
    // A bad style and a missing font name ask whether to go on with the current one.
    {axp::Format, 0, "A37: Unidentified error in axis settings", false, ""},
}};

const GroupParam* FindGroupParam(int word) {
    for (const GroupParam& p : GroupParams)
        if (p.word == word) return &p;
    return nullptr;
}

// For these two a bad value asks whether to go on with the current setting; for the others it ends
// the line. Their texts in GroupParams are worded as questions to match.
bool BadValueAsks(int word) {
    return word == axp::LineStyle || word == axp::Font;
}

// The series words without a group: the spacing, start or count of a line part.
enum class SeriesField { Step, Start, Count };
struct SeriesWord {
    int word;
    int part;
    SeriesField field;
};

// Simple looks a word up here before its own switch and stores the number in the named field of
// the line part. Grouped uses the same rows to tell whether a spacing, start or count belongs to
// the group just turned on or off.
constexpr std::array<SeriesWord, 18> SeriesWords = {{
    {axp::DTicks, apart::Ticks, SeriesField::Step},
    {axp::DSubTicks, apart::SubTicks, SeriesField::Step},
    {axp::DMidTicks, apart::MidTicks, SeriesField::Step},
    {axp::DGrid, apart::Grid, SeriesField::Step},
    {axp::DSubGrid, apart::SubGrid, SeriesField::Step},
    {axp::DMidGrid, apart::MidGrid, SeriesField::Step},
    {axp::TickStart, apart::Ticks, SeriesField::Start},
    {axp::SubTickStart, apart::SubTicks, SeriesField::Start},
    {axp::MidTickStart, apart::MidTicks, SeriesField::Start},
    {axp::GridStart, apart::Grid, SeriesField::Start},
    {axp::SubGridStart, apart::SubGrid, SeriesField::Start},
    {axp::MidGridStart, apart::MidGrid, SeriesField::Start},
    {axp::NTicks, apart::Ticks, SeriesField::Count},
    {axp::NSubTicks, apart::SubTicks, SeriesField::Count},
    {axp::NMidTicks, apart::MidTicks, SeriesField::Count},
    {axp::NGrids, apart::Grid, SeriesField::Count},
    {axp::NSubGrids, apart::SubGrid, SeriesField::Count},
    {axp::NMidGrids, apart::MidGrid, SeriesField::Count},
}};

// The date unit of each calendar word, from axp::Day to axp::Years.
constexpr std::array<int, 8> CalendarUnits = {
    /* day */ dateunit::Days,     /* days */ dateunit::Days,
    /* week */ dateunit::Weeks,   /* weeks */ dateunit::Weeks,
    /* month */ dateunit::Months, /* months */ dateunit::Months,
    /* year */ dateunit::Years,   /* years */ dateunit::Years};
// The table is indexed by word - axp::Day, so the calendar words must stay consecutive. A word
// added between Day and Years stops the build until it has a unit here.
static_assert(CalendarUnits.size() == axp::Years - axp::Day + 1);

// The date unit of a calendar word, or -1.
int CalendarUnitOf(int word) {
    if (word < axp::Day || word > axp::Years) return -1;
    return CalendarUnits[static_cast<size_t>(word - axp::Day)];
}

// Indexed by the style number from the listing, 0 to 6; ValueFits checks that range before Apply
// uses it.
constexpr PenStyle Styles[7] = {PenStyle::Clear,   PenStyle::Solid,      PenStyle::Dash,
                                PenStyle::Dot,     PenStyle::DashDot,    PenStyle::DashDotDot,
                                PenStyle::InsideFrame};

// The state of reading one line. The items are held by reference, while settings go straight into
// the record, with no copy to undo.
struct Parser {
    Session& s;
    TAxisSettings& a;
    int axisNumber;
    // Null until a group word is met; words then address the axis as a whole.
    const Group* group = nullptr;
    const ItemList& it;
    int count;
    bool switched = false; // the group was turned on or off on this line

    bool Polar() const { return s.run.inPolarBlock; }
    // In a polar block, axis numbers from 5 up are angle axes. For these the start and end angles
    // go into StartX and EndX, not into the angle fields.
    bool AngleAxis() const { return Polar() && axisNumber >= 5; }
    // Tests the slot against the count first, so a parameter at the end of the line with no value
    // is refused.
    bool Numeric(int slot) const { return slot < count && IsNumericKind(it.Kind(slot)); }
    bool ColourValue(int slot) const {
        return slot < count && (IsNumericKind(it.Kind(slot)) || it.Kind(slot) == ikColour);
    }
    static int32_t Colour(double v) { return ColourNumber(v); }
    static int Whole(double v) { return SaturatingInt(v); }

    // Returns the number of slots consumed, or 0 when the line ends (after a message).
    int Element(int slot);
    int NamesFromColumn(int slot);
    int Switch(int word);
    static bool AxisWide(int word);
    int Simple(int slot, int word);
    int CalendarStep(int slot, double n);
    int Grouped(int slot, int word);
    bool ValueFits(int word, int v) const;
    void Apply(int word, int v);
    int String(int slot);
    int Number(int slot);
};

// A word that sets the whole axis and belongs to no group, so that it reads the
// same after a group's words: "xaxis title "month" min 1 max 12". The spacings
// of ticks and grids are not among them: after a group they name its own series.
bool Parser::AxisWide(int word) {
    // Switch words such as log or auto need no entry, because Element tries Switch before it asks
    // this.
    switch (word) {
    case axp::Min:
    case axp::Max:
    case axp::StartAtAngle:
    case axp::StepAngleBy:
    case axp::EndAtAngle:
    case axp::InnerRadius:
    case axp::OuterRadius: return true;
    default: return false;
    }
}

// Handles the words that take no value. A return of 1 means the word was used; -1 tells Element to
// look for a parameter with a value. Refusals here are warnings, and the rest of the line is still
// read.
int Parser::Switch(int word) {
    switch (word) {
    case axp::Log: a.Scale = 2; return 1;
    case axp::Linear:
    case axp::Prob: a.Scale = 1; return 1;
    case axp::Negate: a.Negate = true; return 1;
    case axp::Polar: a.PolarAxis = true; return 1;
    case axp::NoFirst: a.NoFirst = true; return 1;
    case axp::NoLast: a.NoLast = true; return 1;
    case axp::Clockwise: a.Clockwise = true; return 1;
    case axp::Auto:
        a.Auto = true;
        // Order matters: "min 0 auto" gives the lower limit back to the fit, while "auto min 0"
        // keeps it, because Min sets its bit after this clearing.
        a.AutoKept = 0;
        return 1;
    case axp::Dates:
        a.Dates = true;
        // A bare "dates" drops the layout of an earlier line, so the default layout applies unless
        // a text follows at once.
        a.DateLayout.clear();
        return 1; // a layout that follows is read as the next element
    case axp::On:
    case axp::Off: {
        const bool on = word == axp::On;
        // Lets Grouped accept the group's own spacing words after on or off. Without a group, the
        // words act on the whole axis through AxisOff.
        switched = group != nullptr;
        if (!group) {
            a.AxisOff = !on;
        } else if (!(group->takes & tOnOff)) {
            Warn(s,
                 on ? "A30: Error in turning parameter on" : "A31: Error in turning parameter off");
        } else if (group->line >= 0) {
            a.Line[static_cast<size_t>(group->line)].On = on;
        } else {
            a.Text[static_cast<size_t>(group->text)].On = on;
            // The title does not take on or off, so the last case is reached only by the names.
            auto& shown = group->text == atext::Labels      ? a.LabelShown
                          : group->text == atext::MidLabels ? a.MidLabelShown
                                                            : a.NameShown;
            // All flags are set alike, so numbers that follow pick out exceptions: "names off 3"
            // hides every name and then turns name 3 back on.
            shown.fill(on);
        }
        return 1;
    }
    case axp::Symmetric:
    case axp::Normal: {
        const bool sym = word == axp::Symmetric;
        if (!group) {
            // Without a group the word applies to all three kinds of ticks.
            for (int part : {apart::Ticks, apart::MidTicks, apart::SubTicks})
                a.Line[static_cast<size_t>(part)].Symmetric = sym;
        } else if (group->takes & tSymmetric) {
            a.Line[static_cast<size_t>(group->line)].Symmetric = sym;
        } else {
            Warn(s, sym ? "A32: Error in setting symmetric ticks"
                        : "A33: Error in setting normal ticks");
        }
        return 1;
    }
    default: return -1; // not a switch word
    }
}

// Reads one word with one number for the axis as a whole and returns 2, or what CalendarStep
// returns for dticks. Words that make sense only within a group, and calendar units with no
// spacing before them, end the line with A37. Colour is let through, since without a group it
// colours the axis.
int Parser::Simple(int slot, int word) {
    const int v = slot + 1;
    const bool colour = word == axp::Color;
    if (word == axp::Start || word == axp::End || FindGroup(word) || CalendarUnitOf(word) >= 0 ||
        (!colour && FindGroupParam(word))) {
        Fail(s, "A37: Unidentified error in axis settings");
        return 0;
    }
    // A colour word that names no colour ends the line here, ahead of the general message A5.
    if (colour && ColourWordFault(s, v)) return 0;
    if (colour ? !ColourValue(v) : !Numeric(v)) {
        Fail(s, "A5: Expecting a number after axis parameter");
        return 0;
    }
    const double x = it.Value(v);
    for (const SeriesWord& w : SeriesWords) {
        if (w.word != word) continue;
        // Marks the whole series as given by hand: a start, step or count alone is enough for the
        // fit to leave all of that part's series as it is.
        a.AutoKept |= autoset::KeptSeriesBit(w.part);
        TAxisLine& line = a.Line[static_cast<size_t>(w.part)];
        // Ticks may have a unit word after the number, so they take their own path and can use
        // three slots.
        if (word == axp::DTicks) return CalendarStep(slot, x);
        switch (w.field) {
        case SeriesField::Step: line.Step = x; break;
        case SeriesField::Start: line.Start = x; break;
        case SeriesField::Count: line.Count = Whole(x); break;
        }
        return 2;
    }
    switch (word) {
    case axp::Color: {
        // Every line and text but the names.
        const int32_t c = Colour(x);
        for (TAxisLine& line : a.Line)
            line.Color = c;
        for (int t : {atext::Title, atext::Labels, atext::MidLabels})
            a.Text[static_cast<size_t>(t)].Color = c;
        break;
    }
    case axp::Max:
        a.Max = x;
        a.AutoKept |= autoset::Max;
        break;
    case axp::Min:
        a.Min = x;
        a.AutoKept |= autoset::Min;
        break;
    case axp::StartAtAngle:
        // Outside a polar block the polar words have no effect, but their number is still
        // consumed, so reading goes on at the right slot.
        if (!Polar()) break;
        if (AngleAxis()) {
            a.StartX = x;
        } else {
            a.StartAngle = a.StartAngleCopy = x;
        }
        break;
    case axp::StepAngleBy:
        if (!Polar()) break;
        // An angle axis has a start and an end but no angle step, so the word ends the line.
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
            a.EndAngleSet = true;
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

// dticks n [days|weeks|months|years]: a spacing in data units, or a whole
// number of calendar units for the ticks of a dates axis.
int Parser::CalendarStep(int slot, double n) {
    TAxisLine& ticks = a.Line[apart::Ticks];
    const int unitSlot = slot + 2;
    const int unit = unitSlot < count && it.Kind(unitSlot) == ikAxisParam
                         ? CalendarUnitOf(static_cast<int>(it.Value(unitSlot)))
                         : -1;
    if (unit < 0) {
        ticks.Step = n;
        // A plain spacing cancels a calendar step from an earlier line; otherwise Autoscale would
        // still lay out calendar ticks.
        a.CalendarStep = 0;
        return 2;
    }
    // Written as a negated test, so NaN fails too. The bounds also make the conversion to int
    // below exact.
    if (!(n >= 1 && n <= 10000 && n == std::floor(n))) {
        Fail(s, "A42: A calendar step of ticks is a whole number of days, weeks, months or "
                "years from 1 to 10000");
        return 0;
    }
    a.CalendarUnit = unit;
    a.CalendarStep = static_cast<int>(n);
    // An approximate spacing in days, 3 months being 91.32. The exact dates come from CalendarUnit
    // and CalendarStep.
    ticks.Step = n * DateUnitDays(unit);
    return 3;
}

// Checks the value, and for fix both values, before anything is stored, so Apply needs no checks
// of its own.
bool Parser::ValueFits(int word, int v) const {
    switch (word) {
    case axp::Color:
    case axp::LineColor: return ColourValue(v);
    case axp::LineStyle: {
        // Apply rounds the same way, so 6.4 is taken as style 6, while 6.6 rounds to 7 and is
        // refused.
        const double n = std::nearbyint(it.Value(v));
        return Numeric(v) && n >= 0 && n <= 6;
    }
    case axp::Font: return v < count && it.Kind(v) == ikString;
    case axp::Fix: return Numeric(v) && Numeric(v + 1);
    default: return Numeric(v);
    }
}

// Stores a group parameter whose group and value have been checked.
void Parser::Apply(int word, int v) {
    const double x = it.Value(v);
    // One of the two pointers is set whenever this runs: the groups with neither take no
    // parameters and were refused in Grouped. The cases below rely on the takes bits for the
    // pointer they use.
    TAxisLine* line = group->line >= 0 ? &a.Line[static_cast<size_t>(group->line)] : nullptr;
    TAxisText* text = group->text >= 0 ? &a.Text[static_cast<size_t>(group->text)] : nullptr;
    switch (word) {
    case axp::Color:
    case axp::LineColor: (line ? line->Color : text->Color) = Colour(x); break;
    case axp::LineStyle: line->Style = Styles[static_cast<int>(std::nearbyint(x))]; break;
    case axp::LineWidth: line->Width = x; break;
    case axp::Length: {
        // Only an angle axis draws its mid and sub grid lines at lengths of their own.
        const bool own = group->line != apart::MidGrid && group->line != apart::SubGrid;
        (own || AngleAxis() ? *line : a.Line[apart::Grid]).Length = x;
        break;
    }
    case axp::Font: text->Font = it.Text(v); break;
    // The listing gives the height in cm, while Hei holds a font size in pixels, rounded to a
    // whole number.
    case axp::Hei: text->Hei = std::nearbyint(FontSizePerHeight * x * s.gfx.pixelsPerCm); break;
    case axp::Dist: text->Dist = x; break;
    case axp::Shift:
    case axp::Offset: text->Offset = x; break;
    // Converts the angle from the angle unit in force when the line is read; a later change of
    // unit does not alter it.
    case axp::Angle: (line ? line->Angle : text->Angle) = x / s.expr.angleUnit; break;
    case axp::Float:
    case axp::Fix:
        text->Digits = Whole(x);
        // Float gives only the digits, and -1 marks that no number of places was fixed.
        text->Places = word == axp::Fix ? Whole(it.Value(v + 1)) : -1;
        break;
    default: break;
    }
}

// Group parameters: the part's field, or the parameter's message.
int Parser::Grouped(int slot, int word) {
    const int v = slot + 1;
    // A group turned on or off may take its own spacing: "grid on dgrid 10".
    if (switched && group->line >= 0)
        for (const SeriesWord& w : SeriesWords)
            if (w.word == word && w.part == group->line) return Simple(slot, word);
    const GroupParam* p = FindGroupParam(word);
    if (!p || !(group->takes & p->needs)) {
        const char* message = p ? p->wrongGroup : "A37: Unidentified error in axis settings";
        // If the answer is to go on, the word and its value are skipped together; skipping the
        // word alone would leave the value to be read as an element of its own.
        if (p && p->wrongGroupAsks) return AskOKAbort(s, message) ? 2 : 0;
        Fail(s, message);
        return 0;
    }
    if ((word == axp::Color || word == axp::LineColor) && ColourWordFault(s, v)) return 0;
    if (!ValueFits(word, v)) {
        if (BadValueAsks(word)) return AskOKAbort(s, p->badValue) ? 2 : 0;
        Fail(s, p->badValue);
        return 0;
    }
    Apply(word, v);
    // Only the labels group sets these bits, because size, format and place of the labels are what
    // the fit would otherwise replace.
    if (group->text == atext::Labels && word == axp::Hei) a.AutoKept |= autoset::LabelsHei;
    if (group->text == atext::Labels && (word == axp::Fix || word == axp::Float))
        a.AutoKept |= autoset::LabelsFormat;
    if (group->text == atext::Labels &&
        (word == axp::Dist || word == axp::Offset || word == axp::Shift))
        a.AutoKept |= autoset::LabelsPlace;
    // Fix is followed by two numbers, digits and places, so it uses one slot more than the others.
    return word == axp::Fix ? 3 : 2;
}

// Gives a text its meaning from what stands before it: a date layout straight after "dates",
// otherwise the title or the next name of the current group. The layout test comes first, so it
// also holds within a title or names group.
int Parser::String(int slot) {
    const int word = group ? group->word : -1;
    if (slot > 2 && it.Kind(slot - 1) == ikAxisParam && it.Value(slot - 1) == axp::Dates) {
        a.DateLayout = it.Text(slot);
    } else if (word == axp::Title) {
        a.Title = it.Text(slot);
    } else if (word == axp::Names) {
        // Names are added after those already in the record, so they can be spread over several
        // lines; a negative count is treated as none.
        if (a.NameCount < 0) a.NameCount = 0;
        if (a.NameCount > AxisNameSlots - 1) {
            Fail(s, "K5: Name Stack overflow.");
            return 0;
        }
        a.Names[static_cast<size_t>(a.NameCount)] = it.Text(slot);
        ++a.NameCount;
        // The name that fills the last slot is stored and then ends the line with K5, so at most
        // AxisNameSlots - 1 names pass without a message.
        if (a.NameCount >= AxisNameSlots) {
            Fail(s, "K5: Name Stack overflow.");
            return 0;
        }
    } else {
        Fail(s, "A34 Graph Title or Axis Name expected.");
    }
    return 1; // A34 reads on
}

// A bare number flips the flag of one name, label or midlabel, counted from 0. Giving the same
// number twice restores it.
int Parser::Number(int slot) {
    const int word = group ? group->word : -1;
    std::array<bool, AxisNameSlots>* flags = word == axp::Names       ? &a.NameShown
                                             : word == axp::Places    ? &a.LabelShown
                                             : word == axp::MidPlaces ? &a.MidLabelShown
                                                                      : nullptr;
    if (!flags) {
        Fail(s, "A37: Unidentified error in axis settings");
        return 0;
    }
    const double n = std::nearbyint(it.Value(slot));
    // The range is tested on the double before the conversion, so a huge number gets the warning
    // and cannot overflow the index.
    if (n >= 0 && n <= AxisNameSlots - 1) {
        const size_t i = static_cast<size_t>(n);
        (*flags)[i] = !(*flags)[i];
    } else {
        Warn(s, "A36: Error in turning name or label on/off - Setting not changed");
    }
    return 1;
}

// names from column N: the words of data column N, row k at tick k, all shown,
// and the axis's numeric labels off.
// The column is one a data line before has read.
int Parser::NamesFromColumn(int slot) {
    const DataTable& table = s.graph.dataValues;
    const double column = std::nearbyint(it.Value(slot + 2));
    // All three conditions feed one flag. When it is false, rows becomes 0 and no words are
    // counted, so a wrong form, a bad column and an empty column all end in A50.
    const bool given = it.Kind(slot + 1) == ikNumExpr && it.Text(slot + 1) == "column" &&
                       Numeric(slot + 2) && column >= 0 && column < DataColumnCount;
    const int c = given ? static_cast<int>(column) : 0;
    const int rows = given ? std::min(table.FilledRows(c), AxisNameSlots - 1) : 0;
    int words = 0;
    // Blank cells are counted out only to find a column with no words at all. A blank cell between
    // words still takes its place, so that later names stay at their own ticks.
    for (int k = 0; k < rows; ++k)
        words += table.CellText(c, k).empty() ? 0 : 1;
    if (words == 0) {
        Fail(s, "A50: names from column N takes the words of a data column 0 to 99 that a data "
                "line read before it");
        return 0;
    }
    for (int k = 0; k < rows; ++k) {
        a.Names[static_cast<size_t>(k)] = table.CellText(c, k);
        a.NameShown[static_cast<size_t>(k)] = true;
    }
    // Replaces the count where String adds to it, so names from earlier lines do not follow the
    // column's words. A text later on the same line is added after row rows - 1.
    a.NameCount = rows;
    // The words stand instead of the numbers, as after "labels off".
    a.Text[atext::Labels].On = false;
    a.LabelShown.fill(false);
    // The words used are from, column and the number.
    return 3;
}

// The order of the tests is the grammar: a group word, then a switch, then a parameter with a
// value. Switches come first so that words such as log work after a group too, and axis-wide words
// go to Simple even within a group.
int Parser::Element(int slot) {
    const int32_t kind = it.Kind(slot);
    if (kind == ikGraphWord && it.Value(slot) == gword::From && group && group->word == axp::Names)
        return NamesFromColumn(slot);
    if (kind == ikAxisParam) {
        const int word = static_cast<int>(it.Value(slot));
        // Another group word starts that group's words: "xaxis labels off names from column 1".
        if (const Group* next = FindGroup(word)) {
            group = next;
            // Each group has to be turned on or off itself before it accepts its own spacing
            // words.
            switched = false;
            return 1;
        }
        const int n = Switch(word);
        if (n > 0) return n;
        return group && !AxisWide(word) ? Grouped(slot, word) : Simple(slot, word);
    }
    if (kind == ikString) return String(slot);
    if (IsNumericKind(kind)) return Number(slot);
    Fail(s, "A37: Unidentified error in axis settings");
    return 0;
}

} // namespace

// Reads the current line of the session into the record and reports problems through messages, not
// a return value. The line must already be split into items.
void AxisSettings(Session& s, TAxisSettings& a, int axisNumber) {
    Parser p{s, a, axisNumber, nullptr, s.run.line.items, s.run.line.count};
    int slot = 2;
    // A group word in slot 2 is taken here and reading starts at slot 3; group words further on
    // are handled by Element.
    if (s.run.line.items.Kind(2) == ikAxisParam) {
        p.group = FindGroup(static_cast<int>(s.run.line.items.Value(2)));
        if (p.group) slot = 3;
    }
    while (slot < s.run.line.count && slot <= MaxItemSlot) {
        const int used = p.Element(slot);
        // A failure or a refused question has already given its message, so the rest of the line
        // is dropped without another.
        if (used == 0) return;
        slot += used;
    }
}

} // namespace tavrix
