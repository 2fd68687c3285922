/*
 * Reads the lines inside a graph or polar block and stores what they say in the graph settings,
 * the axis records and the data sets. A line arrives as numbered items, each with a kind, a value
 * and a text: slot 1 holds the command or the data set, and its words follow from slot 2.
 * GraphStatement chooses a handler by the command, while DataSetStatement walks the line with a
 * table that gives each word's argument, its needs and its place in the record. Values are stored
 * as they are read, so those ahead of a faulty word stay in force when a message stops the run.
 */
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
#include "graphs/GraphStyle.h"
#include "graphs/SeriesWords.h"
#include "graphs/Groups.h"
#include "core/Numbers.h"
#include "engine/Settings.h"
#include "expr/Variables.h"

namespace tavrix {
namespace {

// In C++ a plain cast of a double beyond the range of int is undefined, so numbers from the script
// take this way into whole fields.
int Whole(double v) { return SaturatingInt(v); }
int32_t ColourOf(double v) { return ColourNumber(v); }

bool ColourKind(int32_t k) {
    return IsNumericKind(k) || k == ikColour;
}

// title "text" [color c] [hei h] [offset o] [font "name"] [dist d]
void TitleStatement(Session& s) {
    // A string sets the title text and takes one slot; a word and its argument take two. The parts
    // may come in any order, and a repeated one replaces the earlier.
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
        // A word at the end of the line gets ikNone, which fits no argument check, so its own
        // message follows. The value read next is used after its kind has been checked.
        const int32_t next = slot + 1 < s.run.line.count ? it.Kind(slot + 1) : ikNone;
        const double v = it.Value(slot + 1);
        switch (static_cast<int>(it.Value(slot))) {
        case gword::Color:
            if (ColourWordFault(s, slot + 1)) return;
            if (!ColourKind(next)) return void(Fail(s, "G8: Expecting a Title colour parameter"));
            g.GraphTitleColor = ColourOf(v);
            break;
        case gword::Hei:
            if (!IsNumericKind(next))
                return void(Fail(s, "G9: Expecting a Title height parameter"));
            // The height is given in cm and stored as a font size rounded to a whole number.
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
    // Begins at slot 1 because the command itself is the first word of the first pair. A bad pair
    // just sets the fault mark: the walk goes on, good pairs on either side of it are stored, and
    // one message after the loop covers the line.
    const ItemList& it = s.run.line.items;
    TGraphSettings& g = s.graph.settings;
    bool fault = false;
    int slot = 1;
    while (slot + 1 <= s.run.line.count && slot <= MaxItemSlot) {
        // Only a sub-command's value is a word: a number there (1e300) is no pair.
        const bool isWord = it.Kind(slot) == blockKind;
        // Items of another kind become -1, so their value is not cast and can't pass for a word.
        const int word = isWord ? static_cast<int>(it.Value(slot)) : -1;
        const bool pair = isWord && word >= gcmd::ShowDataAt &&
                          word <= gcmd::ColWidth && IsNumericKind(it.Kind(slot + 1));
        const double v = it.Value(slot + 1);
        if (pair && word == gcmd::ShowDataAt) {
            // Takes three slots where the other words take two: in "showdataat 1 10 torow 5" x is
            // in slot 2, y in slot 3 and the next word in slot 4.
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

// The words after a data file's name: dates "layout", decimal ",". They are no
// table words, so they come as the names a listing would read; other items
// after the name are passed over, as they always were. False after the message.
bool DataFileWords(Session& s, DataFileOptions& options) {
    const ItemList& it = s.run.line.items;
    // Slot 2 holds the file name. In "data "a.txt" dates "yyyymmdd" decimal ","" the words are in
    // slots 3 and 5 and their strings in 4 and 6. Ending below MaxItemSlot keeps slot + 1 within
    // the items.
    for (int slot = 3; slot < s.run.line.count && slot < MaxItemSlot; ++slot) {
        if (it.Kind(slot) == ikString) continue;
        const std::string& word = it.Text(slot);
        // The string must lie within the line's count, so an item past its end is not taken for
        // the argument.
        const bool given = it.Kind(slot + 1) == ikString && slot + 1 < s.run.line.count;
        if (word == "dates") {
            if (!given || !IsDateLayout(it.Text(slot + 1)))
                return Fail(s, "G71: Expecting a date layout in quotes after dates, such as "
                               "\"yyyymmdd\", \"dd/mm/yyyy\" or \"yyyy-mm-dd hh:mm\"");
            options.dateLayout = it.Text(slot + 1);
            ++slot;
        } else if (word == "decimal") {
            if (!given || (it.Text(slot + 1) != "," && it.Text(slot + 1) != "."))
                return Fail(s, "G72: Expecting the decimal mark \",\" or \".\" in quotes after "
                               "decimal");
            // A point sets it back to false, so the last of several decimal words counts.
            options.decimalComma = it.Text(slot + 1) == ",";
            ++slot;
        }
    }
    return true;
}

// data "file" [dates "layout"] [decimal ","]
void DataStatement(Session& s) {
    TGraphSettings& g = s.graph.settings;
    if (s.run.line.items.Kind(2) != ikString || s.run.line.count <= 2) {
        Fail(s, "G2: Expecting a DataSet Name");
        return;
    }
    const std::string name = s.run.line.items.Text(2); // reading the file overwrites the items
    DataFileOptions options;
    // The words are read before the file for the same reason, and a fault in them leaves the
    // stored file name as it was.
    if (!DataFileWords(s, options)) return;
    g.DataFileName = name;
    if (ReadDataFile(s, name, options)) g.DataLoaded = true;
}

// centrecircle r [c1 c2]
void CentreCircleStatement(Session& s) {
    const ItemList& it = s.run.line.items;
    if (!IsNumericKind(it.Kind(2)) || s.run.line.count <= 2) {
        Fail(s, "G23: Error in setting the centre circle - expecting a radius and two colours");
        return;
    }
    // The radius is stored before the colours are looked at, so it stays even when one of them is
    // refused.
    s.graph.centreCircleRadius = it.Value(2);
    TGraphSettings& g = s.graph.settings;
    if (ColourWordFault(s, 3) || ColourWordFault(s, 4)) return;
    // Both colours may be left out; the one not given keeps its earlier value.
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

// key [topleft|topright|bottomleft|bottomright|outside|below] [columns n]
void KeyStatement(Session& s) {
    const ItemList& it = s.run.line.items;
    TGraphSettings& g = s.graph.settings;
    // Every key line starts afresh: a plain "key" after "key below columns 3" puts the key back
    // inside, with the corner and columns at their defaults.
    g.KeyOn = true;
    g.KeyCorner = keycorner::Fewest;
    g.KeyPlace = keyplace::Inside;
    g.KeyColumns = 0;
    for (int slot = 2; slot < s.run.line.count && slot <= MaxItemSlot; ++slot) {
        const int word = static_cast<int>(it.Value(slot));
        const bool graphWord = it.Kind(slot) == ikGraphWord;
        if (graphWord && word == gword::Columns) {
            const double n = it.Value(slot + 1);
            // The range and whole-number tests come before the cast: 20 passes, while 0, 21 and
            // 2.5 are refused.
            if (slot + 1 >= s.run.line.count || !IsNumericKind(it.Kind(slot + 1)) || n < 1 ||
                n > 20 || n != std::floor(n)) {
                Fail(s, "G76: Expecting a number of key columns 1 to 20 after columns");
                return;
            }
            g.KeyColumns = static_cast<int>(n);
            ++slot;
        } else if (graphWord && word >= gword::TopLeft && word <= gword::TopLeft + 3) {
            // Carries the distance from TopLeft over to the key corners, so the four corner words
            // and the four corner values must be numbered in the same order.
            g.KeyCorner = keycorner::TopLeft + word - gword::TopLeft;
        } else if (graphWord && (word == gword::Outside || word == gword::Below)) {
            g.KeyPlace = word == gword::Outside ? keyplace::Outside : keyplace::Below;
        } else {
            Fail(s, "G60: A key is placed topleft, topright, bottomleft, bottomright, outside "
                    "or below");
            return;
        }
    }
}

// Leaves out as it was when the number is missing, so callers store it just on true.
bool OneNumber(Session& s, const char* message, double& out) {
    if (s.run.line.count <= 2 || !IsNumericKind(s.run.line.items.Kind(2))) return Fail(s, message);
    out = s.run.line.items.Value(2);
    return true;
}

} // namespace

// The two blocks share the same six command numbers, and the position in these tables gives the
// axis: FirstAxis + 2 is Y in a graph and R3 in a polar plot. Numbers outside the six give -1,
// which must not be used as an index.
int AxisOfSubCommand(bool polar, int subCommand) {
    constexpr int Graph[6] = {axis::X, axis::X2, axis::Y, axis::Y2, axis::Z, axis::Z2};
    constexpr int Polar[6] = {axis::R1, axis::R2, axis::R3, axis::R4, axis::A1, axis::A2};
    const int i = subCommand - gcmd::FirstAxis;
    if (i < 0 || i > 5) return -1;
    return polar ? Polar[i] : Graph[i];
}

// The kind of item 1 tells which block the line belongs to, as both blocks use the same numbers
// for many of their commands.
void GraphStatement(Session& s) {
    const ItemList& it = s.run.line.items;
    const bool polar = it.Kind(1) == ikPolarCommand;
    TGraphSettings& g = s.graph.settings;
    const int word = static_cast<int>(it.Value(1));
    double v = 0;
    // The series commands have first claim on a graph line; true means that the line is dealt
    // with. Polar lines skip this.
    if (!polar && SeriesGraphCommand(s, word)) return;
    switch (word) {
    case gcmd::Data: DataStatement(s); return;
    case gcmd::FullSize: g.FullSize = true; return;
    case gcmd::HScale:
        if (OneNumber(s, "G5: Expecting a number after hscale", v)) {
            g.HScale = v;
            // EndGraph sets both scales to 1 while FullSize is on, so a scale given after
            // "fullsize" has to switch it off to count. The same goes for vscale.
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
        // Goes to the drawing state, not the graph settings, so the begin of the next graph does
        // not reset it.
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
    case gcmd::Key:
        if (!polar) KeyStatement(s);
        return;
    case gcmd::GraphStyle:
        if (!polar) StyleStatement(s, false);
        return;
    case gcmd::PolarStyle:
        if (polar) StyleStatement(s, true);
        return;
    case gcmd::GraphPalette: // polar blocks give "palette" the same number
        // One case serves both blocks. Should the two numbers ever differ, this stops the build
        // instead of letting one block lose its palette.
        static_assert(gcmd::GraphPalette == gcmd::PolarPalette);
        PaletteStatement(s);
        return;
    default: break;
    }
    // The limits must span just the six entries of the tables in AxisOfSubCommand, or -1 would
    // become a huge index here. AxisSettings also gets the position counted from 1.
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

// What follows a data-set word.
enum class DsArg {
    None,     // nothing
    Number,   // a number
    Positive, // a number above 0
    Colour,   // a number or a colour name
    Optional, // a number, or nothing
    OnOff,    // "on" or "off"
    AxisWord, // an axis word, read next as a word of its own
    Text,     // a string
    Columns,  // one or two column numbers
    Column,   // one column number
    Texts,    // one string or more
};
// What must come earlier on the line.
enum class DsNeeds { Nothing, Line, Marker, LineOrMarker };
// How a number goes into its field.
enum class DsStore { AsIs, Magnitude, NegativeMagnitude };

// One row of the word table. With a field set, Apply stores the number there and is done; without
// one, its switch decides. A row whose message is null is not checked at all, neither its argument
// nor its needs.
struct DataSetWord {
    int word;
    DsArg arg;
    DsNeeds needs;
    double TDataSetSettings::*field; // a plain number field, or nullptr: see ApplyDataSetWord
    DsStore store;
    const char* message; // a bad argument or a missing earlier word
};

// The argument kind still matters for a word without effect: it tells how many slots to pass, so
// that the 5 in "xmin 5" is not read as a word.
constexpr DataSetWord Ignored(int word, DsArg arg) {
    return {word, arg, DsNeeds::Nothing, nullptr, DsStore::AsIs, nullptr};
}
// An axis word: it takes nothing and chooses the axis the set is drawn on.
constexpr DataSetWord AxisChoice(int word) {
    return {word, DsArg::None, DsNeeds::Nothing, nullptr, DsStore::AsIs, nullptr};
}

// Every data-set word but the capitalised entry that never matches. Words
// without a field are stored by ApplyDataSetWord; the ignored ones only take
// their number along.
constexpr std::array<DataSetWord, 47> DataSetWords = {{
    Ignored(dsp::Autoscale, DsArg::None),
    {dsp::Line, DsArg::None, DsNeeds::Nothing, nullptr, DsStore::AsIs, nullptr},
    {dsp::Marker, DsArg::None, DsNeeds::Nothing, nullptr, DsStore::AsIs, nullptr},
    {dsp::Err, DsArg::None, DsNeeds::Nothing, nullptr, DsStore::AsIs, nullptr},
    {dsp::ErrWidth, DsArg::Positive, DsNeeds::Nothing, &TDataSetSettings::ErrWidth, DsStore::AsIs,
     "S26: Error in setting vertical error bar"},
    {dsp::ErrUp, DsArg::Number, DsNeeds::Nothing, &TDataSetSettings::ErrUp, DsStore::Magnitude,
     "S27: Error in setting error-up "},
    {dsp::ErrDown, DsArg::Number, DsNeeds::Nothing, &TDataSetSettings::ErrDown,
     DsStore::NegativeMagnitude, "S28: Error in setting error-down "},
    Ignored(dsp::From, DsArg::Optional),
    Ignored(dsp::HErr, DsArg::None),
    {dsp::HErrWidth, DsArg::Positive, DsNeeds::Nothing, &TDataSetSettings::HErrWidth,
     DsStore::AsIs, "S29:Error in setting horizontal error bar "},
    {dsp::HErrLeft, DsArg::Number, DsNeeds::Nothing, &TDataSetSettings::HErrLeft,
     DsStore::Magnitude, "S30: Error in setting error-left "},
    {dsp::HErrRight, DsArg::Number, DsNeeds::Nothing, &TDataSetSettings::HErrRight,
     DsStore::NegativeMagnitude, "S31:Error in setting error-right "},
    Ignored(dsp::Key, DsArg::None),
    {dsp::LineStyle, DsArg::Number, DsNeeds::Line, nullptr, DsStore::AsIs,
     "S32: Error in setting data line style"},
    {dsp::LineWidth, DsArg::Number, DsNeeds::Line, &TDataSetSettings::LineWidth, DsStore::AsIs,
     "S33: Error in setting data line width"},
    {dsp::LineColor, DsArg::Colour, DsNeeds::LineOrMarker, nullptr, DsStore::AsIs,
     "S334: Error in setting data line color"},
    {dsp::Border, DsArg::OnOff, DsNeeds::Marker, nullptr, DsStore::AsIs,
     "S35: Error in setting marker border."},
    {dsp::Size, DsArg::Number, DsNeeds::Marker, nullptr, DsStore::AsIs,
     "S36: Error in setting marker size"},
    {dsp::FillColor, DsArg::Colour, DsNeeds::Marker, nullptr, DsStore::AsIs,
     "S38: Error in setting marker fill colour"},
    Ignored(dsp::NoMiss, DsArg::None),
    {dsp::Smooth, DsArg::Optional, DsNeeds::Nothing, nullptr, DsStore::AsIs,
     "S39: Error in setting Smoothing factor"},
    Ignored(dsp::SmoothM, DsArg::Optional),
    Ignored(dsp::XMin, DsArg::Optional),
    Ignored(dsp::XMax, DsArg::Optional),
    Ignored(dsp::YMin, DsArg::Optional),
    Ignored(dsp::YMax, DsArg::Optional),
    AxisChoice(dsp::XAxis),
    AxisChoice(dsp::X2Axis),
    AxisChoice(dsp::YAxis),
    AxisChoice(dsp::Y2Axis),
    AxisChoice(dsp::ZAxis),
    AxisChoice(dsp::Z2Axis),
    AxisChoice(dsp::R1Axis),
    AxisChoice(dsp::R2Axis),
    AxisChoice(dsp::R3Axis),
    AxisChoice(dsp::R4Axis),
    AxisChoice(dsp::A1Axis),
    AxisChoice(dsp::A2Axis),
    {dsp::Use, DsArg::AxisWord, DsNeeds::Nothing, nullptr, DsStore::AsIs,
     "S40: Error in use assignment"},
    {dsp::XIsCol, DsArg::Number, DsNeeds::Nothing, nullptr, DsStore::AsIs,
     "S41: Error in resetting x data column"},
    Ignored(dsp::On, DsArg::None),
    Ignored(dsp::Off, DsArg::None),
    {dsp::Name, DsArg::Text, DsNeeds::Nothing, nullptr, DsStore::AsIs,
     "S44: Expecting the data set's name in quotes after name"},
    {dsp::ErrCol, DsArg::Columns, DsNeeds::Nothing, nullptr, DsStore::AsIs,
     "S45: Expecting one or two error columns 0 to 99 after errcol"},
    {dsp::HErrCol, DsArg::Columns, DsNeeds::Nothing, nullptr, DsStore::AsIs,
     "S46: Expecting one or two error columns 0 to 99 after herrcol"},
    {dsp::By, DsArg::Column, DsNeeds::Nothing, nullptr, DsStore::AsIs,
     "S80: Expecting the column 0 to 99 that splits the set after by"},
    {dsp::Names, DsArg::Texts, DsNeeds::Nothing, nullptr, DsStore::AsIs,
     "S81: Expecting the names of the series in quotes after names"},
}};

// Gives nullptr for a word without a row, which the caller reports as an invalid parameter.
const DataSetWord* FindDataSetWord(int word) {
    for (const DataSetWord& w : DataSetWords)
        if (w.word == word) return &w;
    return nullptr;
}

// The state of one data-set line: the words seen so far.
struct DataSetLine {
    // References to the session's own records: what Apply stores takes effect at once and is not
    // undone if a later word fails.
    Session& s;
    TDataSetSettings& d;
    const ItemList& it;
    bool lineSeen = false, markerSeen = false;

    // Guards the reads past the last item, where a slot is no part of this line.
    bool Has(int slot) const { return slot < s.run.line.count; }
    bool Numeric(int slot) const { return Has(slot) && IsNumericKind(it.Kind(slot)); }
    // Both ends count, so lo and hi alike test for one single word.
    bool IsWord(int slot, int lo, int hi) const {
        return Has(slot) && it.Kind(slot) == ikDataSetParam && it.Value(slot) >= lo &&
               it.Value(slot) <= hi;
    }
    bool IsColumn(int slot) const {
        const double v = it.Value(slot);
        return Numeric(slot) && v >= 0 && v < DataColumnCount;
    }
    bool ArgumentFits(const DataSetWord& w, int a) const;
    // Looks at what has come so far, so the order on the line matters: "marker size 1" passes and
    // "size 1 marker" does not, unless the set already has bars or a histogram.
    bool Earlier(DsNeeds needs) const {
        switch (needs) {
        case DsNeeds::Line: return lineSeen;
        case DsNeeds::Marker: return markerSeen;
        case DsNeeds::LineOrMarker: return lineSeen || markerSeen;
        case DsNeeds::Nothing: break;
        }
        return true;
    }
    // Stores the word; the slots used, or 0 after a message.
    int Apply(const DataSetWord& w, int a);
};

// Checks the argument without storing anything. The caller asks just for rows that have a message
// to show.
bool DataSetLine::ArgumentFits(const DataSetWord& w, int a) const {
    switch (w.arg) {
    case DsArg::Number: return Numeric(a);
    case DsArg::Positive: return Numeric(a) && it.Value(a) > 0;
    case DsArg::Colour: return Has(a) && ColourKind(it.Kind(a));
    case DsArg::OnOff: return IsWord(a, dsp::On, dsp::On) || IsWord(a, dsp::Off, dsp::Off);
    case DsArg::AxisWord: return IsWord(a, dsp::XAxis, dsp::A2Axis);
    // A smoothing count is a number or nothing; anything but a word is a fault.
    case DsArg::Optional:
        // After "smooth" come a number, the next data set word or the end of the line; a string is
        // refused. The other rows with an optional argument have no message and don't get this
        // far.
        return w.word != dsp::Smooth || Numeric(a) || !Has(a) || it.Kind(a) == ikDataSetParam;
    case DsArg::Text: return Has(a) && it.Kind(a) == ikString;
    // A number after the first column is taken as the second and must be a column as well, so it
    // can't be left over as a stray item. A word there ends the columns.
    case DsArg::Columns: return IsColumn(a) && (!Numeric(a + 1) || IsColumn(a + 1));
    // IsColumn alone would let 2.5 through, so a splitting column is also tested for being whole.
    case DsArg::Column: return IsColumn(a) && it.Value(a) == std::floor(it.Value(a));
    case DsArg::Texts: return Has(a) && it.Kind(a) == ikString;
    case DsArg::None: break;
    }
    return true;
}

// The count returned includes the word itself, and the caller moves on by it. Arguments have
// passed ArgumentFits before this, except for rows without a message.
int DataSetLine::Apply(const DataSetWord& w, int a) {
    const double v = it.Value(a);
    int texts = 0; // the strings that follow
    // Counted up to the first item that is not a string: after names "a" "b" there are 2 texts and
    // 3 slots used.
    while (w.arg == DsArg::Texts && Has(a + texts) && it.Kind(a + texts) == ikString)
        ++texts;
    // Must agree with what ArgumentFits accepts. "use" counts as one slot, so the axis word after
    // it is read next and makes the choice itself.
    const int used = w.arg == DsArg::Texts                             ? 1 + texts
                     : w.arg == DsArg::None || w.arg == DsArg::AxisWord ? 1
                     : w.arg == DsArg::Optional                        ? (Numeric(a) ? 2 : 1)
                     : w.arg == DsArg::Columns                         ? (Numeric(a + 1) ? 3 : 2)
                                                                       : 2;
    if (w.field) {
        // The sign typed does not matter: "errup -2" stores 2, and both "errdown 2" and "errdown
        // -2" store -2.
        d.*w.field = w.store == DsStore::Magnitude           ? std::fabs(v)
                     : w.store == DsStore::NegativeMagnitude ? -std::fabs(v)
                                                             : v;
        return used;
    }
    switch (w.word) {
    case dsp::Line: d.LineOn = lineSeen = true; break;
    case dsp::Marker: d.MarkerOn = markerSeen = true; break;
    case dsp::Err: d.ErrOn = true; break;
    case dsp::LineStyle: d.LineStyle = Whole(v); break;
    // Colours the line once "line" has been seen, and the marker's outline otherwise. In "marker
    // color red line color blue" the outline turns red and the line blue.
    case dsp::LineColor:
        (lineSeen ? d.LineColor : d.MarkerLineColor) = ColourOf(v);
        d.ColourSet = true;
        break;
    case dsp::Border: d.MarkerBorder = v == dsp::On ? 1 : 0; break;
    case dsp::Size:
        // Half the size in pixels, rounded, plus 1: at 40 pixels per cm, 0.5 gives 10 and is
        // stored as 11. The clamp keeps huge sizes within a million either way before rounding.
        d.MarkerSize = std::nearbyint(std::clamp(0.5 * s.gfx.pixelsPerCm * v, -1e6, 1e6)) + 1;
        break;
    case dsp::FillColor:
        d.MarkerFillColor = ColourOf(v);
        d.ColourSet = true;
        break;
    case dsp::Smooth:
        d.SmoothOn = true;
        // Without a number the earlier count stays and smoothing is just switched on.
        if (Numeric(a)) d.Smoothing = std::max(0, Whole(v)); // a negative count counts as 0
        break;
    case dsp::XAxis:
    // The choice is counted from 1 within its group, which needs the words of a group to be
    // numbered in a row.
    case dsp::X2Axis: d.XAxisSel = w.word - dsp::XAxis + 1; break;
    case dsp::YAxis:
    case dsp::Y2Axis: d.YAxisSel = w.word - dsp::YAxis + 1; break;
    case dsp::ZAxis:
    case dsp::Z2Axis: d.ZAxisSel = w.word - dsp::ZAxis + 1; break;
    case dsp::R1Axis:
    case dsp::R2Axis:
    case dsp::R3Axis:
    // Radius axes share the field with y and y2, which hold 1 and 2, so R1 to R4 become 3 to 6.
    case dsp::R4Axis: d.YAxisSel = w.word - dsp::R1Axis + 3; break;
    case dsp::A1Axis:
    // Likewise A1 and A2 become 3 and 4 next to x and x2; SampleFunction finds its axis by these
    // numbers.
    case dsp::A2Axis: d.XAxisSel = w.word - dsp::A1Axis + 3; break;
    case dsp::Name: d.Name = it.Text(a); break;
    case dsp::By: d.ByColumn = Whole(v); break;
    case dsp::Names:
        // A new list replaces the old one as a whole, even when it is shorter.
        d.SeriesNames.clear();
        for (int k = 0; k < texts; ++k)
            d.SeriesNames.push_back(it.Text(a + k));
        break;
    case dsp::ErrCol:
    case dsp::HErrCol: {
        // One column: plus and minus its value; two: up (right) and down (left).
        const int first = Whole(v), second = used == 3 ? Whole(it.Value(a + 1)) : first;
        (w.word == dsp::ErrCol ? d.ErrUpColumn : d.HErrRightColumn) = first;
        (w.word == dsp::ErrCol ? d.ErrDownColumn : d.HErrLeftColumn) = second;
        break;
    }
    case dsp::XIsCol: {
        const int column = Whole(v);
        // The table asks just for a number here, so the column's range is checked now. The 0 tells
        // the caller that a message was given.
        if (column < 0 || column >= DataColumnCount) return Fail(s, w.message), 0;
        d.XColumn = column;
        break;
    }
    default: break; // recognised, without effect
    }
    return used;
}

} // namespace

// Catches a set written with one digit, such as "d1 line", and tells the user to write d01. True
// means that the run has been stopped with the message.
bool ShortDataSetReferenceInBlock(Session& s) {
    const ItemList& it = s.run.line.items;
    const std::string& name = it.Text(1);
    if (name.size() != 2 || (name[0] != 'd' && name[0] != 'D') || name[1] < '0' || name[1] > '9')
        return false;
    std::string word = it.Text(2);
    for (char& c : word)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // The word after the name must be a known data set word; otherwise the line is left alone, as
    // it may mean something else.
    if (std::find(DataSetParamNames.begin(), DataSetParamNames.end(), word) ==
        DataSetParamNames.end())
        return false;
    Fail(s, std::string("S43: Data sets are written d01 to d99: write d0") + name[1] + ", not " +
                name);
    return true;
}

namespace {

// Walks the line's words for one set. Three readers get their turn at each slot: a marker name,
// the series words, then the table. An item that none of them takes ends the line with S42.
void OneDataSetLine(Session& s, int n) {
    const ItemList& it = s.run.line.items;
    // The defaults are restored at the first line for the set in a block; later lines add to what
    // is there.
    if (!s.graph.dataSetUsed[static_cast<size_t>(n)]) {
        s.graph.dataSetUsed[static_cast<size_t>(n)] = true;
        ResetDataSet(s, n);
        // In a polar block a set starts on the first angle and radius axes.
        if (s.run.inPolarBlock) {
            // Here 3 stands for A1 in the x choice and for R1 in the y choice, as Apply numbers
            // them.
            s.graph.dataSets[static_cast<size_t>(n)].XAxisSel = 3;
            s.graph.dataSets[static_cast<size_t>(n)].YAxisSel = 3;
        }
    }
    DataSetLine line{s, s.graph.dataSets[static_cast<size_t>(n)], it};
    // A curve is a line, bars and bins are filled, whichever line said so: their
    // colour words may follow on any line.
    line.lineSeen = !line.d.Function.empty();
    line.markerSeen = line.d.Hist || line.d.Bars;
    int slot = 2;
    while (slot < s.run.line.count && slot <= MaxItemSlot) {
        const int32_t kind = it.Kind(slot);
        // A marker's name counts once "marker" or a filled kind of set has gone before it. One
        // item holds both the name and its index, so a single slot is used.
        if (kind == ikMarker && line.markerSeen) {
            line.d.MarkerName = it.Text(slot);
            line.d.MarkerIndex = static_cast<int>(it.Value(slot));
            ++slot;
            continue;
        }
        // Negative ends the line, a positive number is the count of slots taken, and 0 leaves the
        // item to the table.
        const int series = SeriesWord(s, line.d, slot);
        if (series < 0) return;
        if (series > 0) {
            // The word just read may have made the set a curve, bars or bins, so the colour words
            // later on this same line are accepted as well.
            if (!line.d.Function.empty()) line.lineSeen = true;
            if (line.d.Hist || line.d.Bars) line.markerSeen = true;
            slot += series;
            continue;
        }
        const DataSetWord* w =
            kind == ikDataSetParam ? FindDataSetWord(static_cast<int>(it.Value(slot))) : nullptr;
        if (!w) return void(Fail(s, "S42: Invalid data parameter"));
        const int a = slot + 1;
        // Asked ahead of the general check, as true ends the line without the table's message
        // being given on top.
        if (w->arg == DsArg::Colour && ColourWordFault(s, a)) return;
        if (w->message && (!line.ArgumentFits(*w, a) || !line.Earlier(w->needs)))
            return void(Fail(s, w->message));
        const int used = line.Apply(*w, a);
        // Zero also has to end the walk because the slot would not move on and the loop would not
        // finish.
        if (used == 0) return;
        slot += used;
    }
}

} // namespace

void DataSetStatement(Session& s) {
    const ItemList& it = s.run.line.items;
    const int n = static_cast<int>(it.Value(1));
    if (n < 0 || n >= DataSetCount) return;
    // d01-d10: every set of the range, either way round, takes the line's words.
    const std::string& name = it.Text(1);
    // A range has seven characters: in "d01-d10" those at 5 and 6 are '1' and '0', which give 10.
    // With a name of another length the range is the one set n.
    const int last = name.size() == 7 ? 10 * (name[5] - '0') + (name[6] - '0') : n;
    // The same items are read again for each set, so OneDataSetLine must leave them unchanged. A
    // failure ends the range, and sets already done keep their new settings.
    for (int k = std::min(n, last); k <= std::max(n, last) && !s.run.Failed(); ++k)
        OneDataSetLine(s, k);
}

} // namespace tavrix
