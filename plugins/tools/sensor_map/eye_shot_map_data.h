// The robot's eyeshot map for the sensor-map layers: subscribes to its topic
// while a robot is connected, keeps the newest grid of each poll, and once per
// frame loads it into the grid store the layers draw.
//
// Threads: the topic callback runs on the controller's status thread and only
// swaps the pending grid and pose under the data lock; everything else, the
// grid store and the current pose included, is the GUI thread's.
#pragma once

#include "host_api/controller/grid_map/i_map_manager.h"
#include "host_api/controller/i_robot_diagnosis_proxy.h"
#include "core/pose.h"
#include "robot_platforms/diagnosis/eyeshot_map_message.h"
#include "host_api/robots/i_robot_manager.h"
#include "host_api/workspace/main_update_event.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <mutex>
#include <string>

namespace vemo::kairon::pilot_deck {

class IPilotDeckMain;
class SensorMapPlugin;

class EyeShotMapData : public boost::enable_shared_from_this<EyeShotMapData> {
public:
    using Desc = robot_platforms::objects::EyeshotMapDesc;
    using Request = IRobotDiagnosisProxy::SubscriptionRequest<Desc>;

    explicit EyeShotMapData(boost::shared_ptr<SensorMapPlugin> owner);
    virtual ~EyeShotMapData();

    // The pose of the grid in the store.
    virtual const core::Pose& getPose() const { return pose_; }
    // Empty outside start .. stop.
    virtual boost::shared_ptr<IMapManager> getMapManager() const { return store_; }

    // Makes the grid store and follows the frame and the robot events.
    void start();
    // Undoes start and cancels a held subscription.
    void stop();

    // Copies of the subscription handle; empty and 0 when there is none.
    const IRobotDiagnosisProxy::SubscriptionHandle& subscription() const { return handle_; }

private:
    void onRobotConnected(const boost::shared_ptr<IRobot>& robot);
    void onRobotDisconnected(const boost::shared_ptr<IRobot>& robot);
    void onEyeshotMap(const Request::Messages& messages);
    void onUpdate();
    void onUpdateEnd();
    void unsubscribe(const boost::shared_ptr<IRobot>& robot);

    const boost::shared_ptr<SensorMapPlugin> owner_;
    IRobotDiagnosisProxy::SubscriptionHandle handle_;
    boost::shared_ptr<IMapManager> store_;
    core::Pose pose_;

    std::mutex dataMutex_;
    features::location_provider::Map pendingGrid_;
    core::Pose pendingPose_;

    // The services are kept with their handles: a handle does not own its list.
    boost::shared_ptr<IPilotDeckMain> main_;
    boost::shared_ptr<IRobotManager> robots_;
    EventConnection update_;
    EventConnection updateEnd_;
    IRobotManager::RobotEvent::Handle connected_;
    IRobotManager::RobotEvent::Handle disconnected_;
};

} // namespace vemo::kairon::pilot_deck
