// Records a controller's health and disconnection signals as text, with the
// controller state at the moment of emission, and logs each on its own source
// so tests can check their order against the controller's log lines. The slots
// run on the emitting thread (direct connections); events() on any thread.
#pragma once

#include "controller/controller_impl.h"
#include "system/util/logger.h"

#include <QMetaObject>
#include <QObject>

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace vemo::robot_platforms::kairon::ctrl {

class ControllerSignalRecorder {
public:
    static constexpr const char* logSource = "pilotdeck.test.ControllerSignals";

    explicit ControllerSignalRecorder(ControllerImpl& controller) : controller_(controller)
    {
        auto* agent = controller.getSignalAgent();
        health_ = QObject::connect(agent, &pilot_deck::NrvnRobotControllerSignalAgent::signalHealthStatusChanged,
                                   [this](uint32_t from, uint32_t to) {
                                       char text[64];
                                       std::snprintf(text, sizeof text, "health %#x -> %#x", from, to);
                                       record(text);
                                   });
        disconnected_ =
            QObject::connect(agent, &pilot_deck::NrvnRobotControllerSignalAgent::signalRobotControllerDisconnected,
                             [this](const QString& robotId) { record("disconnected " + robotId.toStdString()); });
    }
    ~ControllerSignalRecorder()
    {
        QObject::disconnect(health_);
        QObject::disconnect(disconnected_);
    }
    ControllerSignalRecorder(const ControllerSignalRecorder&) = delete;
    ControllerSignalRecorder& operator=(const ControllerSignalRecorder&) = delete;

    std::vector<std::string> events() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return events_;
    }

private:
    void record(const std::string& what)
    {
        const std::string event = what + " (state " + std::to_string(static_cast<int>(controller_.state())) + ")";
        system::util::info(logSource, "%s", event.c_str());
        std::lock_guard<std::mutex> lock(mutex_);
        events_.push_back(event);
    }

    ControllerImpl& controller_;
    mutable std::mutex mutex_;
    std::vector<std::string> events_;
    QMetaObject::Connection health_;
    QMetaObject::Connection disconnected_;
};

} // namespace vemo::robot_platforms::kairon::ctrl
