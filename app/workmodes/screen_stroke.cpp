/*
 * Keeps a stroke as two lists of equal length, pixels and map points, paired by index. The map
 * points are the lasting record; the pixels are recomputed from them when the view moves.
 */
#include "workmodes/screen_stroke.h"

#include "workmodes/i_workmode_workspace.h"

#include <cmath>

namespace vemo::kairon::pilot_deck {
namespace {

// How far the first point may drift from under its pixel before the stroke is re-projected, metres.
constexpr float driftTolerance = 0.0005f;

} // namespace

void ScreenStroke::take(const WorkmodeDragTrail& trail, int32_t held)
{
    if (!(held & WorkmodeMouseButton::Right)) {
        for (size_t i = consumed_; i < trail.size(); ++i) {
            if (!trail[i].mapValid) continue;
            pixels_.emplace_back(trail[i].x, trail[i].y);
            points_.push_back(MapPoint{trail[i].mapX, trail[i].mapY});
        }
    }
    // Moves on even while the right button is held, so points passed over then never join the
    // stroke later.
    consumed_ = trail.size();
}

void ScreenStroke::followView(IWorkmodeWorkspace& workspace)
{
    if (points_.empty()) return;
    MapPoint under;
    // Only the first point is tested, standing for the whole stroke. If its pixel has no map
    // point, the pixels stay as they are.
    if (!workspace.screenToMap(pixels_.front(), under)) return;
    if (std::fabs(under.x - points_.front().x) <= driftTolerance &&
        std::fabs(under.y - points_.front().y) <= driftTolerance)
        return;
    for (size_t i = 0; i < points_.size(); ++i) workspace.mapToScreen(points_[i], pixels_[i]);
}

void ScreenStroke::clear()
{
    pixels_.clear();
    points_.clear();
    consumed_ = 0;
}

} // namespace vemo::kairon::pilot_deck
