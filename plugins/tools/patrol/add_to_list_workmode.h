// Picks POIs into the patrol list: a left click (press and release on one
// pixel) on a POI icon appends that POI, and moving the mouse highlights the
// icon under it through the POI plug-in's visitor. Moves still reach the
// workmodes below. GUI thread.
#pragma once

#include "host_api/workmodes/i_workmode.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <QPoint>

namespace vemo::kairon::pilot_deck {

class RobotPatrolPlugin;

class AddToListWorkmode : public IWorkmode {
public:
    static constexpr const char* workmodeId = "pilotdeck.plugin.patrol.workmode_add_to_list";

    explicit AddToListWorkmode(boost::shared_ptr<RobotPatrolPlugin> owner);
    ~AddToListWorkmode() override;

    std::string id() const override { return workmodeId; }
    std::string name() const override { return "Add to list"; }
    bool onMousePress(const WorkmodeMouseEvent& event) override;
    bool onMouseRelease(const WorkmodeMouseEvent& event) override;
    bool onMouseMove(const WorkmodeMouseEvent& event) override;

private:
    boost::shared_ptr<RobotPatrolPlugin> owner_;
    boost::optional<QPoint> pressedAt_;
};

} // namespace vemo::kairon::pilot_deck
