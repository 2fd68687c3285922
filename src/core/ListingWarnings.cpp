#include "core/ListingWarnings.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/Items.h"
#include "core/KeywordTables.h"
#include "core/Session.h"

namespace tavrix {
namespace {

// Tells the host once per line and key.
void Tell(Session& s, std::string_view key, const std::string& text) {
    RunState& run = s.run;
    for (const auto& [line, told] : run.warned)
        if (line == run.statementLine && told == key) return;
    run.warned.emplace_back(run.statementLine, std::string(key));
    s.host.Warning(run.statementLine, text);
}

std::string ReadsZeroText(std::string_view name) {
    return "warning: " + std::string(name) + " reads 0 - it is no variable, constant or colour";
}

std::string NoStatementText(std::string_view word) {
    return "warning: the line is only an expression and does nothing - " + std::string(word) +
           " is no statement";
}

bool IsDelimiter(char c) { return c == ' ' || c == ';' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f'); }
bool IsLetter(char c) { return c >= 'a' && c <= 'z'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The index of the quotation mark that closes the literal opened at `open`
// (a doubled mark stands inside it), or npos.
size_t ClosingQuote(std::string_view line, size_t open) {
    for (size_t j = open + 1; j < line.size(); ++j) {
        if (line[j] != '"') continue;
        if (j + 1 < line.size() && line[j + 1] == '"') ++j;
        else return j;
    }
    return std::string_view::npos;
}

// A name that reads 0 wherever it stands: three or more characters, not a
// two-digit reference, a function call or a word of the tables.
bool IsUnknownName(std::string_view token) {
    if (token.size() < 3 || !IsLetter(token[0])) return false;
    for (const char c : token)
        if (!IsLetter(c) && !IsDigit(c) && c != '_') return false;
    if (token.size() == 3 && IsDigit(token[1]) && IsDigit(token[2])) return false;
    return LookupWord(token) == nullptr;
}

// Whether a line's first word, as the translator reads it, leaves a line that
// is only an expression: a number, a string, a group, a named constant or a
// name of no table. Variables, references and every other word are not.
bool IsOnlyAnExpression(std::string_view token) {
    const char c = token[0];
    if (IsDigit(c) || c == '"' || c == '(' || (c == '-' && token.size() > 1 && IsDigit(token[1])) ||
        (c == '.' && token.size() > 1 && IsDigit(token[1])) ||
        (c == '$' && token.size() > 1 && IsHexDigit(token[1])))
        return true;
    if (!IsLetter(c)) return false;
    size_t n = 0; // the leading name
    while (n < token.size() && (IsLetter(token[n]) || IsDigit(token[n]) || token[n] == '_')) ++n;
    if (n < token.size() && token[n] == '$') return false; // a string variable
    const std::string_view name = token.substr(0, n);
    if (name.size() == 1 || (name.size() == 2 && IsDigit(name[1]))) return false;
    if (name.size() == 3 && IsDigit(name[1]) && IsDigit(name[2])) return false;
    const WordEntry* w = LookupWord(name);
    if (w == nullptr) return true;
    // A named constant reads as a number unless the word stands in another table too.
    return w->constant >= 0 && w->marker < 0 && w->command < 0 && w->graphCommand < 0 &&
           w->polarCommand < 0 && w->axisParam < 0 && w->dataSetParam < 0 && w->graphWord < 0 &&
           w->blockKind < 0 && w->blockOption < 0 && w->justify < 0 && w->arrowWord < 0 &&
           w->setKeyword < 0 && w->controlWord < 0 && w->colour < 0;
}

bool IsColourKeyword(std::string_view word) {
    const WordEntry* w = LookupWord(word);
    return w && w->setKeyword >= 0 && word.size() >= 5 && word.substr(word.size() - 5) == "color";
}

} // namespace

void NoteNameReadAsZero(Session& s, std::string_view name, bool call) {
    if (!s.run.warn || s.run.dataMode) return;
    if (!call) {
        // Named constants and colours beyond those with a value read 0 by design.
        const WordEntry* w = LookupWord(name);
        if (w && (w->constant >= 0 || w->colour >= 0)) return;
    }
    const std::string shown = call ? std::string(name) + "(" : std::string(name);
    Tell(s, shown,
         call ? "warning: " + shown + " reads 0 - there is no function " + std::string(name)
              : ReadsZeroText(shown));
}

void NoteLineWithoutStatement(Session& s, const ItemList& items) {
    if (!s.run.warn || s.run.dataMode) return;
    switch (items.Kind(1)) {
    case ikConstant:
    case ikNumber:
    case ikNumExpr:
    case ikString:
    case ikStrExpr: break;
    default: return; // an empty line, a label alone, a word of a block's own
    }
    Tell(s, "\x01statement", // no name holds this byte
         NoStatementText(items.Text(1)));
}

void NoteLineText(Session& s, std::string_view line) {
    if (!s.run.warn || s.run.dataMode) return;
    // The names and the statement word are told as the line is translated.
    for (const LineWarning& w : WarningsOfLineText(line)) {
        switch (w.what) {
        case LineWarning::Case::OpenString: Tell(s, "\x01string", w.text); break;
        case LineWarning::Case::OpenBracket:
        case LineWarning::Case::StrayBracket: Tell(s, "\x01bracket", w.text); break;
        case LineWarning::Case::NoStatement:
        case LineWarning::Case::NoColour: break;
        }
    }
}

std::vector<LineWarning> WarningsOfLineText(std::string_view line, bool continued) {
    std::vector<LineWarning> found;
    if (line.empty() || line[0] == '!') return found;
    using Case = LineWarning::Case;
    const bool continuation = line[0] == '&';
    std::vector<size_t> open; // the brackets open, innermost last
    bool firstWord = !continuation;
    bool colourNext = false;
    size_t i = continuation ? 1 : 0;
    while (i < line.size()) {
        if (IsDelimiter(line[i])) {
            ++i;
            continue;
        }
        size_t end = i; // the token, as the translator splits the line
        std::string token;
        while (end < line.size() && !IsDelimiter(line[end])) {
            if (line[end] == '"') {
                const size_t close = ClosingQuote(line, end);
                if (close == std::string_view::npos) break;
                for (; end <= close; ++end) token += line[end];
                continue;
            }
            token += Lower(line[end++]);
        }
        if (token.empty()) token = "\""; // a literal that is never closed
        if (token[0] == '!') break; // the rest of the line is a comment
        if (firstWord && token.back() == ':') { // a label: the statement word follows
            i = end;
            continue;
        }
        if (firstWord) {
            firstWord = false;
            if (token == "text") break; // the rest of the line is the text, as written
            if (token[0] != '@' && IsOnlyAnExpression(token))
                found.push_back({Case::NoStatement, i, std::max<size_t>(end - i, 1), NoStatementText(token)});
        } else if (colourNext && IsUnknownName(token)) {
            found.push_back({Case::NoColour, i, end - i, ReadsZeroText(token)});
        }
        colourNext = IsColourKeyword(token);
        // The token's strings and brackets.
        for (size_t j = i; j < end || (j == end && j < line.size() && line[j] == '"'); ++j) {
            const char c = line[j];
            if (c == '"') {
                const size_t close = ClosingQuote(line, j);
                if (close == std::string_view::npos) {
                    if (!continued && !continuation)
                        found.push_back({Case::OpenString, j, line.size() - j,
                                         "warning: the string is never closed - it runs to the end of the line"});
                    end = line.size();
                    break;
                }
                j = close;
            } else if (c == '(') {
                open.push_back(j);
            } else if (c == ')') {
                if (!open.empty()) open.pop_back();
                else if (!continuation)
                    found.push_back({Case::StrayBracket, j, 1, "warning: the bracket ) closes none that is open"});
            }
        }
        i = end;
    }
    if (!continued && !continuation && !open.empty()) // the outermost stands for them all
        found.push_back({Case::OpenBracket, open.front(), 1, "warning: the bracket ( is never closed"});
    std::stable_sort(found.begin(), found.end(),
                     [](const LineWarning& a, const LineWarning& b) { return a.start < b.start; });
    return found;
}

} // namespace tavrix
