/*
 * Turns each sweep command into a list of points and hands it to the shared motion model, which
 * does the driving. Region and full sweeps pick areas from the artifacts and lay lanes over them,
 * a spot sweep builds its own square, and a path sweep uses the points it is given. The action
 * name and type passed along are what tell the sweeps apart afterwards. No state is kept here, and
 * areas are read anew at each request.
 */
#include "support/simulated_robot/simulated_sweeps.h"

#include "support/simulated_robot/simulated_replies.h"

#include "features/motion_planner/path.h"
#include "features/motion_planner/path_json.h"
#include "features/sweep_motion_options.h"
#include "robot_platforms/detail/kairon_action_commands.h"
#include "robot_platforms/detail/kairon_sweep_commands.h"

#include <algorithm>
#include <cmath>

namespace pilotdeck::test {
namespace {

namespace action_rows = vemo::robot_platforms::detail::action_commands;
namespace sweep_rows = vemo::robot_platforms::detail::sweep_commands;
using vemo::core::Location;
using vemo::core::OrientedRect;
using Usage = SimulatedArtifacts::Usage;

// The action types the client tells sweeps by.
constexpr int sweepType = 5, spotType = 6, followPathType = 9, regionType = 10;

Location at(double x, double y)
{
    Location location;
    location.x = x;
    location.y = y;
    return location;
}

// Areas one after another; none to sweep is the robot's "invalid_arguments".
template <typename Picks>
std::vector<Location> lanesOver(const std::vector<SimulatedArtifacts::Area>& areas, double spacing, Picks picks)
{
    // All areas end up in one route, in the order the artifacts list them, so the last point of
    // one area is followed directly by the first of the next.
    std::vector<Location> points;
    for (const SimulatedArtifacts::Area& area : areas) {
        if (!picks(area))
            continue;
        const auto lanes = SimulatedSweeps::lanes(area.rect, spacing);
        points.insert(points.end(), lanes.begin(), lanes.end());
    }
    return points;
}

} // namespace

SimulatedSweeps::SimulatedSweeps(SimulatedMotion& motion, const SimulatedArtifacts& artifacts)
    : motion_(motion), artifacts_(artifacts)
{
}

// For a rectangle from (0, 0) to (4, 0) with half width 1, spacing 0.5 and, say, a radius of 0.25,
// the offsets are -0.75, -0.25, 0.25 and 0.75. The first lane runs from (0.25, -0.75) to (3.75,
// -0.75), the second back from (3.75, -0.25) to (0.25, -0.25).
std::vector<Location> SimulatedSweeps::lanes(const OrientedRect& rect, double spacing)
{
    const double dx = rect.endX - rect.startX, dy = rect.endY - rect.startY;
    const double length = std::hypot(dx, dy);
    // Without a length there is no direction to divide out below, and a spacing of zero or less
    // would keep the loop from ending.
    if (length <= 0 || spacing <= 0)
        return {};
    const double ux = dx / length, uy = dy / length;
    // Half the length is the limit, so that in a rectangle shorter than the body both ends of a
    // lane meet in the middle instead of crossing over.
    const double inset = std::min(SimulatedMotion::radius, length / 2);
    // A rectangle narrower than the body gets a reach of 0, which leaves a single lane along the
    // axis.
    const double reach = std::max(rect.halfWidth - SimulatedMotion::radius, 0.0);
    std::vector<Location> points;
    int lane = 0;
    // The small margin keeps the lane at +reach when repeated adding has carried the offset
    // slightly past it.
    for (double offset = -reach; offset <= reach + 1e-9; offset += spacing, ++lane) {
        // (-uy, ux) is the axis turned a quarter to the left, so a negative offset lies to the
        // right of the direction of travel.
        const Location first = at(rect.startX + ux * inset - uy * offset, rect.startY + uy * inset + ux * offset);
        const Location last = at(rect.endX - ux * inset - uy * offset, rect.endY - uy * inset + ux * offset);
        // Odd lanes are driven backwards, so each lane starts beside the point where the one
        // before it ended.
        points.push_back(lane % 2 == 0 ? first : last);
        points.push_back(lane % 2 == 0 ? last : first);
    }
    return points;
}

void SimulatedSweeps::serve(FakeRobot& robot)
{
    const double bodyWide = 2 * SimulatedMotion::radius;
    answer(robot, sweep_rows::startRegionSweep.word, [this, bodyWide](const Json::Value& args) {
        const auto options = argument<vemo::features::SweepMotionOptions>(args, "options");
        // A spacing that is absent, zero or negative falls back to the body's width, at which
        // neighbouring passes just touch.
        const double spacing = options.spacing && *options.spacing > 0 ? *options.spacing : bodyWide;
        const auto& ids = options.region_ids;
        // The ids only select: their order does not change the route, a repeated id sweeps its
        // area once, and an unknown id is skipped. The area's usage is not looked at.
        const auto points = lanesOver(artifacts_.areas(), spacing, [&ids](const SimulatedArtifacts::Area& area) {
            return std::find(ids.begin(), ids.end(), static_cast<int32_t>(area.id)) != ids.end();
        });
        if (points.empty())
            return robotError("invalid_arguments");
        return resultOf(motion_.moveTo(points, boost::none, "SweepRegionAction", regionType));
    });
    answer(robot, sweep_rows::startSweep.word, [this, bodyWide](const Json::Value&) {
        const auto points = lanesOver(artifacts_.areas(), bodyWide, [](const SimulatedArtifacts::Area& area) {
            return area.usage == Usage::CoverageArea;
        });
        if (points.empty())
            return robotError("invalid_arguments");
        return resultOf(motion_.moveTo(points, boost::none, "SweepAction", sweepType));
    });
    answer(robot, action_rows::sweepSpot.word, [this, bodyWide](const Json::Value& args) {
        const auto point = argument<Location>(args, "point");
        // The axis runs along x through the point. For (2, 3) it goes from (1.5, 3) to (2.5, 3)
        // with half width 0.5, which covers y from 2.5 to 3.5.
        const OrientedRect spot(static_cast<float>(point.x - spotSide / 2), static_cast<float>(point.y),
                                static_cast<float>(point.x + spotSide / 2), static_cast<float>(point.y),
                                static_cast<float>(spotSide / 2));
        return resultOf(motion_.moveTo(lanes(spot, bodyWide), boost::none, "SweepSpotAction", spotType));
    });
    answer(robot, sweep_rows::startFollowPathSweep.word, [this](const Json::Value& args) {
        const auto path = argument<vemo::features::motion_planner::Path>(args, "path");
        // The null test comes first, so the points are asked for only on a path that has them.
        if (path.isNull() || path.getPoints().empty())
            return robotError("invalid_arguments");
        return resultOf(motion_.moveTo(path.getPoints(), boost::none, "SweepFollowPathAction", followPathType));
    });
}

} // namespace pilotdeck::test
