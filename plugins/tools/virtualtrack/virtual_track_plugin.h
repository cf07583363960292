// The virtual-track plug-in object: registers the eight track commands and the
// track layer, finds the host services they use afresh on every call, and
// holds what the commands share: the obstacle check against the selected
// robot's explore map, the warning box and the wait policy for the moves that
// wait on the robot. The robot is the only store of tracks. GUI thread.
#pragma once

#include "host_api/controller/i_robot_controller.h"
#include "core/line.h"
#include "framework/plugin_lifecycle.h"
#include "framework/robot_wait_policy.h"
#include "tools/virtualtrack/track_obstacle_check.h"

#include <boost/shared_ptr.hpp>
#include <boost/thread/future.hpp>

#include <chrono>
#include <memory>

namespace vemo::kairon::pilot_deck {

class ICommandManager;
class ILayerManager;
class IPilotDeckMain;
class IRobot;
class IRobotData;
class IWorkspace;
class RobotLinesLayer;
struct RobotLinesStyle;

class VirtualTrackPlugin : public plugin::PluginLifecycle<VirtualTrackPlugin> {
public:
    static constexpr const char* pluginId = "pilotdeck.plugin.virtualtrack";
    static constexpr const char* layerId = "pilotdeck.plugin.virtualtrack.layer_virtualtrack";
    // Tracks being drawn, selected or moved.
    static constexpr uint32_t selectedArgb = 0xFF3CB371;
    static constexpr int32_t trackKind = 2;

    VirtualTrackPlugin();
    ~VirtualTrackPlugin() override;

    // Looked up again on every call; empty when anything on the way is missing.
    boost::shared_ptr<IRobot> selectedRobot() const;
    std::shared_ptr<IRobotController> robotController() const;
    // The model is writable: the same object serves both.
    IRobotData* robotData() const;
    // Only while a robot is connected.
    boost::shared_ptr<IWorkspace> workspace() const;
    boost::shared_ptr<ILayerManager> layerManager() const;
    boost::shared_ptr<ICommandManager> commandManager() const;
    boost::shared_ptr<IPilotDeckMain> mainService() const;
    // Empty outside initialize .. finalize.
    boost::shared_ptr<context::IContext> hostContext() const { return context(); }
    const boost::shared_ptr<RobotLinesLayer>& layer() const { return layer_; }

    TrackCheck checkTrack(const core::Line& segment) const;
    // "Virtual track cross or near the obstacle", answered by nobody.
    void showObstacleWarning() const;
    // Waits for a reply in rounds while the controller is connected, up to the
    // deadline of every operator's change (abandoned: gone, or nothing sent).
    template <typename T>
    plugin::WaitOutcome awaitReply(const boost::shared_future<T>& future) const
    {
        return waitPolicy_->wait(future, waitRounds(), [this] {
            const auto current = robotController();
            return current && current->isConnected();
        });
    }
    void setWaitPolicy(std::shared_ptr<plugin::RobotWaitPolicy> policy) { waitPolicy_ = std::move(policy); }
    // How long the answer of a draw, erase or clear is watched; tests shorten it.
    std::chrono::milliseconds answerWait() const { return answerWait_; }
    void setAnswerWait(std::chrono::milliseconds wait) { answerWait_ = wait; }
    const system::util::Logger& trackLogger() const { return logger(); }

    static const RobotLinesStyle& layerStyle();

private:
    static plugin::WaitRounds waitRounds();
    void onInitialize() override;
    void onFinalize() override;

    boost::shared_ptr<RobotLinesLayer> layer_;
    std::shared_ptr<plugin::RobotWaitPolicy> waitPolicy_;
    std::chrono::milliseconds answerWait_;
};

} // namespace vemo::kairon::pilot_deck
