// The frame grabber's list of lidars: creates a lidar for a serial port, USB
// device, TCP or UDP address or mapping-lidar host, probes it and lists it;
// runs every lidar task on its thread pool; drops lidars that are gone (a
// lost link at once, others by the work thread's prune once a second).
//
// Threads: the add operations, start and stop on the GUI thread; the prune on
// the work thread; lost links on a channel's receive thread; the listening on
// after a failed TCP probe on the pool. The list lock guards every change of
// the list. lidarRemoved comes from the work thread or a receive thread,
// lidarAdded and lidarExist from the GUI thread: receivers in the user
// interface connect queued.
#pragma once

#include "framegrabber/lidar/i_lidar_task_host.h"
#include "framegrabber/lidar/lidar_link_failure.h"
#include "framegrabber/manager/lidar_manager_settings.h"

#include <QObject>
#include <QStringList>
#include <QThreadPool>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace vemo::plugin {
class IPlugin;
}

namespace vemo::kairon::pilot_deck {

class LidarBase;
class LidarMgrWorkThread;

class LidarManager : public QObject, public ILidarTaskHost, public boost::enable_shared_from_this<LidarManager> {
    Q_OBJECT
public:
    static constexpr int baseThreadCount = 24;
    static constexpr int threadsPerLidar = 2;
    static constexpr int serialBaudRates[] = {256000, 115200, 1000000, 57600};

    LidarManager(boost::shared_ptr<plugin::IPlugin> owner, LidarManagerSettings settings);
    ~LidarManager() override;

    void start();
    // Ends the work thread, disconnects every connected lidar and empties the list.
    void stop();
    bool isRunning() const;

    // True when the lidar was added or was listed already; false with the
    // reason in failure (when given) when it could not be connected.
    bool connectSerialLidar(const QString& portName, LidarLinkFailure* failure = nullptr);
    bool connectUsbLidar(int busNumber, int deviceAddress, LidarLinkFailure* failure = nullptr);
    bool connectTcpLidar(const std::string& host, int port, LidarLinkFailure* failure = nullptr);
    // Why a connect failed, given on the GUI thread.
    using FailureReport = std::function<void(const LidarLinkFailure&)>;
    // connectTcpLidar holding the GUI thread no longer than the probe: false
    // at once when the lidar could not be connected, and why goes to report,
    // at once, or, for a peer that had said nothing by the probe's time-out,
    // once it speaks or hangs up or the verdict wait ends; never after stop.
    bool connectTcpLidar(const std::string& host, int port, FailureReport report);
    bool connectUdpLidar(const std::string& host, int port, LidarLinkFailure* failure = nullptr);
    bool connectTerroxLidar(const std::string& host, int port, LidarLinkFailure* failure = nullptr);

    // The system's serial ports, then the extra ports of the settings.
    QStringList listSerialPorts() const;
    QStringList listUsbLidars() const;

    std::vector<LidarPtr> lidars() const;
    int maxThreadCount() const { return pool_.maxThreadCount(); }
    const LidarManagerSettings& settings() const { return settings_; }

    // Drops every lidar that is neither connected nor available.
    void prune();

    std::future<void> runTask(std::function<void()> task) override;
    void lidarLinkLost(const LidarPtr& lidar) override;
    std::chrono::milliseconds leastAnswerWait() const override;
    // For the lidars opened from now on: a host too busy to take an answer
    // within the protocol's time-outs (tens of milliseconds) still gets it.
    void setLeastAnswerWait(std::chrono::milliseconds wait);

signals:
    void lidarAdded(boost::shared_ptr<ILidar> lidar);
    void lidarRemoved(boost::shared_ptr<ILidar> lidar);
    void lidarExist(const QString& name);

private:
    LidarTaskHostPtr taskHost();
    // The network case: refused as existing before the probe, listed after it.
    bool addProbedFirst(const LidarPtr& lidar, LidarLinkFailure* failure);
    // The mapping lidar: named only by its probe.
    bool addNamedByProbe(const LidarPtr& lidar, LidarLinkFailure* failure);
    bool isListed(const QString& name) const;
    // The failed probe's lidar listened on and closed on the pool; report then runs on the GUI thread.
    void reportVerdict(boost::shared_ptr<LidarBase> lidar, FailureReport report);
    void append(const LidarPtr& lidar);
    // List lock held.
    void fitPool();

    QThreadPool pool_;
    mutable std::mutex listLock_;
    std::unique_ptr<LidarMgrWorkThread> workThread_;
    boost::shared_ptr<plugin::IPlugin> owner_;
    const LidarManagerSettings settings_;
    std::vector<LidarPtr> lidars_;
    std::atomic<std::chrono::milliseconds::rep> leastAnswerWaitMs_{0};
    std::atomic<bool> stopping_{false};
};

using LidarManagerPtr = boost::shared_ptr<LidarManager>;

} // namespace vemo::kairon::pilot_deck
