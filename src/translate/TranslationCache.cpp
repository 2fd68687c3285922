#include "translate/TranslationCache.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/Messages.h"
#include "core/Session.h"
#include "expr/Evaluator.h"
#include "translate/LineRecording.h"
#include "translate/Translator.h"

namespace tavrix {
namespace {

// The noted lines of a listing take at most this much; beyond it the cache starts
// afresh (a loop longer than that is translated plainly part of the time).
constexpr size_t CacheBudgetBytes = size_t{8} << 20;

// The run flags that steer the lookup chain, packed as bits.
constexpr uint8_t NoEvaluationBit = 1, CommandWordsBit = 2, GraphBlockBit = 4, PolarBlockBit = 8;
constexpr int FlagStates = 16;

struct SlotTemplate {
    int32_t kind = ikNone;
    SlotSource source = SlotSource::Fixed;
    uint8_t lineFlags = 0; // an expression's: the line's flags when it is evaluated
    int16_t index = 0;
    double value = 0;
    const std::string* text = nullptr; // the cell's entry in CachedLine::texts
};

} // namespace

struct CachedLine {
    std::string text; // the statement as noted, without the two blanks
    uint8_t flags = 0;
    int count = 0;
    // The listing line `text` was last found equal to, and the epoch then.
    const char* checkedAt = nullptr;
    unsigned long long checkedEpoch = 0;
    // The slots' texts, one per cell. Replayed items point at them, so they
    // never move once built (moving the vector keeps its elements in place).
    std::vector<std::string> texts;
    std::vector<SlotTemplate> cells; // one per slot 0 .. count + 1 (at most 100)
    std::vector<CompiledExpr> exprs;
    // The cells again as the item list lays them out, padded with empty slots to
    // whole groups of four (within the list), to be copied a group at a time;
    // then the slots whose cells depend on the moment, in order.
    std::vector<int32_t> kinds;
    std::vector<double> values;
    std::vector<const std::string*> refs;
    std::vector<uint8_t> moving;
    bool axisParamAfter = false, dataSetParamAfter = false, noMoreCommandsAfter = false;

    size_t Bytes() const {
        size_t n = sizeof *this + text.capacity() + texts.capacity() * sizeof(std::string) +
                   cells.capacity() * sizeof(SlotTemplate) + exprs.capacity() * sizeof(CompiledExpr) +
                   kinds.capacity() * sizeof(int32_t) + values.capacity() * sizeof(double) +
                   refs.capacity() * sizeof(const std::string*) + moving.capacity();
        for (const std::string& t : texts)
            if (t.capacity() > 15) n += t.capacity() + 1;
        for (const CompiledExpr& e : exprs) n += e.steps.capacity() * sizeof(ExprStep);
        return n;
    }
};

namespace {

struct LineEntry {
    uint16_t seen = 0; // the flag states this line has been translated under
    std::vector<CachedLine> variants;
};
static_assert(FlagStates <= 16, "one bit of LineEntry::seen per flag state");
static_assert(MaxItemSlot < 256, "CachedLine::moving holds slots in bytes");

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

uint8_t SteeringFlags(const RunState& run) {
    return static_cast<uint8_t>((run.noEvaluation ? NoEvaluationBit : 0) |
                                (run.commandWordsOn ? CommandWordsBit : 0) |
                                (run.inGraphBlock ? GraphBlockBit : 0) |
                                (run.inPolarBlock ? PolarBlockBit : 0));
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
    line.cells.resize(static_cast<size_t>(top) + 1);
    line.texts.resize(static_cast<size_t>(top) + 1);
    for (int i = 0; i <= top; ++i) {
        const size_t k = static_cast<size_t>(i);
        SlotTemplate& t = line.cells[k];
        t.kind = it.kind[k];
        t.value = it.value[k];
        line.texts[k] = it.Text(i);
    }
    for (const SlotNote& note : rec.notes) {
        if (note.slot < 0 || note.slot > top) continue;
        SlotTemplate& t = line.cells[static_cast<size_t>(note.slot)];
        switch (note.source) {
        case SlotSource::Letter:
        case SlotSource::TwoChar:
            if (t.kind != ikNumVar) continue;
            break;
        case SlotSource::Colour:
            if (t.kind != ikColour) continue;
            break;
        case SlotSource::Expression:
            t.kind = note.kind;
            t.value = note.value;
            t.lineFlags = note.lineFlags;
            line.texts[static_cast<size_t>(note.slot)] = note.text;
            break;
        case SlotSource::Fixed: continue;
        }
        t.source = note.source;
        t.index = static_cast<int16_t>(note.index);
    }
    for (int i = 0; i <= top; ++i) {
        SlotTemplate& t = line.cells[static_cast<size_t>(i)];
        t.text = &line.texts[static_cast<size_t>(i)];
        line.kinds.push_back(t.kind);
        line.values.push_back(t.value);
        line.refs.push_back(t.text);
        if (t.source != SlotSource::Fixed) line.moving.push_back(static_cast<uint8_t>(i));
    }
    while (line.kinds.size() % 4 != 0 && line.kinds.size() <= static_cast<size_t>(MaxItemSlot)) {
        line.kinds.push_back(ikNone);
        line.values.push_back(0);
        line.refs.push_back(&ItemList::EmptySlotText());
    }
    line.exprs = std::move(rec.exprs);
    line.count = count;
}

void BlankSlot(ItemList& it, int i) {
    it.kind[static_cast<size_t>(i)] = ikNone;
    it.shared[static_cast<size_t>(i)] = &ItemList::EmptySlotText();
    it.value[static_cast<size_t>(i)] = 0;
}

// A compiled expression of a replayed line failed: as the plain translation
// fails, the cells after it stay empty.
[[gnu::noinline]] void FailReplay(Session& s, const CachedLine& line, int slot) {
    const SlotTemplate& t = line.cells[static_cast<size_t>(slot)];
    const int top = static_cast<int>(line.cells.size()) - 1;
    for (int j = slot + 1; j <= top; ++j) BlankSlot(s.run.line.items, j);
    SetLineFlags(s.run, t.lineFlags);
    std::string message = "T5: Unrecognised Input ->  ";
    message += *t.text;
    Fail(s, message);
}

// A slot of a replayed line that holds an expression: its compiled code is run.
// False after it failed.
[[gnu::noinline]] bool ReplayExpression(Session& s, TranslationCache& cache, const CachedLine& line,
                                        uint8_t slot) {
    ItemList& it = s.run.line.items;
    const size_t k = slot;
    EvaluateCompiled(s, line.exprs[static_cast<size_t>(line.cells[k].index)], cache.scratch);
    ExprOutcome& out = cache.scratch.outcome;
    if (out.error != 0) {
        FailReplay(s, line, slot);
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

inline int Replay(Session& s, TranslationCache& cache, const CachedLine& line) {
    RunState& run = s.run;
    LineScratch& scratch = run.line;
    ItemList& it = scratch.items;
    const size_t cells = line.kinds.size();
    for (int i = static_cast<int>(cells); i <= scratch.dirtyTop; ++i) BlankSlot(it, i);
    scratch.dirtyTop = static_cast<int>(cells) - 1;
    // Groups of a fixed size are copied in line; a call per array would cost more
    // than the copy.
    const int32_t* kinds = line.kinds.data();
    const double* values = line.values.data();
    const std::string* const* refs = line.refs.data();
    const size_t whole = cells & ~size_t{3};
    for (size_t c = 0; c < whole; c += 4) {
        std::memcpy(&it.kind[c], kinds + c, 4 * sizeof(int32_t));
        std::memcpy(&it.value[c], values + c, 4 * sizeof(double));
        std::memcpy(&it.shared[c], refs + c, 4 * sizeof(const std::string*));
    }
    if (whole != cells) [[unlikely]] { // a line that fills the list
        for (size_t c = whole; c < cells; ++c) {
            it.kind[c] = kinds[c];
            it.value[c] = values[c];
            it.shared[c] = refs[c];
        }
    }
    // The slots that depend on the moment: variables, colours and expressions.
    const VariableStore& v = s.vars;
    for (const uint8_t slot : line.moving) {
        const SlotTemplate& t = line.cells[slot];
        const size_t index = static_cast<size_t>(t.index);
        switch (t.source) {
        case SlotSource::Fixed: break;
        case SlotSource::Letter: it.value[slot] = v.letters[static_cast<size_t>(v.localBase) + index]; break;
        case SlotSource::TwoChar: it.value[slot] = v.twoChar[index]; break;
        case SlotSource::Colour: it.value[slot] = s.colourValues[index]; break;
        case SlotSource::Expression:
            if (!ReplayExpression(s, cache, line, slot)) return -1;
            break;
        }
    }
    run.axisParamMode = line.axisParamAfter;
    run.dataSetParamMode = line.dataSetParamAfter;
    run.noMoreCommands = line.noMoreCommandsAfter;
    return line.count;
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

// TranslateStatement when the line is not noted under these flags (or may not be).
// Kept apart so that the noted case stays a few instructions.
[[gnu::noinline]] int TranslateAfresh(Session& s, TranslationCache& cache, int lineIndex,
                                      std::string_view text, FetchNote* note) {
    const bool listingView = note != nullptr;
    RunState& run = s.run;
    auto withBlanks = [&]() -> std::string_view {
        cache.buffer.assign(text);
        cache.buffer += "  ";
        run.line.dirtyTop = MaxItemSlot; // a plain translation clears every slot
        return cache.buffer;
    };
    // Data rows read the row before them; a line met after a failure evaluates nothing.
    if (run.dataMode || run.Failed() || lineIndex < 0) return TranslateLine(s, withBlanks());
    const uint8_t flags = SteeringFlags(run);
    if (cache.lines.size() <= static_cast<size_t>(lineIndex))
        cache.lines.resize(static_cast<size_t>(lineIndex) + 1);
    LineEntry& entry = cache.lines[static_cast<size_t>(lineIndex)];
    for (CachedLine& line : entry.variants) {
        if (line.flags != flags || line.text != text) continue;
        if (listingView) {
            line.checkedAt = text.data();
            line.checkedEpoch = run.listingEpoch;
            Remember(run, *note, line);
        }
        return Replay(s, cache, line);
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

} // namespace

int TranslateStatement(Session& s, int lineIndex, std::string_view text, FetchNote* note) {
    TranslationCache& cache = CacheOf(s);
    RunState& run = s.run;
    // The common case: a view of a listing line already met there since the
    // listing last changed, under the same flags.
    if (note && !run.dataMode && !run.Failed() && lineIndex >= 0 &&
        static_cast<size_t>(lineIndex) < cache.lines.size()) {
        const uint8_t flags = SteeringFlags(run);
        for (const CachedLine& line : cache.lines[static_cast<size_t>(lineIndex)].variants)
            if (line.flags == flags && line.checkedAt == text.data() &&
                line.checkedEpoch == run.listingEpoch && line.text.size() == text.size()) {
                Remember(run, *note, line);
                return Replay(s, cache, line);
            }
    }
    return TranslateAfresh(s, cache, lineIndex, text, note);
}

int ReplayAtNote(Session& s, const FetchNote& note) {
    RunState& run = s.run;
    const CachedLine* line = note.replayed;
    if (!line || note.replayedGeneration != run.cacheGeneration || run.dataMode || run.Failed() ||
        line->flags != SteeringFlags(run))
        return -2;
    run.statementLine = note.statementLine;
    run.lineIndex = note.next;
    return Replay(s, *static_cast<TranslationCache*>(s.translatorMemory.get()), *line);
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
