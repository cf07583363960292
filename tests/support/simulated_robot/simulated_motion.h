// Where the simulated robot is and what moves it: its own lap round an
// ellipse in the room's large part while nothing drives it, and the actions
// that motion commands start (legs round the inner walls through the doorways,
// turns, velocity control), which walls stop. Time comes from the clock it is given, read whenever it is asked,
// so a test steps it by hand. One thread at a time (the fake robot's).
#pragma once

#include "support/simulated_robot/simulated_room.h"

#include "core/action_status.h"
#include "core/location.h"
#include "core/pose.h"
#include "robot_platforms/detail/objects/move_action_info.h"

#include <boost/optional.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace pilotdeck::test {

class SimulatedMotion {
public:
    using Clock = std::function<double()>;  // seconds, never going back
    using ActionInfo = vemo::robot_platforms::detail::objects::MoveActionInfo;

    static constexpr double speed = 0.5;        // metres a second
    static constexpr double turnSpeed = 1.5;    // radians a second
    static constexpr double radius = 0.25;      // the robot's body: how near a wall it stops
    static constexpr double resumeAfter = 30;   // idle seconds before it drives back to its lap
    static constexpr double lapSeconds = 40;
    // Action states as the robot reports them: an action ends failed when a
    // wall stops it or another action takes over, cancelled only on a cancel.
    static constexpr int underWay = 1, finished = 2, failed = 4, cancelled = 5;

    SimulatedMotion(const SimulatedRoom& room, Clock clock);

    vemo::core::Pose pose();
    // Puts the robot there (relocalisation); it stays until driven.
    void setPose(const vemo::core::Pose& pose);

    // Forward (backward when negative) by `metres`, then turned by `turn`.
    ActionInfo moveBy(double metres, double turn);
    // Through each point in turn, facing the way it drives and round the inner
    // walls; then to `yaw` when given.
    ActionInfo moveTo(const std::vector<vemo::core::Location>& points, boost::optional<double> yaw,
                      const char* name = "MoveAction", int type = 1);
    ActionInfo rotateTo(double yaw);
    ActionInfo rotateBy(double turn);
    // Stands until setVelocity drives it, until cancelled.
    ActionInfo velocityControl();
    // False unless `id` is the running velocity-control action.
    bool setVelocity(uint32_t id, double forward, double omega);

    // The running action; id 0 when none runs.
    ActionInfo currentAction();
    // 0 for an id it never gave.
    vemo::core::ActionStatus status(uint32_t id);
    void cancel(uint32_t id);
    // The points the running action has yet to pass: its whole way, or only the
    // points it was sent to.
    std::vector<vemo::core::Location> remainingPath(uint32_t id);
    std::vector<vemo::core::Location> remainingMilestones(uint32_t id);

    // The lap's pose `seconds` into it.
    static vemo::core::Pose lapPose(double seconds);

private:
    enum class Phase { lapping, driving, parked, returning };
    // A straight leg to (x, y), or, with `yaw`, a turn on the spot to it.
    struct Leg {
        double x = 0, y = 0;
        bool faceTravel = true;  // false: it backs along the leg
        boost::optional<double> yaw;
        bool milestone = true;  // false: a doorway on the way
    };

    // Brings the model up to the clock's reading.
    void advance();
    // Runs the phase for at most `seconds`; the time it used.
    double runFor(double seconds);
    double driveFor(double seconds);
    // Turns towards `yaw` for at most `seconds`; the time it used.
    double turnFor(double seconds, double yaw);
    // Moves `metres` along `heading`, or up to the wall in the way; false when
    // a wall stopped it.
    bool travel(double heading, double metres);
    static Leg turnTo(double yaw);
    // The legs from where the robot stands, through the doorways it needs, to the point.
    std::vector<Leg> legsTo(double x, double y) const;
    std::vector<vemo::core::Location> remainingPoints(uint32_t id, bool milestonesOnly);
    ActionInfo start(const char* name, int type);
    void end(int state);

    const SimulatedRoom& room_;
    const Clock clock_;
    double now_;  // how far the model has run
    double lapTime_ = 0;
    double parkedAt_ = 0;
    Phase phase_ = Phase::lapping;
    vemo::core::Pose pose_;

    ActionInfo action_;  // id 0: none
    std::deque<Leg> legs_;
    bool velocityMode_ = false;
    double forward_ = 0, omega_ = 0;
    uint32_t lastId_ = 0;
    std::map<uint32_t, int> states_;
};

} // namespace pilotdeck::test
