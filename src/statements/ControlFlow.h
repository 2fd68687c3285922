#pragma once
// if/elseif/else/endif, while/endwhile, for/next, repeat/until and halt. They work
// line by line: conditions switch Skipping, loops overwrite the line index.

#include <cstdint>

namespace tavrix {

struct Session;

// The condition of if, elseif, while and until as the line gives it: its item
// kind (a condition that is no number fails the statement) and its value.
struct Condition {
    int32_t kind;
    double value;
};

// if c
void IfStatement(Session& s);
void IfStatement(Session& s, Condition c);
// elseif c
void ElseIfStatement(Session& s);
void ElseIfStatement(Session& s, Condition c);
// else  |  else if c
void ElseStatement(Session& s);
// endif  |  end if   (endIfWords: the two-word form, which reports D14)
void EndIfStatement(Session& s, bool endIfWords);
// while c
void WhileStatement(Session& s);
void WhileStatement(Session& s, Condition c);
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
void UntilStatement(Session& s, Condition c);
// halt
void HaltStatement(Session& s);

} // namespace tavrix
