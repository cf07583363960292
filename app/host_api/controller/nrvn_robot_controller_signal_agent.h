// The Qt object through which a robot controller announces each change of the
// robot state it caches. Embedded in the controller and emitted only from the
// controller's threads (work thread, status thread, robot client's IO thread).
// The data connections are direct, so their slots run on the emitting thread and
// the argument types need no meta-type registration; only the disconnection,
// a QString, may be queued to the GUI thread.
#pragma once

#include "host_api/controller/robot_device_status_info.h"
#include "core/action_status.h"
#include "core/home_desc.h"
#include "core/line.h"
#include "core/pose.h"
#include "core/pose_entry.h"
#include "core/sensor_mask.h"
#include "features/impact_sensor/impact_sensor_info.h"
#include "features/impact_sensor/impact_sensor_value.h"
#include "features/location_provider/map.h"
#include "features/location_provider/map_kind.h"
#include "features/location_provider/map_type.h"
#include "features/motion_planner/path.h"
#include "features/system_resource/base_health_info.h"
#include "features/system_resource/laser_scan.h"
#include "system/types/integer_aliases.h"

#include <QObject>
#include <QString>

#include <boost/optional.hpp>
#include <json/value.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace vemo::kairon::pilot_deck {

// The signal order is the signal index that receivers rely on, and the set is
// closed: a new announcement goes on an object of its own.
// The parameter types are spelled as plug-ins write them in SIGNAL() texts:
// a connection by text matches the declaration's spelling, not the type.
class NrvnRobotControllerSignalAgent : public QObject {
    Q_OBJECT
public:
    NrvnRobotControllerSignalAgent() = default;

signals:
    void signalRobotControllerDisconnected(const QString&);
    // Old word, new word.
    void signalHealthStatusChanged(vemo::system::types::_u32, vemo::system::types::_u32);
    void signalCtrlFlagsChanged(vemo::system::types::_u32, vemo::system::types::_u32);
    void signalRobotDeviceStatusChanged(const std::shared_ptr<vemo::kairon::pilot_deck::RobotDeviceStatusInfo>&);
    // Empty when the robot runs no action.
    void signalCurrentActionStatusChanged(boost::optional<vemo::core::ActionStatus>);
    void signalHomeDockDescChanged(boost::optional<vemo::core::HomeDesc>, boost::optional<vemo::core::HomeDesc>);
    void signalHomeDocksChanged(std::vector<vemo::core::PoseEntry>, std::vector<vemo::core::PoseEntry>);
    void signalRobotPoseChanged(const vemo::core::Pose&, const vemo::core::Pose&);
    // Type, kind, map, and whether it is a partial update (false: the whole map of that kind).
    void signalMapUpdated(vemo::features::location_provider::MapType, vemo::features::location_provider::MapKind,
                          const vemo::features::location_provider::Map&, bool);
    void signalClearMap(vemo::features::location_provider::MapKind);
    void signalVirtualWallChanged(const std::shared_ptr<std::vector<vemo::core::Line>>&);
    void signalImpactSensorsInfoChanged(
        const std::shared_ptr<const std::vector<vemo::features::impact_sensor::ImpactSensorInfo>>&);
    void signalImpactSensorsValuesChanged(
        const std::shared_ptr<std::map<int32_t, vemo::features::impact_sensor::ImpactSensorValue>>&);
    void signalSensorsBriefInfoChanged(const std::shared_ptr<const std::vector<vemo::core::SensorBriefInfo>>&);
    // Remaining path, remaining milestones of the current move.
    void signalPathMilestonesChanged(const vemo::features::motion_planner::Path&,
                                     const vemo::features::motion_planner::Path&);
    // Index of the last past-path point known before this batch (-1: starts anew), the batch.
    void signalPastPathChanged(int, const vemo::features::motion_planner::Path&);
    // The scan and the pose it was taken at.
    void signalLaserScanChanged(const vemo::features::system_resource::LaserScan&, const vemo::core::Pose&);
    void signalVirtualTrackChanged(const std::shared_ptr<std::vector<vemo::core::Line>>&);
    void signalBaseHealthInfoChanged(const std::shared_ptr<const vemo::features::system_resource::BaseHealthInfo>&);
    void signalRobotConfigChanged(const Json::Value&);
    void signalPOIsUpdate(const vemo::core::PoseEntryMap&);
};

} // namespace vemo::kairon::pilot_deck
