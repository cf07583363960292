#include "robot_caught_up.h"

#include <QTest>

#include <chrono>
#include <set>
#include <sstream>

namespace vemo::kairon::pilot_deck::test {
namespace {

using features::artifact_provider::ArtifactUsage;

constexpr ArtifactUsage areaUsages[] = {ArtifactUsage::MaintenanceArea, ArtifactUsage::ForbiddenArea,
                                        ArtifactUsage::ElevatorArea,    ArtifactUsage::DangerousArea,
                                        ArtifactUsage::CoverageArea,    ArtifactUsage::RestrictedArea};

// Every artifact by kind and id (POIs by name), as one comparable set.
using Artifacts = std::set<std::string>;

template <class T>
bool answered(const boost::shared_future<T>& future, std::chrono::milliseconds wait)
{
    return future.valid() && future.wait_for(boost::chrono::milliseconds(wait.count())) == boost::future_status::ready &&
           !future.has_exception();
}

void addLines(Artifacts& into, const char* kind, const std::vector<core::Line>& lines)
{
    for (const core::Line& line : lines) into.insert(std::string(kind) + " " + std::to_string(line.id));
}

Artifacts heldByData(const IRobotData& data)
{
    Artifacts held;
    for (const ArtifactUsage usage : areaUsages)
        for (const auto& area : data.getRectangleAreas(int(usage)))
            held.insert("area " + std::to_string(int(usage)) + " " + std::to_string(area.id));
    for (const auto& poi : data.getPois()) held.insert("poi " + poi.first);
    addLines(held, "track", data.getVirtualTracks());
    addLines(held, "wall", data.getVirtualWalls());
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

std::string waitUntilDataHasCaughtUp(IRobotController& controller, const IRobotData& data, int deadlineMs)
{
    const std::chrono::milliseconds wait(deadlineMs);
    Artifacts robot;
    for (const ArtifactUsage usage : areaUsages) {
        const auto areas = controller.getRectangleAreas(usage);
        if (!answered(areas, wait)) return "no answer to the areas of usage " + std::to_string(int(usage));
        for (const auto& area : areas.get())
            robot.insert("area " + std::to_string(int(usage)) + " " + std::to_string(area.id));
    }
    const auto pois = controller.getPois();
    const auto tracks = controller.getLines(ArtifactUsage::VirtualTrack);
    const auto walls = controller.getLines(ArtifactUsage::VirtualWall);
    if (!answered(pois, wait) || !answered(tracks, wait) || !answered(walls, wait))
        return "no answer to the POIs, tracks or walls";
    for (const auto& poi : pois.get()) robot.insert("poi " + poi.first);
    addLines(robot, "track", tracks.get());
    addLines(robot, "wall", walls.get());
    if (QTest::qWaitFor([&] { return heldByData(data) == robot; }, deadlineMs)) return {};
    return differences(robot, heldByData(data));
}

} // namespace vemo::kairon::pilot_deck::test
