/*
 * Carries out a set line, which may hold several keywords with their arguments. The loop walks the
 * slots from 2 on, takes one as a keyword, reads the argument in the next slot and passes it to
 * the matching engine setter. Most bad arguments fail the run and thereby end the loop, leaving
 * the settings already made in place; the arrow settings mostly warn and fall back to a default.
 * The fill pattern is rebuilt once, after the whole line has been read.
 */
#include "statements/SetCommand.h"

#include <cmath>

#include "engine/Settings.h"
#include "expr/MathFunctions.h"
#include "expr/Variables.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/Numbers.h"

namespace tavrix {
namespace {

// A colour argument: a numeric argument or a colour name, rounded.
bool ColourArgument(const ItemList& it, int slot, int32_t& colour) {
    // Colour names are let through beside the numeric kinds, as their items carry a number in the
    // same value field.
    if (!IsNumericKind(it.Kind(slot)) && it.Kind(slot) != ikColour) return false;
    colour = ColourNumber(it.Value(slot));
    return true;
}

// Leaves `value` untouched when the slot is not numeric, so callers use it only after a true
// result.
bool NumberArgument(const ItemList& it, int slot, double& value) {
    if (!IsNumericKind(it.Kind(slot))) return false;
    value = it.Value(slot);
    return true;
}

// A keyword whose colour goes through `setter`. A bad argument shows `message`:
// an error box that stops the run, or, for the arrow colours, a warning after
// which the colour is black and the run goes on.
enum class OnBadColour { Stop, WarnBlack };
void ColourSetting(Session& s, int slot, void (*setter)(Session&, int32_t), const char* message,
                   OnBadColour bad) {
    // When this reports a fault, neither the message nor the setter below is reached, so the old
    // colour stays.
    if (ColourWordFault(s, slot)) return;
    int32_t colour = 0;
    if (ColourArgument(s.run.line.items, slot, colour)) {
        setter(s, colour);
    } else if (bad == OnBadColour::Stop) {
        Fail(s, message);
    } else {
        Warn(s, message);
        // The setter is called even for a bad argument, so an arrow colour set earlier does not
        // survive the warning.
        setter(s, 0);
    }
}

// The arrow style numbers of the set keywords 23..34, in keyword order.
constexpr int ArrowStyleOfKeyword[12] = {3, 4, 5, 6, 7, 8, 0, 1, 2, 9, 10, 11};

} // namespace

void SetCommand(Session& s) {
    const ItemList& it = s.run.line.items;
    // Remembers a valid fill style until the end of the line, because a colour may follow it: with
    // the style in slot 3 and a fill colour in slot 5, rebuilding at once would use the old
    // colour.
    bool fillStyleSet = false;
    int i = 2;
    while (i < s.run.line.count && !s.run.Failed()) {
        // Moves past the keyword, so in the switch i stands on its argument. With keywords in
        // slots 2 and 4, the first reads slot 3 and leaves i at 4.
        const double kw = std::trunc(it.Value(i++));
        // Written as a negated range so that NaN is passed over too; it also keeps the cast below
        // within the keyword table.
        if (!(kw >= 0 && kw < static_cast<double>(SetKeywordNames.size()))) continue;
        const int keyword = static_cast<int>(kw);
        double number = 0;
        // Each keyword with an argument consumes its slot, also when it is wrong.
        switch (keyword) {
        case setkw::FontColor:
            ColourSetting(s, i++, SetFontColour, "S11: Illegal font colour parameter ", OnBadColour::Stop);
            break;
        case setkw::FillStyle:
            if (NumberArgument(it, i++, number)) {
                SetFillStyle(s, SaturatingInt(number));
                fillStyleSet = true;
            } else {
                Fail(s, "S12: Illegal fill style parameter");
            }
            break;
        case setkw::FillColor:
            ColourSetting(s, i++, SetFillColour, "S13: Illegal fill colour parameter ", OnBadColour::Stop);
            break;
        case setkw::Font:
            // The test already moves i on, hence i - 1 for the text of the same slot.
            if (it.Kind(i++) == ikString)
                SetFontName(s, it.Text(i - 1));
            else
                Fail(s, "S14: Expecting a font name");
            break;
        case setkw::Hei:
            if (NumberArgument(it, i++, number))
                SetFontHeight(s, number);
            else
                Fail(s, "S15: Expecting a font height");
            break;
        case setkw::LineWidth:
            if (NumberArgument(it, i++, number))
                SetLineWidth(s, number);
            else
                Fail(s, "S16: Illegal line width parameter ");
            break;
        case setkw::LineStyle:
            if (NumberArgument(it, i++, number))
                SetLineStyle(s, SaturatingInt(number));
            else
                Fail(s, "S17: Illegal line style parameter ");
            break;
        case setkw::LineColor:
            ColourSetting(s, i++, SetLineColour, "S18: Illegal line colour parameter ", OnBadColour::Stop);
            break;
        case setkw::ArrowStyle:
            // i is not advanced in the test because the slot is read again below; the ++i after
            // both branches consumes it.
            if (it.Kind(i) == ikSetKeyword) {
                const int style = static_cast<int>(it.Value(i));
                // Bounds the index into the 12-entry table: the first style name gives entry 0,
                // which is style 3, and the seventh gives entry 6, which is style 0. A set keyword
                // outside the range leaves the style as it was.
                if (style >= setkw::FirstArrowStyleName && style <= setkw::LastArrowStyleName)
                    SetArrowStyle(s, ArrowStyleOfKeyword[style - setkw::FirstArrowStyleName]);
            } else {
                Warn(s, "S19: Error in setting arrow style - set as Norman");
                SetArrowStyle(s, 0);
            }
            ++i;
            break;
        case setkw::ArrowLineColor:
            ColourSetting(s, i++, SetArrowLineColour, "S20: Error in setting Arrow line colour - set to black",
                          OnBadColour::WarnBlack);
            break;
        case setkw::ArrowFillColor:
            ColourSetting(s, i++, SetArrowFillColour, "S21: Error in setting Arrow fill colour - set to black",
                          OnBadColour::WarnBlack);
            break;
        case setkw::ArrowSize:
            // A wrong size does not stop the run: like the arrow colours it gets a warning and a
            // fixed value.
            if (NumberArgument(it, i++, number)) {
                SetArrowSize(s, number);
            } else {
                Warn(s, "S22: Error in setting Arrow size - set to 0.25");
                SetArrowSize(s, 0.25);
            }
            break;
        case setkw::Fill2Color:
            ColourSetting(s, i++, SetFill2Colour, "S23: Illegal 2nd fill colour ", OnBadColour::Stop);
            break;
        case setkw::FillBColor:
            ColourSetting(s, i++, SetFillBackColour, "S24: Illegal background fill colour ", OnBadColour::Stop);
            break;
        case setkw::Color:
            ColourSetting(s, i++, SetAllColours, "S25: Illegal arrow colour ", OnBadColour::Stop);
            break;
        case setkw::Antialias: {
            const bool word = it.Kind(i) == ikSetKeyword;
            // A plain number is refused even if it equals the index of "on" or "off": without a
            // keyword in the slot, choice is -1, which matches neither.
            const int choice = word ? static_cast<int>(it.Value(i)) : -1;
            ++i;
            if (choice == setkw::On || choice == setkw::Off)
                s.gfx.picture.antialias = choice == setkw::On;
            else
                Fail(s, "S26: Expecting on or off after antialias");
            break;
        }
        default: break; // cap, join, dash length and the like: accepted, no effect
        }
    }
    // Colours set anywhere on the line count for the pattern.
    if (fillStyleSet) RebuildFillPattern(s);
}

} // namespace tavrix
