/*
 * Routes messages through ShowBox, which asks the host or, while a HeldBoxes lives, counts the box
 * and answers Abort. Failing helpers, and questions answered Abort, set run.end to Error and
 * return false. HeldBoxes undoes that end, so one failed value does not stop the run.
 */
#include "core/Messages.h"

#include <string>

#include "core/ListingAccess.h"
#include "core/Session.h"

namespace tavrix {

BoxAnswer ShowBox(Session& s, BoxKind kind, std::string_view text, BoxButtons buttons) {
    ++s.run.boxesShown;
    // A depth, not a flag, so holders can nest; caughtText keeps only the latest text.
    if (s.run.boxesHeld > 0) {
        ++s.run.boxesCaught;
        s.run.caughtText.assign(text);
        return BoxAnswer::Abort;
    }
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
    // Any answer but Abort goes on, whereas AskOKAbort needs OK.
    if (ShowBox(s, BoxKind::Warning, text, BoxButtons::AbortIgnore) != BoxAnswer::Abort) return true;
    return EndRunWithError(s);
}

HeldBoxes::HeldBoxes(Session& s)
    : s_(s), seen_(s.run.boxesCaught), endBefore_(static_cast<int>(s.run.end)) {
    ++s_.run.boxesHeld;
}

HeldBoxes::~HeldBoxes() {
    --s_.run.boxesHeld;
    s_.run.end = static_cast<RunEnd>(endBefore_);
}

bool HeldBoxes::Caught() {
    // The end is compared too, since EndRunWithError without a box leaves the count unchanged.
    const bool caught = s_.run.boxesCaught != seen_ || s_.run.end != static_cast<RunEnd>(endBefore_);
    seen_ = s_.run.boxesCaught;
    s_.run.end = static_cast<RunEnd>(endBefore_);
    return caught;
}

std::string RightAligned(long long value, int width) {
    std::string digits = std::to_string(value);
    // Compared as int, so a negative width pads nothing; 42 in width 5 gets three spaces, 1234 in
    // width 3 stays whole.
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<size_t>(width) - digits.size(), ' ');
    return digits;
}

} // namespace tavrix
