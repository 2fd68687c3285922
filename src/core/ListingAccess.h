#pragma once
// The core's one way to the host's listing calls. Every line the core inserts or
// appends, and every host call during which other code may change the listing (a
// message box, a trace line), moves the run's listing epoch here, so that the
// fetch notes taken before it stop holding. The host's InsertLine, AppendLine,
// Message and TraceLine are reachable from here alone, and only this class moves
// the epoch: a change that skips it does not compile.

#include <string_view>

#include "core/Session.h"

namespace tavrix {

class ListingAccess {
  public:
    static void Insert(Session& s, int index, std::string_view text) {
        MayHaveChanged(s);
        s.host.InsertLine(index, text);
    }
    static void Append(Session& s, std::string_view text) {
        MayHaveChanged(s);
        s.host.AppendLine(text);
    }
    static BoxAnswer Message(Session& s, BoxKind kind, std::string_view text, BoxButtons buttons) {
        const BoxAnswer answer = s.host.Message(kind, text, buttons);
        MayHaveChanged(s);
        return answer;
    }
    static void Trace(Session& s, int lineIndex, const ItemList& items, int count, bool skipped) {
        s.host.TraceLine(lineIndex, items, count, skipped);
        MayHaveChanged(s);
    }
    // The listing may have changed out of the core's sight: between runs, or
    // before a header is read afresh.
    static void MayHaveChanged(Session& s) { ++s.run.listingEpoch.value_; }
};

} // namespace tavrix
