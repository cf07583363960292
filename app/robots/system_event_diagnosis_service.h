// Follows the system events of each robot that connects: subscribes its
// controller's "device/system/event" topic, asks the controller for a full map
// resynchronisation when the robot set a map (17) or closed a loop (25, also
// shown to the operator), and passes every event on to its listeners.
//
// Threads: the robot events arrive on the GUI thread (a new topic waits there
// for the robot's answer); batches arrive on the robot controller's status
// thread, where the listeners run too. The held controller is swapped under a
// lock of its own, and each batch keeps the one it started with.
#pragma once

#include "context/base_service.h"
#include "context/service_dependency.h"
#include "host_api/controller/i_robot_controller.h"
#include "host_api/robots/i_robot_manager.h"
#include "robots/i_system_event_diagnosis.h"
#include "host_api/workspace/i_pilot_deck_main.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/signals2/signal.hpp>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

class SystemEventDiagnosisService : public context::BaseService<SystemEventDiagnosisService>,
                                    public ISystemEventDiagnosis,
                                    public boost::enable_shared_from_this<SystemEventDiagnosisService> {
public:
    using SystemEvent = core::DiagnosisInfoInternalSystemEvent;
    using Messages = IRobotDiagnosisProxy::SubscriptionRequest<SystemEvent>::Messages;

    static constexpr int32_t mapSetEvent = 17;
    static constexpr int32_t mapLoopedEvent = 25;

    static boost::shared_ptr<SystemEventDiagnosisService> create();
    SystemEventDiagnosisService();

    boost::signals2::connection connectSystemEvent(Handler handler) override;

    // GUI thread: the robot manager's events.
    void onRobotConnected(const boost::shared_ptr<IRobot>& robot);
    void onRobotDisconnected(const boost::shared_ptr<IRobot>& robot);
    // Status thread: each event is handled, then its listeners are told.
    void onSystemEventMessages(const Messages& messages);

protected:
    bool onStart() override;
    bool onStop() override;

private:
    using Controller = std::shared_ptr<IRobotController>;

    void handleSystemEvent(const SystemEvent& event, IRobotController* controller);
    Controller heldController();

    context::ServiceDependency<IRobotManager> robotManager_{"RobotManager", false};
    context::ServiceDependency<IPilotDeckMain> mainService_{"pilot_deck", false};
    const std::string topic_ = "device/system/event";
    boost::signals2::signal<void(SystemEvent&)> systemEvent_;
    std::optional<IRobotManager::RobotEvent::Handle> connectedHandle_;
    std::optional<IRobotManager::RobotEvent::Handle> disconnectedHandle_;
    std::mutex controllerMutex_;
    Controller controller_;
};

} // namespace vemo::kairon::pilot_deck
