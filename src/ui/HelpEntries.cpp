/*
 * Reads the help's HTML into entries, one for each table row with data cells and one for each
 * paragraph, then looks them up by word, prints them as plain text, or marks their places in the
 * HTML. It works by plain string search for the tags, not by a full HTML parser. Entries keep
 * offsets into the HTML they were read from, so decorating needs that same text unaltered. A
 * lookup returns pointers into the caller's vector, which must outlive them and not be changed
 * meanwhile.
 */
#include "ui/HelpEntries.h"

#include <algorithm>
#include <cctype>

#include "core/KeywordTables.h"

namespace tavrix::ui {
namespace {

std::string Lower(std::string text) {
    // tolower is undefined for negative values other than EOF, so a char goes through unsigned
    // char first; the other character tests here do the same.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The words of a text, split at blanks.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    for (size_t at = 0;;) {
        at = text.find_first_not_of(' ', at);
        if (at == std::string::npos) return words;
        // The last word has no blank after it; min turns npos into the text's size, and the next
        // round then finds no further word and returns.
        const size_t end = std::min(text.find(' ', at), text.size());
        words.push_back(text.substr(at, end - at));
        at = end;
    }
}

// The text between `open` and the next `close` from `at`: its start and end, or
// npos when there is none. An `open` without its ">" may carry attributes.
struct Span {
    // `after` lies behind the closing tag, where a loop over several elements goes on.
    size_t start = std::string::npos, end = std::string::npos, after = std::string::npos;
    bool found() const { return start != std::string::npos; }
};
// `limit` keeps a search inside an enclosing element: `open` must start before it and `close` no
// later than at it. The first `close` ends the span, so elements of one kind must not be nested.
Span Between(const std::string& text, const std::string& open, const std::string& close, size_t at,
             size_t limit = std::string::npos) {
    Span span;
    size_t p = text.find(open, at);
    if (p == std::string::npos || p >= limit) return span;
    p += open.size();
    // "<table" thus also matches a tag with attributes and skips to its ">", while "<td>" must
    // stand exactly so.
    if (open.back() != '>') {
        p = text.find('>', p);
        if (p == std::string::npos) return span;
        ++p;
    }
    const size_t end = text.find(close, p);
    if (end == std::string::npos || end > limit) return span;
    span.start = p;
    span.end = end;
    span.after = end + close.size();
    return span;
}

// The plain text of every <code> in a piece of HTML.
std::vector<std::string> Codes(const std::string& html) {
    std::vector<std::string> codes;
    for (Span s = Between(html, "<code>", "</code>", 0); s.found(); s = Between(html, "<code>", "</code>", s.after))
        codes.push_back(HelpPlainText(html.substr(s.start, s.end - s.start)));
    return codes;
}

// Keeps the order of first appearance and drops empty words and repeats.
void AddWord(std::vector<std::string>& words, const std::string& word) {
    if (!word.empty() && std::find(words.begin(), words.end(), word) == words.end()) words.push_back(word);
}

// The words a row of functions names: "abs, int, atn2(x, y) (in the angle unit)"
// and "xg, yg: page position" name abs, int, atn2, xg and yg.
std::vector<std::string> FunctionNames(std::string text) {
    // Without a colon find gives npos, and substr then keeps the whole text.
    text = text.substr(0, text.find(':'));
    std::string flat;
    int depth = 0;
    for (char c : text) {
        if (c == '(') ++depth;
        else if (c == ')') depth = std::max(0, depth - 1);
        else if (depth == 0) flat += c;
    }
    std::vector<std::string> names;
    // After the last piece `at` becomes size + 1, which ends the loop; an empty piece between two
    // commas adds no name.
    for (size_t at = 0; at <= flat.size();) {
        const size_t comma = std::min(flat.find(',', at), flat.size());
        const std::vector<std::string> words = Words(flat.substr(at, comma - at));
        if (!words.empty()) AddWord(names, Lower(words[0]));
        at = comma + 1;
    }
    return names;
}

// The words a first cell explains.
std::vector<std::string> CellWords(const std::string& cellHtml) {
    std::vector<std::string> words;
    for (const std::string& code : Codes(cellHtml)) {
        const std::vector<std::string> parts = Words(Lower(code));
        if (parts.empty()) continue;
        // Both the first word and the first two are kept: "set fillcolor c" gives "set" and "set
        // fillcolor", so either finds the entry.
        AddWord(words, parts[0]);
        if (parts.size() > 1) AddWord(words, parts[0] + " " + parts[1]);
    }
    return words;
}

bool IsMessageCode(const std::string& text) {
    // One capital and then digits alone: "E12" passes, "E" and "e12" do not.
    return text.size() >= 2 && std::isupper(static_cast<unsigned char>(text[0])) &&
           std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// The heading in force at `at`: the last <h2> or <h3> before it.
struct Heading {
    size_t at;
    std::string text;
};
std::vector<Heading> Headings(const std::string& html) {
    std::vector<Heading> headings;
    // All h2 headings are collected before the h3 ones, so the list must be sorted by place before
    // HeadingAt can use it.
    for (const char* level : {"h2", "h3"}) {
        const std::string open = std::string("<") + level + ">", close = std::string("</") + level + ">";
        for (Span s = Between(html, open, close, 0); s.found(); s = Between(html, open, close, s.after))
            headings.push_back({s.start, HelpPlainText(html.substr(s.start, s.end - s.start))});
    }
    std::sort(headings.begin(), headings.end(), [](const Heading& a, const Heading& b) { return a.at < b.at; });
    return headings;
}
// Relies on ascending places: the last heading before `at` wins, and a place before the first
// heading gets an empty text.
std::string HeadingAt(const std::vector<Heading>& headings, size_t at) {
    std::string text;
    for (const Heading& h : headings)
        if (h.at < at) text = h.text;
    return text;
}

// The remedy a message section gives all its messages, if it has one.
std::string RemedyAt(const std::string& html, size_t at) {
    // Searches back to the nearest <h2>, so an <h3> between does not end the section. The limit
    // `at` means that a remedy counts only when it stands before the row.
    const size_t section = html.rfind("<h2>", at);
    if (section == std::string::npos) return {};
    const Span remedy = Between(html, "<p><b>Remedy:</b>", "</p>", section, at);
    return remedy.found() ? HelpPlainText(html.substr(remedy.start, remedy.end - remedy.start)) : std::string();
}

// A word of the language's tables: such a word, when no entry names it, is
// looked for in the entries' code and then in their text.
bool IsLanguageWord(const std::string& word) {
    // Compares exactly, so the word must come in the spelling of the tables; FindHelpEntries
    // passes it in lower case.
    const auto in = [&word](const auto& table) {
        return std::find(table.begin(), table.end(), word) != table.end();
    };
    return in(CommandNames) || in(SetKeywordNames) || in(ControlWordNames) || in(GraphCommandNames) ||
           in(PolarCommandNames) || in(AxisParamNames) || in(DataSetParamNames) || in(GraphWordNames) ||
           in(BlockKindNames) || in(ConstantNames) || in(MarkerNames) || in(ArrowWordNames);
}

// Whether `text` holds `word` with no letter, digit or "$" on either side.
bool HoldsWord(const std::string& text, const std::string& word) {
    const auto isWordCharacter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '$'; };
    // An occurrence inside a longer word does not end the search: for "to" in "atop to" the one at
    // 1 fails because of the "a" before it, and the one at 5 succeeds.
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const size_t end = at + word.size();
        if ((at == 0 || !isWordCharacter(text[at - 1])) && (end == text.size() || !isWordCharacter(text[end])))
            return true;
    }
    return false;
}

} // namespace

// Drops tags without putting a blank in their place, decodes the entities listed here and folds
// runs of white space into one blank. It is a single pass, so decoded text is not read again:
// "&amp;lt;" becomes "&lt;" and not "<".
std::string HelpPlainText(const std::string& html) {
    static constexpr std::pair<const char*, const char*> Entities[] = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&nbsp;", " "}};
    std::string text;
    bool inTag = false;
    for (size_t i = 0; i < html.size(); ++i) {
        const char c = html[i];
        if (inTag) {
            inTag = c != '>';
            continue;
        }
        if (c == '<') {
            inTag = true;
            continue;
        }
        if (c == '&') {
            bool read = false;
            for (const auto& [entity, character] : Entities)
                if (html.compare(i, std::char_traits<char>::length(entity), entity) == 0) {
                    text += character;
                    // One less than the entity's length, since the loop adds 1 itself. An "&" that
                    // starts no listed entity is copied as it stands.
                    i += std::char_traits<char>::length(entity) - 1;
                    read = true;
                    break;
                }
            if (read) continue;
        }
        const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (blank && (text.empty() || text.back() == ' ')) continue;
        text += blank ? ' ' : c;
    }
    return Trimmed(text);
}

// Table rows come first, in document order, then the paragraphs. The two are numbered separately,
// and HelpAnchor builds its names from these numbers.
std::vector<HelpEntry> ReadHelpEntries(const std::string& html, const std::string& document) {
    std::vector<HelpEntry> entries;
    const std::vector<Heading> headings = Headings(html);
    int row = 0;
    for (Span table = Between(html, "<table", "</table>", 0); table.found();
         table = Between(html, "<table", "</table>", table.after)) {
        // Headings apply within one table; without a heading row all its columns are nameless.
        std::vector<std::string> columns;
        for (Span tr = Between(html, "<tr>", "</tr>", table.start, table.end); tr.found();
             tr = Between(html, "<tr>", "</tr>", tr.after, table.end)) {
            std::vector<Span> cells;
            for (Span th = Between(html, "<th>", "</th>", tr.start, tr.end); th.found();
                 th = Between(html, "<th>", "</th>", th.after, tr.end))
                cells.push_back(th);
            // A row with any <th> names the columns for the rows below it and makes no entry.
            if (!cells.empty()) {
                columns.clear();
                for (const Span& th : cells) columns.push_back(HelpPlainText(html.substr(th.start, th.end - th.start)));
                continue;
            }
            for (Span td = Between(html, "<td>", "</td>", tr.start, tr.end); td.found();
                 td = Between(html, "<td>", "</td>", td.after, tr.end))
                cells.push_back(td);
            if (cells.empty()) continue;
            HelpEntry entry;
            entry.document = document;
            entry.section = HeadingAt(headings, tr.start);
            entry.row = row++;
            // The offset just behind the opening tag, so that an anchor inserted there lands
            // inside the cell.
            entry.firstCell = cells[0].start;
            for (size_t i = 0; i < cells.size(); ++i) {
                const std::string cellHtml = html.substr(cells[i].start, cells[i].end - cells[i].start);
                for (const std::string& code : Codes(cellHtml)) entry.codes.push_back(Lower(code));
                // A row may have more cells than there are headings; the surplus ones get an empty
                // column name.
                const std::string column = i < columns.size() ? columns[i] : std::string();
                entry.fields.emplace_back(column, HelpPlainText(cellHtml));
                if (column == "Example") {
                    const std::vector<std::string> codes = Codes(cellHtml);
                    if (!codes.empty()) entry.example = codes[0];
                    // Stays 0 for a row with no Example column. The end of a real cell cannot be
                    // 0, as its opening tag comes before it, so DecoratedHelp can use 0 as "none".
                    entry.exampleEnd = cells[i].end;
                }
            }
            const std::string first = entry.fields[0].second;
            const std::string firstHtml = html.substr(cells[0].start, cells[0].end - cells[0].start);
            // The kind of row decides its words. Message codes keep their capital, the reason why
            // a lookup tries both cases. Rows that get no words can still be reached through the
            // search in code and text.
            if (IsMessageCode(first)) {
                entry.words.push_back(first);
                const std::string remedy = RemedyAt(html, tr.start);
                if (!remedy.empty()) entry.fields.emplace_back("Remedy", remedy);
            } else if (document == "TAVRIXErr") {
                // the report lines' rows: no message, no word of their own
            } else if (!columns.empty() && columns[0] == "Functions") {
                entry.words = FunctionNames(first);
            } else {
                entry.words = CellWords(firstHtml);
            }
            entries.push_back(std::move(entry));
        }
    }
    int paragraph = 0;
    // This pass runs over the whole document, so a section's remedy paragraph becomes an entry
    // too, besides being a field of the message rows.
    for (Span p = Between(html, "<p>", "</p>", 0); p.found(); p = Between(html, "<p>", "</p>", p.after)) {
        HelpEntry entry;
        entry.document = document;
        entry.section = HeadingAt(headings, p.start);
        entry.paragraph = true;
        entry.row = paragraph++;
        entry.firstCell = p.start;
        const std::string paragraphHtml = html.substr(p.start, p.end - p.start);
        entry.fields.emplace_back("", HelpPlainText(paragraphHtml));
        for (const std::string& code : Codes(paragraphHtml)) entry.codes.push_back(Lower(code));
        entry.words = CellWords(paragraphHtml);
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<const HelpEntry*> FindHelpEntries(const std::vector<HelpEntry>& entries, const std::string& word) {
    const std::vector<std::string> parts = Words(word);
    std::string key;
    // Joined again with single blanks, so that "set   fillcolor" matches the stored "set
    // fillcolor".
    for (const std::string& part : parts) key += (key.empty() ? "" : " ") + part;
    std::vector<const HelpEntry*> rows, paragraphs;
    if (key.empty()) return rows;
    const std::string lower = Lower(key);
    std::string upper = key;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const HelpEntry& entry : entries) {
        const bool names = std::any_of(entry.words.begin(), entry.words.end(),
                                       [&](const std::string& w) { return w == lower || w == upper; });
        if (names) (entry.paragraph ? paragraphs : rows).push_back(&entry);
    }
    // Rows take precedence: paragraphs naming the word are returned only when no row does. A word
    // that nothing names and no table knows gives an empty result.
    if (!rows.empty()) return rows;
    if (!paragraphs.empty() || !IsLanguageWord(lower)) return paragraphs;
    // A word of the language that no entry names: the entries whose code holds
    // it ("to" in "for v = a to b"), or else whose text does ("roman" among the
    // arrow styles, the words that do nothing).
    std::vector<const HelpEntry*> inCode, inText;
    for (const HelpEntry& entry : entries) {
        // Codes were lowered when the entry was read, fields were not, so only the fields go
        // through Lower. An entry that matches in its code is not listed again for its text.
        if (std::any_of(entry.codes.begin(), entry.codes.end(),
                        [&](const std::string& code) { return HoldsWord(code, lower); }))
            inCode.push_back(&entry);
        else if (std::any_of(entry.fields.begin(), entry.fields.end(),
                             [&](const auto& field) { return HoldsWord(Lower(field.second), lower); }))
            inText.push_back(&entry);
    }
    return inCode.empty() ? inText : inCode;
}

std::string HelpEntryText(const HelpEntry& entry) {
    std::string text;
    for (size_t i = 0; i < entry.fields.size(); ++i) {
        const auto& [column, value] = entry.fields[i];
        // A row's first cell serves as the title, unindented and without its column name. The
        // other fields are indented, and a paragraph, whose column name is empty, shows its text
        // alone.
        if (i == 0 && !entry.paragraph) {
            text += value + "\n";
            continue;
        }
        text += "  ";
        if (!column.empty()) text += column + ": ";
        text += value + "\n";
    }
    const std::string name = entry.document == "TAVRIXErr" ? "Error Messages" : "Commands";
    text += "  (" + name + (entry.section.empty() ? "" : ", " + entry.section) + ")\n";
    return text;
}

std::string HelpAnchor(const HelpEntry& entry) {
    // The two prefixes keep the separate counts apart: the first row is "entry0" and the first
    // paragraph "paragraph0".
    return (entry.paragraph ? "paragraph" : "entry") + std::to_string(entry.row);
}

std::string DecoratedHelp(const std::string& html, const std::vector<HelpEntry>& entries,
                          const std::function<std::string(const HelpEntry&)>& picture) {
    // Insertions from the end backwards, so that the places found stay right.
    std::vector<std::pair<size_t, std::string>> inserts;
    for (const HelpEntry& entry : entries) {
        inserts.emplace_back(entry.firstCell, "<a name=\"" + HelpAnchor(entry) + "\"></a>");
        // The callback runs only for entries with an Example cell; an empty name from it means
        // that no image is inserted.
        const std::string file = entry.exampleEnd != 0 ? picture(entry) : std::string();
        if (!file.empty()) inserts.emplace_back(entry.exampleEnd, "<br><img src=\"" + file + "\">");
    }
    std::sort(inserts.begin(), inserts.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::string decorated = html;
    for (const auto& [at, text] : inserts) decorated.insert(at, text);
    return decorated;
}

} // namespace tavrix::ui
