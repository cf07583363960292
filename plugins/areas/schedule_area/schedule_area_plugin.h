// The plug-in of restricted areas (usage 10, not the schedule areas of usage
// 2): the area template run from this kind's row, and the neighbours that the
// connected robot reports. GUI thread.
#pragma once

#include "areas/common/area_plugin.h"
#include "areas/schedule_area/neighbor_reports.h"

namespace vemo::kairon::pilot_deck {

class ScheduleAreaPlugin : public AreaPlugin<ScheduleAreaPlugin> {
public:
    ScheduleAreaPlugin();

    static const AreaKindValues& values();

    // A copy of the last report list; any thread.
    NeighborReportList neighborReports() const { return neighbors_->snapshot(); }
    const boost::shared_ptr<NeighborReports>& neighbors() const { return neighbors_; }

protected:
    void onRobotConnected(const boost::shared_ptr<IRobot>& robot) override;
    // Through the controller of the robot that went, which the host has
    // already deselected.
    void onRobotDisconnected(const boost::shared_ptr<IRobot>& robot) override;
    void onFinalize() override;

private:
    boost::shared_ptr<NeighborReports> neighbors_;
};

} // namespace vemo::kairon::pilot_deck
