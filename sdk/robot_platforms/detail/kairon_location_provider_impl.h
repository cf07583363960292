// The location-provider feature over a robot command client (TCP or REST):
// each operation is one request of the client, waited for on the calling
// thread, and returns the robot's answer or throws the SDK exception of its
// error. The one exception is map kind 60, which is built here from three
// requests. Calls may come from several threads at once; never call one on the
// client's completion thread (it is refused there).
#pragma once

#include "features/detail/location_provider_impl.h"
#include "robot_platforms/detail/kairon_async_client.h"

#include <boost/shared_ptr.hpp>

#include <chrono>

namespace vemo::robot_platforms::detail {

class KaironLocationProviderImpl : public features::detail::LocationProviderImpl {
public:
    static constexpr std::chrono::milliseconds defaultCallTimeout{30000};

    // Nothing is sent. Every request waits at most `callTimeout` for its
    // answer (tests shorten it).
    explicit KaironLocationProviderImpl(boost::shared_ptr<KaironAsyncClient> client,
                                        std::chrono::milliseconds callTimeout = defaultCallTimeout);

    bool start() override { return true; }
    bool stop() override { return true; }

    // Only bitmap maps; no request.
    std::vector<MapType> getAvailableMapTypes() override;
    std::vector<MapKind> getMapKinds() override;
    // Kind 60 is the explore map (kind 0) after the operational map filter,
    // along the robot's virtual tracks with the filter parameters of its
    // configuration; it is built for bitmap maps only, any other type throws
    // InvalidArgumentsException before anything is sent.
    Map getMap(MapType type, core::RectangleF area, MapKind kind) override;
    bool setMap(const Map& map, MapType type, MapKind kind, bool partially) override;
    bool setMapAndPose(const core::Pose& pose, const Map& map, MapType type, MapKind kind,
                       bool partially) override;
    core::RectangleF getKnownArea(MapType type, MapKind kind) override;
    bool clearMap(MapKind kind) override;
    core::Location getLocation() override;
    core::Pose getPose() override;
    bool setPose(const core::Pose& pose) override;
    bool getMapLocalization() override;
    bool setMapLocalization(bool enable) override;
    bool getMapUpdate(MapKind kind) override;
    bool setMapUpdate(bool enable, MapKind kind) override;
    bool getLoopClosure() override;
    bool setLoopClosure(bool enable) override;
    int32_t getLocalizationQuality() override;
    features::location_provider::PointPDF getAuxLocation() override;
    bool getHomePose(core::Pose& pose) override;
    bool setHomePose(core::Pose pose) override;
    std::vector<core::PoseEntry> getHomeDocks() override;
    bool setHomeDocks(const std::vector<core::PoseEntry>& docks) override;
    core::PoseEntry registerHomeDock(const core::Metadata& metadata) override;
    core::PoseEntry addHomeDock(const core::PoseEntry& dock) override;
    bool editHomeDock(const core::PoseEntry& dock) override;
    bool eraseHomeDock(const std::string& dock) override;
    bool clearHomeDocks() override;
    features::location_provider::AuxLocalizationStatus getAuxLocalizationStatus(
        features::location_provider::AuxLocalizationSource source) override;
    bool getImuInRobotCoordinate(core::Imu& imu) override;
    bool updateRobotFloorStatus(const features::location_provider::RobotFloorStatus& status) override;
    bool getRobotFloorStatus(features::location_provider::RobotFloorStatus& status) override;
    boost::optional<core::VisualTagPose> getTagPose() override;
    core::Location searchAttainableTarget(const core::Location& start, const core::Location& end,
                                          float distance) override;
    std::vector<core::Line> getCorridorBoundaries(float minLength, float maxDistance) override;

private:
    Map getOperationalMap(MapType type, const core::RectangleF& area);
    std::string getRobotConfig();
    std::vector<core::Line> getVirtualTracks();

    // Runs one bound client operation, its completion left open, and waits.
    template <typename T, typename Request>
    T invoke(Request request);

    boost::shared_ptr<KaironAsyncClient> client_;
    std::chrono::milliseconds callTimeout_;
};

} // namespace vemo::robot_platforms::detail
