/*
 * Shows message boxes and turns their answers into whether the run goes on. The box helpers go
 * through ShowBox, which counts the box and passes it to ListingAccess, so that fetch notes taken
 * before it stop holding. Helpers that stop the run finish in EndRunWithError, whose false becomes
 * their own result.
 */
#include "core/Messages.h"

#include <string>

#include "core/ListingAccess.h"
#include "core/Session.h"

namespace tavrix {

BoxAnswer ShowBox(Session& s, BoxKind kind, std::string_view text, BoxButtons buttons) {
    ++s.run.boxesShown;
    return ListingAccess::Message(s, kind, text, buttons);
}

bool EndRunWithError(Session& s) {
    s.run.end = RunEnd::Error;
    return false;
}

bool FailWith(Session& s, std::string_view text, BoxButtons buttons) {
    ShowBox(s, BoxKind::Error, text, buttons);
    return EndRunWithError(s);
}

bool Fail(Session& s, std::string_view text) { return FailWith(s, text, BoxButtons::Abort); }

bool FailOK(Session& s, std::string_view text) { return FailWith(s, text, BoxButtons::OK); }

void NoteOK(Session& s, std::string_view text) { ShowBox(s, BoxKind::Error, text, BoxButtons::OK); }

void Warn(Session& s, std::string_view text) { ShowBox(s, BoxKind::Warning, text, BoxButtons::OK); }

bool AskOKAbort(Session& s, std::string_view text, BoxKind kind) {
    if (ShowBox(s, kind, text, BoxButtons::OKAbort) == BoxAnswer::OK) return true;
    return EndRunWithError(s);
}

bool AskAbortIgnore(Session& s, std::string_view text) {
    // Any answer but Abort goes on, whereas AskOKAbort goes on for OK alone.
    if (ShowBox(s, BoxKind::Warning, text, BoxButtons::AbortIgnore) != BoxAnswer::Abort) return true;
    return EndRunWithError(s);
}

std::string RightAligned(long long value, int width) {
    std::string digits = std::to_string(value);
    // 42 in width 5 gets three leading spaces; 12345 in width 3 stays whole.
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<size_t>(width) - digits.size(), ' ');
    return digits;
}

} // namespace tavrix
