/*
 * Assembles the robot from state groups that share one room, one motion and one clock, and has
 * each group register its words on the fake robot. Words are held, released or made the last one
 * answered by swapping responders: the current one is fetched, another put in its place, and the
 * first put back later. Those swaps are posted to the robot's thread, where the held requests are
 * also kept.
 */
#include "support/simulated_robot/simulated_robot.h"

#include "support/connect_replies.h"
#include "support/simulated_robot/simulated_defaults.h"

#include <chrono>
#include <cmath>
#include <utility>

namespace pilotdeck::test {

SimulatedMotion::Clock SimulatedRobot::steadyClock()
{
    // The start is captured by value, so copies of one clock agree, while each call of this
    // function begins again at zero.
    const auto start = std::chrono::steady_clock::now();
    return [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
}

// Members are built in the header's order, so the groups get clock_, the member, and not the
// moved-from parameter.
SimulatedRobot::SimulatedRobot(uint16_t port, const std::string& serial, SimulatedMotion::Clock clock, bool faulty)
    : clock_(std::move(clock)), motion_(room_, clock_), artifacts_(room_, motion_),
      maps_(room_, artifacts_, motion_, [this] { return milliseconds(); }),
      sensors_(room_, motion_, [this] { return milliseconds(); }), logs_(room_, motion_, clock_),
      driving_(motion_, artifacts_), sweeps_(motion_, artifacts_), track_(motion_), health_(faulty), robot_(port)
{
    // A robot that runs for hours keeps no record of what it was asked.
    robot_.setRecording(false);
    answerConnectRequests(robot_, "3.1.0-rtm", serial);
    cannedWords_ = answerStatelessWords(robot_);
    artifacts_.serve(robot_);
    maps_.serve(robot_);
    settings_.serve(robot_);
    sensors_.serve(robot_);
    logs_.serve(robot_);
    driving_.serve(robot_);
    sweeps_.serve(robot_);
    track_.serve(robot_);
    health_.serve(robot_);
}

void SimulatedRobot::holdWord(const std::string& word)
{
    robot_.post([this, word] {
        // A second hold would save the holding responder as the original, and release would then
        // put that one back.
        if (held_.count(word) != 0) return;
        held_[word].original = robot_.responderOf(word);
        // The peers live as long as the robot.
        robot_.on(word, [this, word](const Json::Value& request, FakeRobotPeer& peer) {
            held_[word].requests.push_back({request, &peer});
        });
    });
}

void SimulatedRobot::releaseWord(const std::string& word)
{
    robot_.post([this, word] {
        const auto found = held_.find(word);
        if (found == held_.end()) return;
        // Copied because the erase destroys the entry, whose requests are still to be replayed.
        const HeldWord held = found->second;
        held_.erase(found);
        robot_.on(word, held.original);
        if (!held.original) return;
        for (const HeldRequest& request : held.requests) held.original(request.request, *request.peer);
    });
}

void SimulatedRobot::stopAnsweringAfter(const std::string& word)
{
    robot_.post([this, word] {
        const FakeRobot::Responder original = robot_.responderOf(word);
        robot_.on(word, [this, word, original](const Json::Value& request, FakeRobotPeer& peer) {
            if (original) original(request, peer);
            robot_.on(word, original);
            stopAnswering();
        });
    });
}

void SimulatedRobot::stopAnswering()
{
    for (std::size_t i = 0; i < robot_.connectionCount(); ++i) robot_.peer(i)->stopReading();
}

void SimulatedRobot::resumeAnswering()
{
    for (std::size_t i = 0; i < robot_.connectionCount(); ++i) robot_.peer(i)->resumeReading();
}

uint64_t SimulatedRobot::milliseconds() const
{
    // Rounds to the nearest millisecond: 1.2346 s gives 1235, where a plain cast would give 1234.
    return static_cast<uint64_t>(std::llround(clock_() * 1000));
}

} // namespace pilotdeck::test
