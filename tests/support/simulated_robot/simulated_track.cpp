/*
 * Builds the track and the distance from poses sampled on request: from and metres both call
 * sample first, so their answers include the current pose. Between two requests nothing is
 * recorded, and a curve driven meanwhile counts as the straight line between its ends.
 */
#include "support/simulated_robot/simulated_track.h"

#include "support/simulated_robot/simulated_replies.h"

#include "features/motion_planner/path.h"
#include "features/motion_planner/path_json.h"
#include "robot_platforms/detail/kairon_sensor_commands.h"
#include "robot_platforms/detail/kairon_sweep_commands.h"

#include <cmath>

namespace pilotdeck::test {
namespace {

namespace sensor_rows = vemo::robot_platforms::detail::sensor_commands;
namespace sweep_rows = vemo::robot_platforms::detail::sweep_commands;

} // namespace

SimulatedTrack::SimulatedTrack(SimulatedMotion& motion) : motion_(motion) {}

void SimulatedTrack::serve(FakeRobot& robot)
{
    answer(robot, sweep_rows::getRobotTrack.word, [this](const Json::Value& args) {
        return resultOf(vemo::features::motion_planner::Path(from(argument<int>(args, "count"))));
    });
    answer(robot, sensor_rows::getStatistics.word, [this](const Json::Value&) { return Json::Value(metres()); });
}

void SimulatedTrack::sample()
{
    const vemo::core::Pose pose = motion_.pose();
    // The first pose counts as a full step, so it is kept whatever it is; it adds no metres,
    // having no point before it.
    const double moved = points_.empty() ? step : std::hypot(pose.x - points_.back().x, pose.y - points_.back().y);
    // The distance is taken from the last kept point, so slow movement adds up: at 0.02 and 0.04 m
    // nothing is kept, at 0.06 m a point is, and 0.06 goes onto the metres.
    if (moved < step)
        return;
    if (!points_.empty())
        metres_ += moved;
    vemo::core::Location point;
    point.x = pose.x;
    point.y = pose.y;
    points_.push_back(point);
}

std::vector<vemo::core::Location> SimulatedTrack::from(int index)
{
    sample();
    const std::size_t first = index < 0 ? 0 : static_cast<std::size_t>(index);
    // An index past the end is normal for a client that already holds every point, and gets an
    // empty track.
    if (first >= points_.size())
        return {};
    return std::vector<vemo::core::Location>(points_.begin() + static_cast<std::ptrdiff_t>(first), points_.end());
}

double SimulatedTrack::metres()
{
    sample();
    return metres_;
}

} // namespace pilotdeck::test
