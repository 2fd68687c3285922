#pragma once
// The expression evaluator: an operator-precedence parser with an operation stack
// of 26 entries and a value stack of 21. Expressions are lower case and contain no
// blanks (the translator splits lines at blanks).

#include <string>
#include <string_view>

namespace tavrix {

struct Session;

struct ExprOutcome {
    double number = 0;
    std::string text;     // the string result when isString
    bool isString = false;
    int error = 0;        // ExprError: 0 on success
    int stepError = 0;    // the failing step's code before the stage was added
    int stage = 1000;     // 1000 start, 2000 "(", 3000 ")" or ",", 5000 name, 6000 operator
};

// Evaluates `text`. Messages go through the host; faults that stop the run set
// RunError. `out` is reused by callers to avoid allocating a result string.
void EvaluateExpression(Session& s, std::string_view text, ExprOutcome& out);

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
