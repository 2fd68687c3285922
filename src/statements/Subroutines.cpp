#include "statements/Subroutines.h"

#include <string>

#include "expr/StringFunctions.h"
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

// A call that cannot go on: its message names the subroutine. Kept out of
// line, so that a call that goes on builds no message text.
[[gnu::noinline]] void FailCall(Session& s, const char* message, const SubRecord& r) {
    Fail(s, message + r.name);
}

// Opens the frame of a call of record `r` and moves the run to its body; false,
// after D33, when the calls or the local levels nest too deep.
bool OpenCallFrame(Session& s, const SubRecord& r) {
    s.run.lineIndex = r.startLine;
    if (s.control.callDepth >= MaxCallDepth || !OpenLocalFrame(s)) {
        FailCall(s, "D33: Too many local levels nested in call to subroutine ", r);
        return false;
    }
    return true;
}

// A numeric parameter takes its argument in the call's own frame.
void BindNumber(VariableStore& v, int target, double value) {
    v.letters[static_cast<size_t>(v.localBase + target)] = value;
}

// Enters the body of record `index`, its parameters bound, from the call on
// `callLine`; endsub returns to `returnLine`.
void PushCall(ControlState& c, int index, int returnLine, int callLine) {
    c.calls[static_cast<size_t>(c.callDepth++)] = {returnLine, c.currentSub, callLine};
    c.currentSub = index;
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
            r.paramSlot[j] = static_cast<int>(letter);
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
        FailCall(s, "K9: Underflow in local level stack when exiting subroutine ", r);
        return;
    }
    c.currentSub = call.caller;
}

namespace {

// The one way a call binds its arguments, whoever decoded them.
template <class Arguments>
void Call(Session& s, int index, const Arguments& args) {
    if (index < 0) return;
    ControlState& c = s.control;
    const SubRecord& r = c.subs[static_cast<size_t>(index)];
    const int returnLine = s.run.lineIndex;
    if (!OpenCallFrame(s, r)) return;
    // Argument j binds to parameter j's own slot.
    VariableStore& v = s.vars;
    const int count = r.paramCount;
    for (int j = 0; j < count; ++j) {
        const size_t pj = static_cast<size_t>(j);
        const int32_t kind = args.Kind(j);
        const int target = r.paramSlot[pj];
        if (r.paramKind[pj] == ikNumVar) {
            if (IsNumericArgumentKind(kind)) {
                BindNumber(v, target, args.Value(j));
                continue;
            }
        } else if (kind == ikString) {
            const std::string& text = args.Text(j);
            if (!StringVariableFits(s, target, text.size())) {
                s.run.lineIndex = returnLine;
                return;
            }
            AssignString(v, target, text);
            continue;
        } else if (kind == ikStrVar) {
            const double letter = args.Value(j);
            if (letter >= 0 && letter <= 25) {
                // The caller's value, from before the frame saved and cleared v$..z$.
                const int l = static_cast<int>(letter);
                const std::string& text = l >= FirstLocalString
                                              ? v.strings[static_cast<size_t>(v.localStringBase + l)]
                                              : v.strings[static_cast<size_t>(l)];
                if (!StringVariableFits(s, target, text.size())) {
                    s.run.lineIndex = returnLine;
                    return;
                }
                AssignString(v, target, text);
                continue;
            }
        }
        s.run.lineIndex = returnLine;
        FailCall(s, "D34: Error in assigning parameter in subroutine ", r);
        return;
    }
    PushCall(c, index, returnLine, s.run.statementLine);
}

} // namespace

void CallStatement(Session& s, int index, const ItemArguments& args) { Call(s, index, args); }

void CallStatement(Session& s, int index, const NumberArguments& args) { Call(s, index, args); }

} // namespace tavrix
