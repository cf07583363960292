// Follows one request of the robot log page on the event loop, never holding
// it: answered gets the value once it comes; failed gets why it did not (the
// answer's own failure, ConnectionLostException when nothing was sent or the
// robot went before it answered, RobotAnswerTimeout past the wait). Neither
// runs once owner is gone. An answer already in is taken at once. GUI thread.
#pragma once

#include "host_api/commands/request_follower.h"
#include "host_api/commands/robot_answer_wait.h"
#include "host_api/controller/controller.h"
#include "robot_platforms/sdk_exceptions.h"

#include <QObject>
#include <QPointer>

#include <boost/thread/future.hpp>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>

namespace vemo::kairon::pilot_deck::log_view {

template <class T>
void followRobotAnswer(QObject* owner, const std::shared_ptr<robot_platforms::kairon::ctrl::Controller>& controller,
                       const boost::shared_future<T>& future, std::chrono::milliseconds wait,
                       std::function<void(const T&)> answered, std::function<void(const std::exception&)> failed)
{
    if (!future.valid()) {
        failed(robot_platforms::ConnectionLostException("nothing was sent"));
        return;
    }
    const QPointer<QObject> alive(owner);
    const std::weak_ptr<robot_platforms::kairon::ctrl::Controller> robot = controller;
    pilot_deck::detail::followUntilReady(
        [future, robot] {
            const auto there = robot.lock();
            return future.is_ready() || !there || !there->isConnected();
        },
        [alive, future, answered, failed] {
            if (!alive) return;
            if (!future.is_ready()) {
                failed(robot_platforms::ConnectionLostException("the robot went before it answered"));
                return;
            }
            T value{};
            try {
                value = future.get();
            } catch (const std::exception& error) {
                failed(error);
                return;
            }
            answered(value);
        },
        wait,
        [alive, failed] {
            if (alive) failed(RobotAnswerTimeout());
        });
}

} // namespace vemo::kairon::pilot_deck::log_view
