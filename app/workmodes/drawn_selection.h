// Where the view draws what may be selected, measured in widget pixels through
// the view's own camera. A view looking straight down with the map's axes
// along the screen's is the top view, where selection keeps its rules in map
// metres; in any other view (turned, tilted or both) a click or a band takes
// what the operator sees under the pointer or inside the band, whether or not
// the pointer lies over the map. GUI thread.
#pragma once

#include "core/line.h"
#include "core/oriented_rect.h"

#include <QPoint>
#include <QPointF>

namespace vemo::kairon::pilot_deck {

class IWorkspaceView;

// How far from a drawn line or band edge the pointer may be and still be on
// it: a line a few metres long drawn a pixel or two wide is otherwise out of
// reach of a hand once the view is zoomed out or tilted.
inline constexpr double pointerReachPixels = 3.0;

class DrawnSelection {
public:
    // press and release: widget pixels of the left button's press and release.
    DrawnSelection(IWorkspaceView& view, const QPoint& press, const QPoint& release);

    // Looking straight down with the map's axes along the screen's, at the press.
    bool topView() const { return topView_; }
    // The pointer strictly between the drawn ends and within reach of the line:
    // r metres across the line where it is drawn, or the pointer's reach in pixels when that is more.
    bool clickHitsLine(const core::Line& line, double r) const;
    // The pointer inside the drawn rectangle, edges included.
    bool clickInsideArea(const core::OrientedRect& rect) const;
    // The map point drawn inside the band, grown by the pointer's reach.
    bool bandHolds(float x, float y) const;

private:
    bool drawn(float x, float y, QPointF& pixel) const;
    double pixelsPerMetre(float x, float y) const;

    IWorkspaceView& view_;
    QPointF release_;
    double minX_, minY_, maxX_, maxY_;
    bool topView_ = false;
};

} // namespace vemo::kairon::pilot_deck
