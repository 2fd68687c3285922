#include "translate/TranslationCache.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/KeywordTables.h"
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

static_assert(RunState::SteeringStates <= 16, "one bit of LineEntry::seen per flag state");
static_assert(MaxItemSlot < 256, "a MovingSlot holds its slot in a byte");

TranslationCache& CacheOf(Session& s) {
    if (!s.translatorMemory) s.translatorMemory = std::make_unique<TranslationCache>();
    return static_cast<TranslationCache&>(*s.translatorMemory);
}

// Before kept translations go or move (FetchNote::replayLine): the items
// may point at their texts, so they take copies, and the handles the fetch notes
// hold stop holding.
void Drop(Session& s, TranslationCache& cache) {
    s.run.line.items.OwnTexts();
    s.run.line.previous.OwnTexts();
    ++cache.generation;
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
        case SlotSource::Fixed:
        case SlotSource::Call: continue;
        }
        moving[k].source = note.source;
        moving[k].index = static_cast<int16_t>(note.index);
    }
    if (kinds[1] == ikCall) moving[1].source = SlotSource::Call;
    bool quiet = kinds[1] == ikControl && moving[1].source == SlotSource::Fixed;
    int expressions = 0;
    for (size_t k = 0; k < cells; ++k) {
        if (moving[k].source == SlotSource::Fixed) continue;
        if (moving[k].source == SlotSource::Expression) {
            quiet = false;
            ++expressions;
        }
        moving[k].slot = static_cast<uint8_t>(k);
        line.moving.push_back(moving[k]);
    }
    if (kinds[1] == ikControl && moving[1].source == SlotSource::Fixed) {
        line.shortWay = ShortWay::ControlWord;
        line.controlWord = static_cast<int8_t>(values[1]);
        line.computesNothing = quiet;
        // Its operand (slot 2), for a statement that reads nothing else, where no
        // expression after it is to be worked out.
        const int own = moving[2].source == SlotSource::Expression ? 1 : 0;
        if (count >= 3 && expressions == own) {
            line.hasOperand = true;
            line.operand = {moving[2].source, moving[2].index, values[2]};
            line.operandKind = moving[2].source == SlotSource::Expression ? ikNumExpr : kinds[2];
        }
    }
    // A call whose arguments (slots 2 on) are all numbers, with nothing after
    // them, notes where each comes from: handed over alone they read as the
    // items would.
    const size_t args = count > 2 ? static_cast<size_t>(count) - 2 : 0;
    if (kinds[1] == ikCall && args <= static_cast<size_t>(MaxSubParams) && args + 2 <= cells) {
        bool numbers = true;
        for (size_t k = 2; k < args + 2; ++k)
            if (moving[k].source == SlotSource::Fixed && !IsNumericArgumentKind(kinds[k]))
                numbers = false;
        for (size_t k = args + 2; k < cells; ++k)
            if (kinds[k] != ikNone) numbers = false;
        for (size_t k = 2; numbers && k < args + 2; ++k)
            line.callArgs.push_back({moving[k].source, moving[k].index, values[k]});
        if (numbers) line.shortWay = ShortWay::Call;
    }
    if (IsNumericAssignment(it) && expressions == 1 && cells > 3 &&
        moving[3].source == SlotSource::Expression) {
        line.shortWay = ShortWay::Assignment;
        line.assignedExpr = moving[3].index;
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

// A short way whose expression is not a plain number would give up on every
// line: the line takes the full way at once.
void KeepShortWaysThatCanRun(CachedLine& line) {
    auto plain = [&](size_t index) { return line.exprs[index].plainNumeric; };
    if (line.hasOperand && line.operand.source == SlotSource::Expression &&
        !plain(static_cast<size_t>(line.operand.index)))
        line.hasOperand = false;
    if (line.shortWay == ShortWay::ControlWord && !line.computesNothing && !line.hasOperand)
        line.shortWay = ShortWay::None;
    if (line.shortWay == ShortWay::Assignment && !plain(static_cast<size_t>(line.assignedExpr)))
        line.shortWay = ShortWay::None;
    if (line.shortWay == ShortWay::Call)
        for (const CachedLine::CallArgument& a : line.callArgs)
            if (a.source == SlotSource::Expression && !plain(static_cast<size_t>(a.index)))
                line.shortWay = ShortWay::None;
}

// A compiled expression of a replayed line failed: as the plain translation
// fails, the cells after it stay empty.
[[gnu::noinline]] void FailReplay(Session& s, const CachedLine& line, const MovingSlot& m) {
    const int top = static_cast<int>(line.texts.size()) - 1;
    for (int j = m.slot + 1; j <= top; ++j) BlankSlot(s.run.line.items, j);
    s.run.SetFlagsAfterLine(m.lineFlags);
    FailUnrecognisedInput(s, line.texts[m.slot]);
}

void Store(Session& s, TranslationCache& cache, int lineIndex, CachedLine&& line) {
    const size_t bytes = line.Bytes();
    if (cache.bytes + bytes > CacheBudgetBytes) {
        Drop(s, cache);
        cache.lines.clear();
        cache.lines.shrink_to_fit();
        cache.bytes = 0;
        if (bytes > CacheBudgetBytes) return;
    }
    if (cache.lines.size() <= static_cast<size_t>(lineIndex))
        cache.lines.resize(static_cast<size_t>(lineIndex) + 1);
    std::vector<CachedLine>& variants = cache.lines[static_cast<size_t>(lineIndex)].variants;
    for (auto v = variants.begin(); v != variants.end(); ++v) {
        if (v->steering != line.steering) continue;
        Drop(s, cache);
        cache.bytes -= v->Bytes();
        variants.erase(v);
        break;
    }
    // A translation that the growing list moves elsewhere is one that goes.
    if (variants.size() == variants.capacity()) Drop(s, cache);
    cache.bytes += bytes;
    variants.push_back(std::move(line));
}

// The fetch note of the statement just replayed from variant `variant` of its
// line remembers it, so that the next time the run loop can replay it at once
// (ReplayAtNote). The note is the one the statement was just fetched by, under
// the current listing epoch.
void Remember(const TranslationCache& cache, FetchNote& note, size_t variant) {
    note.replayLine = &cache.lines[static_cast<size_t>(note.statementLine)].variants[variant];
    note.replayGeneration = cache.generation;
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
    const uint32_t steering = run.SteeringWord();
    if (cache.lines.size() <= static_cast<size_t>(lineIndex))
        cache.lines.resize(static_cast<size_t>(lineIndex) + 1);
    LineEntry& entry = cache.lines[static_cast<size_t>(lineIndex)];
    for (size_t v = 0; v < entry.variants.size(); ++v) {
        const CachedLine& line = entry.variants[v];
        if (line.steering != steering || line.text != text) continue;
        // The note's handle names the variant within the note's own line.
        if (note && note->statementLine == lineIndex) Remember(cache, *note, v);
        return ReplayLine(s, line, cache.scratch);
    }

    const auto bit = static_cast<uint16_t>(1u << RunState::SteeringState(steering));
    if (!(entry.seen & bit)) { // once is no loop: note nothing yet
        entry.seen |= bit;
        return TranslateLine(s, withBlanks());
    }
    const unsigned long long boxes = run.boxesShown;
    const int count = TranslateLineRecorded(s, withBlanks(), cache.recording);
    if (count < 0 || run.Failed() || run.boxesShown != boxes) return count;
    CachedLine line;
    line.text.assign(text);
    line.steering = steering;
    line.flagsAfter = run.FlagsAfterLine();
    BuildTemplate(run.line.items, count, cache.recording, line);
    for (CompiledExpr& code : line.exprs) PrepareCompiled(s, code);
    KeepShortWaysThatCanRun(line);
    Store(s, cache, lineIndex, std::move(line));
    return count;
}

bool TakeExpressionOutcome(Session& s, const CachedLine& line, const MovingSlot& m,
                           ExprOutcome& out) {
    ItemList& it = s.run.line.items;
    const size_t k = m.slot;
    if (out.error != 0) {
        FailReplay(s, line, m);
        return false;
    }
    it.kind[k] = ikStrExpr;
    it.text[k].swap(out.text);
    it.shared[k] = nullptr;
    it.value[k] = 0;
    return true;
}

void ForgetTranslations(Session& s) {
    if (!s.translatorMemory) return;
    // The record stays, so that its generation goes on moving: a handle taken
    // before can never hold again.
    TranslationCache& cache = CacheOf(s);
    Drop(s, cache);
    cache.lines.clear();
    cache.lines.shrink_to_fit();
    cache.bytes = 0;
    cache.recording.Clear();
    cache.buffer = std::string();
}

size_t TranslationCacheBytes(const Session& s) {
    if (!s.translatorMemory) return 0;
    return static_cast<const TranslationCache&>(*s.translatorMemory).bytes;
}

} // namespace tavrix
