/*
 * Does point and area tests, clipping, bounding boxes and grid snapping on rectangles stored as a
 * corner plus a size. The edits work on the near and far edges and then convert back to corner and
 * size. No state is kept between calls.
 */
#include "host_api/controller/grid_map/rectangle_helpers.h"

#include <algorithm>
#include <cmath>

namespace vemo::kairon::pilot_deck {
namespace {

// Both sides must be tiny: a rect with one zero side still counts as non-empty.
bool isEmpty(const core::RectangleF& rect) { return rect.width <= rectangleEps && rect.height <= rectangleEps; }

} // namespace

bool contains(const core::RectangleF& rect, const core::Vector2f& point)
{
    return rect.x <= point.x() && point.x() < rect.x + rect.width && rect.y <= point.y() &&
           point.y() < rect.y + rect.height;
}

bool containsArea(const core::RectangleF& rect, const core::RectangleF& area)
{
    return contains(rect, core::Vector2f(area.x, area.y)) &&
           contains(rect, core::Vector2f(area.x + area.width, area.y + area.height));
}

void intersect(core::RectangleF& rect, const core::RectangleF& other)
{
    if (isEmpty(rect)) return;
    const float left = std::max(rect.x, other.x);
    const float top = std::max(rect.y, other.y);
    const float right = std::min(rect.x + rect.width, other.x + other.width);
    const float bottom = std::min(rect.y + rect.height, other.y + other.height);
    // Strict, so rects that merely share an edge give the all-zero result.
    if (left < right && top < bottom) {
        rect = core::RectangleF(left, top, right - left, bottom - top);
    } else {
        rect = core::RectangleF();
    }
}

void unite(core::RectangleF& rect, const core::RectangleF& other)
{
    // Without this, an all-zero start value would stretch the box to the world origin.
    if (isEmpty(rect)) {
        rect = other;
        return;
    }
    const float left = std::min(rect.x, other.x);
    const float top = std::min(rect.y, other.y);
    const float right = std::max(rect.x + rect.width, other.x + other.width);
    const float bottom = std::max(rect.y + rect.height, other.y + other.height);
    rect = core::RectangleF(left, top, right - left, bottom - top);
}

float roundAwayToMultiple(float a, float step)
{
    if (step <= rectangleEps) return a;
    float m = std::fabs(a);
    const float r = std::fmod(m, step);
    // An exact multiple has remainder 0 and stays put; 0.3 with step 0.25 leaves 0.05 and becomes
    // 0.5.
    if (r > 0) m = m - r + step;
    return std::copysign(m, a);
}

core::RectangleF alignRectToGrid(const core::RectangleF& area, float resolutionX, float resolutionY)
{
    const float left = roundAwayToMultiple(area.x, resolutionX);
    const float top = roundAwayToMultiple(area.y, resolutionY);
    // Subtracting two multiples can miss a multiple by float error, hence the outer rounding. With
    // x -0.3, width 0.5 and resolution 0.25, the edges become -0.5 and 0.25, the width 0.75.
    const float width = roundAwayToMultiple(roundAwayToMultiple(area.x + area.width, resolutionX) - left, resolutionX);
    const float height = roundAwayToMultiple(roundAwayToMultiple(area.y + area.height, resolutionY) - top, resolutionY);
    return core::RectangleF(left, top, width, height);
}

} // namespace vemo::kairon::pilot_deck
