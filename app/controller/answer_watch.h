// Whether the robot answers its status polls. The pose is asked for every
// status cycle and given 3 s: once that many of its polls in a row went
// unanswered the robot is not answering, and it answers again with its next
// pose reply. Two, so that a loaded machine that holds up one reply past its
// wait does not make the state flicker; a silent robot shows within about 6 s
// instead of at the loss 26 s on. When the status thread gives up the link of
// a robot that does not answer, that is said first. Any thread.
#pragma once

#include "host_api/controller/robot_answering_agent.h"

#include <mutex>

namespace vemo::robot_platforms::kairon::ctrl {

class AnswerWatch {
public:
    static constexpr int unansweredPolls = 2;

    explicit AnswerWatch(::vemo::kairon::pilot_deck::RobotAnsweringAgent& agent) : signals_(agent) {}

    // A pose poll reset at the end of its wait.
    void unanswered();
    // A pose reply.
    void answered();
    // A new connection answers until its polls say otherwise.
    void reset();
    bool isAnswering() const;
    // The link is given up: said as dropped when the robot was not answering.
    void linkGivenUp();

private:
    using Answering = ::vemo::kairon::pilot_deck::RobotAnsweringAgent::Answering;

    ::vemo::kairon::pilot_deck::RobotAnsweringAgent& signals_;
    mutable std::mutex mutex_;
    int unanswered_ = 0;
    bool answering_ = true;
    // Until the next connection nothing more is said.
    bool dropped_ = false;
};

} // namespace vemo::robot_platforms::kairon::ctrl
