#pragma once
// The shape of the expression language's function library: one row per function
// {name with its opening parenthesis, argument count, handler}, indexed by the
// function's id. The rows themselves come from the layer that sees every library
// (the evaluator's own, the text engine's and the graphs'); the session holds the
// assembled library, so that the evaluator calls handlers it cannot include.
//
// A handler receives its arguments in a[0..n-1] (a[0] the first argument) and
// leaves its result in a[0]. It shows its own messages and sets RunError itself.

#include <span>
#include <string_view>
#include <unordered_map>

namespace tavrix {

struct Session;
struct Value;

using FunctionHandler = void (*)(Session& s, Value* a);

struct FunctionRow {
    std::string_view name;
    int args;
    FunctionHandler handler;
};

class FunctionLibrary {
  public:
    // The rows must outlive the library; the first of two equal names wins.
    explicit FunctionLibrary(std::span<const FunctionRow> rows);
    FunctionLibrary(const FunctionLibrary&) = delete;
    FunctionLibrary& operator=(const FunctionLibrary&) = delete;

    int Count() const { return static_cast<int>(rows_.size()); }
    const FunctionRow& Row(int id) const { return rows_[static_cast<size_t>(id)]; }
    // The id of a name such as "sin(", or -1.
    int Lookup(std::string_view nameWithParen) const;

  private:
    std::span<const FunctionRow> rows_;
    std::unordered_map<std::string_view, int> byName_;
};

} // namespace tavrix
