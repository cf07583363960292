/*
 * Passes the newest eyeshot grid from the topic callback to the layers through a single pending
 * slot. onEyeshotMap fills the slot, the next onUpdate empties it into the store, and onUpdateEnd
 * resets the store's changes once the frame is over. The robot events open and close the
 * subscription in between. The bound frame and robot handlers hold this object by shared pointer,
 * so start needs a shared owner, and stop has to run before the object can be destroyed.
 */
#include "tools/sensor_map/eye_shot_map_data.h"

#include "host_api/controller/controller.h"
#include "host_api/layers/i_layer_manager.h"
#include "tools/sensor_map/sensor_map_plugin.h"
#include "host_api/workspace/i_pilot_deck_main.h"

#include <boost/bind/bind.hpp>
#include <boost/weak_ptr.hpp>

#include <utility>

namespace vemo::kairon::pilot_deck {
namespace {

using boost::placeholders::_1;

// A null event marks a handle that was never connected. Resetting the handle makes a second call
// do nothing. It is a template because the frame and robot events have different handle types.
template <class Event, class Handle>
void disconnectFrom(Event& event, Handle& handle)
{
    if (handle.event != nullptr) event.disconnect(handle.id);
    handle = Handle{};
}

} // namespace

EyeShotMapData::EyeShotMapData(boost::shared_ptr<SensorMapPlugin> owner) : owner_(std::move(owner)) {}

EyeShotMapData::~EyeShotMapData() = default;

void EyeShotMapData::start()
{
    // Without a layer manager the store stays empty, which is why the later uses of store_ test
    // it.
    if (const auto layers = owner_->getLayerManager()) store_ = layers->createMapManager();
    main_ = owner_->findHostService<IPilotDeckMain>();
    if (main_) {
        update_ = main_->updateEvent().connect(boost::bind(&EyeShotMapData::onUpdate, shared_from_this()));
        updateEnd_ = main_->updateEndEvent().connect(boost::bind(&EyeShotMapData::onUpdateEnd, shared_from_this()));
    }
    robots_ = owner_->findHostService<IRobotManager>();
    if (robots_) {
        connected_ = robots_->robotConnectedEvent().connect(
            boost::bind(&EyeShotMapData::onRobotConnected, shared_from_this(), _1));
        disconnected_ = robots_->robotDisconnectedEvent().connect(
            boost::bind(&EyeShotMapData::onRobotDisconnected, shared_from_this(), _1));
    }
}

void EyeShotMapData::stop()
{
    if (robots_) {
        disconnectFrom(robots_->robotConnectedEvent(), connected_);
        disconnectFrom(robots_->robotDisconnectedEvent(), disconnected_);
    }
    if (main_) {
        disconnectFrom(main_->updateEvent(), update_);
        disconnectFrom(main_->updateEndEvent(), updateEnd_);
    }
    // A subscriber id of 0 means that no subscription is held.
    if (handle_.subscriberId != 0) {
        if (const auto controller = owner_->getRobotController())
            controller->getDiagnosisProxy().unsubscribe(handle_);
    }
    handle_ = {};
    {
        // The topic callback may be running on the other thread even now. Clearing the grid is
        // enough, since onUpdate uses the pending pose only with a grid that isn't null.
        std::lock_guard<std::mutex> lock(dataMutex_);
        pendingGrid_ = features::location_provider::Map();
    }
    pose_ = core::Pose();
    // The services are released only now because the disconnects above go through them.
    store_.reset();
    main_.reset();
    robots_.reset();
}

void EyeShotMapData::onRobotConnected(const boost::shared_ptr<IRobot>&)
{
    const auto controller = owner_->getRobotController();
    if (!controller) return;
    Request request;
    request.topic = robot_platforms::diagnosis::eyeshotMapTopic;
    request.options.qos = system::util::diagnosis::Qos::at_most_once;
    request.options.timeoutInSeconds = 30;
    request.interval = 500;
    request.readMultipleMessages = true;
    // Weakly: the controller's proxy may call once more after stop.
    request.callback = [weak = boost::weak_ptr<EyeShotMapData>(shared_from_this())](const Request::Messages& messages) {
        if (const auto self = weak.lock()) self->onEyeshotMap(messages);
    };
    // The handle is read back from the request after the call; unsubscribe and stop need it to
    // cancel.
    controller->getDiagnosisProxy().subscribe(request);
    handle_ = request.handle;
}

void EyeShotMapData::onRobotDisconnected(const boost::shared_ptr<IRobot>& robot)
{
    // The event comes before the controller is detached, so its proxy still
    // holds the callback: cancel it there rather than leave it behind.
    unsubscribe(robot);
    // Both the store and the pending slot are emptied, or the next frame could load the old
    // robot's grid again.
    if (store_) store_->clear();
    pose_ = core::Pose();
    std::lock_guard<std::mutex> lock(dataMutex_);
    pendingGrid_ = features::location_provider::Map();
}

void EyeShotMapData::unsubscribe(const boost::shared_ptr<IRobot>& robot)
{
    if (handle_.subscriberId != 0 && robot) {
        if (const auto controller = robot->getController()) controller->getDiagnosisProxy().unsubscribe(handle_);
    }
    // Reset even when there was no controller to ask, so stop won't cancel the same handle again.
    handle_ = {};
}

void EyeShotMapData::onEyeshotMap(const Request::Messages& messages)
{
    // An empty poll leaves a waiting grid in place.
    if (!messages || messages->empty()) return;
    const Desc& newest = messages->back().payload;
    std::lock_guard<std::mutex> lock(dataMutex_);
    // A grid not yet taken is overwritten: of two polls between frames, only the second is loaded.
    // Grid and pose change under one lock, so they stay a pair.
    pendingGrid_ = newest.map;
    pendingPose_ = newest.pose;
}

void EyeShotMapData::onUpdate()
{
    features::location_provider::Map grid;
    core::Pose pose;
    {
        std::lock_guard<std::mutex> lock(dataMutex_);
        // The swap takes the grid and leaves a null one, so the same grid isn't loaded twice. The
        // merge below then runs without holding up the callback.
        std::swap(grid, pendingGrid_);
        pose = pendingPose_;
    }
    if (grid.isNull() || !store_) return;
    // Cleared first so that cells of the previous grid don't remain under the new one.
    store_->clear();
    store_->mergeMap(grid);
    pose_ = pose;
}

void EyeShotMapData::onUpdateEnd()
{
    // The layers test isUpdated during the frame, so resetting earlier would hide a new grid from
    // them, and not resetting would make them redraw it each frame.
    if (store_) store_->resetChanges();
}

} // namespace vemo::kairon::pilot_deck
