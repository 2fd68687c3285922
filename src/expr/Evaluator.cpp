#include "expr/Evaluator.h"

#include <array>
#include <cmath>

#include "expr/Functions.h"
#include "expr/MathFunctions.h"
#include "expr/NumberText.h"
#include "expr/StringFunctions.h"
#include "expr/Value.h"
#include "expr/Variables.h"
#include "core/ListingWarnings.h"
#include "core/Messages.h"
#include "core/Session.h"

namespace tavrix {
namespace {

// Character classes of the parser.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameStart(char c) { return c == '$' || (c >= 'a' && c <= 'z'); }
bool IsArithmetic(char c) {
    return c == '*' || c == '+' || c == '-' || c == '/' || c == '^' || c == '~';
}
bool IsRelational(char c) { return c == '&' || c == '<' || c == '=' || c == '>' || c == '|'; }
bool IsCloser(char c) { return c == ')' || c == ',' || c == ';'; }
bool IsOpener(char c) { return c == ' ' || c == '(' || c == ',' || c == ';'; }
bool IsSeparator(char c) { return c == ' ' || c == ';'; }
bool IsNameEnd(char c) { return IsRelational(c) || IsCloser(c) || IsArithmetic(c); }
bool IsLongNameStop(char c) {
    return IsSeparator(c) || IsCloser(c) || IsArithmetic(c) || IsRelational(c);
}
bool MayPrecedeName(char c) { return IsOpener(c) || IsArithmetic(c) || IsRelational(c); }

// Operation codes: functions use their function number (>= 0), operators these.
enum OpCode : int {
    OpParen = -1, OpAdd = -2, OpSub = -3, OpMul = -4, OpDiv = -5, OpPow = -6, OpNeg = -7,
    OpLt = -8, OpEq = -9, OpGt = -10, OpNe = -11, OpGe = -12, OpLe = -13, OpAnd = -14,
    OpOr = -15
};

// Operator priorities as data: an operation on the stack is applied before a new
// one when its priority is greater or equal, so everything associates left.
struct OperatorRow {
    OpCode code;
    int priority;
    std::string_view faultMessage; // shown when the operator meets a fault
};
constexpr std::array<OperatorRow, 14> OperatorRows = {{
    {OpAdd, 1, "M97: Unidentified error while processing line"},
    {OpSub, 1, "M19: Error in subtraction operation"},
    {OpMul, 2, "M20:Error in a multiplication operation"},
    {OpDiv, 2, "M23: Unidentified error while performing a division operation"},
    {OpPow, 3, "M61: Unidentified error while performing an exponentiation"},
    {OpNeg, 1, "M97: Unidentified error while processing line"},
    {OpLt, 1, "M35: Error in < Boolean Comparison"},
    {OpEq, 1, "M36: Error in = Boolean Comparison"},
    {OpGt, 1, "M37: Error in > Boolean Comparison"},
    {OpNe, 1, "M91: Error in <> Boolean Comparison"},
    {OpGe, 1, "M92: Error in >= Boolean Comparison"},
    {OpLe, 1, "M93: Error in <= Boolean Comparison"},
    {OpAnd, 2, "M16: Error in AND Boolean Operation"},
    {OpOr, 2, "M90: Error in OR Boolean Comparison"},
}};
constexpr const OperatorRow& Row(OpCode code) { return OperatorRows[static_cast<size_t>(-code - 2)]; }
constexpr int FunctionPriority = 4;

OpCode OperatorFor(char c, char next, bool& pair) {
    pair = false;
    switch (c) {
    case '+': return OpAdd;
    case '-': return OpSub;
    case '*': return OpMul;
    case '/': return OpDiv;
    case '^': return OpPow;
    case '~': return OpNeg;
    case '&': return OpAnd;
    case '|': return OpOr;
    case '=': return OpEq;
    case '<':
        if (next == '>') return pair = true, OpNe;
        if (next == '=') return pair = true, OpLe;
        return OpLt;
    case '>':
        if (next == '=') return pair = true, OpGe;
        return OpGt;
    }
    return OpParen; // not reached: callers pass operator characters only
}

constexpr int OpStackTop = 25;
constexpr int ValueStackTop = 20;
constexpr int MaxFunctionLevel = 20;

using ValueStack = std::array<Value, ExprValueSlots>;
static_assert(ExprValueSlots == ValueStackTop + 1);

class Evaluation {
public:
    Evaluation(Session& s, ExprOutcome& out, ValueStack& values, CompiledExpr* record)
        : s_(s), out_(out), values_(values), record_(record) {}

    void Run(std::string_view source);
    void RunCompiled(const CompiledExpr& code);

private:
    struct Op {
        int code;
        int priority;
    };

    bool Failed() const { return out_.error != 0 || s_.run.Failed(); }
    void TakeError(int code) {
        if (out_.error == 0) out_.error = code;
    }

    bool PushOp(int code, int priority);
    bool PushNumber(double x);
    void PushString(const std::string& text);
    void ApplyTop();
    void ApplyOperator(OpCode code);
    bool ApplyPlainOperator(OpCode code);
    void ApplyFunctionStep(int number);
    void HandleName(std::string_view t, size_t& p);
    void PushLiteral(std::string_view t, size_t& p);
    void Record(ExprStep::Kind kind, int index, double number = 0) {
        if (record_)
            record_->steps.push_back(
                {.kind = kind, .index = static_cast<int16_t>(index), .number = number});
    }
    void ResetOutcome() { out_.SetNumber(0); }
    void TakeResult();

    Session& s_;
    ExprOutcome& out_;
    // The parser's stacks, cleared by Run: compiled code needs none of them.
    std::array<Op, OpStackTop + 1> ops_;
    int opTop_ = 0;
    ValueStack& values_;
    CompiledExpr* record_;
    int valueTop_ = -1;
    int functionLevel_ = 0;
    std::array<int, MaxFunctionLevel + 1> expectedArgs_;
    std::array<int, MaxFunctionLevel + 1> countedArgs_;
    bool commaSeen_ = false;
    int stepError_ = 0;
};

bool Evaluation::PushOp(int code, int priority) {
    stepError_ = 0;
    if (opTop_ + 1 > OpStackTop) {
        stepError_ = expr_error::OpStackOverflow;
        NoteOK(s_, "M12: Operation stack overflow - expression is probably too complex");
        TakeError(stepError_);
        return false;
    }
    ops_[static_cast<size_t>(++opTop_)] = {code, priority};
    return true;
}

bool Evaluation::PushNumber(double x) {
    stepError_ = 0;
    if (valueTop_ + 1 > ValueStackTop) {
        stepError_ = expr_error::ValueStackOverflow;
        NoteOK(s_, "M14: Number stack overflow - expression is probably too complex");
        TakeError(stepError_);
        return false;
    }
    values_[static_cast<size_t>(++valueTop_)].SetNumber(x);
    return true;
}

// The comparisons give 1 or 0; false, with result untouched, for any other code.
inline bool Compare(OpCode code, double l, double r, double& result) {
    switch (code) {
    case OpLt: result = l < r ? 1 : 0; return true;
    case OpEq: result = l == r ? 1 : 0; return true;
    case OpGt: result = l > r ? 1 : 0; return true;
    case OpNe: result = l != r ? 1 : 0; return true;
    case OpGe: result = l >= r ? 1 : 0; return true;
    case OpLe: result = l <= r ? 1 : 0; return true;
    default: return false;
    }
}

// The binary operators on two numbers where no message can follow: true with
// the result; false, `result` untouched, where ApplyOperator shows a message (an
// overflow, a division by zero) or for a code that is no binary operator.
inline bool QuietOperator(OpCode code, double l, double r, double& result) {
    double x = 0;
    switch (code) {
    case OpAdd: x = l + r; break;
    case OpSub: x = l - r; break;
    case OpMul: x = l * r; break;
    case OpDiv:
        if (r == 0) return false;
        x = l / r;
        break;
    case OpPow:
        if (std::fabs(l) <= 1e-300) break;
        x = std::pow(std::fabs(l), r); // e^(r ln|l|), without its rounding loss
        if (l < 0) x = -x;
        break;
    case OpAnd: x = (l > 0 && r > 0) ? 1 : 0; break;
    case OpOr: x = (l > 0 || r > 0) ? 1 : 0; break;
    default:
        if (!Compare(code, l, r, x)) return false;
        break;
    }
    if (std::isinf(x)) return false;
    result = x;
    return true;
}

// Applies a binary or unary operator to the value stack.
void Evaluation::ApplyOperator(OpCode code) {
    const OperatorRow& row = Row(code);
    if (code == OpNeg) {
        if (valueTop_ < 0) {
            FailOK(s_, row.faultMessage);
            return;
        }
        Value& v = values_[static_cast<size_t>(valueTop_)];
        v.number = -v.number;
        return;
    }
    if (valueTop_ < 1) {
        FailOK(s_, row.faultMessage);
        return;
    }
    Value& left = values_[static_cast<size_t>(valueTop_ - 1)];
    const Value& right = values_[static_cast<size_t>(valueTop_)];
    const double l = left.number, r = right.number;
    if (code == OpAdd && (left.isString || right.isString)) {
        if (left.isString && right.isString) {
            if (!StringFits(s_, left.text.size() + right.text.size())) return;
            left.text += right.text;
            --valueTop_;
        } else {
            Fail(s_, "M18: Attempt to concatenate a string and a number");
        }
        return;
    }
    double result = 0;
    if (!QuietOperator(code, l, r, result)) { // the faults and their messages
        switch (code) {
        case OpAdd:
            if (!AskOKAbort(s_, "M17: Addition Overflow. Result set as 5.5E305")) return;
            result = std::copysign(5.5e305, l + r);
            break;
        case OpSub:
            FailOK(s_, row.faultMessage);
            result = 0;
            break;
        case OpDiv:
            FailOK(s_, r != 0 ? "M22: Overflow during a division operation"
                              : l != 0 ? "M21: Division by zero"
                                       : row.faultMessage);
            return;
        case OpMul:
        case OpPow: FailOK(s_, row.faultMessage); return;
        default: break; // no operator: the value below takes 0
        }
    }
    // Operators other than "+" work on the number parts; a string operand on the
    // left leaves the result marked as a string.
    left.number = result;
    --valueTop_;
}

// The common case of ApplyOperator done in line: two numbers and a result that
// needs no message. False, with nothing changed, for everything else.
inline bool Evaluation::ApplyPlainOperator(OpCode code) {
    if (valueTop_ < 1) return false;
    Value& left = values_[static_cast<size_t>(valueTop_ - 1)];
    const Value& right = values_[static_cast<size_t>(valueTop_)];
    if (left.isString || right.isString) return false;
    double result;
    if (!QuietOperator(code, left.number, right.number, result)) return false;
    left.number = result;
    --valueTop_;
    return true;
}

// Applies function `number` to the values on top of the stack, which hold at
// least its arguments.
void Evaluation::ApplyFunctionStep(int number) {
    // The row once, rather than a call for its count and another for its handler.
    const FunctionRow& row = s_.functions.Row(number);
    const int n = row.args;
    Value* args = &values_[static_cast<size_t>(valueTop_ - n + 1)];
    row.handler(s_, args);
    valueTop_ -= n - 1;
    // A floating-point fault without a message of its own.
    if (!s_.run.Failed() && !args->isString && !std::isfinite(args->number))
        FailOK(s_, std::isnan(args->number)
                       ? "M96: Unidentified error while performing a maths operation"
                       : "M94: Unidentified Overflow error while performing a maths "
                         "operation");
}

void Evaluation::PushString(const std::string& text) {
    Value& top = values_[static_cast<size_t>(++valueTop_)];
    top.isString = true;
    top.number = 0;
    top.text.assign(text);
}

void Evaluation::ApplyTop() {
    const Op op = ops_[static_cast<size_t>(opTop_)];
    stepError_ = 0;
    if (op.code >= 0) {
        if (expectedArgs_[static_cast<size_t>(functionLevel_)] !=
            countedArgs_[static_cast<size_t>(functionLevel_)]) {
            TakeError(expr_error::ArgumentCount);
            return;
        }
        expectedArgs_[static_cast<size_t>(functionLevel_)] = 0;
        countedArgs_[static_cast<size_t>(functionLevel_)] = 0;
        if (--functionLevel_ < 0) {
            functionLevel_ = 0;
            TakeError(expr_error::FunctionNesting);
            return;
        }
        if (valueTop_ + 1 < FunctionArgs(s_, op.code))
            MissingOperandFault(s_, op.code);
        else
            ApplyFunctionStep(op.code);
    } else {
        ApplyOperator(static_cast<OpCode>(op.code));
    }
    if (record_) {
        record_->steps.push_back(
            {.kind = op.code >= 0 ? ExprStep::Function : ExprStep::Operator,
             .argumentsOpen = countedArgs_[static_cast<size_t>(functionLevel_)] !=
                              expectedArgs_[static_cast<size_t>(functionLevel_)],
             .index = static_cast<int16_t>(op.code)});
    }
    if (s_.run.Failed()) { // the operation's own message has been shown
        --opTop_;
        return;
    }
    if (valueTop_ < 0) {
        stepError_ = expr_error::ValueStackUnderflow;
        NoteOK(s_, "M15: Number stack underflow - check the expression");
    }
    --opTop_;
    if (opTop_ < 0) {
        stepError_ = expr_error::OpStackUnderflow;
        NoteOK(s_, "M13:Operation stack underflow - check the expression");
    }
    TakeError(stepError_);
}

// A name at t[p]: a function, a variable, a named constant or a colour.
void Evaluation::HandleName(std::string_view t, size_t& p) {
    const size_t d = p;
    auto at = [&](size_t i) { return i < t.size() ? t[i] : '\0'; };
    const char next = at(d + 1), afterNext = at(d + 2);
    std::string_view name;
    bool isCall = false;
    if (IsNameEnd(next)) {
        name = t.substr(d, 1);
        p = d + 1;
    } else if (IsNameEnd(afterNext) && (IsDigit(next) || next == '$')) {
        name = t.substr(d, 2);
        p = d + 2;
    } else {
        size_t q = d + 1;
        while (q < t.size() && t[q] != '(' && t[q] != '\r' && q - d < 11 && !IsLongNameStop(t[q]))
            ++q;
        p = q;
        if (at(q) == '(') {
            name = t.substr(d, q - d + 1);
            isCall = true;
        } else {
            name = t.substr(d, q - d);
        }
    }
    if (isCall) {
        int number = LookupFunction(s_, name);
        if (number >= 0) {
            if (number > fn::LastCallable) {
                FailOK(s_, "M98: Unidentified function. Check FnNumber and limits");
                stepError_ = expr_error::BadFunction;
            } else if (functionLevel_ >= MaxFunctionLevel) {
                stepError_ = expr_error::OpStackOverflow;
                NoteOK(s_, "M12: Operation stack overflow - expression is probably too complex");
            } else {
                ++functionLevel_;
                expectedArgs_[static_cast<size_t>(functionLevel_)] = FunctionArgs(s_, number);
                countedArgs_[static_cast<size_t>(functionLevel_)] = 1;
                PushOp(number, FunctionPriority);
            }
            TakeError(stepError_);
            return;
        }
        PushNumber(0); // an unknown name before "(" reads as 0
        if (s_.run.warn) [[unlikely]]
            NoteNameReadAsZero(s_, name.substr(0, name.size() - 1), true);
        Record(ExprStep::Number, 0, 0);
        TakeError(stepError_);
        return;
    }
    double number = 0;
    const std::string* text = nullptr;
    int status = GetVariable(s_, name, number, &text);
    if (status != VarOk) {
        stepError_ = status;
    } else if (text) {
        stepError_ = 0;
        if (valueTop_ + 1 > ValueStackTop) {
            PushNumber(0); // reports the overflow
        } else {
            PushString(*text);
            Record(ExprStep::String, static_cast<int>(number));
        }
    } else {
        PushNumber(number);
        if (name.size() == 1)
            Record(ExprStep::Letter, static_cast<unsigned char>(name[0]) - 96);
        else if (name.size() == 2)
            Record(ExprStep::TwoChar, TwoCharVariableSlot(name));
        else if (const int colour = NamedColour(name); colour >= 0)
            Record(ExprStep::Colour, colour);
        else {
            Record(ExprStep::Number, 0, number);
            if (s_.run.warn && number == 0) [[unlikely]]
                NoteNameReadAsZero(s_, name, false);
        }
    }
    TakeError(stepError_);
}

// A quoted string at t[p]: its text (a doubled quote stands for one) is pushed
// and p moves past the closing quote.
void Evaluation::PushLiteral(std::string_view t, size_t& p) {
    const size_t close = ClosingQuote(t, p);
    std::string text;
    for (size_t i = p + 1; i < close; ++i) {
        text += t[i];
        if (t[i] == '"') ++i; // the second of a doubled quote
    }
    p = close + 1;
    if (valueTop_ + 1 > ValueStackTop) {
        PushNumber(0); // reports the overflow
        return;
    }
    PushString(text);
    if (record_) {
        Record(ExprStep::Literal, static_cast<int>(record_->literals.size()));
        record_->literals.push_back(std::move(text));
    }
}

void Evaluation::Run(std::string_view source) {
    ResetOutcome();
    ops_.fill({});
    expectedArgs_.fill(0);
    countedArgs_.fill(0);
    if (record_) {
        record_->steps.clear();
        record_->literals.clear();
    }
    if (s_.run.Failed()) return; // the line has already failed: evaluate nothing

    // Prepare the text: unary signs, parenthesis count, the closing ")".
    char small[256];
    std::string big;
    char* buf = small;
    if (source.size() + 2 > sizeof small) {
        big.resize(source.size() + 2);
        buf = big.data();
    }
    size_t n = 0;
    int depth = 0;
    for (size_t i = 0; i < source.size(); ++i) {
        char c = source[i];
        if (c == '"') { // a quoted string is copied as it stands
            const size_t close = ClosingQuote(source, i);
            if (close == std::string_view::npos) { // unclosed: the quote makes no progress
                buf[n++] = c;
                continue;
            }
            for (; i <= close; ++i) buf[n++] = source[i];
            --i;
            continue;
        }
        bool afterOpener = i == 0 || source[i - 1] == '(' || source[i - 1] == ',';
        if (afterOpener && c == '+') continue;
        if (afterOpener && c == '-') c = '~';
        if (c == '(') ++depth;
        else if (c == ')') --depth;
        buf[n++] = c;
    }
    buf[n++] = ')';
    const std::string_view t(buf, n);
    if (depth != 0) {
        out_.error = expr_error::Parentheses;
        NoteOK(s_, "T1: Expression error. Mismatch between left and right parentheses");
        return;
    }

    ops_[0] = {OpParen, 0};
    opTop_ = 0;
    char previous = ' ';
    size_t tokens = 0;
    size_t p = 0;
    while (p < t.size()) {
        const char c = t[p];
        stepError_ = 0;
        if (c == '(') {
            out_.stage = expr_stage::Open;
            PushOp(OpParen, 0);
            ++p;
        } else if (c == ')' || c == ',') {
            out_.stage = expr_stage::Close;
            if (c == ',') commaSeen_ = true;
            while (opTop_ >= 0 && ops_[static_cast<size_t>(opTop_)].code != OpParen && !Failed())
                ApplyTop();
            if (s_.run.Failed()) break;
            if (opTop_ < 0) { // more closing than opening so far
                if (out_.error == 0) {
                    NoteOK(s_, "T2: Unidentified error while evaluating expression");
                    out_.error = expr_error::Internal;
                }
                break;
            }
            if (commaSeen_) {
                commaSeen_ = false;
                ++countedArgs_[static_cast<size_t>(functionLevel_)];
            } else if (out_.error == 0) {
                --opTop_;
            }
            ++p;
        } else if (IsDigit(c) || c == '$') {
            size_t q = p;
            double x = ReadNumber(s_, t, q, stepError_);
            p = q;
            if (stepError_ == 0 && PushNumber(x)) Record(ExprStep::Number, 0, x);
        } else if (IsNameStart(c)) {
            out_.stage = expr_stage::Name;
            if (!MayPrecedeName(previous)) {
                stepError_ = expr_error::NameAfterValue;
                TakeError(stepError_);
            } else {
                HandleName(t, p);
            }
        } else if (c == '"' && ClosingQuote(t, p) != std::string_view::npos) {
            PushLiteral(t, p);
        } else if (IsArithmetic(c) || IsRelational(c)) {
            bool pair = false;
            const OpCode code = OperatorFor(c, p + 1 < t.size() ? t[p + 1] : '\0', pair);
            out_.stage = expr_stage::Operator;
            const int priority = Row(code).priority;
            while (out_.error == 0 && opTop_ >= 1 && valueTop_ >= 0 && !s_.run.Failed() &&
                   ops_[static_cast<size_t>(opTop_)].priority >= priority)
                ApplyTop();
            if (s_.run.Failed()) break;
            PushOp(code, priority);
            p += pair ? 2 : 1;
        }
        // Any other character makes no progress; the token count ends it.
        if (++tokens > source.size() + 2) stepError_ = expr_error::NoProgress;
        if (stepError_ >= 1) {
            out_.stepError = stepError_;
            TakeError(stepError_ + out_.stage);
        }
        previous = c;
        if (Failed()) break;
    }

    if (countedArgs_[static_cast<size_t>(functionLevel_)] !=
        expectedArgs_[static_cast<size_t>(functionLevel_)])
        out_.error = expr_error::ArgumentCountAtEnd;
    if (out_.error != 0) return;
    if (s_.run.Failed()) { // the value as far as it got; the run ends anyway
        if (valueTop_ >= 0) out_.number = values_[static_cast<size_t>(valueTop_)].number;
        return;
    }
    if (opTop_ >= 0) { // the closing ")" did not close the expression
        NoteOK(s_, "T2: Unidentified error while evaluating expression");
        out_.error = expr_error::Internal;
        return;
    }
    TakeResult();
}

inline void Evaluation::TakeResult() {
    if (valueTop_ < 0) return; // an empty expression: no value, no error
    Value& result = values_[static_cast<size_t>(valueTop_)];
    out_.number = result.number;
    out_.isString = result.isString;
    if (result.isString) out_.text.swap(result.text);
}

// The steps pass the structural checks of Run by construction (they come from a
// run that showed no message); only the faults of operations and functions,
// which depend on the values, remain, and they end the evaluation as in Run.
void Evaluation::RunCompiled(const CompiledExpr& code) {
    ResetOutcome();
    if (s_.run.Failed()) return;
    const VariableStore& v = s_.vars;
    // A number pushed where a string lay leaves the slot's text empty, as
    // Value::SetNumber does; a number over a number needs only the number.
    auto pushNumber = [this](double x) {
        Value& top = values_[static_cast<size_t>(++valueTop_)];
        top.number = x;
        if (top.isString) {
            top.text.clear();
            top.isString = false;
        }
    };
    for (const ExprStep& step : code.steps) {
        const size_t i = static_cast<size_t>(step.index);
        switch (step.kind) {
        // Pushes cannot fail: the steps come from a run that showed no message.
        case ExprStep::Number: pushNumber(step.number); continue;
        case ExprStep::Letter: pushNumber(v.letters[static_cast<size_t>(v.localBase) + i]); continue;
        case ExprStep::TwoChar: pushNumber(v.twoChar[i]); continue;
        case ExprStep::Colour: pushNumber(s_.colourValues[i]); continue;
        case ExprStep::String: PushString(v.strings[i]); break;
        case ExprStep::Literal: PushString(code.literals[i]); break;
        case ExprStep::Operator:
            if (ApplyPlainOperator(static_cast<OpCode>(step.index))) continue;
            ApplyOperator(static_cast<OpCode>(step.index));
            break;
        case ExprStep::Function: ApplyFunctionStep(step.index); break;
        }
        if (s_.run.Failed()) {
            if (step.argumentsOpen)
                out_.error = expr_error::ArgumentCountAtEnd;
            else if (valueTop_ >= 0)
                out_.number = values_[static_cast<size_t>(valueTop_)].number;
            return;
        }
    }
    TakeResult();
}

} // namespace

size_t ClosingQuote(std::string_view t, size_t open) {
    for (size_t i = open + 1; i < t.size(); ++i) {
        if (t[i] != '"') continue;
        if (i + 1 < t.size() && t[i + 1] == '"') {
            ++i;
            continue;
        }
        return i;
    }
    return std::string_view::npos;
}

void EvaluateExpression(Session& s, std::string_view text, ExprOutcome& out, CompiledExpr* record) {
    ValueStack values;
    Evaluation(s, out, values, record).Run(text);
}

// The short path of plain numeric code: the steps on a stack of plain numbers,
// giving up (false, nothing changed) at anything that would show a message;
// RunCompiled then runs the steps again from the start, which is sound because
// these steps read variables and change nothing. Each step carries one code of
// its own, so that a step costs one dispatch.
namespace {

enum PlainCode : uint8_t {
    PlainNone, PlainNumber, PlainLetter, PlainTwoChar, PlainColour, PlainAdd, PlainSub, PlainMul,
    PlainDiv, PlainPow, PlainNeg, PlainAnd, PlainOr, PlainCompare,
    PlainFunction // + QuietFn
};

uint8_t PlainCodeOf(OpCode code) {
    switch (code) {
    case OpAdd: return PlainAdd;
    case OpSub: return PlainSub;
    case OpMul: return PlainMul;
    case OpDiv: return PlainDiv;
    case OpPow: return PlainPow;
    case OpNeg: return PlainNeg;
    case OpAnd: return PlainAnd;
    case OpOr: return PlainOr;
    case OpLt:
    case OpEq:
    case OpGt:
    case OpNe:
    case OpGe:
    case OpLe: return PlainCompare;
    default: return PlainNone;
    }
}

bool RunPlainNumeric(const Session& s, const CompiledExpr& code, double& number) {
    const VariableStore& v = s.vars;
    const double* letters = v.letters.data() + v.localBase;
    const double angleUnit = s.expr.angleUnit;
    // The top value is kept apart from the values under it, so that a result
    // goes on to the next step without a round trip through memory.
    std::array<double, ExprValueSlots + 1> under;
    double* below = under.data(); // the value under the top; under[0] is never one
    double top = 0;
    auto binary = [&](OpCode op) {
        const double l = *below--;
        return QuietOperator(op, l, top, top);
    };
    for (const ExprStep& step : code.steps) {
        const size_t i = static_cast<size_t>(step.index);
        double pushed;
        switch (step.plain) {
        case PlainNumber: pushed = step.number; break;
        case PlainLetter: pushed = letters[i]; break;
        case PlainTwoChar: pushed = v.twoChar[i]; break;
        case PlainColour: pushed = s.colourValues[i]; break;
        case PlainNeg: top = -top; continue;
        // Each operator has a case of its own, so that its arithmetic is laid
        // out there without a second dispatch.
        case PlainAdd: if (!binary(OpAdd)) return false; continue;
        case PlainSub: if (!binary(OpSub)) return false; continue;
        case PlainMul: if (!binary(OpMul)) return false; continue;
        case PlainDiv: if (!binary(OpDiv)) return false; continue;
        case PlainPow: if (!binary(OpPow)) return false; continue;
        case PlainAnd: if (!binary(OpAnd)) return false; continue;
        case PlainOr: if (!binary(OpOr)) return false; continue;
        case PlainCompare: if (!binary(static_cast<OpCode>(step.index))) return false; continue;
        default:
            if (step.plain <= PlainFunction ||
                !QuietFunction(static_cast<QuietFn>(step.plain - PlainFunction), angleUnit, top))
                return false;
            continue;
        }
        *++below = top; // the first push stores the empty top, which is never read
        top = pushed;
    }
    number = below > under.data() ? top : 0;
    return true;
}

} // namespace

void PrepareCompiled(const Session& s, CompiledExpr& code) {
    // The stack's depth is checked again so that the short path can trust it.
    int depth = 0;
    code.plainNumeric = false;
    for (ExprStep& step : code.steps) {
        step.plain = PlainNone;
        switch (step.kind) {
        case ExprStep::Number: step.plain = PlainNumber; break;
        case ExprStep::Letter: step.plain = PlainLetter; break;
        case ExprStep::TwoChar: step.plain = PlainTwoChar; break;
        case ExprStep::Colour: step.plain = PlainColour; break;
        case ExprStep::String:
        case ExprStep::Literal: return;
        case ExprStep::Function: {
            if (step.index < 0 || step.index >= s.functions.Count()) return;
            const FunctionRow& row = s.functions.Row(step.index);
            const QuietFn quiet = QuietFunctionOf(row.handler);
            if (quiet == QuietFn::None || row.args != 1 || depth < 1) return;
            step.plain = static_cast<uint8_t>(PlainFunction + static_cast<uint8_t>(quiet));
            break;
        }
        case ExprStep::Operator:
            step.plain = PlainCodeOf(static_cast<OpCode>(step.index));
            if (step.plain == PlainNone || depth < (step.plain == PlainNeg ? 1 : 2)) return;
            break;
        }
        if (step.plain >= PlainNumber && step.plain <= PlainColour) {
            if (++depth > ExprValueSlots) return;
        } else if (step.plain < PlainFunction && step.plain != PlainNeg) {
            --depth;
        }
    }
    code.plainNumeric = true;
}

bool QuietCompiledValue(const Session& s, const CompiledExpr& code, double& number) {
    return code.plainNumeric && !s.run.Failed() && RunPlainNumeric(s, code, number);
}

void EvaluateCompiled(Session& s, const CompiledExpr& code, ExprScratch& scratch) {
    ExprOutcome& out = scratch.outcome;
    double number;
    if (QuietCompiledValue(s, code, number)) {
        out.SetNumber(number);
        return;
    }
    Evaluation(s, out, scratch.values, nullptr).RunCompiled(code);
}

} // namespace tavrix
