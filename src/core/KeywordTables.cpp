/*
 * Merges fifteen word tables into one hash map the first time a word is looked up, and answers
 * later lookups from that map. AddTable writes a word's position into the field for its table, so
 * a word found in several tables ends up as one entry with several indices.
 */
#include "core/KeywordTables.h"

#include <limits>
#include <unordered_map>

namespace tavrix {
namespace {

using WordMap = std::unordered_map<std::string_view, WordEntry>;

// Records the first index of each word: later duplicates ("rc", "round") keep the
// earlier index, exactly as a front-to-back table search would.
template <size_t N, class Index>
void AddTable(WordMap& map, const std::array<std::string_view, N>& table,
              Index WordEntry::*field) {
    // The largest index is N - 1, so an int8_t field takes at most 128 names; the 169 colours need
    // the int16_t one.
    static_assert(N <= static_cast<size_t>(std::numeric_limits<Index>::max()) + 1);
    for (size_t i = 0; i < N; ++i) {
        WordEntry& entry = map[table[i]];
        if (entry.*field < 0) entry.*field = static_cast<Index>(i);
    }
}

WordMap BuildWordMap() {
    WordMap map;
    map.reserve(512);
    AddTable(map, MarkerNames, &WordEntry::marker);
    AddTable(map, ColourNames, &WordEntry::colour);
    AddTable(map, CommandNames, &WordEntry::command);
    AddTable(map, GraphCommandNames, &WordEntry::graphCommand);
    AddTable(map, PolarCommandNames, &WordEntry::polarCommand);
    AddTable(map, AxisParamNames, &WordEntry::axisParam);
    AddTable(map, DataSetParamNames, &WordEntry::dataSetParam);
    AddTable(map, GraphWordNames, &WordEntry::graphWord);
    AddTable(map, BlockKindNames, &WordEntry::blockKind);
    AddTable(map, BlockOptionNames, &WordEntry::blockOption);
    AddTable(map, JustifyNames, &WordEntry::justify);
    AddTable(map, ArrowWordNames, &WordEntry::arrowWord);
    AddTable(map, SetKeywordNames, &WordEntry::setKeyword);
    AddTable(map, ControlWordNames, &WordEntry::controlWord);
    AddTable(map, ConstantNames, &WordEntry::constant);
    return map;
}

} // namespace

const WordEntry* LookupWord(std::string_view word) {
    // Nothing changes the map once it is built, so the returned pointers stay good until static
    // objects are destroyed.
    static const WordMap map = BuildWordMap();
    auto it = map.find(word);
    return it == map.end() ? nullptr : &it->second;
}

} // namespace tavrix
