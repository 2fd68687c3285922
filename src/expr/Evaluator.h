#pragma once
// The expression evaluator: an operator-precedence parser with an operation stack
// of 26 entries and a value stack of 21. Expressions are lower case and contain no
// blanks (the translator splits lines at blanks), except inside a quoted string,
// which is taken as written ("" inside it stands for one quote).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "expr/Value.h"

namespace tavrix {

struct Session;

// The stage an evaluation has reached, added to the code of a failing step.
namespace expr_stage {
enum : int { Start = 1000, Open = 2000, Close = 3000, Name = 5000, Operator = 6000 };
} // namespace expr_stage

struct ExprOutcome {
    double number = 0;
    std::string text;     // the string result when isString
    bool isString = false;
    int error = 0;        // ExprError: 0 on success
    int stepError = 0;    // the failing step's code before the stage was added
    int stage = expr_stage::Start; // after "(": Open; ")" or ",": Close; a name; an operator

    // The outcome of an evaluation that gave `value` and no error: every field
    // as a fresh evaluation starts from, the number set.
    void SetNumber(double value) {
        error = stepError = 0;
        stage = expr_stage::Start;
        number = value;
        isString = false;
        text.clear();
    }
};

// One step of an expression compiled to postfix code: a value pushed or an
// operation applied, in the order in which the evaluator pushes and applies them.
struct ExprStep {
    enum Kind : uint8_t { Number, Letter, TwoChar, String, Colour, Operator, Function, Literal };
    Kind kind = Number;
    // A fault in this step stops the evaluation while a function's arguments are
    // not all counted: the evaluator then reports a wrong argument count.
    bool argumentsOpen = false;
    uint8_t plain = 0; // the step's code on the short path, set by PrepareCompiled
    int16_t index = 0; // letter 1..26, two-character slot, string slot, colour, operation,
                       // or the quoted string's place in CompiledExpr::literals
    double number = 0; // the value a Number step pushes
};

// An expression as the evaluator met it: the steps of a run that showed no
// message. Running them gives the values, messages and errors that evaluating the
// text again would give, because the order of pushes and applications does not
// depend on the values.
static_assert(sizeof(ExprStep) == 16, "a step is a number and a few bytes");

struct CompiledExpr {
    std::vector<ExprStep> steps;
    std::vector<std::string> literals; // the quoted strings the Literal steps push
    // Set by PrepareCompiled: only numbers, operators and quiet functions, so the
    // steps may first be run on plain numbers.
    bool plainNumeric = false;
};

inline constexpr int ExprValueSlots = 21; // the value stack's depth

// What running compiled code keeps between evaluations, so that its strings keep
// their capacity.
struct ExprScratch {
    std::array<Value, ExprValueSlots> values;
    ExprOutcome outcome;
};

// Evaluates `text`. Messages go through the host; faults that stop the run end
// it with an error. `out` is reused by callers to avoid allocating a result
// string. With `record`, the steps of the evaluation are written there; they are
// fit to run again only when the evaluation showed no message and gave no error.
void EvaluateExpression(Session& s, std::string_view text, ExprOutcome& out,
                        CompiledExpr* record = nullptr);

// The closing quote of the quoted string that opens at t[open]: the first quote
// after it that is not doubled. npos when the string is not closed.
size_t ClosingQuote(std::string_view t, size_t open);

// Looks once at recorded steps so that EvaluateCompiled can take its short path.
void PrepareCompiled(const Session& s, CompiledExpr& code);

// The value of compiled code when it comes without a message: true with
// `number` set; false, with nothing changed, for code that is not plain numeric
// or at anything that would show a message (EvaluateCompiled shows it).
bool QuietCompiledValue(const Session& s, const CompiledExpr& code, double& number);

// Runs compiled steps; the outcome is left in scratch.outcome.
void EvaluateCompiled(Session& s, const CompiledExpr& code, ExprScratch& scratch);

// Plain error codes in ExprOutcome::error.
namespace expr_error {
enum : int {
    OpStackOverflow = 15, OpStackUnderflow = 16, ValueStackOverflow = 17,
    ValueStackUnderflow = 18, ArgumentCount = 20, FunctionNesting = 21, BadFunction = 22,
    Parentheses = 24, NameAfterValue = 25, NoProgress = 30, ArgumentCountAtEnd = 31,
    Internal = 2
};
} // namespace expr_error

} // namespace tavrix
