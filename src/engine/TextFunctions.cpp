#include "engine/TextFunctions.h"

#include <string_view>

#include "core/Messages.h"
#include "core/Session.h"
#include "engine/Text.h"

namespace tavrix {
namespace {

// Width or height of a string on the picture, in centimetres. A number, or no
// fonts to measure with, shows `message` in an Abort box.
void MeasureInto(Session& s, Value* a, bool height, std::string_view message) {
    double widthPx = 0, heightPx = 0;
    if (!a[0].isString || !MeasureText(s, a[0].text, widthPx, heightPx)) {
        Fail(s, message);
        return;
    }
    a[0].SetNumber((height ? heightPx : widthPx) / s.gfx.pixelsPerCm);
}

} // namespace

void FnTwidth(Session& s, Value* a) {
    MeasureInto(s, a, false, "M84: Error in argument of Twidth function");
}

void FnTheight(Session& s, Value* a) {
    MeasureInto(s, a, true, "M85: Error in argument of Theight function");
}

} // namespace tavrix
