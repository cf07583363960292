// The location-provider feature: the robot's maps and map kinds, its location
// and pose, the localisation switches, home pose and docks, floor status, tag
// pose, attainable targets and corridor boundaries. Implemented per robot
// client; every operation blocks the calling thread until the robot answered.
#pragma once

#include "core/detail/feature_impl.h"
#include "core/imu.h"
#include "core/line.h"
#include "core/location.h"
#include "core/metadata.h"
#include "core/pose.h"
#include "core/pose_entry.h"
#include "core/rectangle.h"
#include "core/visual_tag_pose.h"
#include "features/location_provider/aux_localization_status.h"
#include "features/location_provider/map.h"
#include "features/location_provider/map_kind.h"
#include "features/location_provider/map_type.h"
#include "features/location_provider/point_pdf.h"
#include "features/location_provider/robot_floor_status.h"

#include <boost/optional.hpp>

#include <string>
#include <vector>

namespace vemo::features::detail {

class LocationProviderImpl : public core::detail::FeatureImpl {
public:
    using Map = location_provider::Map;
    using MapType = location_provider::MapType;
    using MapKind = location_provider::MapKind;

    ~LocationProviderImpl() override = default;

    // "vemo.features.location_provider", its description and version 0.0.0.
    std::string getId() override;
    std::string getDescription() override;
    core::FeatureVersion getVersion() override;

    virtual std::vector<MapType> getAvailableMapTypes() = 0;
    virtual std::vector<MapKind> getMapKinds() = 0;
    virtual Map getMap(MapType type, core::RectangleF area, MapKind kind) = 0;
    virtual bool setMap(const Map& map, MapType type, MapKind kind, bool partially) = 0;
    virtual bool setMapAndPose(const core::Pose& pose, const Map& map, MapType type, MapKind kind,
                               bool partially) = 0;
    virtual core::RectangleF getKnownArea(MapType type, MapKind kind) = 0;
    virtual bool clearMap(MapKind kind) = 0;
    virtual core::Location getLocation() = 0;
    virtual core::Pose getPose() = 0;
    virtual bool setPose(const core::Pose& pose) = 0;
    virtual bool getMapLocalization() = 0;
    virtual bool setMapLocalization(bool enable) = 0;
    virtual bool getMapUpdate(MapKind kind) = 0;
    virtual bool setMapUpdate(bool enable, MapKind kind) = 0;
    virtual bool getLoopClosure() = 0;
    virtual bool setLoopClosure(bool enable) = 0;
    virtual int32_t getLocalizationQuality() = 0;
    virtual location_provider::PointPDF getAuxLocation() = 0;
    // False with `pose` untouched when the robot has no home pose.
    virtual bool getHomePose(core::Pose& pose) = 0;
    virtual bool setHomePose(core::Pose pose) = 0;
    virtual std::vector<core::PoseEntry> getHomeDocks() = 0;
    virtual bool setHomeDocks(const std::vector<core::PoseEntry>& docks) = 0;
    virtual core::PoseEntry registerHomeDock(const core::Metadata& metadata) = 0;
    virtual core::PoseEntry addHomeDock(const core::PoseEntry& dock) = 0;
    virtual bool editHomeDock(const core::PoseEntry& dock) = 0;
    virtual bool eraseHomeDock(const std::string& dock) = 0;
    virtual bool clearHomeDocks() = 0;
    virtual location_provider::AuxLocalizationStatus getAuxLocalizationStatus(
        location_provider::AuxLocalizationSource source) = 0;
    // False with `imu` untouched when the robot reports none.
    virtual bool getImuInRobotCoordinate(core::Imu& imu) = 0;
    virtual bool updateRobotFloorStatus(const location_provider::RobotFloorStatus& status) = 0;
    // False with `status` untouched when the robot reports none.
    virtual bool getRobotFloorStatus(location_provider::RobotFloorStatus& status) = 0;
    virtual boost::optional<core::VisualTagPose> getTagPose() = 0;
    virtual core::Location searchAttainableTarget(const core::Location& start, const core::Location& end,
                                                  float distance) = 0;
    virtual std::vector<core::Line> getCorridorBoundaries(float minLength, float maxDistance) = 0;
};

} // namespace vemo::features::detail
