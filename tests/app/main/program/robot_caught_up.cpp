/*
 * Reads the artifacts the robot holds and those the program's data holds as sets of text keys,
 * then polls until the two sets are equal. Both sides must spell a key alike ("area <usage> <id>",
 * "poi <name>", "track <id>", "wall <id>"), or the wait could never succeed. The robot is read
 * once, before the wait; the data is read anew at each poll.
 */
#include "robot_caught_up.h"

#include <QTest>

#include <chrono>
#include <sstream>

namespace vemo::kairon::pilot_deck::test {
namespace {

using features::artifact_provider::ArtifactUsage;

// Both sides walk this one list, so an area of a usage left out here is missed by the robot's set
// and the data's alike.
constexpr ArtifactUsage areaUsages[] = {ArtifactUsage::MaintenanceArea, ArtifactUsage::ForbiddenArea,
                                        ArtifactUsage::ElevatorArea,    ArtifactUsage::DangerousArea,
                                        ArtifactUsage::CoverageArea,    ArtifactUsage::RestrictedArea};

using Artifacts = std::set<std::string>;

// False on an invalid future, a timeout or an exception, so a get() after true neither blocks nor
// throws.
template <class T>
bool answered(const boost::shared_future<T>& future, std::chrono::milliseconds wait)
{
    return future.valid() && future.wait_for(boost::chrono::milliseconds(wait.count())) == boost::future_status::ready &&
           !future.has_exception();
}

// Each value brings its own leading space, so the result goes straight after an id: {1, 2.5} gives
// " 1 2.5". The stream's default six significant digits apply, so 1.2345678 becomes 1.23457.
std::string at(std::initializer_list<double> values)
{
    std::ostringstream out;
    for (const double value : values) out << ' ' << value;
    return out.str();
}

void addLines(RobotArtifacts& into, const char* kind, const std::vector<core::Line>& lines)
{
    for (const core::Line& line : lines) {
        const std::string id = std::string(kind) + " " + std::to_string(line.id);
        into.ids.insert(id);
        into.placed.insert(id + at({line.startX, line.startY, line.endX, line.endY}));
    }
}

Artifacts heldByData(const IRobotData& data)
{
    Artifacts held;
    for (const ArtifactUsage usage : areaUsages)
        for (const auto& area : data.getRectangleAreas(int(usage)))
            held.insert("area " + std::to_string(int(usage)) + " " + std::to_string(area.id));
    for (const auto& poi : data.getPois()) held.insert("poi " + poi.first);
    for (const core::Line& line : data.getVirtualTracks()) held.insert("track " + std::to_string(line.id));
    for (const core::Line& line : data.getVirtualWalls()) held.insert("wall " + std::to_string(line.id));
    return held;
}

std::string differences(const Artifacts& robot, const Artifacts& data)
{
    std::ostringstream out;
    for (const std::string& item : robot)
        if (!data.count(item)) out << "only on the robot: " << item << "; ";
    for (const std::string& item : data)
        if (!robot.count(item)) out << "only in the data: " << item << "; ";
    return out.str();
}

} // namespace

// The deadline holds for each answer, not for the whole read: six area questions one after
// another, then three asked together, can take up to nine times deadlineMs. On a failure the sets
// keep what was read until then.
RobotArtifacts readRobotArtifacts(IRobotController& controller, int deadlineMs)
{
    const std::chrono::milliseconds wait(deadlineMs);
    RobotArtifacts robot;
    for (const ArtifactUsage usage : areaUsages) {
        const auto areas = controller.getRectangleAreas(usage);
        if (!answered(areas, wait)) {
            robot.failure = "no answer to the areas of usage " + std::to_string(int(usage));
            return robot;
        }
        for (const auto& area : areas.get()) {
            const std::string id = "area " + std::to_string(int(usage)) + " " + std::to_string(area.id);
            robot.ids.insert(id);
            const core::OrientedRect& rect = area.rect;
            robot.placed.insert(id + at({rect.startX, rect.startY, rect.endX, rect.endY, rect.halfWidth}));
        }
    }
    const auto pois = controller.getPois();
    const auto tracks = controller.getLines(ArtifactUsage::VirtualTrack);
    const auto walls = controller.getLines(ArtifactUsage::VirtualWall);
    if (!answered(pois, wait) || !answered(tracks, wait) || !answered(walls, wait)) {
        robot.failure = "no answer to the POIs, tracks or walls";
        return robot;
    }
    for (const auto& poi : pois.get()) {
        robot.ids.insert("poi " + poi.first);
        const core::Pose& pose = poi.second.pose;
        robot.placed.insert("poi " + poi.first + at({pose.x, pose.y, pose.yaw}));
    }
    addLines(robot, "track", tracks.get());
    addLines(robot, "wall", walls.get());
    return robot;
}

// A failed read is returned first, as its partial ids could match by chance. Only ids are
// compared, so an artifact that moved under the same id counts as caught up.
std::string waitUntilDataHasCaughtUp(const RobotArtifacts& robot, const IRobotData& data, int deadlineMs)
{
    if (!robot.failure.empty()) return robot.failure;
    if (QTest::qWaitFor([&] { return heldByData(data) == robot.ids; }, deadlineMs)) return {};
    // The data is read again here, so if it catches up just after the deadline the result is still
    // empty.
    return differences(robot.ids, heldByData(data));
}

} // namespace vemo::kairon::pilot_deck::test
