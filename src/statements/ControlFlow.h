#pragma once
// if/elseif/else/endif, while/endwhile, for/next, repeat/until and halt. They work
// line by line: conditions switch Skipping, loops overwrite the line index.

namespace tavrix {

struct Session;

// if c
void IfStatement(Session& s);
// elseif c
void ElseIfStatement(Session& s);
// else  |  else if c
void ElseStatement(Session& s);
// endif  |  end if   (endIfWords: the two-word form, which reports D14)
void EndIfStatement(Session& s, bool endIfWords);
// while c
void WhileStatement(Session& s);
// endwhile
void EndWhileStatement(Session& s);
// for v = a to b [step s]
void ForStatement(Session& s);
// next
void NextStatement(Session& s);
// repeat
void RepeatStatement(Session& s);
// until c
void UntilStatement(Session& s);
// halt
void HaltStatement(Session& s);

} // namespace tavrix
