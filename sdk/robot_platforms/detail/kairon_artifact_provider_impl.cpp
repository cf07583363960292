/*
 * Turns the callback-style requests of the robot client into plain blocking calls that return the
 * answer. Each method binds the matching KaironAsyncClient operation to the shared client and its
 * own arguments, leaves the completion callback open as _1, and hands the result to invokeSync
 * with callTimeout_. The bound pointers name virtual members, so a call reaches whichever client
 * the constructor was given. The methods only read client_ and callTimeout_, keep nothing between
 * calls and need no particular order among themselves.
 */
#include "robot_platforms/detail/kairon_artifact_provider_impl.h"

#include "robot_platforms/detail/kairon_sync.h"

#include <boost/bind/bind.hpp>

namespace vemo::robot_platforms::detail {

using boost::placeholders::_1;

// The pointer is stored without a check, so it must not be null: the first use comes only with the
// first request.
KaironArtifactProviderImpl::KaironArtifactProviderImpl(boost::shared_ptr<KaironAsyncClient> client,
                                                       std::chrono::milliseconds callTimeout)
    : client_(std::move(client)), callTimeout_(callTimeout)
{
}

std::vector<KaironArtifactProviderImpl::RectangleArea>
KaironArtifactProviderImpl::getRectangleAreas(ArtifactUsage usage)
{
    // The result type named here must match the one in the operation's KaironCallback. client_ is
    // bound by value, so the bound call holds its own reference and keeps the client alive.
    return invokeSync<std::vector<RectangleArea>>(
        callTimeout_, boost::bind(&KaironAsyncClient::getRectangleAreas, client_, usage, _1));
}

bool KaironArtifactProviderImpl::addRectangleArea(ArtifactUsage usage, const RectangleArea& area)
{
    // boost::bind stores a copy of the area, so the request does not depend on the caller's
    // object. Binding boost::cref(area) would lose that.
    return invokeSync<bool>(
        callTimeout_, boost::bind(&KaironAsyncClient::addRectangleArea, client_, usage, area, _1));
}

bool KaironArtifactProviderImpl::editRectangleArea(ArtifactUsage usage, const RectangleArea& area)
{
    // The usage argument and the area's own usage are passed on as they are; nothing here compares
    // them.
    return invokeSync<bool>(
        callTimeout_, boost::bind(&KaironAsyncClient::editRectangleArea, client_, usage, area, _1));
}

bool KaironArtifactProviderImpl::addRectangleAreas(ArtifactUsage usage, const std::vector<RectangleArea>& areas)
{
    // The batch is one request with one bool for all areas. An empty vector is sent too, not
    // short-circuited.
    return invokeSync<bool>(
        callTimeout_, boost::bind(&KaironAsyncClient::addRectangleAreas, client_, usage, areas, _1));
}

bool KaironArtifactProviderImpl::removeRectangleAreaByIds(ArtifactUsage usage, const std::vector<uint32_t>& ids)
{
    // The command table gives this operation a word but no REST route, and nothing here falls back
    // to another operation.
    return invokeSync<bool>(
        callTimeout_, boost::bind(&KaironAsyncClient::removeRectangleAreaByIds, client_, usage, ids, _1));
}

bool KaironArtifactProviderImpl::clearRectangleAreas(ArtifactUsage usage)
{
    return invokeSync<bool>(callTimeout_, boost::bind(&KaironAsyncClient::clearRectangleAreas, client_, usage, _1));
}

std::vector<core::Line> KaironArtifactProviderImpl::getLines(ArtifactUsage usage)
{
    // The usage goes through unchanged. In the command table VirtualWall selects "getwalls", and
    // every other usage "getlines".
    return invokeSync<std::vector<core::Line>>(
        callTimeout_, boost::bind(&KaironAsyncClient::getLines, client_, usage, _1));
}

bool KaironArtifactProviderImpl::addLine(ArtifactUsage usage, const core::Line& line)
{
    return invokeSync<bool>(callTimeout_, boost::bind(&KaironAsyncClient::addLine, client_, usage, line, _1));
}

bool KaironArtifactProviderImpl::addLines(ArtifactUsage usage, const std::vector<core::Line>& lines)
{
    return invokeSync<bool>(callTimeout_, boost::bind(&KaironAsyncClient::addLines, client_, usage, lines, _1));
}

bool KaironArtifactProviderImpl::removeLineById(ArtifactUsage usage, uint32_t id)
{
    return invokeSync<bool>(callTimeout_, boost::bind(&KaironAsyncClient::removeLineById, client_, usage, id, _1));
}

bool KaironArtifactProviderImpl::clearLines(ArtifactUsage usage)
{
    return invokeSync<bool>(callTimeout_, boost::bind(&KaironAsyncClient::clearLines, client_, usage, _1));
}

bool KaironArtifactProviderImpl::moveLine(ArtifactUsage usage, const core::Line& line)
{
    // Unlike adding or clearing, moving has no wall word in the command table: a virtual wall goes
    // out as "moveline" too.
    return invokeSync<bool>(callTimeout_, boost::bind(&KaironAsyncClient::moveLine, client_, usage, line, _1));
}

bool KaironArtifactProviderImpl::moveLines(ArtifactUsage usage, const std::vector<core::Line>& lines)
{
    return invokeSync<bool>(callTimeout_, boost::bind(&KaironAsyncClient::moveLines, client_, usage, lines, _1));
}

std::vector<core::RectangleF> KaironArtifactProviderImpl::getMapDiscrepancyMonitorAreas()
{
    return invokeSync<std::vector<core::RectangleF>>(
        callTimeout_, boost::bind(&KaironAsyncClient::getMapDiscrepancyMonitorAreas, client_, _1));
}

bool KaironArtifactProviderImpl::addMapDiscrepancyMonitorArea(const core::RectangleF& area)
{
    return invokeSync<bool>(
        callTimeout_, boost::bind(&KaironAsyncClient::addMapDiscrepancyMonitorArea, client_, area, _1));
}

bool KaironArtifactProviderImpl::addMapDiscrepancyMonitorAreas(const std::vector<core::RectangleF>& areas)
{
    return invokeSync<bool>(
        callTimeout_, boost::bind(&KaironAsyncClient::addMapDiscrepancyMonitorAreas, client_, areas, _1));
}

bool KaironArtifactProviderImpl::removeMapDiscrepancyMonitorAreas(const std::vector<core::RectangleF>& areas)
{
    return invokeSync<bool>(
        callTimeout_, boost::bind(&KaironAsyncClient::removeMapDiscrepancyMonitorAreas, client_, areas, _1));
}

bool KaironArtifactProviderImpl::clearMapDiscrepancyMonitorAreas()
{
    return invokeSync<bool>(
        callTimeout_, boost::bind(&KaironAsyncClient::clearMapDiscrepancyMonitorAreas, client_, _1));
}

bool KaironArtifactProviderImpl::setPois(const core::PoseEntryMap& pois)
{
    // The whole map travels in one request, copied into the bound call first.
    return invokeSync<bool>(callTimeout_, boost::bind(&KaironAsyncClient::setPois, client_, pois, _1));
}

core::PoseEntryMap KaironArtifactProviderImpl::getPois()
{
    return invokeSync<core::PoseEntryMap>(callTimeout_, boost::bind(&KaironAsyncClient::getPois, client_, _1));
}

bool KaironArtifactProviderImpl::addPoi(const core::PoseEntry& poi)
{
    return invokeSync<bool>(callTimeout_, boost::bind(&KaironAsyncClient::addPoi, client_, poi, _1));
}

bool KaironArtifactProviderImpl::editPoi(const core::PoseEntry& poi)
{
    return invokeSync<bool>(callTimeout_, boost::bind(&KaironAsyncClient::editPoi, client_, poi, _1));
}

core::PoseEntry KaironArtifactProviderImpl::addPoiOnCurrentPose(const std::string& name,
                                                                const core::Metadata& metadata)
{
    // The answer is the resulting entry, not a bool, so the caller learns what was created from
    // the return value.
    return invokeSync<core::PoseEntry>(
        callTimeout_, boost::bind(&KaironAsyncClient::addPoiOnCurrentPose, client_, name, metadata, _1));
}

std::pair<std::string, core::PoseEntry> KaironArtifactProviderImpl::queryPoi(const std::string& text)
{
    // The pair is returned exactly as delivered; a query without a match gets no special treatment
    // here.
    return invokeSync<std::pair<std::string, core::PoseEntry>>(
        callTimeout_, boost::bind(&KaironAsyncClient::queryPoi, client_, text, _1));
}

std::pair<std::string, core::PoseEntry> KaironArtifactProviderImpl::queryClosestPoi(const core::Pose& pose)
{
    return invokeSync<std::pair<std::string, core::PoseEntry>>(
        callTimeout_, boost::bind(&KaironAsyncClient::queryClosestPoi, client_, pose, _1));
}

bool KaironArtifactProviderImpl::erasePoi(const std::string& text)
{
    return invokeSync<bool>(callTimeout_, boost::bind(&KaironAsyncClient::erasePoi, client_, text, _1));
}

bool KaironArtifactProviderImpl::clearPois()
{
    return invokeSync<bool>(callTimeout_, boost::bind(&KaironAsyncClient::clearPois, client_, _1));
}

bool KaironArtifactProviderImpl::adjustPois()
{
    return invokeSync<bool>(callTimeout_, boost::bind(&KaironAsyncClient::adjustPois, client_, _1));
}

} // namespace vemo::robot_platforms::detail
