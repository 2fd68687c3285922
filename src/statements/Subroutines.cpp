#include "statements/Subroutines.h"

#include <string>

#include "expr/Variables.h"
#include "core/Messages.h"
#include "core/Session.h"

namespace tavrix {
namespace {

constexpr int MaxParamSlots = 25; // ItemCount of 25 or more is too many parameters

std::string Lowered(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Names are a few bytes: compared in line rather than through a library call.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

} // namespace

void ClearSubroutineTable(Session& s) {
    for (SubRecord& r : s.control.subs)
        r = SubRecord{};
    ++s.control.subsVersion;
}

void SubStatement(Session& s) {
    ControlState& c = s.control;
    const ItemList& it = s.run.line.items;
    c.subSkipSaved = s.run.skipping;
    s.run.noEvaluation = true;
    if (s.run.skipping) return;
    SubRecord& r = c.subs[static_cast<size_t>(c.subCount)];
    ++c.subsVersion;
    s.run.skipping = true; // the body is skipped at definition
    r.startLine = s.run.lineIndex;
    r.defined = false;
    if (it.Kind(2) != ikString) {
        Fail(s, "B2: Error in naming subroutine " + it.Text(2));
        return;
    }
    r.name = Lowered(it.Text(2));
    if (s.run.line.count >= MaxParamSlots) {
        Fail(s, "B3: Too many parameters in subroutine " + r.name);
        return;
    }
    int count = 0;
    for (int i = 3; i < s.run.line.count; ++i, ++count) {
        const std::string& name = it.Text(i);
        const double letter = it.Value(i);
        const size_t j = static_cast<size_t>(count);
        if (it.Kind(i) == ikNumVar && name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
            r.paramKind[j] = ikNumVar;
            r.paramSlot[j] = name[0] - 'a' + 1;
        } else if (it.Kind(i) == ikStrVar && letter >= FirstLocalString && letter <= 25) {
            r.paramKind[j] = ikStrVar;
            r.paramSlot[j] = letter;
        } else {
            Fail(s, "B4: Error in setting parameters in subroutine " + r.name);
            return;
        }
        r.paramName[j] = name;
    }
    r.paramCount = count;
}

void EndSubStatement(Session& s) {
    ControlState& c = s.control;
    if (s.run.noEvaluation) { // ends a definition
        s.run.noEvaluation = false;
        if (c.subSkipSaved) return; // met while skipping: nothing is defined
        c.subs[static_cast<size_t>(c.subCount)].defined = true;
        ++c.subCount;
        if (c.subCount < MaxSubroutines)
            s.run.skipping = c.subSkipSaved;
        else
            Fail(s, "K8: Subroutine Stack overflow.");
        return;
    }
    if (c.currentSub < 0 || c.callDepth <= 0) return; // no call is active
    const SubRecord& r = c.subs[static_cast<size_t>(c.currentSub)];
    const CallEntry call = c.calls[static_cast<size_t>(--c.callDepth)];
    s.run.lineIndex = call.returnLine;
    if (!CloseLocalFrame(s)) {
        Fail(s, "K9: Underflow in local level stack when exiting subroutine " + r.name);
        return;
    }
    c.currentSub = call.caller;
}

void CallStatement(Session& s) {
    ControlState& c = s.control;
    const ItemList& it = s.run.line.items;
    const std::string& name = it.Text(1);
    if (name.empty()) return; // a lone "@" names nothing
    // The first record of that name. Records change only through the version's
    // keepers, so the one found last time is still the first while it holds.
    int index = c.lastCallIndex;
    if (c.lastCallVersion != c.subsVersion || index > c.subCount ||
        !SameName(c.subs[static_cast<size_t>(index)].name, name)) {
        index = -1;
        for (int i = 0; i <= c.subCount && i < MaxSubroutines; ++i)
            if (SameName(c.subs[static_cast<size_t>(i)].name, name)) {
                index = i;
                break;
            }
        if (index < 0) return; // not defined (yet): the line does nothing
        // A plain run remembers nothing; every run start moves the version, so
        // what an earlier run remembered does not hold in it.
        if (!s.run.plain) {
            c.lastCallIndex = index;
            c.lastCallVersion = c.subsVersion;
        }
    }
    const SubRecord& r = c.subs[static_cast<size_t>(index)];
    const int returnLine = s.run.lineIndex;
    s.run.lineIndex = r.startLine;
    if (c.callDepth >= MaxCallDepth || !OpenLocalFrame(s)) {
        Fail(s, "D33: Too many local levels nested in call to subroutine " + r.name);
        return;
    }
    VariableStore& v = s.vars;
    for (int j = 0; j < r.paramCount; ++j) {
        const int slot = j + 2;
        const int32_t kind = it.Kind(slot);
        const size_t pj = static_cast<size_t>(j);
        if (r.paramKind[pj] == ikNumVar && (IsNumericKind(kind) || kind == ikColour)) {
            v.letters[static_cast<size_t>(v.localBase + static_cast<int>(r.paramSlot[pj]))] =
                it.Value(slot);
            continue;
        }
        std::string& target = v.strings[static_cast<size_t>(r.paramSlot[pj])];
        if (r.paramKind[pj] == ikStrVar && kind == ikString) {
            target = it.Text(slot);
            continue;
        }
        const double letter = it.Value(slot);
        if (r.paramKind[pj] == ikStrVar && kind == ikStrVar && letter >= 0 && letter <= 25) {
            // The caller's value, from before the frame saved and cleared v$..z$.
            const int l = static_cast<int>(letter);
            target = l >= FirstLocalString ? v.strings[static_cast<size_t>(v.localStringBase + l)]
                                           : v.strings[static_cast<size_t>(l)];
            continue;
        }
        s.run.lineIndex = returnLine;
        Fail(s, "D34: Error in assigning parameter in subroutine " + r.name);
        return;
    }
    c.calls[static_cast<size_t>(c.callDepth++)] = {returnLine, c.currentSub};
    c.currentSub = index;
}

} // namespace tavrix
