/*
 * Keeps table cells by column, as values and marks in step by row, beside a sparse list of cell
 * texts sorted by row. Room for cells is reserved and charged against a byte limit first; storing
 * a cell charges nothing itself, so MakeRoom has to come before Set for the count to hold. Texts
 * are charged as they are stored, without a limit check.
 */
#include "core/DataValues.h"

#include <algorithm>

namespace tavrix {

void DataTable::Reset() {
    for (Column& c : columns_) {
        // Swapping with an empty vector gives the memory back, where clear() would keep the
        // capacity that MakeRoom measures growth from.
        std::vector<double>().swap(c.values);
        std::vector<char>().swap(c.marks);
        std::vector<std::pair<int, std::string>>().swap(c.texts);
    }
    for (std::string& name : names_)
        name.clear();
    rows_ = DataRowCount;
    bytes_ = 0;
}

bool DataTable::MakeRoom(int first, int count, int rows, size_t limitBytes) {
    const size_t need = static_cast<size_t>(rows);
    // The bytes the columns' growth adds: to exactly `need` rows, and to half as
    // much again (so that a file read row by row moves each column a few dozen
    // times, not once a row).
    size_t exact = 0, ample = 0;
    for (int k = first; k < first + count; ++k) {
        const size_t had = columns_[static_cast<size_t>(k)].values.capacity();
        if (had >= need) continue;
        exact += (need - had) * CellBytes;
        ample += (std::max(need, had + had / 2) - had) * CellBytes;
    }
    if (exact == 0) return true;
    // Refusing here, before the first reserve, leaves every column and the byte count as they
    // were.
    if (bytes_ + exact > limitBytes) return false;
    const bool roomy = bytes_ + ample <= limitBytes;
    for (int k = first; k < first + count; ++k) {
        Column& c = columns_[static_cast<size_t>(k)];
        const size_t had = c.values.capacity();
        if (had >= need) continue;
        // With 100 rows held and 101 needed, this reserves 150, or just 101 when the larger growth
        // of all the columns together would pass the limit.
        const size_t room = roomy ? std::max(need, had + had / 2) : need;
        c.values.reserve(room);
        c.marks.reserve(room);
        bytes_ += (room - had) * CellBytes;
    }
    return true;
}

void DataTable::Set(int column, int row, TDataCell cell) {
    Column& c = columns_[static_cast<size_t>(column)];
    const size_t r = static_cast<size_t>(row);
    // Storing row 3 in a column of one row first gives rows 1 and 2 the values 1 and 2, marked
    // 'x'.
    while (c.marks.size() < r) { // rows no file filled read as never filled
        c.values.push_back(static_cast<double>(c.marks.size()));
        c.marks.push_back('x');
    }
    if (r == c.marks.size()) {
        c.values.push_back(cell.Value);
        c.marks.push_back(cell.Mark);
    } else {
        c.values[r] = cell.Value;
        c.marks[r] = cell.Mark;
    }
    rows_ = std::max(rows_, row + 1);
}

const std::string& DataTable::CellText(int column, int row) const {
    // Static, so that the reference returned for a cell without text stays valid.
    static const std::string none;
    const auto& texts = columns_[static_cast<size_t>(column)].texts;
    const auto at = std::lower_bound(texts.begin(), texts.end(), row,
                                     [](const auto& t, int r) { return t.first < r; });
    return at != texts.end() && at->first == row ? at->second : none;
}

void DataTable::SetCellText(int column, int row, std::string text) {
    auto& texts = columns_[static_cast<size_t>(column)].texts;
    bytes_ += text.size() + sizeof(std::pair<int, std::string>);
    if (!texts.empty() && texts.back().first >= row) { // the same cell again, or a new file
        const auto at = std::lower_bound(texts.begin(), texts.end(), row,
                                         [](const auto& t, int r) { return t.first < r; });
        // Rewriting row 5 among 3, 5 and 8 drops 5 and 8, so the append below keeps the order the
        // binary searches need.
        texts.erase(at, texts.end());
    }
    texts.emplace_back(row, std::move(text));
}

} // namespace tavrix
