#include "core/Messages.h"

#include <string>

#include "core/Session.h"

namespace tavrix {

BoxAnswer ShowBox(Session& s, BoxKind kind, std::string_view text, BoxButtons buttons) {
    ++s.run.boxesShown;
    const BoxAnswer answer = s.host.Message(kind, text, buttons);
    ++s.run.listingEpoch;
    return answer;
}

bool Fail(Session& s, std::string_view text) {
    ShowBox(s, BoxKind::Error, text, BoxButtons::Abort);
    s.run.end = RunEnd::Error;
    return false;
}

bool FailOK(Session& s, std::string_view text) {
    ShowBox(s, BoxKind::Error, text, BoxButtons::OK);
    s.run.end = RunEnd::Error;
    return false;
}

void NoteOK(Session& s, std::string_view text) { ShowBox(s, BoxKind::Error, text, BoxButtons::OK); }

void Warn(Session& s, std::string_view text) { ShowBox(s, BoxKind::Warning, text, BoxButtons::OK); }

bool AskOKAbort(Session& s, std::string_view text, BoxKind kind) {
    if (ShowBox(s, kind, text, BoxButtons::OKAbort) == BoxAnswer::OK) return true;
    s.run.end = RunEnd::Error;
    return false;
}

std::string RightAligned(long long value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<size_t>(width) - digits.size(), ' ');
    return digits;
}

} // namespace tavrix
