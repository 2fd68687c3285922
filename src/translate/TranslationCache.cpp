#include "translate/TranslationCache.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/Messages.h"
#include "core/Session.h"
#include "expr/Evaluator.h"
#include "translate/CachedLine.h"
#include "translate/LineRecording.h"
#include "translate/Translator.h"

namespace tavrix {
namespace {

// The noted lines of a listing take at most this much; beyond it the cache starts
// afresh (a loop longer than that is translated plainly part of the time).
constexpr size_t CacheBudgetBytes = size_t{8} << 20;

constexpr int FlagStates = 16;

struct LineEntry {
    uint16_t seen = 0; // the flag states this line has been translated under
    std::vector<CachedLine> variants;
};
static_assert(FlagStates <= 16, "one bit of LineEntry::seen per flag state");
static_assert(MaxItemSlot < 256, "a MovingSlot holds its slot in a byte");

struct TranslationCache final : TranslatorMemory {
    std::vector<LineEntry> lines; // by the statement's first listing line
    size_t bytes = 0;
    std::string buffer; // the statement and its two blanks, for a plain translation
    LineRecording recording;
    ExprScratch scratch;
};

TranslationCache& CacheOf(Session& s) {
    if (!s.translatorMemory) s.translatorMemory = std::make_unique<TranslationCache>();
    return static_cast<TranslationCache&>(*s.translatorMemory);
}

void SetLineFlags(RunState& run, uint8_t flags) {
    run.axisParamMode = flags & AxisParamBit;
    run.dataSetParamMode = flags & DataSetParamBit;
    run.noMoreCommands = flags & NoMoreCommandsBit;
}

// The items may point at the texts of noted lines: they take copies before a
// noted line goes.
void OwnItemTexts(Session& s) {
    s.run.line.items.OwnTexts();
    s.run.line.previous.OwnTexts();
}

// The template of a line just translated with notes: the items as they stand,
// with the noted cells marked. A noted variable or colour slot whose kind a later
// rule replaced (a marker name) holds a fixed value after all.
void BuildTemplate(const ItemList& it, int count, LineRecording& rec, CachedLine& line) {
    const int top = std::min(count + 1, MaxItemSlot);
    const size_t cells = static_cast<size_t>(top) + 1;
    line.texts.resize(cells);
    std::array<int32_t, MaxItemSlot + 1> kinds{};
    std::array<double, MaxItemSlot + 1> values{};
    std::array<MovingSlot, MaxItemSlot + 1> moving{};
    for (size_t k = 0; k < cells; ++k) {
        kinds[k] = it.kind[k];
        values[k] = it.value[k];
        line.texts[k] = it.Text(static_cast<int>(k));
    }
    for (const SlotNote& note : rec.notes) {
        if (note.slot < 0 || note.slot > top) continue;
        const auto k = static_cast<size_t>(note.slot);
        switch (note.source) {
        case SlotSource::Letter:
        case SlotSource::TwoChar:
            if (kinds[k] != ikNumVar) continue;
            break;
        case SlotSource::Colour:
            if (kinds[k] != ikColour) continue;
            break;
        case SlotSource::Expression:
            kinds[k] = note.kind;
            values[k] = note.value;
            moving[k].lineFlags = note.lineFlags;
            line.texts[k] = note.text;
            break;
        case SlotSource::Fixed: continue;
        }
        moving[k].source = note.source;
        moving[k].index = static_cast<int16_t>(note.index);
    }
    for (size_t k = 0; k < cells; ++k) {
        if (moving[k].source == SlotSource::Fixed) continue;
        moving[k].slot = static_cast<uint8_t>(k);
        line.moving.push_back(moving[k]);
    }
    line.width = std::min((cells + 3) & ~size_t{3}, static_cast<size_t>(MaxItemSlot) + 1);
    line.groups.resize((line.width + 3) / 4);
    for (size_t c = 0; c < line.groups.size() * 4; ++c) {
        CachedLine::Group& group = line.groups[c / 4];
        const bool cell = c < cells;
        group.kinds[c % 4] = cell ? kinds[c] : ikNone;
        group.values[c % 4] = cell ? values[c] : 0;
        group.refs[c % 4] = cell ? &line.texts[c] : &ItemList::EmptySlotText();
    }
    line.exprs = std::move(rec.exprs);
    line.count = count;
}

// A compiled expression of a replayed line failed: as the plain translation
// fails, the cells after it stay empty.
[[gnu::noinline]] void FailReplay(Session& s, const CachedLine& line, const MovingSlot& m) {
    const int top = static_cast<int>(line.texts.size()) - 1;
    for (int j = m.slot + 1; j <= top; ++j) BlankSlot(s.run.line.items, j);
    SetLineFlags(s.run, m.lineFlags);
    std::string message = "T5: Unrecognised Input ->  ";
    message += line.texts[m.slot];
    Fail(s, message);
}

void Store(Session& s, TranslationCache& cache, int lineIndex, CachedLine&& line) {
    ++s.run.cacheGeneration; // noted lines may move or go
    const size_t bytes = line.Bytes();
    if (cache.bytes + bytes > CacheBudgetBytes) {
        OwnItemTexts(s);
        cache.lines.clear();
        cache.lines.shrink_to_fit();
        cache.bytes = 0;
        if (bytes > CacheBudgetBytes) return;
    }
    if (cache.lines.size() <= static_cast<size_t>(lineIndex))
        cache.lines.resize(static_cast<size_t>(lineIndex) + 1);
    std::vector<CachedLine>& variants = cache.lines[static_cast<size_t>(lineIndex)].variants;
    for (auto v = variants.begin(); v != variants.end(); ++v) {
        if (v->flags != line.flags) continue;
        OwnItemTexts(s);
        cache.bytes -= v->Bytes();
        variants.erase(v);
        break;
    }
    cache.bytes += bytes;
    variants.push_back(std::move(line));
}

// The fetch note of the statement just replayed from `line` remembers it, so that
// the next time the run loop can replay it at once (ReplayAtNote). The note is
// the one the statement was just fetched by, under the current listing epoch.
void Remember(const RunState& run, FetchNote& note, const CachedLine& line) {
    note.replayed = &line;
    note.replayedGeneration = run.cacheGeneration;
}

} // namespace

int TranslateStatement(Session& s, int lineIndex, std::string_view text, FetchNote* note) {
    TranslationCache& cache = CacheOf(s);
    RunState& run = s.run;
    auto withBlanks = [&]() -> std::string_view {
        cache.buffer.assign(text);
        cache.buffer += "  ";
        run.line.dirtyTop = MaxItemSlot; // a plain translation clears every slot
        return cache.buffer;
    };
    // Data rows read the row before them; a line met after a failure evaluates
    // nothing; a plain run keeps no translation.
    if (run.plain || run.dataMode || run.Failed() || lineIndex < 0)
        return TranslateLine(s, withBlanks());
    const uint8_t flags = SteeringFlags(run);
    if (cache.lines.size() <= static_cast<size_t>(lineIndex))
        cache.lines.resize(static_cast<size_t>(lineIndex) + 1);
    LineEntry& entry = cache.lines[static_cast<size_t>(lineIndex)];
    for (CachedLine& line : entry.variants) {
        if (line.flags != flags || line.text != text) continue;
        if (note) Remember(run, *note, line);
        return ReplayLine(s, line);
    }

    const auto bit = static_cast<uint16_t>(1u << flags);
    if (!(entry.seen & bit)) { // once is no loop: note nothing yet
        entry.seen |= bit;
        return TranslateLine(s, withBlanks());
    }
    const unsigned long long boxes = run.boxesShown;
    const int count = TranslateLineRecorded(s, withBlanks(), cache.recording);
    if (count < 0 || run.Failed() || run.boxesShown != boxes) return count;
    CachedLine line;
    line.text.assign(text);
    line.flags = flags;
    line.axisParamAfter = run.axisParamMode;
    line.dataSetParamAfter = run.dataSetParamMode;
    line.noMoreCommandsAfter = run.noMoreCommands;
    BuildTemplate(run.line.items, count, cache.recording, line);
    for (CompiledExpr& code : line.exprs) PrepareCompiled(s, code);
    Store(s, cache, lineIndex, std::move(line));
    return count;
}

bool ReplayExpression(Session& s, const CachedLine& line, const MovingSlot& m) {
    TranslationCache& cache = CacheOf(s);
    ItemList& it = s.run.line.items;
    const size_t k = m.slot;
    EvaluateCompiled(s, line.exprs[static_cast<size_t>(m.index)], cache.scratch);
    ExprOutcome& out = cache.scratch.outcome;
    if (out.error != 0) {
        FailReplay(s, line, m);
        return false;
    }
    if (out.isString) {
        it.kind[k] = ikStrExpr;
        it.text[k].swap(out.text);
        it.shared[k] = nullptr;
        it.value[k] = 0;
    } else {
        it.kind[k] = ikNumExpr;
        it.value[k] = out.number;
    }
    return true;
}

void ForgetTranslations(Session& s) {
    ++s.run.cacheGeneration;
    OwnItemTexts(s);
    s.translatorMemory.reset();
}

size_t TranslationCacheBytes(const Session& s) {
    if (!s.translatorMemory) return 0;
    return static_cast<const TranslationCache&>(*s.translatorMemory).bytes;
}

} // namespace tavrix
