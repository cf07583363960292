// A stroke drawn with a held button, kept both as map points and as the
// widget pixels they show at: trail points join it as the workspace records
// them (points off the map skipped, none while the right button is held as
// well), and the pixels follow the view when it moves or zooms. The way-point
// and map-eraser workmodes draw it as an overlay polyline. GUI thread.
#pragma once

#include "host_api/workmodes/workmode_mouse_event.h"
#include "host_api/workspace/map_point.h"

#include <QPoint>

#include <vector>

namespace vemo::kairon::pilot_deck {

class IWorkmodeWorkspace;

class ScreenStroke {
public:
    // The trail points recorded since the last call; held is the event's buttons.
    void take(const WorkmodeDragTrail& trail, int32_t held);
    // Re-projects every point when the first no longer lies under its pixel.
    void followView(IWorkmodeWorkspace& workspace);
    void clear();

    bool empty() const { return points_.empty(); }
    const std::vector<QPoint>& pixels() const { return pixels_; }
    const std::vector<MapPoint>& points() const { return points_; }

private:
    std::vector<QPoint> pixels_;
    std::vector<MapPoint> points_;  // beside pixels_
    size_t consumed_ = 0;
};

} // namespace vemo::kairon::pilot_deck
