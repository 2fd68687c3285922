/*
 * Evaluates expressions over the rows of the graph's data table while holding back message boxes.
 * ComputeColumns writes computed columns into the table and ApplyWhere marks the rows each data
 * set keeps. Both split their text once into a RowExpression, then for each row read the cells,
 * fill the numbers into the text and evaluate it. QuietExpression instead serves one fixed text
 * that is evaluated repeatedly, and keeps the compiled steps after the first good result.
 */
#include "graphs/RowExpressions.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/LongWork.h"
#include "core/Messages.h"
#include "graphs/DataFile.h"
#include "graphs/SeriesWords.h"

namespace tavrix {
namespace {

// Fault is an error reported by the evaluator; NoValue means that a box was caught, whatever
// result came with it.
enum class Quiet { Number, NoValue, Text, Fault };

// The order of the tests is the ranking: an error outweighs a caught box, and a caught box
// outweighs the result, so a number that came with a message is not used.
Quiet Judge(const ExprOutcome& out, bool caught) {
    if (out.error != 0) return Quiet::Fault;
    if (caught) return Quiet::NoValue;
    return out.isString ? Quiet::Text : Quiet::Number;
}

// Evaluates the text with the boxes held; `record` as for EvaluateExpression.
Quiet Evaluate(Session& s, const std::string& text, ExprOutcome& out, CompiledExpr* record,
               HeldBoxes& held) {
    EvaluateExpression(s, text, out, record);
    return Judge(out, held.Caught());
}

// One row's expression with the boxes held; `caught` the text of the last box
// it would have shown (empty: none).
Quiet EvaluateRow(Session& s, const std::string& text, ExprOutcome& out, std::string& caught) {
    HeldBoxes held(s);
    // Cleared first, so that a message from an earlier row is not reported for this one.
    s.run.caughtText.clear();
    const Quiet q = Evaluate(s, text, out, nullptr, held);
    caught = s.run.caughtText;
    return q;
}

} // namespace

// Drops blanks and tabs and lowers the case outside quotes, so "A b" + C01 becomes "A b"+c01.
// RowExpression relies on this when it looks only for a small c.
std::string PlainExpression(const std::string& text) {
    std::string out;
    bool quoted = false;
    for (char c : text) {
        if (c == '"') quoted = !quoted;
        if (!quoted && (c == ' ' || c == '\t')) continue;
        out += quoted ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

QuietExpression::QuietExpression(Session& s, const std::string& text)
    : s_(s), source_(PlainExpression(text)) {}

// Leaves v untouched and returns false for text, a fault, a caught box or a number that is not
// finite; text_ and fault_ record the first two. Until a call yields a number, each call evaluates
// the source text again.
bool QuietExpression::Value(double& v) {
    HeldBoxes held(s_);
    Quiet q;
    if (!compiled_) {
        CompiledExpr record;
        q = Evaluate(s_, source_, out_, &record, held);
        if (q == Quiet::Number) { // steps that showed nothing can be run again
            code_ = std::move(record);
            PrepareCompiled(s_, code_);
            compiled_ = true;
        }
    } else {
        EvaluateCompiled(s_, code_, scratch_);
        out_ = scratch_.outcome;
        q = Judge(out_, held.Caught());
    }
    text_ = q == Quiet::Text;
    fault_ = q == Quiet::Fault;
    if (q != Quiet::Number || !std::isfinite(out_.number)) return false;
    v = out_.number;
    return true;
}

// Cuts the text at its column names: 2*c01+c12 gives the pieces 2*, + and an empty one, with
// columns 1 and 12. There is always one piece more than there are columns, which Fill depends on.
RowExpression::RowExpression(const std::string& text) {
    const std::string t = PlainExpression(text);
    std::string piece;
    bool quoted = false;
    for (size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '"') quoted = !quoted;
        auto isName = [](char ch) {
            return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '$';
        };
        // cNN standing alone: not inside a longer name or number.
        if (!quoted && c == 'c' && i + 2 < t.size() &&
            std::isdigit(static_cast<unsigned char>(t[i + 1])) &&
            std::isdigit(static_cast<unsigned char>(t[i + 2])) && (i == 0 || !isName(t[i - 1])) &&
            (i + 3 >= t.size() || !isName(t[i + 3]))) {
            pieces_.push_back(piece);
            piece.clear();
            columns_.push_back(10 * (t[i + 1] - '0') + (t[i + 2] - '0'));
            i += 2;
            continue;
        }
        piece += c;
    }
    pieces_.push_back(piece);
}

// Stops at the first column without a value, leaving `out` incomplete, so the text may be used
// only after true.
bool RowExpression::Fill(const RowValues& row, std::string& out) const {
    out.clear();
    char number[40];
    for (size_t k = 0; k < columns_.size(); ++k) {
        const size_t c = static_cast<size_t>(columns_[k]);
        if (!row.present[c]) return false;
        out += pieces_[k];
        // The brackets keep a negative value apart from the operator before it: 2-c01 with -3
        // becomes 2-(-3). Seventeen digits carry a double through text without loss.
        std::snprintf(number, sizeof number, "(%.17g)", row.value[c]);
        out += number;
    }
    out += pieces_.back();
    return true;
}

// A column counts as present only when it reaches this row and its cell has a blank mark, so
// missing values and repeat marks both read as absent.
void ReadRow(const Session& s, int row, RowValues& out) {
    const DataTable& t = s.graph.dataValues;
    out.value.assign(DataColumnCount, 0);
    out.present.assign(DataColumnCount, false);
    for (int c = 0; c < DataColumnCount; ++c) {
        if (row >= t.FilledRows(c)) continue;
        const TDataCell cell = t.At(c, row);
        out.present[static_cast<size_t>(c)] = cell.Mark == ' ';
        out.value[static_cast<size_t>(c)] = cell.Value;
    }
}

int FilledTableRows(const Session& s) {
    int rows = 0;
    for (int c = 0; c < DataColumnCount; ++c)
        rows = std::max(rows, s.graph.dataValues.FilledRows(c));
    return rows;
}

bool ComputeColumns(Session& s) {
    TSeriesState& series = s.graph.series;
    if (series.Columns.empty()) return true;
    DataTable& t = s.graph.dataValues;
    // Counted once before any column is computed, so every computed column gets the same length.
    // The columns are then filled in list order, and each row is read from the table as the
    // earlier ones left it.
    const int rows = FilledTableRows(s);
    RowValues values;
    std::string text;
    ExprOutcome out;
    for (const TComputedColumn& c : series.Columns) {
        if (!t.MakeRoom(c.Column, 1, rows, s.graph.dataMemoryLimit))
            return Fail(s, "G94: column " + std::to_string(c.Column) +
                               " does not fit in the memory a graph may take");
        const RowExpression e(c.Expression);
        for (int r = 0; r < rows; ++r) {
            if (!KeepWorking(s, 1)) return false;
            ReadRow(s, r, values);
            // A missing input makes the result missing as well, without evaluating anything. Any
            // other lack of a finite number ends the whole computation with a message.
            if (!e.Fill(values, text)) {
                t.Set(c.Column, r, {'*', 1e-50});
                continue;
            }
            std::string caught;
            const Quiet q = EvaluateRow(s, text, out, caught);
            if (q != Quiet::Number || !std::isfinite(out.number)) {
                std::string why = q == Quiet::Text ? "it gives text" : "it has no value";
                if ((q == Quiet::NoValue || q == Quiet::Fault) && !caught.empty())
                    why += " (" + caught + ")";
                return Fail(s, "G94: column " + std::to_string(c.Column) + " \"" + c.Expression +
                                   "\" fails at row " + std::to_string(r) + ": " + why);
            }
            t.Set(c.Column, r, {' ', out.number});
        }
    }
    return true;
}

// Leaves one flag per table row for each used set that has a condition, and an empty list for the
// other sets.
bool ApplyWhere(Session& s) {
    TSeriesState& series = s.graph.series;
    const int rows = FilledTableRows(s);
    RowValues values;
    std::string text;
    ExprOutcome out;
    for (int n = 0; n < DataSetCount; ++n) {
        const TDataSetSettings& d = s.graph.dataSets[static_cast<size_t>(n)];
        std::vector<bool>& kept = series.kept[static_cast<size_t>(n)];
        kept.clear();
        if (!s.graph.dataSetUsed[static_cast<size_t>(n)] || d.Where.empty()) continue;
        // Rows start as dropped, so one skipped for a missing value needs no further step.
        kept.assign(static_cast<size_t>(rows), false);
        const RowExpression e(d.Where);
        for (int r = 0; r < rows; ++r) {
            if (!KeepWorking(s, 1)) return false;
            ReadRow(s, r, values);
            if (!e.Fill(values, text)) continue; // a missing value fails the row
            std::string caught;
            const Quiet q = EvaluateRow(s, text, out, caught);
            // Text or a fault means that the condition itself is unusable and stops the run; a
            // caught box merely drops the row.
            if (q == Quiet::Text || q == Quiet::Fault) {
                return Fail(s, "G92: " + DataSetName(n) + " where \"" + d.Where +
                                   "\" must be a test that gives a number" +
                                   (q == Quiet::Fault && !caught.empty() ? " (" + caught + ")" : ""));
            }
            kept[static_cast<size_t>(r)] = q == Quiet::Number && out.number > 0; // truth is above 0
        }
    }
    return true;
}

} // namespace tavrix
