/*
 * Links the robot manager's two events to a topic subscription on the connected robot's controller
 * and relays what arrives. onStart attaches the handlers; a connect stores the controller, then
 * subscribes; a disconnect takes it out, then removes the topic. Each batch fetches the held
 * controller once, and an event may trigger a map sync before the listeners get it.
 * controllerMutex_ covers just the pointer's copy or swap, so no controller call runs under it.
 */
#include "robots/system_event_diagnosis_service.h"

#include "host_api/controller/controller.h"
#include "robot_platforms/diagnosis/system_event_message.h"

#include <QCoreApplication>

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

#include <utility>

namespace vemo::kairon::pilot_deck {

boost::shared_ptr<SystemEventDiagnosisService> SystemEventDiagnosisService::create()
{
    // onStart calls shared_from_this, which throws unless a shared_ptr already owns the object.
    return boost::make_shared<SystemEventDiagnosisService>();
}

SystemEventDiagnosisService::SystemEventDiagnosisService()
{
    addDepend(&robotManager_);
    addDepend(&mainService_);
    addProvide(typeid(ISystemEventDiagnosis));
    addProvide(typeid(SystemEventDiagnosisService));
}

boost::signals2::connection SystemEventDiagnosisService::connectSystemEvent(Handler handler)
{
    // Listeners run in the order they connected and share one mutable event, so an earlier one's
    // change is seen by the later ones.
    return systemEvent_.connect(std::move(handler), boost::signals2::at_back);
}

// The handlers hold the service until onStop takes them away again.
bool SystemEventDiagnosisService::onStart()
{
    IRobotManager* manager = robotManager_.get();
    if (manager == nullptr)
        return false;
    const auto self = shared_from_this();
    connectedHandle_ = manager->robotConnectedEvent().connect(
        boost::bind(&SystemEventDiagnosisService::onRobotConnected, self, boost::placeholders::_1));
    disconnectedHandle_ = manager->robotDisconnectedEvent().connect(
        boost::bind(&SystemEventDiagnosisService::onRobotDisconnected, self, boost::placeholders::_1));
    return true;
}

// The robot's subscription and the held controller stay as they are.
bool SystemEventDiagnosisService::onStop()
{
    for (auto* handle : {&connectedHandle_, &disconnectedHandle_}) {
        if (*handle)
            (*handle)->event->disconnect((*handle)->id);
        // An emptied handle makes a second stop skip the disconnect.
        handle->reset();
    }
    return true;
}

// The subscription made on an earlier robot's controller is left as it is.
void SystemEventDiagnosisService::onRobotConnected(const boost::shared_ptr<IRobot>& robot)
{
    // A null robot yields a null controller, which still replaces the held one before the early
    // return.
    Controller controller = robot ? Controller(robot->getController()) : Controller();
    {
        // Stored before subscribing, so a batch that arrives while subscribe is still waiting
        // finds its controller; the lock ends first, or that batch would block on it.
        std::lock_guard<std::mutex> lock(controllerMutex_);
        controller_ = controller;
    }
    if (!controller)
        return;
    IRobotDiagnosisProxy::SubscriptionRequest<SystemEvent> request;
    request.topic = topic_;
    request.options.qos = system::util::diagnosis::Qos::at_most_once;
    request.options.timeoutInSeconds = 30;
    request.interval = 1000;
    request.callback = boost::bind(&SystemEventDiagnosisService::onSystemEventMessages, shared_from_this(),
                                   boost::placeholders::_1);
    request.readMultipleMessages = true;
    // Not retried: a robot whose topic failed sends no events until it connects again.
    controller->getDiagnosisProxy().subscribe(request);
}

// Drops the whole topic of the held controller, whichever robot went.
void SystemEventDiagnosisService::onRobotDisconnected(const boost::shared_ptr<IRobot>&)
{
    Controller controller;
    {
        std::lock_guard<std::mutex> lock(controllerMutex_);
        // Leaves the member null: later batches request no sync but still reach the listeners, and
        // a repeated disconnect does nothing.
        controller.swap(controller_);
    }
    if (controller)
        controller->getDiagnosisProxy().removeTopicProxy(topic_);
}

void SystemEventDiagnosisService::onSystemEventMessages(const Messages& messages)
{
    // The controller of the batch's start serves the whole batch.
    const Controller controller = heldController();
    for (const auto& message : *messages) {
        // A copy, because message is const here and listeners take the event by non-const
        // reference.
        SystemEvent event = message.payload;
        handleSystemEvent(event, controller.get());
        systemEvent_(event);
    }
}

void SystemEventDiagnosisService::handleSystemEvent(const SystemEvent& event, IRobotController* controller)
{
    if (controller == nullptr)
        return;
    if (event.internalSystemEvent == mapSetEvent) {
        logger().info("set map done, requireDataSync");
        controller->requestFullMapSync();
    } else if (event.internalSystemEvent == mapLoopedEvent) {
        logger().info("map looped, requireDataSync");
        controller->requestFullMapSync();
        MessageBoxRequest box;
        box.title = QCoreApplication::translate("QObject", "Loop Closure").toStdString();
        box.text = QCoreApplication::translate("QObject", "Loop closure done").toStdString();
        box.showNo = false;
        // Not waited for: the answer does not matter.
        if (IPilotDeckMain* main = mainService_.get())
            main->popUpMessageBox(box);
    }
}

SystemEventDiagnosisService::Controller SystemEventDiagnosisService::heldController()
{
    std::lock_guard<std::mutex> lock(controllerMutex_);
    // Returns a shared copy, so the controller outlives a disconnect in mid-batch.
    return controller_;
}

} // namespace vemo::kairon::pilot_deck
