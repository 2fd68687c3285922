#pragma once
// set keyword [argument] keyword [argument] ...: line, fill, text and arrow
// settings, applied at once to the canvas pen, brush and font.

namespace tavrix {

struct Session;

// Carries out the keywords from slot 2 on (slot 2 is known to be a set keyword).
void SetCommand(Session& s);

} // namespace tavrix
