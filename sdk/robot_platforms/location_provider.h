// The public facade of the location-provider feature: every call forwards to
// the feature implementation and blocks the calling thread as it does; its
// SDK exceptions pass through unchanged.
#pragma once

#include "features/detail/location_provider_impl.h"
#include "robot_platforms/feature_facade.h"

namespace vemo::robot_platforms {

// Keeps no state and checks no argument of its own; it only narrows some calls by fixing the map
// type or kind. Every method is const, setters included, because they act through impl() and leave
// the facade itself unchanged.
class LocationProvider : public FeatureFacade<features::detail::LocationProviderImpl> {
public:
    using Map = features::location_provider::Map;
    using MapType = features::location_provider::MapType;
    using MapKind = features::location_provider::MapKind;

    using FeatureFacade::FeatureFacade;

    // A map is addressed by a type and a kind together. Some calls below fix one or both of them,
    // so check which before adding a new kind or type.
    std::vector<MapType> getAvailableMapTypes() const { return impl()->getAvailableMapTypes(); }
    std::vector<MapKind> getMapKinds() const { return impl()->getMapKinds(); }
    // A bitmap map.
    Map getMap(const core::RectangleF& area, MapKind kind) const
    {
        return impl()->getMap(MapType::Bitmap, area, kind);
    }
    // The type is the caller's here although getMap fixes it: a map read with getMap is a bitmap
    // and goes back with MapType::Bitmap.
    bool setMap(const Map& map, MapType type, MapKind kind, bool partially) const
    {
        return impl()->setMap(map, type, kind, partially);
    }
    // Pose and map go down in one implementation call, which is not the same as setMap followed by
    // setPose: there is one result for both and no separate step in between for the caller to
    // handle.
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
    // The form without an argument equals clearMap(MapKind::Explorer); any other kind has to be
    // named here.
    bool clearMap(MapKind kind) const { return impl()->clearMap(kind); }
    core::Location getLocation() const { return impl()->getLocation(); }
    core::Pose getPose() const { return impl()->getPose(); }
    bool setPose(const core::Pose& pose) const { return impl()->setPose(pose); }
    bool getMapLocalization() const { return impl()->getMapLocalization(); }
    bool setMapLocalization(bool enable) const { return impl()->setMapLocalization(enable); }
    // The update switch is asked and set per map kind, while the localization and loop closure
    // switches take no kind.
    bool getMapUpdate(MapKind kind) const { return impl()->getMapUpdate(kind); }
    bool setMapUpdate(bool enable, MapKind kind) const { return impl()->setMapUpdate(enable, kind); }
    bool getLoopClosure() const { return impl()->getLoopClosure(); }
    bool setLoopClosure(bool enable) const { return impl()->setLoopClosure(enable); }
    // The number is handed on as the implementation gives it, without clamping or a range check.
    int32_t getLocalizationQuality() const { return impl()->getLocalizationQuality(); }
    features::location_provider::PointPDF getAuxLocation() const { return impl()->getAuxLocation(); }
    // False with `pose` untouched when the robot has no home pose.
    bool getHomePose(core::Pose& pose) const { return impl()->getHomePose(pose); }
    bool setHomePose(const core::Pose& pose) const { return impl()->setHomePose(pose); }
    std::vector<core::PoseEntry> getHomeDocks() const { return impl()->getHomeDocks(); }
    // Takes a whole list in one call, whereas addHomeDock, editHomeDock and eraseHomeDock each
    // deal with a single dock.
    bool setHomeDocks(const std::vector<core::PoseEntry>& docks) const { return impl()->setHomeDocks(docks); }
    // The caller gives metadata only and gets the full entry back, so the pose is not the caller's
    // to choose. Use addHomeDock to pass a complete entry.
    core::PoseEntry registerHomeDock(const core::Metadata& metadata) const
    {
        return impl()->registerHomeDock(metadata);
    }
    core::PoseEntry addHomeDock(const core::PoseEntry& dock) const { return impl()->addHomeDock(dock); }
    bool editHomeDock(const core::PoseEntry& dock) const { return impl()->editHomeDock(dock); }
    // The dock is named by a string here, while editHomeDock takes the whole entry.
    bool eraseHomeDock(const std::string& dock) const { return impl()->eraseHomeDock(dock); }
    bool clearHomeDocks() const { return impl()->clearHomeDocks(); }
    features::location_provider::AuxLocalizationStatus getAuxLocalizationStatus(
        features::location_provider::AuxLocalizationSource source) const
    {
        return impl()->getAuxLocalizationStatus(source);
    }
    // False with `imu` untouched when the robot reports none.
    bool getImuInRobotCoordinate(core::Imu& imu) const { return impl()->getImuInRobotCoordinate(imu); }
    bool updateRobotFloorStatus(const features::location_provider::RobotFloorStatus& status) const
    {
        return impl()->updateRobotFloorStatus(status);
    }
    // False with `status` untouched when the robot reports none.
    bool getRobotFloorStatus(features::location_provider::RobotFloorStatus& status) const
    {
        return impl()->getRobotFloorStatus(status);
    }
    // An empty optional stands for no tag pose, so test the result before reading it; getHomePose
    // reports the same case through its bool instead.
    boost::optional<core::VisualTagPose> getTagPose() const { return impl()->getTagPose(); }
    // Start comes before end. Both are core::Location, so swapped arguments compile without a
    // warning.
    core::Location searchAttainableTarget(const core::Location& start, const core::Location& end,
                                          float distance) const
    {
        return impl()->searchAttainableTarget(start, end, distance);
    }
    // Both limits are floats, so their order matters and the compiler cannot check it: minimum
    // length first, then maximum distance.
    std::vector<core::Line> getCorridorBoundaries(float minLength, float maxDistance) const
    {
        return impl()->getCorridorBoundaries(minLength, maxDistance);
    }
};

} // namespace vemo::robot_platforms
