#pragma once
// The data table of a graph: one hundred columns of cells, each a value and a
// one-byte mark. Data set dN plots column N by default.
//
// A graph begins with 251 rows of never-filled cells (mark 'x', the row number as
// the value) in every column; a data file may fill more rows, as far as the
// memory the caller allows. A column keeps only the rows a file filled: every
// row after them reads as never filled.

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace tavrix {

inline constexpr int DataColumnCount = 100; // columns 0..99
inline constexpr int DataRowCount = 251;    // the rows every graph's table has (0..250)

// One cell. Mark: 'x' never filled, ' ' a value read, '*' a missing value, '_' a
// repeat mark (a gap in a plotted line). A word of a data file is a missing value
// whose text the table keeps beside the cell (CellText).
struct TDataCell {
    char Mark = 'x';
    double Value = 0;
};

class DataTable {
  public:
    DataTable() { Reset(); }

    // Every cell never filled, no column named: the table of a graph's begin.
    void Reset();

    // Rows 0 .. Rows() - 1 exist: at least 251, more when a file filled more.
    int Rows() const { return rows_; }
    static bool ColumnIn(int column) { return column >= 0 && column < DataColumnCount; }
    bool Contains(int column, int row) const { return ColumnIn(column) && row >= 0 && row < rows_; }
    // The rows of `column` a file filled (the cells after them are never filled).
    int FilledRows(int column) const {
        return static_cast<int>(columns_[static_cast<size_t>(column)].marks.size());
    }

    // Only for a column in 0..99 and a row >= 0.
    TDataCell At(int column, int row) const {
        const Column& c = columns_[static_cast<size_t>(column)];
        const size_t r = static_cast<size_t>(row);
        if (r >= c.marks.size()) return {'x', static_cast<double>(row)};
        return {c.marks[r], c.values[r]};
    }

    // Makes room for rows 0 .. `rows` - 1 in the columns first .. first + count - 1
    // without going past `limitBytes` for the whole table. False (and nothing
    // changed) when it would.
    bool MakeRoom(int first, int count, int rows, size_t limitBytes);
    // Only after MakeRoom made room for the cell; the rows between a column's
    // filled ones and `row` become never filled.
    void Set(int column, int row, TDataCell cell);

    // The bytes the cells hold room for.
    size_t Bytes() const { return bytes_; }
    static constexpr size_t CellBytes = sizeof(double) + 1;

    // The name a header row gave the column; empty when none did.
    const std::string& ColumnName(int column) const { return names_[static_cast<size_t>(column)]; }
    void SetColumnName(int column, std::string name) {
        names_[static_cast<size_t>(column)] = std::move(name);
    }

    // The word a data file held at a cell (a missing value as a number); empty
    // for every other cell.
    const std::string& CellText(int column, int row) const;
    // Keeps `text` for the cell; a file fills a column's rows in order, so a row is
    // never before the last one given. The bytes count towards Bytes().
    void SetCellText(int column, int row, std::string text);

  private:
    struct Column {
        std::vector<double> values;
        std::vector<char> marks;
        std::vector<std::pair<int, std::string>> texts; // by row, rising
    };
    std::array<Column, DataColumnCount> columns_;
    std::array<std::string, DataColumnCount> names_;
    int rows_ = DataRowCount;
    size_t bytes_ = 0;
};

} // namespace tavrix
