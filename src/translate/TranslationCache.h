#pragma once
// Translate once: a statement that runs again under the same translator flags is
// not translated again. The first translation under a flag state is plain; the
// second notes which slots depend on the moment (variables, colours, expressions)
// and compiles the expressions; later ones replay that: fixed slots are copied,
// the others read their variables and run their compiled expressions. A line is
// replayed only when its text is the text it was noted from, so a listing that
// changes (between runs or during one) never meets a stale translation. A line
// whose translation showed a message, and every data row, is translated plainly.

#include <string_view>

namespace tavrix {

struct FetchNote;
struct Session;

// Translates the statement that starts at listing line `lineIndex`. `text` is
// the statement with its continuation lines joined and its tabs made blanks,
// without the two blanks TranslateLine expects. Items, item count, messages and
// flags are those of TranslateLine(s, text + "  "). A `note` says that `text` is
// a view of the listing's own line, the one that note was just taken of, whose
// bytes stay as they are while the listing epoch stays: the note remembers
// the translation replayed, and while it holds the run loop replays the
// statement from it without asking again (ReplayAtNote, translate/Replay.h).
int TranslateStatement(Session& s, int lineIndex, std::string_view text,
                       FetchNote* note = nullptr);

// Forgets every noted line. Never needed for soundness (texts are compared);
// it returns the memory.
void ForgetTranslations(Session& s);

// The bytes the noted lines take, for tests of the memory bound.
size_t TranslationCacheBytes(const Session& s);

} // namespace tavrix
