#include "engine/Lines.h"

#include "engine/Mapping.h"
#include "run/Session.h"

namespace tavrix {

void AMove(Session& s, double x, double y) {
    GraphicsState& g = s.gfx;
    g.currentPoint = {x, y};
    g.targetPixel = UserToPixel(s, g.currentPoint);
    g.previousPixel = g.currentPixel;
    g.currentPixel = g.targetPixel;
    g.lastPixel = g.targetPixel;
}

void RMove(Session& s, double dx, double dy) {
    AMove(s, s.gfx.currentPoint.x + dx, s.gfx.currentPoint.y + dy);
}

} // namespace tavrix
