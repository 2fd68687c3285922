#include "translate/Translator.h"

#include "translate/LineRecording.h"

#include <string>

#include "expr/Evaluator.h"
#include "expr/NumberText.h"
#include "expr/Variables.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/KeywordTables.h"
#include "core/ListingWarnings.h"

namespace tavrix {
namespace {

bool IsDelimiter(char c) {
    return c == ' ' || c == ';';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f');
}
bool IsIdentifierStart(char c) {
    return c == '$' || (c >= 'a' && c <= 'z');
}
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
// The characters of the expression operators.
bool IsOperatorChar(char c) {
    switch (c) {
    case '*': case '+': case '-': case '/': case '^':
    case '&': case '<': case '=': case '>': case '|': return true;
    default: return false;
    }
}

// Opening brackets less closing ones, outside quoted strings.
int BracketBalance(std::string_view text) {
    int balance = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') {
            const size_t close = ClosingQuote(text, i);
            if (close == std::string_view::npos) break;
            i = close;
        } else if (text[i] == '(') {
            ++balance;
        } else if (text[i] == ')') {
            --balance;
        }
    }
    return balance;
}

// Lower case, except inside quoted strings, which keep their letters.
void LowerOutsideQuotes(std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') {
            const size_t close = ClosingQuote(text, i);
            if (close == std::string::npos) return;
            i = close;
            continue;
        }
        text[i] = Lower(text[i]);
    }
}

constexpr double UnevaluatedValue = 1e-20;

// The first non-delimiter at or after pos that lies before the line's last
// character, or npos. The last character never starts a token: the fetcher's
// two trailing blanks guarantee that a statement does not end there.
size_t SkipDelimiters(std::string_view line, size_t pos) {
    for (size_t i = pos; i + 1 < line.size(); ++i)
        if (!IsDelimiter(line[i])) return i;
    return std::string_view::npos;
}

// The first delimiter at or after pos before the last character, or the index
// of the last character.
size_t FindDelimiter(std::string_view line, size_t pos) {
    for (size_t i = pos; i + 1 < line.size(); ++i)
        if (IsDelimiter(line[i])) return i;
    return line.empty() ? 0 : line.size() - 1;
}

class Translation {
  public:
    Translation(Session& s, std::string_view line, LineRecording* recording)
        : s_(s), items_(s.run.line.items), line_(line), recording_(recording) {}
    int Run();

  private:
    bool FirstCharacterRules(std::string_view token, size_t tokenStart);
    bool NumberRule(std::string_view token);
    void StringLiteral(size_t tokenStart);
    void Group(size_t tokenStart);
    size_t ReadGroup(size_t tokenStart, std::string& text) const;
    size_t ReadLiteral(size_t tokenStart, std::string& text) const;
    bool ExpressionStartsHere() const;
    bool JoinedExpression(size_t start);
    bool DataMarkRule(std::string_view token);
    bool LookupChain(std::string_view token);
    // The token's entry in the keyword tables, looked up once per token.
    const WordEntry* Word(std::string_view token);
    bool Evaluate();
    void RestOfLine();
    void Note(SlotSource source, int index) {
        if (recording_) recording_->notes.push_back({slot_, source, index, 0, 0, {}, 0});
    }

    Session& s_;
    ItemList& items_;
    std::string_view line_;
    int slot_ = 1;
    size_t pos_ = 0;
    bool conversionError_ = false;
    bool lineEnded_ = false;
    bool wordLooked_ = false;
    const WordEntry* word_ = nullptr;
    ExprOutcome outcome_;
    LineRecording* recording_;
};

// Rules by the token's first characters. False when the translation failed.
bool Translation::FirstCharacterRules(std::string_view token, size_t tokenStart) {
    const size_t i = static_cast<size_t>(slot_);
    const char c = token[0];
    const size_t len = token.size();
    if (slot_ == 1 && token.back() == ':') { // a label
        items_.kind[0] = ikLabel;
        items_.text[0].assign(token);
        items_.value[0] = 0;
        items_.ResetSlot(1);
        slot_ = 0;
        return true;
    }
    if (slot_ == 1 && c == '@') { // a subroutine call
        items_.kind[i] = ikCall;
        items_.text[i].assign(token.substr(1));
        items_.value[i] = 0;
        return true;
    }
    if (slot_ == 1 && c == 'd' && len == 7 && token[3] == '-' && token[4] == 'd' &&
        IsDigit(token[1]) && IsDigit(token[2]) && IsDigit(token[5]) && IsDigit(token[6]) &&
        (s_.run.inGraphBlock || s_.run.inPolarBlock)) { // a range of data sets, d01-d10
        items_.kind[i] = ikDataSet;
        items_.text[i].assign(token);
        items_.value[i] = 10 * (token[1] - '0') + (token[2] - '0');
        s_.run.dataSetParamMode = true;
        return true;
    }
    if (c == '!') {
        items_.kind[i] = ikComment;
        items_.value[i] = 0;
        lineEnded_ = true;
        return true;
    }
    if (s_.run.dataMode && len == 1 && DataMarkRule(token)) return !s_.run.Failed();
    if (IsDigit(c) || (c == '-' && len > 1 && IsDigit(token[1])) ||
        (c == '$' && len > 1 && IsHexDigit(token[1])))
        return NumberRule(token);
    if (c == '"') {
        StringLiteral(tokenStart);
        return true;
    }
    if (c == '(') {
        Group(tokenStart);
        return true;
    }
    if (!IsIdentifierStart(c)) return true;
    if (token.back() == '$' && len < 3) { // a string variable
        items_.kind[i] = ikStrVar;
        items_.value[i] = static_cast<unsigned char>(c) - 'a';
        return true;
    }
    if (len == 1 || (len == 2 && IsDigit(token[1]))) { // a numeric variable
        double value = 0;
        if (GetVariable(s_, token, value, nullptr) != VarOk)
            return Fail(s_, "T4: Error in processing a variable name");
        items_.kind[i] = ikNumVar;
        items_.value[i] = value;
        if (len == 1) Note(SlotSource::Letter, static_cast<unsigned char>(c) - 96);
        else Note(SlotSource::TwoChar, TwoCharVariableSlot(token));
        return true;
    }
    if (len == 3 && IsDigit(token[1]) && IsDigit(token[2])) { // a two-digit reference
        items_.value[i] = 10 * (token[1] - '0') + (token[2] - '0');
        if (c == 'c') {
            items_.kind[i] = ikColumn;
        } else if (c == 'd') {
            items_.kind[i] = ikDataSet;
            s_.run.dataSetParamMode = true;
        }
        return true;
    }
    if (len >= 3) { // a named constant
        const WordEntry* w = Word(token);
        if (w && w->constant >= 0) {
            items_.kind[i] = ikConstant;
            items_.value[i] = ConstantItemValues[static_cast<size_t>(w->constant)];
        }
    }
    return true;
}

bool Translation::NumberRule(std::string_view token) {
    const size_t i = static_cast<size_t>(slot_);
    double value = 0;
    size_t failPos = 0;
    switch (ConvertDecimal(token, value, failPos)) {
    case DecimalStatus::Ok:
        items_.kind[i] = ikNumber;
        items_.value[i] = value;
        return true;
    case DecimalStatus::Overflow:
        if (!AskOKAbort(s_, "T3: Overflow. Will set value to +5.5E305")) return false;
        items_.kind[i] = ikNumber;
        items_.value[i] = 5.5e305;
        s_.run.overflowNoted = true;
        return true;
    case DecimalStatus::Bad:
        if (failPos == 1 && token[0] == '$' && ConvertHex(token, value)) {
            items_.kind[i] = ikNumber;
            items_.value[i] = value;
            return true;
        }
        conversionError_ = true; // the token goes on down the chain
        return true;
    }
    return true;
}

// A quoted literal, re-read as written: it ends at the first quote followed by a
// delimiter; a doubled quote stands for one; any other quote is dropped. Returns
// the position after it.
size_t Translation::ReadLiteral(size_t tokenStart, std::string& text) const {
    text.clear();
    size_t j = tokenStart + 1;
    while (j < line_.size()) {
        const char c = line_[j];
        if (c != '"') {
            text += c;
            ++j;
            continue;
        }
        const char next = j + 1 < line_.size() ? line_[j + 1] : ' ';
        if (next == '"') {
            text += '"';
            j += 2;
        } else if (IsDelimiter(next)) {
            return j + 1;
        } else {
            ++j;
        }
    }
    return line_.size();
}

void Translation::StringLiteral(size_t tokenStart) {
    std::string& text = items_.text[static_cast<size_t>(slot_)];
    pos_ = ReadLiteral(tokenStart, text);
    items_.kind[static_cast<size_t>(slot_)] = ikString;
    items_.value[static_cast<size_t>(slot_)] = static_cast<double>(text.size());
}

// A parenthesised group, re-read as written up to its matching ")" (or the end
// of the line) with its blanks removed; it goes on to the evaluator. An operator
// right after the ")" continues the expression up to the next delimiter outside
// brackets, so "(x+1)/3" is one expression (not in a data row). Quoted strings
// keep their blanks. Returns the position after it.
size_t Translation::ReadGroup(size_t tokenStart, std::string& text) const {
    text.clear();
    int depth = 0;
    bool runOn = false;
    size_t j = tokenStart;
    while (j < line_.size()) {
        const char c = line_[j];
        if (c == '"') {
            const size_t close = ClosingQuote(line_, j);
            const size_t end = close == std::string_view::npos ? line_.size() : close + 1;
            text.append(line_.substr(j, end - j));
            j = end;
            continue;
        }
        if (runOn && depth <= 0 && IsDelimiter(c)) break;
        if (c == '(')
            ++depth;
        else if (c == ')')
            --depth;
        if (c != ' ') text += c;
        ++j;
        if (depth == 0 && !runOn) { // the group closed; data rows keep their entries apart
            if (!s_.run.dataMode && j < line_.size() && IsOperatorChar(line_[j]))
                runOn = true;
            else
                break;
        }
    }
    return j;
}

void Translation::Group(size_t tokenStart) {
    std::string& text = items_.text[static_cast<size_t>(slot_)];
    pos_ = ReadGroup(tokenStart, text);
    items_.value[static_cast<size_t>(slot_)] = static_cast<double>(text.size());
}

// The slot takes an expression that may be written with blanks: the value of an
// assignment, or the condition of if, elseif, "else if", while and until.
bool Translation::ExpressionStartsHere() const {
    if (s_.run.dataMode) return false;
    auto isControl = [&](int slot, int index) {
        return items_.kind[static_cast<size_t>(slot)] == ikControl &&
               items_.value[static_cast<size_t>(slot)] == index;
    };
    switch (slot_) {
    case 2:
        return isControl(1, ctl::If) || isControl(1, ctl::ElseIf) || isControl(1, ctl::While) ||
               isControl(1, ctl::Until);
    case 3:
        return ((items_.kind[1] == ikNumVar || items_.kind[1] == ikStrVar) &&
                isControl(2, ctl::Equals)) ||
               (isControl(1, ctl::Else) && isControl(2, ctl::If));
    default: return false;
    }
}

// An expression written in several tokens: tokens joined where an operator
// stands on either side of the blanks between them ("x + 1", "a$ + \"s\"") or
// inside an open bracket ("left$(b$, 3)") are read as one expression in this
// slot, and a quoted string inside a token keeps its blanks. False, with nothing
// read, when the first token stands alone: it is translated as any token is.
bool Translation::JoinedExpression(size_t start) {
    std::string joined, piece;
    size_t p = start, end = start, firstTokenEnd = start;
    int pieces = 0;
    int depth = 0; // brackets opened and not closed so far
    while (true) {
        const char c = line_[p];
        size_t next;
        if (c == '!') break;
        if (c == '"') {
            std::string literal;
            next = ReadLiteral(p, literal);
            piece = '"';
            for (const char l : literal) {
                piece += l;
                if (l == '"') piece += '"';
            }
            piece += '"';
        } else if (c == '(') {
            next = ReadGroup(p, piece);
        } else {
            next = p;
            while (next + 1 < line_.size() && !IsDelimiter(line_[next])) {
                const size_t close = line_[next] == '"' ? ClosingQuote(line_, next)
                                                       : std::string_view::npos;
                next = close != std::string_view::npos && close + 1 < line_.size() ? close + 1
                                                                                  : next + 1;
            }
            piece.assign(line_.substr(p, next - p));
        }
        if (pieces == 0)
            firstTokenEnd = c == '"' || c == '(' ? next : FindDelimiter(line_, p);
        else if (depth <= 0 && !IsOperatorChar(joined.back()) && !IsOperatorChar(piece[0]))
            break;
        depth += BracketBalance(piece);
        joined += piece;
        ++pieces;
        end = next;
        p = SkipDelimiters(line_, next);
        if (p == std::string_view::npos) break;
    }
    if (pieces == 0 || (pieces == 1 && end == firstTokenEnd)) return false;
    LowerOutsideQuotes(joined);
    const size_t i = static_cast<size_t>(slot_);
    items_.text[i] = std::move(joined);
    items_.kind[i] = ikNone;
    items_.value[i] = static_cast<double>(items_.text[i].size());
    pos_ = end;
    return true;
}

// The single-character marks of data rows. False when the token is no mark.
bool Translation::DataMarkRule(std::string_view token) {
    const size_t i = static_cast<size_t>(slot_);
    const ItemList& prev = s_.run.line.previous;
    switch (token[0]) {
    case '*':
        items_.kind[i] = ikDataMark;
        items_.value[i] = 2;
        return true;
    case '<':
        items_.kind[i] = ikDataMark;
        items_.value[i] = 3;
        return true;
    case '>':
        items_.kind[i] = ikDataMark;
        items_.value[i] = 4;
        return true;
    case '|':
        items_.kind[i] = ikDataMark;
        items_.value[i] = 5;
        return true;
    case '_':
        items_.kind[i] = ikDataMark;
        items_.value[i] = prev.value[i];
        return true;
    case '^':
        items_.kind[i] = prev.kind[i];
        items_.text[i] = prev.Text(static_cast<int>(i));
        items_.value[i] = prev.value[i];
        if (prev.kind[i] == ikNumExpr) {
            EvaluateExpression(s_, items_.text[i], outcome_);
            if (outcome_.error == 0) items_.value[i] = outcome_.number;
        }
        return true;
    case '+':
    case '-':
        items_.kind[i] = prev.kind[i];
        items_.text[i] = prev.Text(static_cast<int>(i));
        items_.value[i] = prev.value[i] + (token[0] == '+' ? 1 : -1);
        return true;
    }
    return false;
}

const WordEntry* Translation::Word(std::string_view token) {
    if (!wordLooked_) {
        word_ = LookupWord(token);
        wordLooked_ = true;
    }
    return word_;
}

// The chain of table lookups. False when the translation failed.
bool Translation::LookupChain(std::string_view token) {
    const size_t i = static_cast<size_t>(slot_);
    RunState& run = s_.run;
    int32_t& kind = items_.kind[i];
    double& value = items_.value[i];
    const bool previousIsCommand =
        slot_ >= 1 && (items_.kind[i - 1] == ikCommand || items_.kind[i - 1] == ikDataSetParam);
    if (kind != ikNone && !previousIsCommand) return true;

    const WordEntry* w = Word(token);
    const bool inGraphOrPolar = run.inGraphBlock || run.inPolarBlock;
    auto take = [&](int8_t index, ItemKind k) {
        if (kind == ikNone && index >= 0) {
            kind = k;
            value = index;
            return true;
        }
        return false;
    };
    if (w) {
        if (run.inGraphBlock && !run.axisParamMode && !run.dataSetParamMode &&
            take(w->graphCommand, ikGraphCommand) && w->graphCommand >= FirstAxisSubCommand &&
            w->graphCommand <= LastAxisSubCommand)
            run.axisParamMode = true;
        if (run.inPolarBlock && !run.axisParamMode && !run.dataSetParamMode &&
            take(w->polarCommand, ikPolarCommand) && w->polarCommand >= FirstAxisSubCommand &&
            w->polarCommand <= LastAxisSubCommand)
            run.axisParamMode = true;
        if (run.axisParamMode) take(w->axisParam, ikAxisParam);
        if (inGraphOrPolar && run.dataSetParamMode && !run.axisParamMode)
            take(w->dataSetParam, ikDataSetParam);
        if (inGraphOrPolar) take(w->graphWord, ikGraphWord);
        if (run.commandWordsOn && !run.noMoreCommands && take(w->command, ikCommand)) {
            const int c = w->command;
            if (c == cmd::Aline || c == cmd::Rline || c == cmd::Fopen || c == cmd::Apline ||
                c == cmd::Rpline)
                run.noMoreCommands = true;
        }
        if (previousIsCommand && w->marker >= 0) { // a marker name replaces any earlier kind
            kind = ikMarker;
            value = w->marker;
        }
    }
    if (kind == ikCommand && value == cmd::Text) {
        RestOfLine();
        return true;
    }
    if (w) {
        if (!run.dataSetParamMode) take(w->blockKind, ikBlockKind);
        if (kind == ikNone && w->colour >= 0) {
            kind = ikColour;
            value = s_.colourValues[static_cast<size_t>(w->colour)];
            Note(SlotSource::Colour, w->colour);
        }
        if (!run.dataSetParamMode) take(w->setKeyword, ikSetKeyword);
        take(w->blockOption, ikBlockOption);
        take(w->arrowWord, ikArrowWord);
        take(w->justify, ikCommand);
        take(w->controlWord, ikControl);
    }
    if (kind == ikNone) return Evaluate();
    return true;
}

// The rest of the line after the command "text", as written, up to but not
// including the line's last character.
void Translation::RestOfLine() {
    lineEnded_ = true;
    if (slot_ >= MaxItemSlot) return; // no slot left for it
    ++slot_;
    const size_t i = static_cast<size_t>(slot_);
    const size_t start = SkipDelimiters(line_, pos_);
    std::string& text = items_.text[i];
    if (start == std::string_view::npos)
        text.clear();
    else
        text.assign(line_.substr(start, line_.size() - 1 - start));
    items_.kind[i] = ikRestOfLine;
    items_.value[i] = static_cast<double>(text.size());
}

bool Translation::Evaluate() {
    const size_t i = static_cast<size_t>(slot_);
    if (s_.run.dataMode || s_.run.noEvaluation) {
        items_.kind[i] = ikNumExpr;
        items_.value[i] = UnevaluatedValue;
        // A data row's entry is evaluated by the reader, which stops at one it
        // cannot read; the entries after it are still entries of the row.
        if (s_.run.dataMode) conversionError_ = false;
        return true;
    }
    std::string& text = items_.text[i];
    CompiledExpr* code = nullptr;
    if (recording_) {
        recording_->notes.push_back({slot_, SlotSource::Expression,
                                     static_cast<int>(recording_->exprs.size()), items_.kind[i],
                                     items_.value[i], text, s_.run.FlagsAfterLine()});
        code = &recording_->exprs.emplace_back();
    }
    if (!text.empty() && (text[0] == '(' || text.find('"') != std::string::npos)) {
        // A group keeps its capitals in the item, a quoted string in the value.
        std::string lowered(text);
        LowerOutsideQuotes(lowered);
        EvaluateExpression(s_, lowered, outcome_, code);
    } else {
        EvaluateExpression(s_, text, outcome_, code);
    }
    if (outcome_.error != 0) return FailUnrecognisedInput(s_, text);
    if (outcome_.isString) {
        items_.kind[i] = ikStrExpr;
        text.swap(outcome_.text);
        items_.value[i] = 0;
    } else {
        items_.kind[i] = ikNumExpr;
        items_.value[i] = outcome_.number;
    }
    conversionError_ = false;
    return true;
}

int Translation::Run() {
    RunState& run = s_.run;
    if (run.dataMode) {
        ItemList& previous = run.line.previous;
        for (int i = 1; i <= MaxItemSlot; ++i) {
            previous.kind[static_cast<size_t>(i)] = items_.kind[static_cast<size_t>(i)];
            previous.text[static_cast<size_t>(i)] = items_.Text(i);
            previous.shared[static_cast<size_t>(i)] = nullptr;
            previous.value[static_cast<size_t>(i)] = items_.value[static_cast<size_t>(i)];
        }
    }
    items_.Clear();
    run.line.callSub = -1; // a call made from these items looks its subroutine up
    run.axisParamMode = run.dataSetParamMode = run.noMoreCommands = false;

    while (true) {
        const size_t start = SkipDelimiters(line_, pos_);
        if (start == std::string_view::npos) { // the slot after the last item stays empty
            ++slot_;
            break;
        }
        if (slot_ > MaxItemSlot) {
            Fail(s_, "T9: More than 100 items in a line");
            return -1;
        }
        const size_t end = FindDelimiter(line_, start);
        pos_ = end;
        const size_t i = static_cast<size_t>(slot_);
        std::string& text = items_.text[i];
        text.assign(line_.substr(start, end - start));
        LowerOutsideQuotes(text);
        items_.kind[i] = ikNone;
        items_.value[i] = static_cast<double>(text.size());
        // The token as scanned; the slot's text may be replaced by a literal or group.
        std::string_view token = text;
        if (token.empty()) break; // cannot happen: a token has at least one character
        char lowered[64];
        std::string longToken;
        if (token.size() <= sizeof lowered) {
            token.copy(lowered, token.size());
            token = std::string_view(lowered, token.size());
        } else {
            longToken.assign(token);
            token = longToken;
        }

        wordLooked_ = false;
        if (ExpressionStartsHere() && JoinedExpression(start)) {
            if (!Evaluate()) return -1;
        } else {
            if (!FirstCharacterRules(token, start)) return -1;
            if (slot_ >= 1 && !lineEnded_ && !LookupChain(token)) return -1;
        }
        if (run.dataMode && slot_ + DataRowOffset < TwoCharSlots)
            s_.vars.twoChar[static_cast<size_t>(slot_ + DataRowOffset)] =
                items_.value[static_cast<size_t>(slot_)];
        ++slot_;
        if (lineEnded_ || conversionError_) break;
    }
    return slot_ - 1;
}

} // namespace

bool FailUnrecognisedInput(Session& s, std::string_view text) {
    std::string message = "T5: Unrecognised Input ->  ";
    message += text;
    return Fail(s, message);
}

int TranslateLine(Session& s, std::string_view line) {
    if (s.run.warn) [[unlikely]]
        NoteLineText(s, line);
    return Translation(s, line, nullptr).Run();
}

int TranslateLineRecorded(Session& s, std::string_view line, LineRecording& recording) {
    if (s.run.warn) [[unlikely]]
        NoteLineText(s, line);
    recording.Clear();
    return Translation(s, line, &recording).Run();
}

} // namespace tavrix
