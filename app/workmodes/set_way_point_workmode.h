// Sends the robot along a path drawn over the map: a left click sends it to
// the clicked point, a left drag draws a stroke (a thin black polyline that
// follows the view when it moves or zooms) which at the release is thinned to
// points more than half a metre apart and sent as way points. Every move is
// appended to what the robot already does. Deactivation unchecks the Set Way
// Point command. GUI thread.
//
// Trail points off the map join no stroke, and a click off the map sends
// nothing. A release at the press pixel is a click only when the drag added no
// stroke point: a stroke that returns to its start is still sent as a stroke.
// The workspace is held weakly, so a removed workspace is not kept alive by its
// stack.
#pragma once

#include "host_api/workmodes/i_workmode.h"
#include "workmodes/screen_stroke.h"
#include "host_api/workspace/map_point.h"

#include <QPoint>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <vector>

namespace vemo::kairon::pilot_deck {

class IWorkmodeWorkspace;

class SetWayPointWorkmode : public IWorkmode {
public:
    static constexpr const char* workmodeId = "com.norvane.kairon.pilot_deck.workmode_setwaypoint";
    // The command that owns it, unchecked when it leaves the stack.
    static constexpr const char* ownerId = "com.norvane.kairon.pilot_deck.command_setwaypoint";
    // Way points are farther apart than this, metres.
    static constexpr float spacing = 0.5f;

    explicit SetWayPointWorkmode(const boost::shared_ptr<IWorkmodeWorkspace>& workspace);

    std::string id() const override { return workmodeId; }
    std::string name() const override { return "Set Way Point"; }
    void deactivate() override;
    bool onMousePress(const WorkmodeMouseEvent& event) override;
    bool onMouseRelease(const WorkmodeMouseEvent& event) override;
    bool onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail& trail) override;

    // The first point, then each one farther than spacing from the last taken.
    static std::vector<MapPoint> thinStroke(const std::vector<MapPoint>& stroke);

private:
    void endStroke(IWorkmodeWorkspace& workspace);

    const boost::weak_ptr<IWorkmodeWorkspace> workspace_;
    QPoint press_;
    ScreenStroke stroke_;
};

} // namespace vemo::kairon::pilot_deck
