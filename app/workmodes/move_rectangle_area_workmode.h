// Moves, stretches, turns and resizes one rectangle area of the configured
// kind by its nine grab handles: the left press grabs the first area of the
// selected robot's data that it hits (and makes it the only highlighted area),
// each left drag step edits the highlighted areas of the kind, and every left
// release hands the first of them to the moved callback, also without a drag.
// Maintenance areas (kind 3) only move and resize at their corners. The owner
// sends the edit to the robot. GUI thread.
#pragma once

#include "host_api/workmodes/host_workmode_ids.h"
#include "workmodes/area_handles.h"
#include "host_api/workmodes/i_move_rectangle_workmode.h"
#include "workmodes/owned_workmode.h"

#include <QPoint>

namespace vemo::kairon::pilot_deck {

class MoveRectangleAreaWorkmode : public OwnedWorkmode<IMoveRectangleWorkmode> {
public:
    using RectangleArea = features::artifact_provider::RectangleArea;
    static constexpr const char* workmodeId = host_workmode_ids::moveRectangleArea;

    MoveRectangleAreaWorkmode(const boost::shared_ptr<IWorkmodeWorkspace>& workspace, std::string owner);

    std::string id() const override { return workmodeId; }
    std::string name() const override { return "Move Rectangle Area"; }
    void activate() override;
    void deactivate() override;
    bool onMousePress(const WorkmodeMouseEvent& event) override;
    bool onMouseRelease(const WorkmodeMouseEvent& event) override;
    bool onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail& trail) override;

    void setMovedCallback(int32_t kind, boost::function<void(const RectangleArea&)> callback) override;

    AreaHandle grabbed() const { return grab_.handle; }

private:
    QPoint press_;
    int32_t kind_ = 0;
    boost::function<void(const RectangleArea&)> callback_;
    AreaGrab grab_;
};

} // namespace vemo::kairon::pilot_deck
