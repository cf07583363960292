/*
 * Turns the asynchronous robot client into blocking calls. An operation binds a client method with
 * its arguments, leaves the completion slot open as _1, and passes the result to invoke, which
 * waits for the answer and returns it or throws. Optional answers that fill an out-argument go
 * through unwrap, which reports by its result whether there was a value. The operational map is
 * the exception to one request per call: it is assembled from the explore map, the robot
 * configuration and the virtual tracks, then filtered. The client and the timeout are set in the
 * constructor and not reassigned here, so concurrent calls share nothing else in this object.
 */
#include "robot_platforms/detail/kairon_location_provider_impl.h"

#include "features/artifact_provider/artifact_usage.h"
#include "features/location_provider/operational_map_filter.h"
#include "robot_platforms/detail/kairon_sync.h"
#include "robot_platforms/detail/operational_map_parameters.h"
#include "robot_platforms/sdk_exceptions.h"
#include "system/util/logger.h"

#include <boost/bind/bind.hpp>

#include <cmath>
#include <limits>

namespace vemo::robot_platforms::detail {

using boost::placeholders::_1;
using core::Location;
using core::Pose;
using core::PoseEntry;
using core::RectangleF;
namespace lp = features::location_provider;

namespace {

// A function-local static is built on first use, and C++ makes that initialisation thread-safe, so
// concurrent map requests can log through the one instance.
const system::util::Logger& locationProviderLogger()
{
    static const system::util::Logger instance("vemo.robot_platforms.detail.KaironLocationProviderImpl");
    return instance;
}

// Metres; NaN for a map without a usable grid (the filter refuses it anyway).
float diagonal(const lp::Map& map)
{
    // Tested first so that dimension and resolution are not read from a null map.
    if (map.isNull())
        return std::numeric_limits<float>::quiet_NaN();
    const Eigen::Vector2i& cells = map.getMapDimension();
    // The x resolution is applied to both axes, which takes the cells to be square. A grid of 300
    // by 400 cells at 0.05 m measures 15 m by 20 m and gives 25 m.
    const double resolution = map.getMapResolution().x();
    return static_cast<float>(std::hypot(cells.x() * resolution, cells.y() * resolution));
}

// An optional answer into an out-argument that keeps its value when it is empty.
template <typename T>
bool unwrap(const boost::optional<T>& answer, T& out)
{
    // False means that the robot answered without a value, not that the request failed: a failure
    // has already thrown inside invoke. Callers must check the result before using out, which may
    // still hold its old value.
    if (answer)
        out = *answer;
    return answer.has_value();
}

// The filter mode of the operational map: the thresholded median.
constexpr int32_t operationalFilterMode = 2;

} // namespace

// The client is shared, and each bound request copies the pointer, so the client stays alive while
// a call is waiting.
KaironLocationProviderImpl::KaironLocationProviderImpl(boost::shared_ptr<KaironAsyncClient> client,
                                                       std::chrono::milliseconds callTimeout)
    : client_(std::move(client)), callTimeout_(callTimeout)
{
}

// T cannot be deduced and must name the answer type of the client method's callback; Request is
// deduced from the bind expression. The template is defined in this source file, so it can be used
// only here.
template <typename T, typename Request>
T KaironLocationProviderImpl::invoke(Request request)
{
    // The wait is passed as an int count of milliseconds, 30000 by default, so a custom timeout
    // has to fit an int.
    return detail::invokeSync<T>(static_cast<int>(callTimeout_.count()), request);
}

// A constant list that does not depend on the robot. It agrees with the type check in
// getOperationalMap.
std::vector<lp::MapType> KaironLocationProviderImpl::getAvailableMapTypes()
{
    return {MapType::Bitmap};
}

// The robot's list is returned unchanged, so Operational, which is built on this side, is not
// added to it.
std::vector<lp::MapKind> KaironLocationProviderImpl::getMapKinds()
{
    return invoke<std::vector<MapKind>>(boost::bind(&KaironAsyncClient::getMapKinds, client_, _1));
}

lp::Map KaironLocationProviderImpl::getMap(MapType type, RectangleF area, MapKind kind)
{
    // Diverted before any request, because the robot cannot serve this kind. The three requests
    // each have their own timeout, so with the default this branch can wait up to 90 seconds in
    // all.
    if (kind == MapKind::Operational)
        return getOperationalMap(type, area);
    return invoke<Map>(boost::bind(&KaironAsyncClient::getMapData, client_, type, area, kind, _1));
}

// The robot holds no kind 60: the explore map, the configuration and the
// virtual tracks are fetched in this order, each only after the one before it
// succeeded, and nothing is kept between calls.
lp::Map KaironLocationProviderImpl::getOperationalMap(MapType type, const RectangleF& area)
{
    if (type != MapType::Bitmap)
        throw InvalidArgumentsException("the operational map is a bitmap map");
    // The requested area applies here, so the filter later works on that part of the explore map
    // and not on the whole of it.
    Map map = invoke<Map>(boost::bind(&KaironAsyncClient::getMapData, client_, type, area, MapKind::Explorer, _1));
    // The map has to be fetched before this step, since its diagonal in metres is what the
    // configured parameters are bounded with. A null map passes NaN.
    const OperationalMapParameters parameters =
        OperationalMapParameters::fromRobotConfig(getRobotConfig()).bounded(diagonal(map));
    // Fetched last, so a failure here throws and discards the map and configuration already
    // received.
    const std::vector<core::Line> tracks = getVirtualTracks();
    // The filter works on map in place, and its result tells whether it could. A refusal is only
    // logged: the caller gets the explore map and no exception, so the warning is the sole sign
    // that filtering was skipped.
    if (!lp::applyOperationalMapFilter(tracks, map, parameters.windowSize, parameters.expandRadius,
                                       parameters.forcePurgeRadius, operationalFilterMode))
        locationProviderLogger().warn("operational map: the explore map has no usable bitmap grid, returned unfiltered");
    return map;
}

// Returns the configuration as text; OperationalMapParameters does the parsing.
std::string KaironLocationProviderImpl::getRobotConfig()
{
    return invoke<std::string>(boost::bind(&KaironAsyncClient::getRobotConfig, client_, _1));
}

// The usage limits the request to virtual tracks, so lines of other usages do not reach the
// filter.
std::vector<core::Line> KaironLocationProviderImpl::getVirtualTracks()
{
    return invoke<std::vector<core::Line>>(boost::bind(&KaironAsyncClient::getLines, client_,
                                                       features::artifact_provider::ArtifactUsage::VirtualTrack, _1));
}

// boost::bind stores its arguments by value, so the request holds its own copy of the Map object.
// The result is the robot's answer; errors arrive as exceptions.
bool KaironLocationProviderImpl::setMap(const Map& map, MapType type, MapKind kind, bool partially)
{
    return invoke<bool>(boost::bind(&KaironAsyncClient::setMapData, client_, map, type, kind, partially, _1));
}

// The pose goes before the map, as in the client method's signature.
bool KaironLocationProviderImpl::setMapAndPose(const Pose& pose, const Map& map, MapType type, MapKind kind,
                                               bool partially)
{
    return invoke<bool>(
        boost::bind(&KaironAsyncClient::setMapAndPose, client_, pose, map, type, kind, partially, _1));
}

RectangleF KaironLocationProviderImpl::getKnownArea(MapType type, MapKind kind)
{
    return invoke<RectangleF>(boost::bind(&KaironAsyncClient::getKnownArea, client_, type, kind, _1));
}

bool KaironLocationProviderImpl::clearMap(MapKind kind)
{
    return invoke<bool>(boost::bind(&KaironAsyncClient::clearMap, client_, kind, _1));
}

Location KaironLocationProviderImpl::getLocation()
{
    return invoke<Location>(boost::bind(&KaironAsyncClient::getLocation, client_, _1));
}

Pose KaironLocationProviderImpl::getPose()
{
    return invoke<Pose>(boost::bind(&KaironAsyncClient::getPose, client_, _1));
}

bool KaironLocationProviderImpl::setPose(const Pose& pose)
{
    return invoke<bool>(boost::bind(&KaironAsyncClient::setPose, client_, pose, _1));
}

bool KaironLocationProviderImpl::getMapLocalization()
{
    return invoke<bool>(boost::bind(&KaironAsyncClient::getMapLocalization, client_, _1));
}

bool KaironLocationProviderImpl::setMapLocalization(bool enable)
{
    return invoke<bool>(boost::bind(&KaironAsyncClient::setMapLocalization, client_, enable, _1));
}

bool KaironLocationProviderImpl::getMapUpdate(MapKind kind)
{
    return invoke<bool>(boost::bind(&KaironAsyncClient::getMapUpdate, client_, kind, _1));
}

// The order is enable, then kind, matching the client method and the names its table row assigns.
bool KaironLocationProviderImpl::setMapUpdate(bool enable, MapKind kind)
{
    return invoke<bool>(boost::bind(&KaironAsyncClient::setMapUpdate, client_, enable, kind, _1));
}

bool KaironLocationProviderImpl::getLoopClosure()
{
    return invoke<bool>(boost::bind(&KaironAsyncClient::getLoopClosure, client_, _1));
}

bool KaironLocationProviderImpl::setLoopClosure(bool enable)
{
    return invoke<bool>(boost::bind(&KaironAsyncClient::setLoopClosure, client_, enable, _1));
}

int32_t KaironLocationProviderImpl::getLocalizationQuality()
{
    return invoke<int>(boost::bind(&KaironAsyncClient::getLocalizationQuality, client_, _1));
}

lp::PointPDF KaironLocationProviderImpl::getAuxLocation()
{
    return invoke<lp::PointPDF>(boost::bind(&KaironAsyncClient::getAuxLocation, client_, _1));
}

// Returns false and leaves pose untouched when the robot answers without a home pose.
bool KaironLocationProviderImpl::getHomePose(Pose& pose)
{
    return unwrap(invoke<boost::optional<Pose>>(boost::bind(&KaironAsyncClient::getHomePose, client_, _1)), pose);
}

bool KaironLocationProviderImpl::setHomePose(Pose pose)
{
    return invoke<bool>(boost::bind(&KaironAsyncClient::setHomePose, client_, pose, _1));
}

std::vector<PoseEntry> KaironLocationProviderImpl::getHomeDocks()
{
    return invoke<std::vector<PoseEntry>>(boost::bind(&KaironAsyncClient::getHomeDocks, client_, _1));
}

bool KaironLocationProviderImpl::setHomeDocks(const std::vector<PoseEntry>& docks)
{
    return invoke<bool>(boost::bind(&KaironAsyncClient::setHomeDocks, client_, docks, _1));
}

PoseEntry KaironLocationProviderImpl::registerHomeDock(const core::Metadata& metadata)
{
    return invoke<PoseEntry>(boost::bind(&KaironAsyncClient::registerHomeDock, client_, metadata, _1));
}

PoseEntry KaironLocationProviderImpl::addHomeDock(const PoseEntry& dock)
{
    return invoke<PoseEntry>(boost::bind(&KaironAsyncClient::addHomeDock, client_, dock, _1));
}

// The dock is addressed by the name inside the entry, so that name must be one the robot knows.
bool KaironLocationProviderImpl::editHomeDock(const PoseEntry& dock)
{
    return invoke<bool>(boost::bind(&KaironAsyncClient::editHomeDock, client_, dock, _1));
}

// The string is the dock's name, the same key that editHomeDock takes from its entry.
bool KaironLocationProviderImpl::eraseHomeDock(const std::string& dock)
{
    return invoke<bool>(boost::bind(&KaironAsyncClient::eraseHomeDock, client_, dock, _1));
}

bool KaironLocationProviderImpl::clearHomeDocks()
{
    return invoke<bool>(boost::bind(&KaironAsyncClient::clearHomeDocks, client_, _1));
}

lp::AuxLocalizationStatus KaironLocationProviderImpl::getAuxLocalizationStatus(lp::AuxLocalizationSource source)
{
    return invoke<lp::AuxLocalizationStatus>(
        boost::bind(&KaironAsyncClient::getAuxLocalizationStatus, client_, source, _1));
}

// An answer without a reading gives false and keeps the caller's imu, so a reused variable may
// hold an older sample.
bool KaironLocationProviderImpl::getImuInRobotCoordinate(core::Imu& imu)
{
    return unwrap(
        invoke<boost::optional<core::Imu>>(boost::bind(&KaironAsyncClient::getImuInRobotCoordinate, client_, _1)),
        imu);
}

bool KaironLocationProviderImpl::updateRobotFloorStatus(const lp::RobotFloorStatus& status)
{
    return invoke<bool>(boost::bind(&KaironAsyncClient::updateRobotFloorStatus, client_, status, _1));
}

bool KaironLocationProviderImpl::getRobotFloorStatus(lp::RobotFloorStatus& status)
{
    return unwrap(invoke<boost::optional<lp::RobotFloorStatus>>(
                      boost::bind(&KaironAsyncClient::getRobotFloorStatus, client_, _1)),
                  status);
}

// Hands the optional straight to the caller, so an empty result takes the place of the false that
// the out-argument methods return.
boost::optional<core::VisualTagPose> KaironLocationProviderImpl::getTagPose()
{
    return invoke<boost::optional<core::VisualTagPose>>(boost::bind(&KaironAsyncClient::getTagPose, client_, _1));
}

// Both locations have the same type, so swapping start and end would still compile and search the
// other way round.
Location KaironLocationProviderImpl::searchAttainableTarget(const Location& start, const Location& end, float distance)
{
    return invoke<Location>(
        boost::bind(&KaironAsyncClient::searchAttainableTarget, client_, start, end, distance, _1));
}

// Both limits are floats, so the compiler cannot catch a swap: minLength must stay ahead of
// maxDistance.
std::vector<core::Line> KaironLocationProviderImpl::getCorridorBoundaries(float minLength, float maxDistance)
{
    return invoke<std::vector<core::Line>>(
        boost::bind(&KaironAsyncClient::getCorridorBoundaries, client_, minLength, maxDistance, _1));
}

} // namespace vemo::robot_platforms::detail
