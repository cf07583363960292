/*
 * Moves a simulated robot by catching up with a clock whenever it is asked something; nothing runs
 * in between. Calls that read or change the model first bring it to the present, so a new command
 * never applies to time already past. Catching up goes in rounds, and a leg, turn or wait that
 * ends early leaves the remaining time to the next round. Commands fill a queue of legs; when it
 * runs dry the action ends, the robot stands idle, and later it drives back to its lap.
 */
#include "support/simulated_robot/simulated_motion.h"

#include "core/pi.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pilotdeck::test {
namespace {

using vemo::core::pi;
using vemo::core::Pose;

constexpr double reached = 1e-6;
// Enough for the callers that poll an action's end; older ones read as unknown.
constexpr size_t keptStates = 64;

double wrapped(double angle)
{
    // Between -pi and pi, so the difference of two headings becomes the shorter way round: 3pi/2
    // gives -pi/2.
    return std::remainder(angle, 2 * pi);
}

} // namespace

SimulatedMotion::SimulatedMotion(const SimulatedRoom& room, Clock clock)
    : room_(room), clock_(std::move(clock)), now_(clock_()), pose_(lapPose(0))
{
}

Pose SimulatedMotion::lapPose(double seconds)
{
    const double phase = 2 * pi * std::fmod(seconds, lapSeconds) / lapSeconds;
    Pose pose;
    pose.x = -1 + 1.8 * std::cos(phase);
    pose.y = 1.2 + 1.0 * std::sin(phase);
    // The yaw follows the derivative of the position, so the robot faces along the ellipse: at 0
    // seconds it stands at (0.8, 1.2) facing pi/2, at 10 seconds at (-1, 2.2) facing pi.
    pose.yaw = std::atan2(1.0 * std::cos(phase), -1.8 * std::sin(phase));
    return pose;
}

SimulatedMotion::Leg SimulatedMotion::turnTo(double yaw)
{
    Leg leg;
    leg.yaw = yaw;
    return leg;
}

std::vector<SimulatedMotion::Leg> SimulatedMotion::legsTo(double x, double y) const
{
    std::vector<Leg> legs;
    // The way goes on from the last queued point, so several destinations chain; after a turn or
    // with an empty queue it starts at the robot.
    const RoomPoint last = legs_.empty() || legs_.back().yaw ? RoomPoint{pose_.x, pose_.y}
                                                             : RoomPoint{legs_.back().x, legs_.back().y};
    for (const RoomPoint& point : room_.wayBetween(last, {x, y}, radius))
        legs.push_back(Leg{point.x, point.y, true, boost::none, false});
    legs.back().milestone = true;
    return legs;
}

void SimulatedMotion::advance()
{
    const double until = clock_();
    // Each round ends a leg or a phase, so a bound on them only guards a bug.
    for (int round = 0; round < 10000 && now_ < until; ++round)
        now_ += runFor(until - now_);
    now_ = std::max(now_, until);
}

double SimulatedMotion::runFor(double seconds)
{
    switch (phase_) {
    case Phase::lapping:
        lapTime_ += seconds;
        pose_ = lapPose(lapTime_);
        return seconds;
    case Phase::parked: {
        // Parked at 100, with now_ at 120 and 15 seconds to run, it waits 10 more and the other 5
        // go to the drive back. lapTime_ stands still meanwhile, so the lap goes on from where it
        // was left.
        const double waited = parkedAt_ + resumeAfter - now_;
        if (waited > seconds)
            return seconds;
        // Back to where the lap paused, then on round it.
        const Pose lap = lapPose(lapTime_);
        phase_ = Phase::returning;
        const std::vector<Leg> way = legsTo(lap.x, lap.y);
        legs_.assign(way.begin(), way.end());
        legs_.push_back(turnTo(lap.yaw));
        return std::max(waited, 0.0);
    }
    case Phase::driving:
    case Phase::returning:
        return driveFor(seconds);
    }
    return seconds;
}

double SimulatedMotion::driveFor(double seconds)
{
    if (velocityMode_) {
        // It turns first and then goes straight for the whole step along the new heading, so the
        // path depends on how often the model is asked. A wall stops the robot but does not end
        // this action.
        pose_.yaw = wrapped(pose_.yaw + omega_ * seconds);
        travel(forward_ >= 0 ? pose_.yaw : pose_.yaw + pi, std::fabs(forward_) * seconds);
        return seconds;
    }
    if (legs_.empty()) {
        if (phase_ == Phase::returning)
            phase_ = Phase::lapping;
        else
            end(finished);
        return 0;
    }
    const Leg leg = legs_.front();
    if (leg.yaw) {
        const double used = turnFor(seconds, *leg.yaw);
        if (used < seconds)
            legs_.pop_front();
        return used;
    }
    const double dx = leg.x - pose_.x, dy = leg.y - pose_.y;
    const double distance = std::hypot(dx, dy);
    if (distance < reached) {
        legs_.pop_front();
        return 0;
    }
    const double heading = std::atan2(dy, dx);
    if (leg.faceTravel) {
        // It turns to face the leg first.
        const double turned = turnFor(seconds, heading);
        if (turned > 0)
            return turned;
    }
    const double metres = std::min(distance, speed * seconds);
    if (!travel(heading, metres)) {
        // A wall on the way back fails no action, since none runs; the robot parks and waits
        // resumeAfter again before another try.
        if (phase_ == Phase::returning) {
            legs_.clear();
            phase_ = Phase::parked;
            parkedAt_ = now_;
        } else {
            end(failed);
        }
        return 0;
    }
    if (metres >= distance)
        legs_.pop_front();
    return metres / speed;
}

double SimulatedMotion::turnFor(double seconds, double yaw)
{
    // From 3 to -3 radians it turns 0.283 through pi, not 6 back, which takes 0.19 seconds.
    const double left = wrapped(yaw - pose_.yaw);
    if (std::fabs(left) < reached)
        return 0;
    const double turn = std::min(std::fabs(left), turnSpeed * seconds);
    pose_.yaw = wrapped(pose_.yaw + std::copysign(turn, left));
    // Ended exactly, so no rounding remainder is left to turn.
    if (turn >= std::fabs(left))
        pose_.yaw = wrapped(yaw);
    return turn / turnSpeed;
}

bool SimulatedMotion::travel(double heading, double metres)
{
    if (metres <= 0)
        return true;
    // The distance is measured from the robot's centre, hence the radius: with a wall 1.0 ahead, a
    // move of 0.9 stops after 0.75. The ray reaches past the move itself to find walls the body
    // would touch though the centre would not.
    const double wall = room_.rayCast(pose_.x, pose_.y, heading, metres + radius + 1);
    const bool blocked = wall > 0 && wall - radius < metres;
    const double moved = blocked ? std::max(wall - radius, 0.0) : metres;
    pose_.x += moved * std::cos(heading);
    pose_.y += moved * std::sin(heading);
    return !blocked;
}

SimulatedMotion::ActionInfo SimulatedMotion::start(const char* name, int type)
{
    // Ids start at 1, so 0 means there is no action to take over. Callers must advance first, so
    // that an action which ended in time keeps its own end state.
    if (action_.id != 0)
        states_[action_.id] = failed;
    legs_.clear();
    velocityMode_ = false;
    forward_ = omega_ = 0;
    action_ = ActionInfo();
    action_.id = ++lastId_;
    action_.timestamp = static_cast<uint64_t>(now_ * 1000);
    action_.action_name = name;
    action_.action_type = type;
    states_[action_.id] = underWay;
    while (states_.size() > keptStates)
        states_.erase(states_.begin());
    phase_ = Phase::driving;
    return action_;
}

void SimulatedMotion::end(int state)
{
    states_[action_.id] = state;
    action_ = ActionInfo();
    legs_.clear();
    velocityMode_ = false;
    phase_ = Phase::parked;
    parkedAt_ = now_;
}

Pose SimulatedMotion::pose()
{
    advance();
    return pose_;
}

void SimulatedMotion::setPose(const Pose& pose)
{
    advance();
    pose_ = pose;
    // A running action goes on with the legs it has, now from the new place.
    if (phase_ != Phase::driving) {
        legs_.clear();
        phase_ = Phase::parked;
        parkedAt_ = now_;
    }
}

SimulatedMotion::ActionInfo SimulatedMotion::moveBy(double metres, double turn)
{
    advance();
    // The turn comes first and the leg runs along the new heading. The leg is one straight line
    // that seeks no doorways, so a wall across it fails the action.
    const double heading = wrapped(pose_.yaw + turn);
    const ActionInfo info = start("MoveAction", 1);
    if (turn != 0)
        legs_.push_back(turnTo(heading));
    if (metres != 0)
        legs_.push_back(Leg{pose_.x + metres * std::cos(heading), pose_.y + metres * std::sin(heading), metres > 0,
                            boost::none});
    return info;
}

SimulatedMotion::ActionInfo SimulatedMotion::moveTo(const std::vector<vemo::core::Location>& points,
                                                    boost::optional<double> yaw, const char* name, int type)
{
    advance();
    const ActionInfo info = start(name, type);
    for (const vemo::core::Location& point : points) {
        const std::vector<Leg> way = legsTo(point.x, point.y);
        legs_.insert(legs_.end(), way.begin(), way.end());
    }
    if (yaw)
        legs_.push_back(turnTo(*yaw));
    return info;
}

SimulatedMotion::ActionInfo SimulatedMotion::rotateTo(double yaw)
{
    advance();
    const ActionInfo info = start("RotateAction", 2);
    legs_.push_back(turnTo(yaw));
    return info;
}

SimulatedMotion::ActionInfo SimulatedMotion::rotateBy(double turn)
{
    advance();
    const double yaw = wrapped(pose_.yaw + turn);
    const ActionInfo info = start("RotateAction", 2);
    legs_.push_back(turnTo(yaw));
    return info;
}

SimulatedMotion::ActionInfo SimulatedMotion::velocityControl()
{
    advance();
    const ActionInfo info = start("VelocityControlAction", 12);
    // Must follow start, which switches the mode off and sets both velocities to 0.
    velocityMode_ = true;
    return info;
}

bool SimulatedMotion::setVelocity(uint32_t id, double forward, double omega)
{
    advance();
    if (!velocityMode_ || id != action_.id)
        return false;
    forward_ = forward;
    omega_ = omega;
    return true;
}

SimulatedMotion::ActionInfo SimulatedMotion::currentAction()
{
    advance();
    return action_;
}

vemo::core::ActionStatus SimulatedMotion::status(uint32_t id)
{
    advance();
    const auto found = states_.find(id);
    return static_cast<vemo::core::ActionStatus>(found == states_.end() ? 0 : found->second);
}

void SimulatedMotion::cancel(uint32_t id)
{
    advance();
    // An action that finished before this moment was already reset by advance, so it stays
    // finished and does not become cancelled.
    if (id != 0 && id == action_.id)
        end(cancelled);
}

std::vector<vemo::core::Location> SimulatedMotion::remainingPath(uint32_t id)
{
    return remainingPoints(id, false);
}

std::vector<vemo::core::Location> SimulatedMotion::remainingMilestones(uint32_t id)
{
    return remainingPoints(id, true);
}

std::vector<vemo::core::Location> SimulatedMotion::remainingPoints(uint32_t id, bool milestonesOnly)
{
    advance();
    std::vector<vemo::core::Location> points;
    if (id == 0 || id != action_.id)
        return points;
    for (const Leg& leg : legs_) {
        // Turns have no point to pass. The leg under way stays queued until its end, so its point
        // is still listed.
        if (!leg.yaw && (leg.milestone || !milestonesOnly)) {
            vemo::core::Location point;
            point.x = leg.x;
            point.y = leg.y;
            points.push_back(point);
        }
    }
    return points;
}

} // namespace pilotdeck::test
