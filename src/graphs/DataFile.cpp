#include "graphs/DataFile.h"

#include <fstream>
#include <iterator>

#include "core/Messages.h"
#include "core/Session.h"
#include "core/TextEncoding.h"
#include "expr/Evaluator.h"
#include "translate/Translator.h"

namespace tavrix {

std::vector<std::string> DataFileLines(std::string_view fileBytes) {
    const std::string text = DecodeFile(fileBytes).text; // UTF-8 or Windows-1252 files alike
    const std::string_view bytes = text;
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string line(bytes.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        for (char& c : line)
            if (c == '\t') c = ' ';
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::string DataFilePath(Session& s, const std::string& name) {
    if (name.empty() || name[0] == '/') return name;
    std::string folder = s.host.ListingFolder();
    if (folder.empty()) return name;
    if (folder.back() != '/') folder += '/';
    return folder + name;
}

bool ReadFileBytes(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

namespace {

// Clears DataMode when reading ends, however it ends.
struct DataModeScope {
    explicit DataModeScope(Session& s) : s_(s) { s_.run.dataMode = true; }
    ~DataModeScope() { s_.run.dataMode = false; }
    DataModeScope(const DataModeScope&) = delete;
    DataModeScope& operator=(const DataModeScope&) = delete;
    Session& s_;
};

bool EntryFault(Session& s, const std::string& name, int row, int entry) {
    return Fail(s, "G36: Error during data input from dataset " + name + "   Check line " +
                       RightAligned(row, 4) + " at column " + RightAligned(entry, 4));
}

// Stores entry i (1-based) of the translated row into the table.
bool StoreEntry(Session& s, int i, const std::string& name, ExprOutcome& outcome) {
    TGraphSettings& g = s.graph.settings;
    DataTable& table = s.graph.dataValues;
    ItemList& it = s.run.line.items;
    const int row = g.RowIndex;
    g.CurrentColumn = g.FirstColumn + i - 1;
    TDataCell& cell = table.At(g.CurrentColumn, row);
    auto dataRow = [&](double v) {
        const size_t slot = static_cast<size_t>(i + DataRowOffset);
        if (slot < s.vars.twoChar.size()) s.vars.twoChar[slot] = v;
    };
    const int32_t kind = it.Kind(i);
    const bool firstRow = row == 0;
    if (kind == ikDataMark) {
        const char mark = it.Text(i)[0];
        // A file's first row has no row above it to repeat.
        if (firstRow && mark == '_') return EntryFault(s, name, row, i - 1);
        switch (mark) {
        case '*': cell = {'*', 1e-50}; break;
        case '>': cell = table.At(0, row); break;
        case '<': cell = table.At(g.PrevLastColumn, row); break;
        case '|': cell = table.At(i - 1, row); break;
        default: cell = {'_', it.Value(i)}; break;
        }
        dataRow(cell.Value);
        return true;
    }
    // "^", "+" and "-" on a first row copy an empty slot, which nothing else gives.
    if (kind == ikNone) return EntryFault(s, name, row, i - 1);
    if (kind == ikNumExpr) {
        EvaluateExpression(s, it.Text(i), outcome);
        if (outcome.error != 0 || outcome.isString || s.run.Failed())
            return EntryFault(s, name, row, i - 1);
        it.value[static_cast<size_t>(i)] = outcome.number;
        dataRow(outcome.number);
    }
    cell = {' ', it.Value(i)};
    return true;
}

bool HasZeroByte(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        if (line.find('\0') != std::string::npos) return true;
    return false;
}

} // namespace

bool ReadDataLines(Session& s, const std::vector<std::string>& lines, const std::string& name) {
    TGraphSettings& g = s.graph.settings;
    if (HasZeroByte(lines)) return Fail(s, "G39: The datafile " + name + " is not a text file");
    const DataModeScope dataMode(s);
    g.PrevLastColumn = g.NextColumn > 0 ? g.NextColumn - 1 : 0;
    g.FirstColumn = g.NextColumn;
    g.RowIndex = 0;
    // The row above a file's first row is empty, so that ditto marks there show.
    s.run.line.items.Clear();
    std::string text;
    ExprOutcome outcome;
    for (const std::string& line : lines) {
        text.assign(line);
        text += "  ";
        const int count = TranslateLine(s, text);
        if (count < 0 || s.run.Failed()) return false;
        if (s.run.line.items.Kind(1) == ikComment) continue;
        const int n = count - 1;
        if (n <= 0) continue; // an empty line
        if (g.RowIndex == 0) {
            g.EntriesPerRow = n;
        } else if (n != g.EntriesPerRow) {
            return Fail(s, "G35: Error in number of entries at row " + std::to_string(g.RowIndex) +
                               " of " + name);
        }
        if (g.RowIndex >= DataRowCount)
            return Fail(s, "G44: Too many rows in " + name + " - a graph holds at most 251 rows");
        if (g.FirstColumn + n > DataColumnCount)
            return Fail(s, "G45: Too many entries at row " + std::to_string(g.RowIndex) + " of " +
                               name + " - the data files of a graph hold at most 100 columns");
        for (int i = 1; i <= n; ++i)
            if (!StoreEntry(s, i, name, outcome)) return false;
        ++g.RowIndex;
    }
    if (g.RowIndex == 0) return Fail(s, "G38: The datafile " + name + " holds no data rows");
    if (g.NextColumn == 0) {
        g.RowCount = g.RowIndex;
    } else if (g.RowIndex != g.RowCount) {
        return Fail(s, "G37 Number of rows in " + name + " differs from that of last data set.");
    }
    g.RowIndex = 0;
    g.NextColumn = g.FirstColumn + g.EntriesPerRow;
    return true;
}

bool ReadDataFile(Session& s, const std::string& name) {
    std::string bytes;
    if (!ReadFileBytes(DataFilePath(s, name), bytes))
        return Fail(s, "G1: Specified datafile does not exist!");
    return ReadDataLines(s, DataFileLines(bytes), name);
}

} // namespace tavrix
