// The plug-in of dangerous areas (usage 7): the area template run from this kind's row. GUI thread.
#pragma once

#include "areas/common/area_plugin.h"

namespace vemo::kairon::pilot_deck {

class DangerousAreaPlugin : public AreaPlugin<DangerousAreaPlugin> {
public:
    DangerousAreaPlugin();

    static const AreaKindValues& values();

protected:
    // Both connection signals come here; the robot is not used.
    void onRobotConnectionChanged(const boost::shared_ptr<IRobot>& robot);
    void onRobotConnected(const boost::shared_ptr<IRobot>& robot) override { onRobotConnectionChanged(robot); }
    void onRobotDisconnected(const boost::shared_ptr<IRobot>& robot) override { onRobotConnectionChanged(robot); }
};

} // namespace vemo::kairon::pilot_deck
