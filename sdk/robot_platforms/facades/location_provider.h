// The public facade of the location-provider feature: every call forwards to
// the feature implementation and blocks the calling thread as it does; its
// SDK exceptions pass through unchanged.
#pragma once

#include "core/feature.h"
#include "features/detail/location_provider_impl.h"
#include "robot_platforms/detail/typed_impl.h"

#include <utility>

namespace vemo::features {

class LocationProvider : public core::Feature {
public:
    using Map = location_provider::Map;
    using MapType = location_provider::MapType;
    using MapKind = location_provider::MapKind;

    LocationProvider() = default;
    // Stored without any test; each call tests the kind.
    explicit LocationProvider(boost::shared_ptr<core::detail::FeatureImpl> impl) : Feature(std::move(impl)) {}

    std::vector<MapType> getAvailableMapTypes() const { return impl()->getAvailableMapTypes(); }
    std::vector<MapKind> getMapKinds() const { return impl()->getMapKinds(); }
    // A bitmap map.
    Map getMap(const core::RectangleF& area, MapKind kind) const
    {
        return impl()->getMap(MapType::Bitmap, area, kind);
    }
    bool setMap(const Map& map, MapType type, MapKind kind, bool partially) const
    {
        return impl()->setMap(map, type, kind, partially);
    }
    bool setMapAndPose(const core::Pose& pose, const Map& map, MapType type, MapKind kind, bool partially) const
    {
        return impl()->setMapAndPose(pose, map, type, kind, partially);
    }
    // Of the bitmap explore map.
    core::RectangleF getKnownArea() const
    {
        return impl()->getKnownArea(MapType::Bitmap, MapKind::Explorer);
    }
    // The explore map.
    bool clearMap() const { return impl()->clearMap(MapKind::Explorer); }
    bool clearMap(MapKind kind) const { return impl()->clearMap(kind); }
    core::Location getLocation() const { return impl()->getLocation(); }
    core::Pose getPose() const { return impl()->getPose(); }
    bool setPose(const core::Pose& pose) const { return impl()->setPose(pose); }
    bool getMapLocalization() const { return impl()->getMapLocalization(); }
    bool setMapLocalization(bool enable) const { return impl()->setMapLocalization(enable); }
    bool getMapUpdate(MapKind kind) const { return impl()->getMapUpdate(kind); }
    bool setMapUpdate(bool enable, MapKind kind) const { return impl()->setMapUpdate(enable, kind); }
    bool getLoopClosure() const { return impl()->getLoopClosure(); }
    bool setLoopClosure(bool enable) const { return impl()->setLoopClosure(enable); }
    int32_t getLocalizationQuality() const { return impl()->getLocalizationQuality(); }
    location_provider::PointPDF getAuxLocation() const { return impl()->getAuxLocation(); }
    // False with `pose` untouched when the robot has no home pose.
    bool getHomePose(core::Pose& pose) const { return impl()->getHomePose(pose); }
    bool setHomePose(const core::Pose& pose) const { return impl()->setHomePose(pose); }
    std::vector<core::PoseEntry> getHomeDocks() const { return impl()->getHomeDocks(); }
    bool setHomeDocks(const std::vector<core::PoseEntry>& docks) const { return impl()->setHomeDocks(docks); }
    core::PoseEntry registerHomeDock(const core::Metadata& metadata) const
    {
        return impl()->registerHomeDock(metadata);
    }
    core::PoseEntry addHomeDock(const core::PoseEntry& dock) const { return impl()->addHomeDock(dock); }
    bool editHomeDock(const core::PoseEntry& dock) const { return impl()->editHomeDock(dock); }
    bool eraseHomeDock(const std::string& dock) const { return impl()->eraseHomeDock(dock); }
    bool clearHomeDocks() const { return impl()->clearHomeDocks(); }
    location_provider::AuxLocalizationStatus getAuxLocalizationStatus(
        location_provider::AuxLocalizationSource source) const
    {
        return impl()->getAuxLocalizationStatus(source);
    }
    // False with `imu` untouched when the robot reports none.
    bool getImuInRobotCoordinate(core::Imu& imu) const { return impl()->getImuInRobotCoordinate(imu); }
    bool updateRobotFloorStatus(const location_provider::RobotFloorStatus& status) const
    {
        return impl()->updateRobotFloorStatus(status);
    }
    // False with `status` untouched when the robot reports none.
    bool getRobotFloorStatus(location_provider::RobotFloorStatus& status) const
    {
        return impl()->getRobotFloorStatus(status);
    }
    boost::optional<core::VisualTagPose> getTagPose() const { return impl()->getTagPose(); }
    core::Location searchAttainableTarget(const core::Location& start, const core::Location& end,
                                          float distance) const
    {
        return impl()->searchAttainableTarget(start, end, distance);
    }
    std::vector<core::Line> getCorridorBoundaries(float minLength, float maxDistance) const
    {
        return impl()->getCorridorBoundaries(minLength, maxDistance);
    }

private:
    // A share held for the length of the call; InvalidArgumentsException for an
    // empty handle or one over another kind of feature.
    boost::shared_ptr<detail::LocationProviderImpl> impl() const
    {
        return robot_platforms::detail::typedImpl<detail::LocationProviderImpl>(*this);
    }
};

} // namespace vemo::features
