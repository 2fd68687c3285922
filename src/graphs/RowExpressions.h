#pragma once
// Expressions that a graph works out at its end, many times over: a function of x
// at every sample, a test or a column over the values c00..c99 of every row. The
// listing's variables read as they are at "end graph". A value that would need a
// message box (sqrt(-1), 1/0) is no value: the caller draws a gap or drops the
// row, and no box is shown for it.

#include <string>
#include <vector>

#include "core/Session.h"
#include "expr/Evaluator.h"

namespace tavrix {

// One expression, evaluated quietly. Only while a HeldBoxes lives (core/Messages.h).
class QuietExpression {
  public:
    QuietExpression(Session& s, const std::string& text);
    // The number it gives now: false when it gives none. GaveText, Fault and
    // Caught then say why.
    bool Value(double& v);
    bool GaveText() const { return text_; }
    // The expression cannot be read at all (not a value that is missing).
    bool Fault() const { return fault_; }
    const std::string& Text() const { return source_; }

  private:
    Session& s_;
    std::string source_;
    CompiledExpr code_;
    bool compiled_ = false;
    ExprOutcome out_;
    ExprScratch scratch_;
    bool text_ = false, fault_ = false;
};

// The expression as the evaluator reads it: blanks dropped and capitals made
// small outside quoted strings.
std::string PlainExpression(const std::string& text);

// A row's values by column, for the names c00..c99; missing where the cell has
// no value.
struct RowValues {
    std::vector<double> value;
    std::vector<bool> present;
};

// An expression over c00..c99: the columns it names, found once.
class RowExpression {
  public:
    explicit RowExpression(const std::string& text);
    // The text with the row's values in place of the names; false when a named
    // column has no value in the row.
    bool Fill(const RowValues& row, std::string& out) const;
    // The columns it names.
    const std::vector<int>& Columns() const { return columns_; }

  private:
    // The text in pieces: piece k, then column columns_[k], ...; the last piece ends it.
    std::vector<std::string> pieces_;
    std::vector<int> columns_;
};

// The values of `row` of the data table, for RowExpression.
void ReadRow(const Session& s, int row, RowValues& out);

// The rows of the table that any column was filled in.
int FilledTableRows(const Session& s);

// "column n ..." of the graph, in the order given: column n of every row filled
// becomes the expression of the row's values; a missing value in gives a missing
// value out. A row where the expression has no value stops the run with G94,
// naming the row and the column. False after a message.
bool ComputeColumns(Session& s);

// The rows kept by each set's "where": s.graph.series.kept. A test that gives
// text or cannot be read stops the run with G92; a row where a named value is
// missing, or where the test has no value, fails it. False after a message.
bool ApplyWhere(Session& s);

} // namespace tavrix
