/*
 * Forwards wall, area and point operations to the robot's asynchronous client. Each method gives
 * requests_.call a client member function with its arguments and returns the resulting future. The
 * template argument is the type the future delivers and has to match the declared return type:
 * FlagRecord where a RequestFuture<bool> is returned, the plain type for a Future. Arguments are
 * not checked here, so empty lists and unknown ids are passed on as they are.
 */
#include "controller/artifact_operations.h"

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

using Client = robot_platforms::detail::KaironAsyncClient;
using FlagRecord = pilot_deck::RobotAsyncRequestPromiseResult<bool>;

} // namespace

ArtifactOperations::RequestFuture<bool> ArtifactOperations::addLine(const Line& line, ArtifactUsage usage)
{
    // The order changes here: the line methods take usage last, the client takes it first. The
    // area methods already have the client's order.
    return requests_.call<FlagRecord>(&Client::addLine, usage, line);
}

ArtifactOperations::RequestFuture<bool> ArtifactOperations::addLines(const std::vector<Line>& lines,
                                                                     ArtifactUsage usage)
{
    // One request and one flag for the whole list, so the flag does not tell which line was
    // refused.
    return requests_.call<FlagRecord>(&Client::addLines, usage, lines);
}

ArtifactOperations::RequestFuture<bool> ArtifactOperations::moveLine(const Line& line, ArtifactUsage usage)
{
    return requests_.call<FlagRecord>(&Client::moveLine, usage, line);
}

ArtifactOperations::RequestFuture<bool> ArtifactOperations::moveLines(const std::vector<Line>& lines,
                                                                      ArtifactUsage usage)
{
    return requests_.call<FlagRecord>(&Client::moveLines, usage, lines);
}

ArtifactOperations::RequestFuture<bool> ArtifactOperations::removeLineById(uint32_t id, ArtifactUsage usage)
{
    // Ids are unsigned here, so callers with a signed id have to cast it, as the wall commands do.
    return requests_.call<FlagRecord>(&Client::removeLineById, usage, id);
}

ArtifactOperations::RequestFuture<bool> ArtifactOperations::clearLines(ArtifactUsage usage)
{
    return requests_.call<FlagRecord>(&Client::clearLines, usage);
}

ArtifactOperations::Future<std::vector<ArtifactOperations::RectangleArea>> ArtifactOperations::getRectangleAreas(
    ArtifactUsage usage)
{
    // Delivers the areas themselves, without a result flag to test first.
    return requests_.call<std::vector<RectangleArea>>(&Client::getRectangleAreas, usage);
}

ArtifactOperations::RequestFuture<bool> ArtifactOperations::addRectangleArea(ArtifactUsage usage,
                                                                             const RectangleArea& area)
{
    return requests_.call<FlagRecord>(&Client::addRectangleArea, usage, area);
}

ArtifactOperations::RequestFuture<bool> ArtifactOperations::editRectangleArea(ArtifactUsage usage,
                                                                              const RectangleArea& area)
{
    return requests_.call<FlagRecord>(&Client::editRectangleArea, usage, area);
}

ArtifactOperations::RequestFuture<bool> ArtifactOperations::removeRectangleAreaByIds(ArtifactUsage usage,
                                                                                     const std::vector<uint32_t>& ids)
{
    // Takes a list, unlike removeLineById, so several areas share one request and one answer.
    return requests_.call<FlagRecord>(&Client::removeRectangleAreaByIds, usage, ids);
}

ArtifactOperations::RequestFuture<bool> ArtifactOperations::clearRectangleAreas(ArtifactUsage usage)
{
    return requests_.call<FlagRecord>(&Client::clearRectangleAreas, usage);
}

ArtifactOperations::RequestFuture<bool> ArtifactOperations::setPois(const PoseEntryMap& pois)
{
    return requests_.call<FlagRecord>(&Client::setPois, pois);
}

ArtifactOperations::Future<ArtifactOperations::PoseEntry> ArtifactOperations::addPoiOnCurrentPose(
    const std::string& name, const Metadata& metadata)
{
    // The caller gives no pose, only a name and metadata; the complete entry comes back through
    // the future.
    return requests_.call<PoseEntry>(&Client::addPoiOnCurrentPose, name, metadata);
}

ArtifactOperations::RequestFuture<bool> ArtifactOperations::addPoi(const PoseEntry& poi)
{
    return requests_.call<FlagRecord>(&Client::addPoi, poi);
}

ArtifactOperations::RequestFuture<bool> ArtifactOperations::editPoi(const PoseEntry& poi)
{
    return requests_.call<FlagRecord>(&Client::editPoi, poi);
}

ArtifactOperations::RequestFuture<bool> ArtifactOperations::erasePoi(const std::string& name)
{
    // Points are addressed by name, whereas lines and areas are removed by number.
    return requests_.call<FlagRecord>(&Client::erasePoi, name);
}

ArtifactOperations::RequestFuture<bool> ArtifactOperations::clearPois()
{
    return requests_.call<FlagRecord>(&Client::clearPois);
}

ArtifactOperations::Future<bool> ArtifactOperations::adjustPois()
{
    // A plain bool and not a FlagRecord, so the caller reads the value directly and not through a
    // result member.
    return requests_.call<bool>(&Client::adjustPois);
}

} // namespace vemo::robot_platforms::kairon::ctrl
