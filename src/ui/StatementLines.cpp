/*
 * Builds listing lines for line style, colour, width, fonts and image placement as plain strings;
 * nothing is kept between calls. Every colour goes through HexColour, and text passed as `typed`
 * goes in unchanged.
 */
#include "ui/StatementLines.h"

#include <cstdio>

#include "expr/NumberText.h"
#include "core/Messages.h"
#include "engine/Settings.h"

namespace tavrix::ui {

std::string HexColour(int32_t colour) {
    char digits[16];
    // The cast shows a negative colour as its 32 bits, so -1 gives $FFFFFFFF. The "$", 8 digits
    // and the closing zero take 10 of the 16 bytes.
    std::snprintf(digits, sizeof digits, "$%08X", static_cast<uint32_t>(colour));
    return digits;
}

std::string LineStyleStatement(int style, bool appended) {
    return (appended ? " Set linestyle " : " Set Linestyle ") + RightAligned(style, 2);
}

std::string LineColourStatement(int32_t colour) { return " Set LineColor " + HexColour(colour); }

std::string LineWidthStatement(const std::string& typed) { return " Set LineWidth " + typed; }

std::string FontStatement(const std::string& name, int points, int32_t colour) {
    return " Set Font \"" + name + "\"  Hei " + FormatNumber(points / PointsPerCm, 10, 6) + " fontcolor " +
           HexColour(colour) + "  ";
}

std::string FontNameStatement(const std::string& name) { return " Set Font \"" + name + "\" "; }

std::string FontColourStatement(int32_t colour) { return " Set FontColor " + HexColour(colour); }

std::string FontHeightStatement(const std::string& typed) { return " Set hei  " + typed; }

std::string DisplayAtStatement(double x, double y, int width, int decimals, const std::string& file) {
    // Both coordinates share one width and one count of decimals.
    return "Displayat  " + FormatNumber(x, width, decimals) + " " + FormatNumber(y, width, decimals) +
           "  \"" + file + "\"";
}

} // namespace tavrix::ui
