/*
 * Hashes the row names once, so that lookups find a row's index without a scan.
 */
#include "core/FunctionLibrary.h"

namespace tavrix {

// Keys only view the names: their characters must outlive the library too.
FunctionLibrary::FunctionLibrary(std::span<const FunctionRow> rows) : rows_(rows) {
    for (size_t i = 0; i < rows_.size(); ++i)
        byName_.emplace(rows_[i].name, static_cast<int>(i)); // the first entry wins
}

int FunctionLibrary::Lookup(std::string_view nameWithParen) const {
    const auto it = byName_.find(nameWithParen);
    return it == byName_.end() ? -1 : it->second;
}

} // namespace tavrix
