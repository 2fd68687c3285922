/*
 * Lets a listing run without a user: it keeps the lines in memory, answers message boxes by itself
 * and passes boxes and trace lines to callbacks if they are set. Message asks Offers whether the
 * next scripted answer fits the box and otherwise takes the one ByPolicy gives. The boxes it keeps
 * can be read back through BoxTexts.
 */
#include "run/HeadlessHost.h"

#include "expr/NumberText.h"
#include "core/Items.h"

namespace tavrix {
namespace {

// Sets with special captions reuse the general answers: a script replies to RestoreDiscardLater
// with Yes, No or Cancel, and to ReadOnlyAnywayCancel with Yes, Ignore or Cancel.
bool Offers(BoxButtons buttons, BoxAnswer answer) {
    switch (buttons) {
    case BoxButtons::OK: return answer == BoxAnswer::OK;
    case BoxButtons::Abort: return answer == BoxAnswer::Abort;
    case BoxButtons::OKAbort: return answer == BoxAnswer::OK || answer == BoxAnswer::Abort;
    case BoxButtons::AbortIgnore: return answer == BoxAnswer::Abort || answer == BoxAnswer::Ignore;
    case BoxButtons::YesNo: return answer == BoxAnswer::Yes || answer == BoxAnswer::No;
    case BoxButtons::OKCancel: return answer == BoxAnswer::OK || answer == BoxAnswer::Cancel;
    case BoxButtons::RestoreDiscardLater:
        return answer == BoxAnswer::Yes || answer == BoxAnswer::No || answer == BoxAnswer::Cancel;
    case BoxButtons::SaveDiscardCancel:
        return answer == BoxAnswer::Save || answer == BoxAnswer::Discard || answer == BoxAnswer::Cancel;
    case BoxButtons::ReadOnlyAnywayCancel:
        return answer == BoxAnswer::Yes || answer == BoxAnswer::Ignore || answer == BoxAnswer::Cancel;
    }
    return false;
}

// Each answer given here is one that Offers accepts for the same buttons. A box with a single
// button ignores the policy, so an Abort box aborts even under OK.
BoxAnswer ByPolicy(BoxButtons buttons, HeadlessHost::Policy policy) {
    const bool goOn = policy == HeadlessHost::Policy::OK;
    switch (buttons) {
    case BoxButtons::OK: return BoxAnswer::OK;
    case BoxButtons::Abort: return BoxAnswer::Abort;
    case BoxButtons::OKAbort: return goOn ? BoxAnswer::OK : BoxAnswer::Abort;
    case BoxButtons::AbortIgnore: return goOn ? BoxAnswer::Ignore : BoxAnswer::Abort;
    case BoxButtons::YesNo: return goOn ? BoxAnswer::Yes : BoxAnswer::No;
    case BoxButtons::OKCancel: return goOn ? BoxAnswer::OK : BoxAnswer::Cancel;
    case BoxButtons::RestoreDiscardLater: return goOn ? BoxAnswer::Yes : BoxAnswer::Cancel;
    case BoxButtons::SaveDiscardCancel: return goOn ? BoxAnswer::Save : BoxAnswer::Cancel;
    case BoxButtons::ReadOnlyAnywayCancel: return goOn ? BoxAnswer::Yes : BoxAnswer::Cancel;
    }
    return BoxAnswer::OK;
}

} // namespace

void HeadlessHost::InsertLine(int index, std::string_view text) {
    // An index out of range is moved to the nearer end: -3 inserts at the front, one past the
    // count appends.
    if (index < 0) index = 0;
    if (index > LineCount()) index = LineCount();
    lines.insert(lines.begin() + index, std::string(text));
}

BoxAnswer HeadlessHost::Message(BoxKind kind, std::string_view text, BoxButtons buttons) {
    BoxAnswer answer = ByPolicy(buttons, policy);
    // An answer that does not fit stays at the front and holds back those behind it. With No, OK
    // queued, a box with only OK is answered by policy and No waits for a box that offers it.
    if (!scriptedAnswers.empty() && Offers(buttons, scriptedAnswers.front())) {
        answer = scriptedAnswers.front();
        scriptedAnswers.pop_front();
    }
    // Past the limit a box is only counted and onBox is not called, but its answer has been
    // settled already, so the script still moves on.
    if (boxes.size() >= MaxKeptBoxes) {
        ++boxesLeftOut;
        return answer;
    }
    boxes.push_back({kind, std::string(text), buttons, answer});
    if (onBox) onBox(boxes.back());
    return answer;
}

DisplayArea HeadlessHost::SizeDisplayForPage(int pageWidthPx, int pageHeightPx) {
    // One more pixel each way gives room for coordinates 0 to the page size inclusive: 800 by 600
    // gives 801 by 601.
    return {pageWidthPx + 1, pageHeightPx + 1};
}

void HeadlessHost::TraceLine(int lineIndex, const ItemList& items, int itemCount, bool skipped) {
    if (!onTrace) return;
    std::string out = "line " + std::to_string(lineIndex) + (skipped ? " (skipped):" : ":");
    // The slot just after the items is looked at too, as far as the list reaches, and shows up
    // only if its kind is not 0.
    const int last = itemCount > MaxItemSlot ? MaxItemSlot : itemCount;
    for (int i = 0; i <= last; ++i) {
        if (items.Kind(i) == 0 && i != 0 && i == last) break; // the empty slot after the items
        if (i == 0 && items.Kind(0) == 0) continue;
        out += "\n  [" + std::to_string(i) + "] kind " + std::to_string(items.Kind(i)) + " \"" +
               items.Text(i) + "\" " + ShortestNumber(items.Value(i));
    }
    onTrace(out);
}

std::vector<std::string> HeadlessHost::BoxTexts() const {
    std::vector<std::string> texts;
    for (const Box& b : boxes) texts.push_back(b.text);
    return texts;
}

std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    // A line end closes a line and opens none, so "a\n" gives one line, "a\n\nb" three with an
    // empty one between, and empty input none.
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        size_t stop = end;
        // Drops one carriage return before the line end; the bound keeps an empty line from
        // looking back into the one before.
        if (stop > start && bytes[stop - 1] == '\r') --stop;
        lines.emplace_back(bytes, start, stop - start);
        start = end + 1;
    }
    return lines;
}

} // namespace tavrix
