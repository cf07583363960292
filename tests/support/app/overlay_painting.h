// The workspace's overlay shapes painted as the map view's front layer paints
// them, for screenshots of workmodes without the 3D view. GUI thread.
#pragma once

class QPainter;

namespace vemo::kairon::pilot_deck {
class WorkspaceService;
}

namespace vemo::kairon::pilot_deck::test {

// Each rectangle outlined, then filled one pixel larger at the bottom right;
// each polyline with its pen scaled by the zoom, at least 1 pixel.
void paintOverlay(QPainter& painter, const WorkspaceService& workspace, float zoom);

} // namespace vemo::kairon::pilot_deck::test
