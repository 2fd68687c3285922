/*
 * Stores and reads variables by name, resolves longer words to constants or colours, and moves
 * local strings between frames. The inline SetVariable handles plain stores and passes the rest to
 * the slow path here, which repeats the same rules and adds the messages. Letters are indexed from
 * the current frame's base, while two-character variables have one set of slots shared by all
 * frames. String stores are checked against the total length before anything is assigned.
 */
#include "expr/Variables.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/Messages.h"
#include "expr/StringFunctions.h"
#include "core/Session.h"

namespace tavrix {
namespace {

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

// Named constants, then colour names; 0 for a name in neither table.
double NamedValue(const Session& s, std::string_view name) {
    if (const WordEntry* w = LookupWord(name)) {
        // A constant wins over a colour when an entry has both; NamedColour keeps the same order.
        if (w->constant >= 0)
            return w->constant < ConstantsWithExpressionValue ? ConstantItemValues[w->constant]
                                                              : 0.0;
        if (w->colour >= 0)
            return ColourHasExpressionValue(w->colour) ? s.colourValues[w->colour] : 0.0;
    }
    return 0.0;
}

} // namespace

bool SetVariableSlowly(Session& s, std::string_view name, double& number, std::string_view text) {
    if (name.empty() || name.size() > 2) return Fail(s, "M4: Error in setting variable.");
    if (name.size() == 1) {
        const int letter = LetterPosition(name[0]);
        if (!IsLetterPosition(letter)) return EndRunWithError(s); // no box of its own
        // A fitting value is rounded in place, so 2.5 for k becomes 2. For -3e9, OK stores -2.1e9
        // and Abort stores 0; NaN fails the < 0 test and takes the positive limit.
        if (!LetterValueFits(letter, number)) { // beyond the integer range, or NaN
            if (AskOKAbort(s, "M5: Integer Overflow. Set result to +/-2.1e9"))
                number = number < 0 ? -IntegerVariableLimit : IntegerVariableLimit;
            else
                number = 0;
        }
        s.vars.letters[static_cast<size_t>(s.vars.localBase + letter)] = number;
        return true;
    }
    if (name[1] == '$') {
        if (!IsLower(name[0])) return Fail(s, "M6: Error in string variable name.");
        const int slot = name[0] - 'a';
        if (!StringVariableFits(s, slot, text.size())) return false;
        AssignString(s.vars, slot, text);
        number = slot;
        return true;
    }
    // For example, "b7" gives 10 * 1 + 7 = 17.
    const int slot = TwoCharVariableSlot(name);
    if (IsTwoCharSlot(slot)) {
        s.vars.twoChar[static_cast<size_t>(slot)] = number;
        return true;
    }
    return Fail(s, "M7: Error in double character variable name.");
}

int GetVariable(const Session& s, std::string_view name, double& number,
                const std::string** text) {
    if (text) *text = nullptr;
    if (name.empty()) return VarEmptyName;
    if (name.size() == 1) {
        const int letter = LetterPosition(name[0]);
        if (!IsLetterPosition(letter)) return VarBadLetter;
        number = s.vars.letters[s.vars.localBase + letter];
        return VarOk;
    }
    if (name.size() == 2) {
        if (name[1] == '$') {
            if (!IsLower(name[0])) return VarBadName;
            int slot = name[0] - 'a';
            number = slot;
            if (text) *text = &s.vars.strings[slot];
            return VarOk;
        }
        const int slot = TwoCharVariableSlot(name);
        if (!IsTwoCharSlot(slot)) return VarBadName;
        number = s.vars.twoChar[slot];
        return VarOk;
    }
    // An unknown longer name also returns VarOk, with 0, so the status cannot reveal a
    // misspelling.
    number = NamedValue(s, name);
    return VarOk;
}

int NamedColour(std::string_view name) {
    const WordEntry* w = LookupWord(name);
    if (!w || w->constant >= 0 || w->colour < 0 || !ColourHasExpressionValue(w->colour))
        return -1;
    return w->colour;
}

bool ColourWordFault(Session& s, int slot) {
    const ItemList& it = s.run.line.items;
    if (slot >= s.run.line.count || it.Kind(slot) != ikNumExpr) return false;
    const std::string& word = it.Text(slot);
    // One- and two-character words are left to the variable rules.
    if (word.size() < 3 || !IsLower(word[0])) return false;
    for (char c : word)
        if (!IsLower(c) && !(c >= '0' && c <= '9')) return false; // an expression, not a name
    const WordEntry* w = LookupWord(word);
    if (w && (w->constant >= 0 || w->colour >= 0)) return false;
    // The comma discards Fail's result, so the caller gets true for a fault.
    return Fail(s, "S60: \"" + word + "\" is no colour name, constant or variable"), true;
}

void CarryLocalStrings(VariableStore& v, bool opening) {
    for (int i = 0; i < LocalStringCount; ++i) {
        std::string& local = v.strings[static_cast<size_t>(FirstLocalString + i)];
        // localStringBase must already be advanced when opening and not yet reduced when closing,
        // so that both calls reach the same save area.
        std::string& saved = v.strings[static_cast<size_t>(v.localStringBase + FirstLocalString + i)];
        std::string& from = opening ? local : saved;
        std::string& to = opening ? saved : local;
        // Only the overwritten string leaves the total; the moved one stays counted. With 5 bytes
        // moving over 3, the total falls by 3.
        v.stringBytes -= to.size(); // what the frame switch drops
        if (from.empty()) { // the common case: nothing to carry, no swap
            if (!to.empty()) to.clear();
            continue;
        }
        to.swap(from);
        // After the swap, `from` holds the overwritten string, which must go.
        from.clear();
    }
}

} // namespace tavrix
