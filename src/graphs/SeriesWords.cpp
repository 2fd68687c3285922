/*
 * Turns the words of a graph line into settings: SeriesWord for the words of one data set,
 * SeriesGraphCommand for those of the whole graph. Both look at the current line's items through
 * Slots. SeriesWord writes a setting only once its arguments have passed, and returns the slots
 * used so that the caller can step on to the next word.
 */
#include "graphs/SeriesWords.h"

#include <cmath>

#include "core/KeywordTables.h"
#include "core/Messages.h"
#include "core/Numbers.h"

namespace tavrix {
namespace {

// Holds references to the session and its line, so it is made afresh in each call and not kept.
struct Slots {
    Session& s;
    const ItemList& it;
    bool Has(int slot) const { return slot < s.run.line.count && slot <= MaxItemSlot; }
    bool Numeric(int slot) const { return Has(slot) && IsNumericKind(it.Kind(slot)); }
    // A quoted text with something in it besides blanks.
    bool Text(int slot) const {
        return Has(slot) && it.Kind(slot) == ikString &&
               it.Text(slot).find_first_not_of(" \t") != std::string::npos;
    }
    bool Word(int slot, int word) const {
        return Has(slot) && it.Kind(slot) == ikDataSetParam && it.Value(slot) == word;
    }
    double Value(int slot) const { return it.Value(slot); }
    // A whole number from lo to hi at the slot.
    bool Whole(int slot, double lo, double hi) const {
        // The comparison with the rounded value refuses 2.5 but takes 2.0; a NaN fails the range
        // tests.
        const double v = Value(slot);
        return Numeric(slot) && v >= lo && v <= hi && v == std::nearbyint(v);
    }
};

} // namespace

// Two digits at most: 7 gives d07, 123 gives d23, and a negative number gives d00.
std::string DataSetName(int n) {
    const int k = n < 0 ? 0 : n % 100;
    return std::string{'d', static_cast<char>('0' + k / 10), static_cast<char>('0' + k % 10)};
}

int SeriesWord(Session& s, TDataSetSettings& d, int slot) {
    const Slots at{s, s.run.line.items};
    if (!at.Has(slot) || at.it.Kind(slot) != ikDataSetParam) return 0;
    const int word = static_cast<int>(at.Value(slot));
    const int a = slot + 1;
    switch (word) {
    case dsp::Function:
        // The comma drops what Fail returns, so the caller gets -1 and not a slot count.
        if (!at.Text(a)) return Fail(s, "G85: Expecting an expression in x in quotes after function"), -1;
        d.Function = at.it.Text(a);
        // A function's curve shows without the line being asked for.
        d.LineOn = true;
        return 2;
    case dsp::From:
        if (!at.Numeric(a) || !at.Word(a + 1, dsp::To) || !at.Numeric(a + 2)) return 0;
        // Only equal or infinite ends and NaN are refused: from 10 to 0 is taken as it stands.
        if (!(at.Value(a) != at.Value(a + 2)) || !std::isfinite(at.Value(a)) ||
            !std::isfinite(at.Value(a + 2)))
            return Fail(s, "G86: Expecting from a to b with two different numbers"), -1;
        d.FunctionRange = true;
        d.FunctionFrom = at.Value(a);
        d.FunctionTo = at.Value(a + 2);
        return 4;
    case dsp::Points:
        if (!at.Whole(a, 2, MostFunctionPoints))
            return Fail(s, "G87: Expecting a number of points 2 to 100000 after points"), -1;
        d.FunctionPoints = static_cast<int>(at.Value(a));
        return 2;
    case dsp::Hist: d.Hist = true; return 1;
    case dsp::Bins:
        if (!at.Whole(a, 1, MostBins))
            return Fail(s, "G88: Expecting a number of bins 1 to 10000 after bins"), -1;
        d.Bins = static_cast<int>(at.Value(a));
        // Bins and BinWidth cancel each other, so the later word wins: bins 20 binwidth 0.5 leaves
        // Bins 0 and BinWidth 0.5.
        d.BinWidth = 0;
        return 2;
    case dsp::BinWidth:
        if (!at.Numeric(a) || !(at.Value(a) > 0) || !std::isfinite(at.Value(a)))
            return Fail(s, "G89: Expecting a bin width above 0 after binwidth"), -1;
        d.BinWidth = at.Value(a);
        d.Bins = 0;
        return 2;
    case dsp::Bars: d.Bars = true; return 1;
    case dsp::BarWidth:
        // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
        if (!at.Numeric(a) || !(at.Value(a) > 0 && at.Value(a) <= 1))
            return Fail(s, "G90: Expecting a bar width above 0 and at most 1 after barwidth"), -1;
        d.BarWidth = at.Value(a);
        return 2;
    case dsp::Gaps: d.Gaps = true; return 1;
    case dsp::Where:
        if (!at.Text(a)) return Fail(s, "G91: Expecting a test in quotes after where"), -1;
        d.Where = at.it.Text(a);
        return 2;
    case dsp::Row:
        // The upper limit keeps the cast to int in range.
        if (!at.Whole(a, 0, 1e9)) return Fail(s, "G95: Expecting a row number from 0 after row"), -1;
        d.Row = static_cast<int>(at.Value(a));
        return 2;
    case dsp::XFromRow:
        if (!at.Whole(a, 0, 1e9))
            return Fail(s, "G96: Expecting a row number from 0 after xfromrow"), -1;
        d.XFromRow = static_cast<int>(at.Value(a));
        return 2;
    default: return 0;
    }
}

bool SeriesGraphCommand(Session& s, int word) {
    const Slots at{s, s.run.line.items};
    TSeriesState& series = s.graph.series;
    switch (word) {
    case gcmd::Stack: series.Stack = true; return true;
    case gcmd::Column:
        // The arguments stand in slots 2 and 3; anything after the expression is refused as well.
        if (!at.Whole(2, 0, DataColumnCount - 1) || !at.Text(3) || at.Has(4)) {
            Fail(s, "G93: Expecting a column 0 to 99 and an expression in quotes after column");
            return true;
        }
        // Entries are added in line order and repeats are kept, so a column may be listed twice.
        series.Columns.push_back({static_cast<int>(at.Value(2)), at.it.Text(3)});
        return true;
    default: return false;
    }
}

} // namespace tavrix
