#include "core/ListingWarnings.h"

#include <string>
#include <utility>

#include "core/Items.h"
#include "core/KeywordTables.h"
#include "core/Session.h"

namespace tavrix {
namespace {

// Tells the host once per line and key.
void Tell(Session& s, std::string_view key, const std::string& text) {
    RunState& run = s.run;
    for (const auto& [line, told] : run.warned)
        if (line == run.statementLine && told == key) return;
    run.warned.emplace_back(run.statementLine, std::string(key));
    s.host.Warning(run.statementLine, text);
}

} // namespace

void NoteNameReadAsZero(Session& s, std::string_view name, bool call) {
    if (!s.run.warn || s.run.dataMode) return;
    if (!call) {
        // Named constants and colours beyond those with a value read 0 by design.
        const WordEntry* w = LookupWord(name);
        if (w && (w->constant >= 0 || w->colour >= 0)) return;
    }
    const std::string shown = call ? std::string(name) + "(" : std::string(name);
    Tell(s, shown,
         call ? "warning: " + shown + " reads 0 - there is no function " + std::string(name)
              : "warning: " + shown + " reads 0 - it is no variable, constant or colour");
}

void NoteLineWithoutStatement(Session& s, const ItemList& items) {
    if (!s.run.warn || s.run.dataMode) return;
    switch (items.Kind(1)) {
    case ikConstant:
    case ikNumber:
    case ikNumExpr:
    case ikString:
    case ikStrExpr: break;
    default: return; // an empty line, a label alone, a word of a block's own
    }
    const std::string& word = items.Text(1);
    Tell(s, "\x01statement", // no name holds this byte
         "warning: the line is only an expression and does nothing - " + word +
             " is no statement");
}

} // namespace tavrix
