#pragma once
// The looks of a graph ("style classic", the settings as they stand, and "style
// modern"). The modern look is written into the graph's records when its line
// runs, so that the lines after it may change any part of it; what depends on
// the finished layout (the title's place, names centred on their ticks, the
// colours of the sets the listing left without one, smooth drawing) is done
// when the graph is drawn.

#include <string>

namespace tavrix {

struct Session;

// style classic|modern (graph and polar blocks).
void StyleStatement(Session& s, bool polar);

// The text size (pixels) of the modern look's labels at the page's pixels per
// cm: never under 9.
double ModernLabelSize(double pixelsPerCm);

// Draws the graph title at (x, y) (its cell's top-left corner), or, in the
// modern look, centred on centreX and kept inside the graph area from left to
// right (a title too wide for it is written smaller).
void PlaceGraphTitle(Session& s, double x, double y, double centreX, double left, double right);

// Drawing smooth while it lives (in the modern look), as it was afterwards.
class GraphSmoothing {
public:
    explicit GraphSmoothing(Session& s);
    ~GraphSmoothing();
    GraphSmoothing(const GraphSmoothing&) = delete;
    GraphSmoothing& operator=(const GraphSmoothing&) = delete;

private:
    Session& s_;
    bool kept_;
};

} // namespace tavrix
