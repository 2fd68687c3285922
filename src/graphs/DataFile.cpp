#include "graphs/DataFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/InputFile.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/TextEncoding.h"
#include "expr/DateFunctions.h"
#include "expr/Evaluator.h"
#include "expr/NumberText.h"
#include "translate/Translator.h"

namespace tavrix {

namespace {

constexpr double MissingValue = 1e-50;
// Rows longer than this are refused: no real table has them, and a file without
// line ends must not be taken into memory whole.
constexpr size_t MostLineBytes = size_t{1} << 20;
// The most rows a graph's table holds, whatever memory is allowed.
constexpr int MostDataRows = 100'000'000;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == ';';
}
bool EndsEntry(char c) {
    return IsBlank(c) || c == ',';
}
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
bool IsLetter(char c) {
    c = LowerAscii(c);
    return (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0xC0;
}
bool IsDigitChar(char c) {
    return c >= '0' && c <= '9';
}

// The words that stand for a missing value, in lower case.
constexpr std::string_view MissingWords[] = {"nan",      "-nan",      "na",       "n/a",
                                             "null",     "inf",       "-inf",     "+inf",
                                             "infinity", "-infinity", "+infinity"};

bool IsMissingWord(std::string_view text) {
    if (text.size() > 9) return false;
    char lowered[9];
    for (size_t i = 0; i < text.size(); ++i)
        lowered[i] = LowerAscii(text[i]);
    const std::string_view word(lowered, text.size());
    return std::find(std::begin(MissingWords), std::end(MissingWords), word) !=
           std::end(MissingWords);
}

// Reads exactly `count` digits at text[at...] into `number`.
bool Digits(std::string_view text, size_t at, size_t count, int& number) {
    if (at + count > text.size()) return false;
    number = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (!IsDigitChar(text[i])) return false;
        number = number * 10 + (text[i] - '0');
    }
    return true;
}

// hh:mm, hh:mm:ss or hh:mm:ss.fff as a fraction of a day.
bool ReadTimeOfDay(std::string_view text, double& fraction) {
    int h = 0, m = 0, sec = 0;
    if (!Digits(text, 0, 2, h) || text.size() < 5 || text[2] != ':' || !Digits(text, 3, 2, m))
        return false;
    double seconds = 0;
    if (text.size() > 5) {
        if (text[5] != ':' || !Digits(text, 6, 2, sec)) return false;
        seconds = sec;
        if (text.size() > 8) {
            if (text[8] != '.' || text.size() == 9) return false;
            double part = 0, scale = 0.1;
            for (size_t i = 9; i < text.size(); ++i, scale /= 10) {
                if (!IsDigitChar(text[i])) return false;
                part += (text[i] - '0') * scale;
            }
            seconds += part;
        }
    }
    if (h > 24 || m > 59 || sec > 59 || (h == 24 && (m != 0 || seconds != 0))) return false;
    fraction = (h * 3600.0 + m * 60.0 + seconds) / 86400.0;
    return true;
}

// Today's ways of telling an entry: what the reader decides itself, and what
// the translator reads (numbers with marks of their own, expressions, words).
enum class EntryKind { Number, Missing, Translate };

struct ReadEntry {
    EntryKind kind = EntryKind::Translate;
    double value = 0;
};

ReadEntry ClassifyEntry(const DataEntry& e) {
    const std::string_view t = e.text;
    if (t.empty() || IsMissingWord(t)) return {EntryKind::Missing, MissingValue};
    double value = 0;
    size_t failPos = 0;
    if (ConvertDecimal(t, value, failPos) == DecimalStatus::Ok) return {EntryKind::Number, value};
    if (ReadIsoDate(t, value)) return {EntryKind::Number, value};
    // A quoted entry that is no number is a name: not a value to plot.
    if (e.quoted) return {EntryKind::Missing, MissingValue};
    return {EntryKind::Translate, 0};
}

// A name of a header row: quoted, or a word that begins with a letter and is
// not a missing value.
bool IsName(const DataEntry& e) {
    if (e.quoted) {
        double value = 0;
        size_t failPos = 0;
        return ConvertDecimal(e.text, value, failPos) != DecimalStatus::Ok &&
               !ReadIsoDate(e.text, value);
    }
    return !e.text.empty() && IsLetter(e.text[0]) && !IsMissingWord(e.text);
}

// Clears DataMode when reading ends, however it ends.
struct DataModeScope {
    explicit DataModeScope(Session& s) : s_(s) { s_.run.dataMode = true; }
    ~DataModeScope() { s_.run.dataMode = false; }
    DataModeScope(const DataModeScope&) = delete;
    DataModeScope& operator=(const DataModeScope&) = delete;
    Session& s_;
};

// Reads the rows of one data file into the table, one line at a time.
class DataReader {
  public:
    DataReader(Session& s, const std::string& name) : s_(s), name_(name), dataMode_(s) {
        TGraphSettings& g = s.graph.settings;
        g.PrevLastColumn = g.NextColumn > 0 ? g.NextColumn - 1 : 0;
        g.FirstColumn = g.NextColumn;
        g.RowIndex = 0;
        // The row above a file's first row is empty, so that ditto marks there show.
        s.run.line.items.Clear();
        entries_.reserve(DataColumnCount + 1);
    }

    // One line of the file, without its line end. False after a message.
    bool Line(std::string_view line);
    bool LineTooLong() {
        return Fail(s_, "G53: A line of the datafile " + name_ + " is longer than 1 MB");
    }
    // After the last line. False after a message.
    bool Finish();
    // The file gives the reader a hint of how many rows are coming.
    void ExpectBytes(uint64_t bytes) { expectedBytes_ = bytes; }

  private:
    bool Row(std::string_view line);
    bool StoreRow();
    bool TranslateRow();
    bool StoreItem(int i);
    // A row (or the header above it) with another number of entries.
    bool EntryCountFault() {
        return Fail(s_, "G35: Error in number of entries at row " +
                            std::to_string(s_.graph.settings.RowIndex) + " of " + name_);
    }
    bool EntryFault(int entry) {
        return Fail(s_, "G36: Error during data input from dataset " + name_ + "   Check line " +
                            RightAligned(s_.graph.settings.RowIndex, 4) + " at column " +
                            RightAligned(entry, 4));
    }
    void DataRow(int i, double v) {
        const size_t slot = static_cast<size_t>(i + DataRowOffset);
        if (slot < s_.vars.twoChar.size()) s_.vars.twoChar[slot] = v;
    }
    void Reserve();

    Session& s_;
    const std::string& name_;
    DataModeScope dataMode_;
    std::vector<DataEntry> entries_;
    std::vector<std::string> scratch_;
    std::vector<ReadEntry> read_;
    std::string pendingHeader_; // a first row of names, until the row after it shows it is one
    bool firstRowSeen_ = false;
    int headerEntries_ = 0;
    // The last row was stored without the translator, so the item list does
    // not yet hold it as the row above the next.
    bool itemsBehind_ = false;
    std::string text_;
    ExprOutcome outcome_;
    uint64_t expectedBytes_ = 0, bytesSoFar_ = 0;
    bool reserved_ = false;
};

bool DataReader::Line(std::string_view line) {
    if (line.size() > MostLineBytes) return LineTooLong();
    if (line.find('\0') != std::string_view::npos)
        return Fail(s_, "G39: The datafile " + name_ + " is not a text file");
    bytesSoFar_ += line.size() + 1;
    // Only the bytes beyond ASCII differ between the two encodings of a file.
    const bool ascii = std::all_of(line.begin(), line.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) return Row(line);
    const std::string decoded = DecodeFile(line).text;
    return Row(decoded);
}

bool DataReader::Row(std::string_view line) {
    TGraphSettings& g = s_.graph.settings;
    const size_t most = static_cast<size_t>(DataColumnCount - g.FirstColumn);
    const bool fits = SplitDataRow(line, entries_, scratch_, most);
    if (entries_.empty() && fits) return true; // blanks only, or a comment
    if (!firstRowSeen_) {
        firstRowSeen_ = true;
        if (fits && std::all_of(entries_.begin(), entries_.end(), IsName)) {
            pendingHeader_.assign(line);
            return true;
        }
    } else if (!pendingHeader_.empty()) {
        // The names are a header when data follow them; two rows of names are data.
        const std::string first = std::move(pendingHeader_);
        pendingHeader_.clear();
        const bool data = !fits || !std::all_of(entries_.begin(), entries_.end(), IsName);
        if (data) {
            std::vector<std::string> scratch;
            std::vector<DataEntry> names;
            SplitDataRow(first, names, scratch, most);
            headerEntries_ = static_cast<int>(names.size());
            for (size_t i = 0; i < names.size(); ++i)
                s_.graph.dataValues.SetColumnName(g.FirstColumn + static_cast<int>(i),
                                                  std::string(names[i].text));
        } else {
            if (!Row(first)) return false;
            SplitDataRow(line, entries_, scratch_, most);
        }
    }
    const int n = static_cast<int>(entries_.size());
    if (g.RowIndex == 0) {
        g.EntriesPerRow = n;
        if (headerEntries_ != 0 && n != headerEntries_) return EntryCountFault();
    } else if (n != g.EntriesPerRow) {
        return EntryCountFault();
    }
    if (!fits || g.FirstColumn + n > DataColumnCount)
        return Fail(s_, "G45: Too many entries at row " + std::to_string(g.RowIndex) + " of " +
                            name_ + " - the data files of a graph hold at most 100 columns");
    if (g.RowIndex >= MostDataRows)
        return Fail(s_, "G44: Too many rows in " + name_ + " - a graph holds at most " +
                            std::to_string(MostDataRows) + " rows");
    if (!reserved_ && g.RowIndex == 64) Reserve();
    DataTable& table = s_.graph.dataValues;
    if (!table.MakeRoom(g.FirstColumn, n, g.RowIndex + 1, s_.graph.dataMemoryLimit))
        return Fail(s_, "G52: The datafile " + name_ +
                            " needs more memory than the data table may take (" +
                            std::to_string(s_.graph.dataMemoryLimit >> 20) +
                            " MB); reading stopped at row " + std::to_string(g.RowIndex));
    if (!StoreRow()) return false;
    ++g.RowIndex;
    return true;
}

// Room for the rows the file's size promises, so that the columns of a long file
// are not moved again and again as they grow.
void DataReader::Reserve() {
    reserved_ = true;
    const TGraphSettings& g = s_.graph.settings;
    if (expectedBytes_ == 0 || bytesSoFar_ == 0) return;
    const double rows =
        static_cast<double>(expectedBytes_) / static_cast<double>(bytesSoFar_) * g.RowIndex * 1.02 +
        16;
    if (rows > MostDataRows) return;
    s_.graph.dataValues.MakeRoom(
        g.FirstColumn, g.EntriesPerRow, static_cast<int>(rows),
        s_.graph.dataMemoryLimit); // may not fit: the rows then grow as read
}

bool DataReader::StoreRow() {
    const int n = static_cast<int>(entries_.size());
    read_.resize(entries_.size());
    bool plain = true;
    for (int i = 0; i < n; ++i) {
        read_[static_cast<size_t>(i)] = ClassifyEntry(entries_[static_cast<size_t>(i)]);
        plain = plain && read_[static_cast<size_t>(i)].kind != EntryKind::Translate;
    }
    if (!plain) return TranslateRow();
    TGraphSettings& g = s_.graph.settings;
    DataTable& table = s_.graph.dataValues;
    for (int i = 0; i < n; ++i) {
        const ReadEntry& e = read_[static_cast<size_t>(i)];
        const char mark = e.kind == EntryKind::Missing ? '*' : ' ';
        g.CurrentColumn = g.FirstColumn + i;
        table.Set(g.CurrentColumn, g.RowIndex, {mark, e.value});
        DataRow(i + 1, e.value);
    }
    itemsBehind_ = true;
    return true;
}

// A row with entries only the translator reads: the row goes through it as a
// listing line of its entries, the ones read here written as numbers or "*".
bool DataReader::TranslateRow() {
    const int n = static_cast<int>(entries_.size());
    ItemList& it = s_.run.line.items;
    if (itemsBehind_) { // the row above, as the translator would have left it
        it.Clear();
        const TGraphSettings& g = s_.graph.settings;
        for (int i = 1; i <= n; ++i) {
            const TDataCell above = s_.graph.dataValues.At(g.FirstColumn + i - 1, g.RowIndex - 1);
            if (above.Mark == '*') {
                it.kind[static_cast<size_t>(i)] = ikDataMark;
                it.text[static_cast<size_t>(i)] = "*";
                it.value[static_cast<size_t>(i)] = 2;
            } else {
                it.kind[static_cast<size_t>(i)] = ikNumber;
                it.value[static_cast<size_t>(i)] = above.Value;
            }
        }
        itemsBehind_ = false;
    }
    text_.clear();
    for (int i = 0; i < n; ++i) {
        const ReadEntry& e = read_[static_cast<size_t>(i)];
        if (e.kind == EntryKind::Translate) {
            text_ += entries_[static_cast<size_t>(i)].text;
        } else if (e.kind == EntryKind::Missing) {
            text_ += '*';
        } else {
            char number[32];
            std::snprintf(number, sizeof number, "%.17g", e.value);
            text_ += number;
        }
        text_ += ' ';
    }
    text_ += ' ';
    const int count = TranslateLine(s_, text_);
    if (count < 0 || s_.run.Failed()) return false;
    if (count - 1 != n || it.Kind(0) == ikLabel) { // an entry the translator read otherwise
        int at = 0;
        while (at < n && read_[static_cast<size_t>(at)].kind != EntryKind::Translate)
            ++at;
        return EntryFault(at);
    }
    for (int i = 1; i <= n; ++i)
        if (!StoreItem(i)) return false;
    return true;
}

// Stores item i (1-based) of the translated row into the table.
bool DataReader::StoreItem(int i) {
    TGraphSettings& g = s_.graph.settings;
    DataTable& table = s_.graph.dataValues;
    ItemList& it = s_.run.line.items;
    const int row = g.RowIndex;
    g.CurrentColumn = g.FirstColumn + i - 1;
    TDataCell cell;
    const int32_t kind = it.Kind(i);
    if (kind == ikDataMark) {
        const char mark = it.Text(i)[0];
        // A file's first row has no row above it to repeat.
        if (row == 0 && mark == '_') return EntryFault(i - 1);
        switch (mark) {
        case '*': cell = {'*', MissingValue}; break;
        case '>': cell = table.At(0, row); break;
        case '<': cell = table.At(g.PrevLastColumn, row); break;
        case '|': cell = table.At(i - 1, row); break;
        default: cell = {'_', it.Value(i)}; break;
        }
    } else {
        // "^", "+" and "-" on a first row copy an empty slot, which nothing else gives.
        if (kind == ikNone) return EntryFault(i - 1);
        if (kind == ikNumExpr) {
            EvaluateExpression(s_, it.Text(i), outcome_);
            if (outcome_.error != 0 || outcome_.isString || s_.run.Failed())
                return EntryFault(i - 1);
            it.value[static_cast<size_t>(i)] = outcome_.number;
        }
        cell = {' ', it.Value(i)};
    }
    table.Set(g.CurrentColumn, row, cell);
    DataRow(i, cell.Value);
    return true;
}

bool DataReader::Finish() {
    TGraphSettings& g = s_.graph.settings;
    if (!pendingHeader_.empty()) { // names and nothing after them: a row of data
        const std::string first = std::move(pendingHeader_);
        pendingHeader_.clear();
        if (!Row(first)) return false;
    }
    if (g.RowIndex == 0) return Fail(s_, "G38: The datafile " + name_ + " holds no data rows");
    if (g.NextColumn == 0) {
        g.RowCount = g.RowIndex;
    } else if (g.RowIndex != g.RowCount) {
        return Fail(s_, "G37 Number of rows in " + name_ + " differs from that of last data set.");
    }
    g.RowIndex = 0;
    g.NextColumn = g.FirstColumn + g.EntriesPerRow;
    return true;
}

} // namespace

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

bool SplitDataRow(std::string_view row, std::vector<DataEntry>& entries,
                  std::vector<std::string>& scratch, size_t most) {
    entries.clear();
    scratch.clear();
    scratch.reserve(most + 1); // the views into it must not move
    size_t i = 0;
    const size_t n = row.size();
    bool due = false; // a comma was passed: an entry is due before the next comma
    auto add = [&](std::string_view text, bool quoted) {
        if (entries.size() >= most) return false;
        entries.push_back({text, quoted});
        return true;
    };
    while (true) {
        while (i < n && IsBlank(row[i]))
            ++i;
        if (i >= n) break;
        const char c = row[i];
        if (c == ',') {
            if ((due || entries.empty()) && !add({}, false)) return false;
            due = true;
            ++i;
            continue;
        }
        if (c == '!') {
            due = false; // the rest of the row is a comment
            break;
        }
        due = false;
        if (c == '"') {
            // A quoted entry: "" inside is one quote; it ends at its closing quote.
            std::string text;
            size_t j = i + 1;
            bool doubled = false;
            while (j < n) {
                if (row[j] == '"') {
                    if (j + 1 < n && row[j + 1] == '"') {
                        text += '"';
                        doubled = true;
                        j += 2;
                        continue;
                    }
                    break;
                }
                text += row[j++];
            }
            std::string_view inner = row.substr(i + 1, std::min(j, n) - (i + 1));
            // Blanks inside the quotes at either end do not belong to the value.
            if (doubled) {
                scratch.push_back(std::move(text));
                inner = scratch.back();
            }
            while (!inner.empty() && inner.front() == ' ')
                inner.remove_prefix(1);
            while (!inner.empty() && inner.back() == ' ')
                inner.remove_suffix(1);
            if (!add(inner, true)) return false;
            i = j + 1;
            while (i < n && !EndsEntry(row[i])) // text after the closing quote is dropped
                ++i;
            continue;
        }
        // A token: it ends at a separator outside brackets.
        const size_t start = i;
        int depth = 0;
        while (i < n && (depth > 0 || !EndsEntry(row[i]))) {
            if (row[i] == '(')
                ++depth;
            else if (row[i] == ')' && depth > 0)
                --depth;
            ++i;
        }
        if (!add(row.substr(start, i - start), false)) return false;
    }
    if (due && !add({}, false)) return false;
    return true;
}

bool ReadIsoDate(std::string_view text, double& number) {
    if (text.size() == 5 || (text.size() >= 8 && text.size() <= 15 && text[2] == ':'))
        return ReadTimeOfDay(text, number);
    int y = 0, m = 0, d = 0;
    if (text.size() < 10 || !Digits(text, 0, 4, y) || text[4] != '-' || !Digits(text, 5, 2, m) ||
        text[7] != '-' || !Digits(text, 8, 2, d))
        return false;
    double day = 0;
    if (!CalendarDayNumber(y, m, d, day)) return false;
    if (text.size() == 10) {
        number = day;
        return true;
    }
    double fraction = 0;
    if ((text[10] != 'T' && text[10] != 't' && text[10] != ' ') ||
        !ReadTimeOfDay(text.substr(11), fraction))
        return false;
    number = day + fraction;
    return true;
}

bool ReadDataLines(Session& s, const std::vector<std::string>& lines, const std::string& name) {
    DataReader reader(s, name);
    for (const std::string& line : lines)
        if (!reader.Line(line)) return false;
    return reader.Finish();
}

bool ReadDataFile(Session& s, const std::string& name) {
    InputFile file;
    // A file larger than the table may grow could never fit in it.
    const ReadRule rule = ListingReadRule(s, s.graph.dataMemoryLimit);
    const InputStatus status = file.Open(s.host, name, rule);
    switch (status) {
    case InputStatus::Opened: break;
    case InputStatus::Missing: return Fail(s, "G1: Specified datafile does not exist!");
    case InputStatus::NotRegular:
        return Fail(s,
                    "G50: The datafile " + name + " is not a file (a folder, a pipe or a device)");
    case InputStatus::Unreadable:
        return Fail(s, "G51: The datafile " + name + " exists but may not be read");
    case InputStatus::SymlinkLoop:
        return Fail(s, "G80: The datafile " + name + " names a loop of symbolic links");
    case InputStatus::TooLarge:
        return Fail(s, "G81: The datafile " + name + " is larger than the data table may grow (" +
                           std::to_string(rule.mostBytes >> 20) + " MB)");
    case InputStatus::NotRelative:
    case InputStatus::OutsideFolder:
        return Fail(s, "G82: Safe mode reads no datafile " + name + ": " +
                           InputRefusal(status, rule.mostBytes));
    }
    DataReader reader(s, name);
    reader.ExpectBytes(file.Size());
    std::vector<char> chunk(size_t{1} << 16);
    std::string line; // the part of a line the chunk before left over
    bool first = true;
    while (true) {
        const long got = file.Read(chunk.data(), chunk.size());
        if (got < 0) return Fail(s, "G51: The datafile " + name + " exists but may not be read");
        if (got == 0) break;
        std::string_view bytes(chunk.data(), static_cast<size_t>(got));
        if (first && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
        first = false;
        while (!bytes.empty()) {
            const size_t end = bytes.find('\n');
            const std::string_view piece = bytes.substr(0, end);
            if (end == std::string_view::npos) {
                if (line.size() + piece.size() > MostLineBytes) return reader.LineTooLong();
                line += piece;
                break;
            }
            bool ok;
            if (line.empty()) {
                ok = reader.Line(piece.empty() || piece.back() != '\r'
                                     ? piece
                                     : piece.substr(0, piece.size() - 1));
            } else {
                line += piece;
                if (!line.empty() && line.back() == '\r') line.pop_back();
                ok = reader.Line(line);
                line.clear();
            }
            if (!ok) return false;
            bytes.remove_prefix(end + 1);
        }
    }
    if (!line.empty()) {
        if (line.back() == '\r') line.pop_back();
        if (!reader.Line(line)) return false;
    }
    return reader.Finish();
}

} // namespace tavrix
