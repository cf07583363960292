/*
 * Registers handlers that read and change a few in-memory containers, so a query answers with
 * whatever the commands before it left there. The handlers capture this, so the object must
 * outlive the robot's use of them. A handler decodes its request with argument() for a named
 * member or fromJsonEntry() for the whole value, then replies with a bool, an encoded value or a
 * robot error. Lines and rectangle areas are found by usage and number, points of interest and
 * docks by name, and monitor areas by their exact geometry. Points and docks added at the robot's
 * current place take their pose from the shared motion model.
 */
#include "support/simulated_robot/simulated_artifacts.h"

#include "support/simulated_robot/simulated_replies.h"

#include "core/pi.h"
#include "core/point_of_interest.h"
#include "robot_platforms/detail/kairon_artifact_commands.h"
#include "robot_platforms/detail/kairon_location_commands.h"
#include "robot_platforms/detail/kairon_poi_commands.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace pilotdeck::test {
namespace {

namespace artifact_rows = vemo::robot_platforms::detail::artifact_commands;
namespace poi_rows = vemo::robot_platforms::detail::poi_commands;
namespace location_rows = vemo::robot_platforms::detail::location_commands;
using vemo::core::Line;
using vemo::core::Pose;
using vemo::core::PoseEntry;
using vemo::core::pi;
using Usage = SimulatedArtifacts::Usage;
using Area = SimulatedArtifacts::Area;

// The name goes in twice: handlers look entries up by the name field, while the metadata carries
// the text for display. The yaw is in radians.
PoseEntry entry(const std::string& name, double x, double y, double yaw)
{
    PoseEntry point;
    point.name = name;
    point.metadata["display_name"] = name;
    point.pose.x = x;
    point.pose.y = y;
    point.pose.yaw = yaw;
    return point;
}

// The wall words carry no usage when they read or clear everything.
Usage usageOf(const Json::Value& args)
{
    // The type is tested first because JsonCpp's isMember raises an error on a value that is
    // neither null nor an object. A track request that leaves out its usage therefore acts on the
    // walls.
    return args.isObject() && args.isMember("usage") ? argument<Usage>(args, "usage") : Usage::VirtualWall;
}

// A list of lines travels as one blob, which the list's codec reads from "lines".
std::vector<Line> linesOf(const Json::Value& args)
{
    Json::Value blob(Json::objectValue);
    blob["lines"] = args["lines"];
    return vemo::core::fromJson<std::vector<Line>>(blob);
}

// Both words of a line row reach the same handler.
template <typename Row>
void answerLineRow(FakeRobot& robot, const Row& row, const SimulatedHandler& handler)
{
    // The same handler can serve both words because usageOf() settles the usage for each request,
    // falling back to walls when the wall word brings none.
    answer(robot, row.wallWord, handler);
    answer(robot, row.line.word, handler);
}

// Removes the matching items, keeps the order of the rest, and tells whether anything went. With
// items 1, 2, 3 and a match on 2, remove_if moves 3 forward and returns the position after it,
// which is not the end, so the result is true. The comparison must come before erase(), which
// invalidates the iterators.
template <typename T, typename Matches>
bool eraseWhere(std::vector<T>& items, Matches matches)
{
    const auto kept = std::remove_if(items.begin(), items.end(), matches);
    const bool erased = kept != items.end();
    items.erase(kept, items.end());
    return erased;
}

} // namespace

// The room and motion are held by reference and must outlive this object. The starting lines go
// through addLine(), so the walls get ids 1 and 2, the track gets 3, and the next line sent gets
// 4.
SimulatedArtifacts::SimulatedArtifacts(const SimulatedRoom& room, SimulatedMotion& motion) : room_(room), motion_(motion)
{
    addLine(Usage::VirtualWall, {2, -2, 3.5f, -2, 0});
    addLine(Usage::VirtualWall, {2.5f, 1.5f, 2.5f, 2.7f, 0});
    addLine(Usage::VirtualTrack, {-2.8f, 0.2f, 0.5f, 0.2f, 0});
    for (const PoseEntry& point : {entry("Reception", -3, 2.5, 0), entry("Store room", -3, -2, pi / 2),
                                   entry("Workshop", 2.5, 0, pi)})
        pois_[point.name] = point;
    docks_.push_back(entry("Dock 1", -3.4, -2.4, 0));
}

void SimulatedArtifacts::serve(FakeRobot& robot)
{
    serveLines(robot);
    serveAreas(robot);
    servePois(robot);
    serveDocks(robot);
    serveMonitorAreas(robot);
}

// The line is a copy whose id is overwritten, so an id chosen by the sender is dropped. One
// counter serves all usages, which keeps a wall and a track from being given the same number here.
void SimulatedArtifacts::addLine(Usage usage, Line line)
{
    line.id = ++lastLineId_;
    lines_[usage].push_back(line);
}

// Replaces the whole line, not just its end points, and looks only within the given usage: a
// wall's id sent with the track usage changes no line and gives false.
bool SimulatedArtifacts::moveLine(Usage usage, const Line& line)
{
    for (Line& kept : lines_[usage]) {
        if (kept.id == line.id) {
            kept = line;
            return true;
        }
    }
    return false;
}

// Counting up before assigning makes the first id 1, which leaves 0 free to mean "not numbered
// yet" in putArea().
void SimulatedArtifacts::addArea(Usage usage, Area area)
{
    area.id = ++lastAreaId_;
    area.usage = usage;
    areas_.push_back(area);
}

void SimulatedArtifacts::putArea(Usage usage, Area area)
{
    if (area.id == 0) {
        addArea(usage, area);
        return;
    }
    area.usage = usage;
    // Raising the counter keeps later numbering clear of ids brought in from outside. If the last
    // id was 2 and an area arrives with 7, the next unnumbered area gets 8; an arriving 1 leaves
    // the counter at 2.
    lastAreaId_ = std::max(lastAreaId_, area.id);
    for (Area& kept : areas_) {
        // Both id and usage must match, so an area with the same id under another usage is left
        // alone and this one is added beside it.
        if (kept.id == area.id && kept.usage == usage) {
            kept = area;
            return;
        }
    }
    areas_.push_back(area);
}

// Looks around in 32 directions, 11.25 degrees apart, and moves straight away from the nearest
// wall by the missing distance. With a clearance of 0.3 and a wall 0.1 away at angle 0, x drops by
// 0.2. It looks again after each push because leaving one wall can bring another close. After
// eight pushes it settles for what it has, so a gap narrower than twice the clearance can leave
// the point too near. The yaw is kept.
Pose SimulatedArtifacts::clearOfWalls(Pose pose) const
{
    constexpr int rays = 32, pushes = 8;
    for (int push = 0; push < pushes; ++push) {
        // Starting at the full clearance means that a round without a hit leaves nearest there and
        // ends the loop with the pose untouched.
        double nearest = poiClearance, towards = 0;
        for (int ray = 0; ray < rays; ++ray) {
            const double angle = 2 * pi * ray / rays;
            const double wall = room_.rayCast(pose.x, pose.y, angle, poiClearance);
            // A result of zero or less is not taken as a distance, so it can't set the direction
            // of a push.
            if (wall > 0 && wall < nearest) {
                nearest = wall;
                towards = angle;
            }
        }
        // The small tolerance stops rounding from costing further pushes when the last one has put
        // the point right at the clearance.
        if (nearest >= poiClearance - 1e-6)
            break;
        pose.x -= (poiClearance - nearest) * std::cos(towards);
        pose.y -= (poiClearance - nearest) * std::sin(towards);
    }
    return pose;
}

// The areas keep their usage but are numbered afresh, going on from the last id: three areas
// loaded after id 5 become 6, 7 and 8. Don't pass the reference that areas() returns, since
// clearing would empty it before the loop.
void SimulatedArtifacts::replaceAreas(const std::vector<Area>& areas)
{
    areas_.clear();
    for (const Area& area : areas)
        addArea(area.usage, area);
}

// The id counters are left as they are, so new artifacts don't reuse the numbers of cleared ones.
// Points of interest, docks, the home pose and monitor areas stay.
void SimulatedArtifacts::clearMapArtifacts()
{
    lines_.clear();
    areas_.clear();
}

// A home pose that was set wins over any dock, and clearing the docks doesn't unset it. With
// neither, the result is a default Pose.
Pose SimulatedArtifacts::home() const
{
    if (homePose_)
        return *homePose_;
    return docks_.empty() ? Pose() : docks_.front().pose;
}

void SimulatedArtifacts::serveLines(FakeRobot& robot)
{
    // Indexing the map creates an empty list for a usage not seen before, so such a query is
    // answered with no lines instead of an error.
    answerLineRow(robot, artifact_rows::getLines,
                  [this](const Json::Value& args) { return resultOf(lines_[usageOf(args)]); });
    answerLineRow(robot, artifact_rows::addLine, [this](const Json::Value& args) {
        addLine(usageOf(args), argument<Line>(args, "line"));
        return Json::Value(true);
    });
    answerLineRow(robot, artifact_rows::addLines, [this](const Json::Value& args) {
        const Usage usage = usageOf(args);
        for (const Line& line : linesOf(args))
            addLine(usage, line);
        return Json::Value(true);
    });
    answerLineRow(robot, artifact_rows::removeLineById, [this](const Json::Value& args) {
        const auto id = argument<int32_t>(args, "id");
        return Json::Value(eraseWhere(lines_[usageOf(args)], [id](const Line& line) { return line.id == id; }));
    });
    answerLineRow(robot, artifact_rows::clearLines, [this](const Json::Value& args) {
        lines_[usageOf(args)].clear();
        return Json::Value(true);
    });
    answer(robot, artifact_rows::moveLine.word, [this](const Json::Value& args) {
        return Json::Value(moveLine(usageOf(args), argument<Line>(args, "line")));
    });
    answer(robot, artifact_rows::moveLines.word, [this](const Json::Value& args) {
        const Usage usage = usageOf(args);
        bool moved = true;
        for (const Line& line : linesOf(args))
            moved = moveLine(usage, line) && moved;
        return Json::Value(moved);
    });
}

void SimulatedArtifacts::serveAreas(FakeRobot& robot)
{
    // Areas of all usages share one vector, so those of the requested usage are copied out for the
    // reply.
    answer(robot, artifact_rows::getRectangleAreas.word, [this](const Json::Value& args) {
        const Usage usage = usageOf(args);
        std::vector<Area> found;
        std::copy_if(areas_.begin(), areas_.end(), std::back_inserter(found),
                     [usage](const Area& area) { return area.usage == usage; });
        return resultOf(found);
    });
    answer(robot, artifact_rows::addRectangleArea.word, [this](const Json::Value& args) {
        putArea(usageOf(args), argument<Area>(args, "area"));
        return Json::Value(true);
    });
    // Unlike the single add, which goes through putArea() and keeps a given id, a batch numbers
    // each area anew.
    answer(robot, artifact_rows::addRectangleAreas.word, [this](const Json::Value& args) {
        const Usage usage = usageOf(args);
        for (const Area& area : argument<std::vector<Area>>(args, "areas"))
            addArea(usage, area);
        return Json::Value(true);
    });
    answer(robot, artifact_rows::editRectangleArea.word, [this](const Json::Value& args) {
        Area edited = argument<Area>(args, "area");
        // The request's usage replaces whatever the area itself carried, and has to do so before
        // the comparison below.
        edited.usage = usageOf(args);
        for (Area& area : areas_) {
            if (area.id == edited.id && area.usage == edited.usage) {
                area = edited;
                return Json::Value(true);
            }
        }
        return Json::Value(false);
    });
    // One match is enough for true: ids 3 and 99 with only 3 present remove area 3 and report
    // success.
    answer(robot, artifact_rows::removeRectangleAreaByIds.word, [this](const Json::Value& args) {
        const Usage usage = usageOf(args);
        const auto ids = argument<std::vector<uint32_t>>(args, "ids");
        return Json::Value(eraseWhere(areas_, [&](const Area& area) {
            return area.usage == usage && std::find(ids.begin(), ids.end(), area.id) != ids.end();
        }));
    });
    answer(robot, artifact_rows::clearRectangleAreas.word, [this](const Json::Value& args) {
        const Usage usage = usageOf(args);
        eraseWhere(areas_, [usage](const Area& area) { return area.usage == usage; });
        return Json::Value(true);
    });
}

void SimulatedArtifacts::servePois(FakeRobot& robot)
{
    answer(robot, poi_rows::getPois.word, [this](const Json::Value&) { return resultOf(pois_); });
    // The entry's own name takes precedence over the key it was sent under, which serves only when
    // the name is empty. Later lookups go by the resulting key.
    answer(robot, poi_rows::setPois.word, [this](const Json::Value& args) {
        pois_.clear();
        for (const auto& [name, point] : vemo::robot_platforms::detail::fromJsonEntry<vemo::core::PoseEntryMap>(args))
            pois_[point.name.empty() ? name : point.name] = point;
        return Json::Value(true);
    });
    // The reply is the stored entry, because the sender doesn't know the pose it was given. An
    // existing point of that name is replaced.
    answer(robot, poi_rows::addPoiOnCurrentPose.word, [this](const Json::Value& args) {
        PoseEntry point;
        point.name = argument<std::string>(args, "name");
        point.metadata = argument<vemo::core::Metadata>(args, "metadata");
        point.pose = motion_.pose();
        pois_[point.name] = point;
        return resultOf(point);
    });
    answer(robot, poi_rows::addPoi.word, [this](const Json::Value& args) {
        const auto point = vemo::robot_platforms::detail::fromJsonEntry<PoseEntry>(args);
        pois_[point.name] = point;
        return Json::Value(true);
    });
    // Editing doesn't create: an unknown name gives false, where addPoi would store it. As the
    // lookup uses the name sent, a point can't be renamed this way.
    answer(robot, poi_rows::editPoi.word, [this](const Json::Value& args) {
        const auto point = vemo::robot_platforms::detail::fromJsonEntry<PoseEntry>(args);
        const auto found = pois_.find(point.name);
        if (found == pois_.end())
            return Json::Value(false);
        found->second = point;
        return Json::Value(true);
    });
    answer(robot, poi_rows::queryPoi.word, [this](const Json::Value& args) {
        const auto found = pois_.find(args.asString());
        return found == pois_.end() ? robotError("invalid_arguments") : resultOf(vemo::core::PoseEntryPair(*found));
    });
    // Compares straight-line distance and ignores yaw and walls. The first point beats the
    // starting maximum, and the strict comparison keeps the earlier one on a tie. With no points
    // there is nothing to return, so the reply is an error.
    answer(robot, poi_rows::queryClosestPoi.word, [this](const Json::Value& args) {
        const auto at = vemo::robot_platforms::detail::fromJsonEntry<Pose>(args);
        auto closest = pois_.end();
        double nearest = std::numeric_limits<double>::max();
        for (auto point = pois_.begin(); point != pois_.end(); ++point) {
            const double distance = std::hypot(point->second.pose.x - at.x, point->second.pose.y - at.y);
            if (distance < nearest) {
                nearest = distance;
                closest = point;
            }
        }
        return closest == pois_.end() ? robotError("invalid_arguments") : resultOf(vemo::core::PoseEntryPair(*closest));
    });
    answer(robot, poi_rows::erasePoi.word,
           [this](const Json::Value& args) { return Json::Value(pois_.erase(args.asString()) > 0); });
    // Moves the stored points in place. The answer is true even if a point ran out of pushes
    // before it was clear.
    answer(robot, poi_rows::adjustPois.word, [this](const Json::Value&) {
        for (auto& named : pois_)
            named.second.pose = clearOfWalls(named.second.pose);
        return Json::Value(true);
    });
    answer(robot, poi_rows::clearPois.word, [this](const Json::Value&) {
        pois_.clear();
        return Json::Value(true);
    });
}

void SimulatedArtifacts::serveDocks(FakeRobot& robot)
{
    answer(robot, location_rows::getHomeDocks.word, [this](const Json::Value&) { return resultOf(docks_); });
    // The order sent is kept and matters, since home() falls back on the first dock.
    answer(robot, location_rows::setHomeDocks.word, [this](const Json::Value& args) {
        docks_ = vemo::robot_platforms::detail::fromJsonEntry<std::vector<PoseEntry>>(args);
        return Json::Value(true);
    });
    answer(robot, location_rows::addHomeDock.word, [this](const Json::Value& args) {
        docks_.push_back(vemo::robot_platforms::detail::fromJsonEntry<PoseEntry>(args));
        return resultOf(docks_.back());
    });
    answer(robot, location_rows::registerHomeDock.word, [this](const Json::Value& args) {
        // The name counts on from the present number of docks, so with one dock the new one is
        // "Dock 2". The zeros are placeholders for the pose set next.
        PoseEntry dock = entry("Dock " + std::to_string(docks_.size() + 1), 0, 0, 0);
        dock.pose = motion_.pose();
        dock.metadata = argument<vemo::core::Metadata>(args, "metadata");
        docks_.push_back(dock);
        return resultOf(dock);
    });
    // The dock is replaced where it stands in the list, so editing the first one doesn't change
    // which dock home() falls back on.
    answer(robot, location_rows::editHomeDock.word, [this](const Json::Value& args) {
        const auto edited = vemo::robot_platforms::detail::fromJsonEntry<PoseEntry>(args);
        for (PoseEntry& dock : docks_) {
            if (dock.name == edited.name) {
                dock = edited;
                return Json::Value(true);
            }
        }
        return Json::Value(false);
    });
    // Removes each dock of that name. If the first one goes, the next becomes the fallback for
    // home().
    answer(robot, location_rows::eraseHomeDock.word, [this](const Json::Value& args) {
        const std::string name = args.asString();
        return Json::Value(eraseWhere(docks_, [&](const PoseEntry& dock) { return dock.name == name; }));
    });
    answer(robot, location_rows::clearHomeDocks.word, [this](const Json::Value&) {
        docks_.clear();
        return Json::Value(true);
    });
    answer(robot, location_rows::getHomePose.word, [this](const Json::Value&) { return resultOf(homePose_); });
    answer(robot, location_rows::setHomePose.word, [this](const Json::Value& args) {
        homePose_ = vemo::robot_platforms::detail::fromJsonEntry<Pose>(args);
        return Json::Value(true);
    });
}

void SimulatedArtifacts::serveMonitorAreas(FakeRobot& robot)
{
    using vemo::core::RectangleF;
    using vemo::robot_platforms::detail::fromJsonEntry;
    answer(robot, artifact_rows::getMapDiscrepancyMonitorAreas.word,
           [this](const Json::Value&) { return resultOf(monitorAreas_); });
    answer(robot, artifact_rows::addMapDiscrepancyMonitorArea.word, [this](const Json::Value& args) {
        monitorAreas_.push_back(fromJsonEntry<RectangleF>(args));
        return Json::Value(true);
    });
    answer(robot, artifact_rows::addMapDiscrepancyMonitorAreas.word, [this](const Json::Value& args) {
        for (const RectangleF& area : fromJsonEntry<std::vector<RectangleF>>(args))
            monitorAreas_.push_back(area);
        return Json::Value(true);
    });
    // Monitor areas have no id here, so one is removed only when all four numbers are exactly
    // equal to those sent. A client should send back the values it was given, not recomputed ones.
    // Identical duplicates go together.
    answer(robot, artifact_rows::removeMapDiscrepancyMonitorAreas.word, [this](const Json::Value& args) {
        const auto removed = fromJsonEntry<std::vector<RectangleF>>(args);
        return Json::Value(eraseWhere(monitorAreas_, [&](const RectangleF& area) {
            return std::any_of(removed.begin(), removed.end(), [&](const RectangleF& gone) {
                return gone.x == area.x && gone.y == area.y && gone.width == area.width &&
                       gone.height == area.height;
            });
        }));
    });
    answer(robot, artifact_rows::clearMapDiscrepancyMonitorAreas.word, [this](const Json::Value&) {
        monitorAreas_.clear();
        return Json::Value(true);
    });
}

} // namespace pilotdeck::test
