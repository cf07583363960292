/*
 * Decides whether a click or a dragged band selects a line, an area or a map point, by comparing
 * where the view draws them with the pointer in pixels. The constructor grows press and release
 * into a band and settles once, at the press, whether this is the top view. The queries project
 * map points anew through drawn(), so the view must outlive this object, and what the view cannot
 * draw is not hit.
 */
#include "workmodes/drawn_selection.h"

#include "host_api/workspace/i_workspace_view.h"

#include <algorithm>
#include <cmath>

namespace vemo::kairon::pilot_deck {
namespace {

// The sign tells on which side of a the vector b lies: (1, 0) with (0, 1) gives 1, swapped -1.
double drawnCross(const QPointF& a, const QPointF& b)
{
    return a.x() * b.y() - a.y() * b.x();
}

} // namespace

DrawnSelection::DrawnSelection(IWorkspaceView& view, const QPoint& press, const QPoint& release)
    : view_(view), release_(release), minX_(std::min(press.x(), release.x()) - pointerReachPixels),
      minY_(std::min(press.y(), release.y()) - pointerReachPixels),
      maxX_(std::max(press.x(), release.x()) + pointerReachPixels),
      maxY_(std::max(press.y(), release.y()) + pointerReachPixels)
{
    // A metre along each map axis from the press: in the top view they are
    // drawn as equal steps along the screen's axes.
    float at[2] = {0, 0};
    QPointF origin, alongX, alongY;
    // A press off the map, or a step that is not drawn, leaves topView_ false.
    if (!view_.screenToMap(press.x(), press.y(), at) || !drawn(at[0], at[1], origin) ||
        !drawn(at[0] + 1, at[1], alongX) || !drawn(at[0], at[1] + 1, alongY))
        return;
    const QPointF x = alongX - origin;
    const QPointF y = alongY - origin;
    const double lengthX = std::hypot(x.x(), x.y());
    const double lengthY = std::hypot(y.x(), y.y());
    // One percent of the longer step: at 50 pixels per metre an axis may stray by half a pixel.
    const double slack = 0.01 * std::max(lengthX, lengthY);
    // Either pairing passes, so quarter turns and mirrored axes count as along the screen too.
    const bool axesAlong = (std::abs(x.y()) <= slack && std::abs(y.x()) <= slack) ||
                           (std::abs(x.x()) <= slack && std::abs(y.y()) <= slack);
    // The length test rejects steps that collapse onto one pixel, where every difference is zero.
    topView_ = lengthX > 0 && axesAlong && std::abs(lengthX - lengthY) <= slack;
}

bool DrawnSelection::drawn(float x, float y, QPointF& pixel) const
{
    const float point[2] = {x, y};
    return view_.mapToScreen(pixel, point);
}

// Across the line of sight at the map point: the longer axis of the image of
// a small ground circle there. Zero when it is not drawn.
double DrawnSelection::pixelsPerMetre(float x, float y) const
{
    constexpr float step = 0.01f;
    QPointF at, alongX, alongY;
    if (!drawn(x, y, at) || !drawn(x + step, y, alongX) || !drawn(x, y + step, alongY)) return 0;
    const QPointF a = (alongX - at) / step;
    const QPointF b = (alongY - at) / step;
    const double trace = QPointF::dotProduct(a, a) + QPointF::dotProduct(b, b);
    const double det = drawnCross(a, b);
    // The larger stretch of the map-to-pixel matrix with columns a and b. With a = (100, 0) and b
    // = (0, 50), trace is 12500, det 5000 and the root 7500, giving 100. The max keeps rounding
    // from taking the root of a negative number.
    return std::sqrt((trace + std::sqrt(std::max(0.0, trace * trace - 4 * det * det))) / 2);
}

bool DrawnSelection::clickHitsLine(const core::Line& line, double r) const
{
    QPointF a, b;
    if (!drawn(line.startX, line.startY, a) || !drawn(line.endX, line.endY, b)) return false;
    const QPointF ab = b - a;
    const QPointF ap = release_ - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t = QPointF::dotProduct(ap, ab);
    // Also rejects a line drawn as a single point, so length2 is above zero in the divisions
    // below.
    if (!(t > 0 && t < length2)) return false;
    const double share = t / length2;
    const double reach = std::max(pointerReachPixels,
                                  r * pixelsPerMetre(line.startX + static_cast<float>(share) * (line.endX - line.startX),
                                                     line.startY + static_cast<float>(share) * (line.endY - line.startY)));
    // Squared distance from the line, without a root: 50 along and 3 beside a 100 pixel line gives
    // 300 * 300 / 10000 = 9, just within a reach of 3.
    const double cross = drawnCross(ap, ab);
    return cross * cross / length2 <= reach * reach;
}

bool DrawnSelection::clickInsideArea(const core::OrientedRect& rect) const
{
    const float dx = rect.endX - rect.startX;
    const float dy = rect.endY - rect.startY;
    const float length = std::hypot(dx, dy);
    if (!(length > 0)) return false;
    const float nx = -dy / length * rect.halfWidth;
    const float ny = dx / length * rect.halfWidth;
    QPointF corners[4];
    if (!drawn(rect.startX + nx, rect.startY + ny, corners[0]) || !drawn(rect.endX + nx, rect.endY + ny, corners[1]) ||
        !drawn(rect.endX - nx, rect.endY - ny, corners[2]) || !drawn(rect.startX - nx, rect.startY - ny, corners[3]))
        return false;
    // Inside a convex outline: on the same side of every edge, whichever way it winds.
    bool left = false, right = false;
    for (int i = 0; i < 4; ++i) {
        // The corners go round the outline in order; a pointer on an edge gives 0 and sets neither
        // flag.
        const double side = drawnCross(corners[(i + 1) % 4] - corners[i], release_ - corners[i]);
        left = left || side > 0;
        right = right || side < 0;
    }
    return !(left && right);
}

bool DrawnSelection::bandHolds(float x, float y) const
{
    QPointF pixel;
    return drawn(x, y, pixel) && pixel.x() >= minX_ && pixel.x() <= maxX_ && pixel.y() >= minY_ && pixel.y() <= maxY_;
}

} // namespace vemo::kairon::pilot_deck
