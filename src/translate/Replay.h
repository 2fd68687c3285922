#pragma once
// The run loop's short way through the line cache, in line: a statement met
// again at its fetch note replays without a call of its own (one would add about
// a fifth to every replayed line). The run loop calls this function and names
// none of the cache's types.

#include "core/RunState.h"
#include "core/Session.h"
#include "translate/CachedLine.h"

namespace tavrix {

// For a statement whose fetch note holds (its epoch and end of reading are the
// run's): when the note's handle names a translation that is still kept (its
// generation is the cache's) and fits the run's flags, the statement is
// replayed from it as TranslateStatement would, the run moves past it as the
// fetch would, and the item count (or -1) is returned. -2, with nothing
// changed, otherwise.
inline int ReplayAtNote(Session& s, const FetchNote& note) {
    RunState& run = s.run;
    auto* cache = static_cast<TranslationCache*>(s.translatorMemory.get());
    // The handle holds while the generation stays: the variant is where it was.
    // (A note that remembers none has generation 0, which the cache never has.)
    if (!cache || note.replayGeneration != cache->generation || run.dataMode || run.Failed())
        return -2;
    const CachedLine& line = cache->lines[static_cast<size_t>(note.statementLine)]
                                 .variants[static_cast<size_t>(note.replayVariant)];
    if (line.flags != SteeringFlags(run)) return -2;
    run.statementLine = note.statementLine;
    run.lineIndex = note.next;
    return ReplayLine(s, line, cache->scratch);
}

} // namespace tavrix
