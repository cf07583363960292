// The peer-log plug-in: while a robot is connected it is subscribed to the
// robot's "onlineslam/log_message" topic; the records arrive on the
// controller's status thread into a bounded pending buffer, and each frame
// moves them into the bounded history and the viewer, and tells the viewer
// whether lines wait on the robot beyond what was read. The "Peer Log"
// command docks the viewer at the bottom of the main window.
//
// Threads: onLogMessages on the status thread, touching only the pending
// buffer under its lock; everything else on the GUI thread.
#pragma once

#include "host_api/controller/i_robot_diagnosis_proxy.h"
#include "framework/plugin_lifecycle.h"
#include "system/util/diagnosis/log_data.h"
#include "tools/log_widgets/log_file_bytes.h"
#include "tools/peer_log/peer_log_backlog.h"
#include "tools/peer_log/peer_log_plugin_signal_agent.h"

#include <QPointer>
#include <QString>

#include <boost/shared_ptr.hpp>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vemo::robot_platforms::kairon::ctrl {
class Controller;
}

namespace vemo::kairon::pilot_deck {
class IConfigManager;
class IPilotDeckMain;
class IRobot;
} // namespace vemo::kairon::pilot_deck

namespace vemo::kairon::pilot_deck::log_view {

class AutoSaveClock;
class NrvnPeerLogForm;
class PeerLogCmd;

class PeerLogPlugin : public plugin::PluginLifecycle<PeerLogPlugin> {
public:
    using Record = system::util::diagnosis::LogData;
    using Request = IRobotDiagnosisProxy::SubscriptionRequest<Record>;
    // Of the history, the pending buffer and the viewer's local table.
    static constexpr std::size_t historyCapacity = 2048;

    PeerLogPlugin();
    ~PeerLogPlugin() override;

    // The selected robot's controller, or empty.
    std::shared_ptr<robot_platforms::kairon::ctrl::Controller> getRobotController() const;
    boost::shared_ptr<IPilotDeckMain> getPilotDeckMain() const;
    // Empty without the service.
    boost::shared_ptr<IConfigManager> getConfigManager() const;
    bool hasWorkspace() const;
    PeerLogPluginSignalAgent& signalAgent() { return signalAgent_; }
    const system::util::Logger& log() const { return logger(); }
    // The selected robot's name, for the words of a failure; empty without one.
    QString robotName() const;
    // How long the robot log editor follows one request to the robot, about
    // the controller's own time-out; tests shorten it.
    std::chrono::milliseconds robotAnswerWait() const { return robotAnswerWait_; }
    void setRobotAnswerWait(std::chrono::milliseconds wait) { robotAnswerWait_ = wait; }
    // What names new auto-save files; tests put in a fixed one.
    const std::shared_ptr<const AutoSaveClock>& autoSaveClock() const { return clock_; }
    void setAutoSaveClock(std::shared_ptr<const AutoSaveClock> clock) { clock_ = std::move(clock); }
    // The folder of the dated auto-save folders (chooseAutoSaveRoot unless set).
    std::string autoSaveRoot() const;
    void setAutoSaveRoot(std::string root) { autoSaveRoot_ = std::move(root); }
    // "Load Log" refuses larger files unread; 1 GiB at most, whatever is set.
    std::uint64_t maxLoadFileBytes() const { return maxLoadFileBytes_; }
    void setMaxLoadFileBytes(std::uint64_t bytes) { maxLoadFileBytes_ = bytes; }
    // Empty until the first execute, and again once the viewer was closed.
    NrvnPeerLogForm* viewer() const;

    // The command's execute: 1 before any robot was connected (no workspace).
    int showViewer();
    // "Clear Local Log": the pending records and the history.
    void clearRecords();
    const std::deque<Record>& history() const { return history_; }
    const IRobotDiagnosisProxy::SubscriptionHandle& subscription() const { return handle_; }
    // Records the pending buffer dropped since the last frame took it.
    std::size_t droppedPending() const;

    // Status thread: one batch of the topic.
    void onLogMessages(const Request::Messages& messages);
    // Per frame, GUI thread.
    void flushPending();
    // Queued after the viewer's own close.
    void deleteViewer();

    // Whether the last reads came back full: lines wait on the robot.
    bool behindRobot() const { return backlog_.behind(); }

private:
    void onInitialize() override;
    void onFinalize() override;
    void onRobotConnected(const boost::shared_ptr<IRobot>& robot);
    void onRobotDisconnected(const boost::shared_ptr<IRobot>& robot);
    void unsubscribe(const std::shared_ptr<robot_platforms::kairon::ctrl::Controller>& controller);

    PeerLogPluginSignalAgent signalAgent_;
    boost::shared_ptr<PeerLogCmd> command_;
    std::chrono::milliseconds robotAnswerWait_{15000};
    std::shared_ptr<const AutoSaveClock> clock_;
    std::string autoSaveRoot_;
    std::uint64_t maxLoadFileBytes_ = log_view::defaultMaxLogFileBytes;
    std::deque<Record> history_;
    QPointer<NrvnPeerLogForm> viewer_;
    IRobotDiagnosisProxy::SubscriptionHandle handle_;

    mutable std::mutex pendingMutex_;
    std::deque<Record> pending_;
    std::size_t dropped_ = 0;
    PeerLogBacklog backlog_;
};

} // namespace vemo::kairon::pilot_deck::log_view
