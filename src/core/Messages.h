#pragma once
// The one choke point for messages: every box goes through the host, and the
// helpers that stop the run make its end RunEnd::Error. Helpers returning bool
// return false so that callers can write `return Fail(s, ...);`.

#include <string_view>

#include "core/Host.h"

namespace tavrix {

struct Session;

BoxAnswer ShowBox(Session& s, BoxKind kind, std::string_view text, BoxButtons buttons);

// Ends the run with an error: every failure, with a box or without, comes here.
bool EndRunWithError(Session& s);

// Error box with the buttons given; whatever the answer, the run ends with an
// error.
bool FailWith(Session& s, std::string_view text, BoxButtons buttons);
// Error box with an Abort button; ends the run with an error.
bool Fail(Session& s, std::string_view text);
// Error box with an OK button; ends the run with an error.
bool FailOK(Session& s, std::string_view text);
// Error box with an OK button; the run goes on.
void NoteOK(Session& s, std::string_view text);
// Warning box with an OK button; the run goes on.
void Warn(Session& s, std::string_view text);
// Box with OK and Abort: true for OK; Abort ends the run with an error.
bool AskOKAbort(Session& s, std::string_view text, BoxKind kind = BoxKind::Error);
// Warning box with Abort and Ignore: true for Ignore; Abort ends the run with an
// error.
bool AskAbortIgnore(Session& s, std::string_view text);

// While one lives, no box is shown: each is caught and answered Abort, and the
// run's end is set back as it was when the holder goes. For a value worked out
// many times over (the samples of a curve, a test on every row of a table), where
// one that would need a message has no value and the caller says so once.
class HeldBoxes {
  public:
    explicit HeldBoxes(Session& s);
    ~HeldBoxes();
    HeldBoxes(const HeldBoxes&) = delete;
    HeldBoxes& operator=(const HeldBoxes&) = delete;
    // True when a box was caught since the last call (or the holder's start);
    // the run's end is set back for the next value.
    bool Caught();

  private:
    Session& s_;
    unsigned long long seen_;
    int endBefore_;
};

// The integer right-aligned in a field of `width` characters.
std::string RightAligned(long long value, int width);

} // namespace tavrix
