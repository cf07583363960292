/*
 * Turns a port name, USB position or network address into a listed lidar: each connect call builds
 * the lidar, probes it over its own link and, if it answered, appends it and announces it. A name
 * already in the list is reported as existing instead, and that counts as success. Probes,
 * removals and appends meet at the list lock, which is held for the list and pool size but
 * released before a signal goes out. Stopping runs in a fixed order: work thread, list,
 * disconnects, then the pool's remaining tasks.
 */
#include "framegrabber/manager/lidar_manager.h"

#include "framegrabber/lidar/i_lidar_link_report.h"
#include "framegrabber/lidar/serial_port_lidar.h"
#include "framegrabber/lidar/tcp_lidar.h"
#include "framegrabber/lidar/udp_lidar.h"
#include "framegrabber/lidar/usb_lidar.h"
#include "framegrabber/manager/lidar_mgr_work_thread.h"
#include "framegrabber/manager/serial_port_listing.h"
#include "framegrabber/terrox/terrox_lidar.h"

#include "lidar/device/usb/usb_device_list.h"
#include "lidar/net/socket_address.h"

#include <QMetaType>
#include <QRunnable>

#include <boost/make_shared.hpp>

#include <algorithm>

namespace vemo::kairon::pilot_deck {

namespace {

// Dotted IPv4 text and a port a socket can have; a text that does not parse
// would otherwise stand for 0.0.0.0, this computer.
bool isNetworkAddress(const std::string& host, int port, LidarLinkFailure* failure)
{
    // Ports 1 to 65535 pass; 0, negative numbers and 65536 are refused before the text is parsed.
    // The TCP and UDP callers rely on this when they cast the port to uint16_t, where 65536 would
    // otherwise wrap to 0.
    kx::net::SocketAddress address;
    if (port > 0 && port <= 0xFFFF && address.setAddress(host, kx::net::SocketAddress::ipv4) == kx::ResultOk)
        return true;
    if (failure) *failure = {LidarLinkFailure::badAddress, {}};
    return false;
}

bool probed(const LidarPtr& lidar, LidarLinkFailure* failure)
{
    if (lidar->probe()) return true;
    // The reason is read from the lidar itself, so this must come after the failed probe and while
    // the lidar still exists.
    if (failure) *failure = linkFailureOf(*lidar);
    return false;
}

} // namespace

LidarManager::LidarManager(boost::shared_ptr<plugin::IPlugin> owner, LidarManagerSettings settings)
    : workThread_(std::make_unique<LidarMgrWorkThread>()), owner_(std::move(owner)), settings_(std::move(settings))
{
    // Registered under the exact type text used in the signal declarations, which queued
    // connections look up to copy the argument to another thread.
    qRegisterMetaType<LidarPtr>("boost::shared_ptr<ILidar>");
    pool_.setMaxThreadCount(baseThreadCount);
}

LidarManager::~LidarManager()
{
    stop();
    // Released only after stop, so the plugin is still held while the work thread and the pool
    // tasks wind down.
    owner_.reset();
}

void LidarManager::start()
{
    // Does nothing when already running, and nothing after stop, which destroys the work thread.
    // The manager must be owned by a boost::shared_ptr, or shared_from_this throws.
    if (workThread_ && !workThread_->isRunning()) workThread_->begin(shared_from_this());
}

bool LidarManager::isRunning() const
{
    return workThread_ && workThread_->isRunning();
}

void LidarManager::stop()
{
    // Set first, so that a verdict task still listening on the pool drops its report. A second
    // call, such as the destructor's after an explicit stop, finds no work thread and an empty
    // list and passes through.
    stopping_ = true;
    if (workThread_) {
        // Returns only when the thread has finished, so no prune can run while the list is emptied
        // below.
        workThread_->end();
        workThread_.reset();
    }
    std::vector<LidarPtr> lidars;
    {
        std::lock_guard<std::mutex> guard(listLock_);
        lidars.swap(lidars_);
    }
    // Outside the lock: a disconnect may report a lost link back here.
    for (const LidarPtr& lidar : lidars) {
        if (lidar->isConnected()) lidar->disconnect();
    }
    // Last, because the tasks use this manager and the disconnects above may still need the pool
    // to finish theirs.
    pool_.waitForDone();
}

LidarTaskHostPtr LidarManager::taskHost()
{
    return boost::static_pointer_cast<ILidarTaskHost>(shared_from_this());
}

std::future<void> LidarManager::runTask(std::function<void()> task)
{
    // A packaged_task can only be moved, while the runnable's function must be copyable, so a
    // shared pointer carries it. An exception thrown by the task ends up in the future rather than
    // in the pool thread.
    auto job = std::make_shared<std::packaged_task<void()>>(std::move(task));
    std::future<void> done = job->get_future();
    pool_.start(QRunnable::create([job] { (*job)(); }));
    return done;
}

void LidarManager::lidarLinkLost(const LidarPtr& lidar)
{
    bool erased = false;
    {
        std::lock_guard<std::mutex> guard(listLock_);
        const auto it = std::find(lidars_.begin(), lidars_.end(), lidar);
        if (it != lidars_.end()) {
            lidars_.erase(it);
            fitPool();
            erased = true;
        }
    }
    // Emitted only by the call that really took the lidar off the list, so a link lost after prune
    // or stop has dropped the lidar announces nothing more.
    if (erased) emit lidarRemoved(lidar);
}

std::chrono::milliseconds LidarManager::leastAnswerWait() const
{
    return std::chrono::milliseconds(leastAnswerWaitMs_.load());
}

void LidarManager::setLeastAnswerWait(std::chrono::milliseconds wait)
{
    leastAnswerWaitMs_ = wait.count();
}

void LidarManager::prune()
{
    std::vector<LidarPtr> removed;
    {
        std::lock_guard<std::mutex> guard(listLock_);
        for (auto it = lidars_.begin(); it != lidars_.end();) {
            const LidarPtr& lidar = *it;
            if (lidar->isConnected() || lidar->isAvailable()) {
                ++it;
                continue;
            }
            // Copied before the erase, because the reference points into the list and the erase
            // would invalidate it.
            removed.push_back(lidar);
            it = lidars_.erase(it);
        }
        fitPool();
    }
    // After the lock is released: a directly connected receiver that asks for lidars() would
    // otherwise wait for ever on the mutex this thread holds.
    for (const LidarPtr& lidar : removed) emit lidarRemoved(lidar);
}

void LidarManager::fitPool()
{
    // Two threads for each lidar, but at least 24: 12 lidars still fit in 24, 13 need 26. The
    // limit only grows, so removing lidars never takes threads from running tasks.
    const int wanted = std::max(baseThreadCount, threadsPerLidar * static_cast<int>(lidars_.size()));
    if (wanted > pool_.maxThreadCount()) pool_.setMaxThreadCount(wanted);
}

std::vector<LidarPtr> LidarManager::lidars() const
{
    std::lock_guard<std::mutex> guard(listLock_);
    return lidars_;
}

bool LidarManager::isListed(const QString& name) const
{
    std::lock_guard<std::mutex> guard(listLock_);
    return std::any_of(lidars_.begin(), lidars_.end(), [&](const LidarPtr& lidar) { return lidar->getName() == name; });
}

void LidarManager::append(const LidarPtr& lidar)
{
    {
        std::lock_guard<std::mutex> guard(listLock_);
        lidars_.push_back(lidar);
        fitPool();
    }
    emit lidarAdded(lidar);
}

bool LidarManager::addProbedFirst(const LidarPtr& lidar, LidarLinkFailure* failure)
{
    // The name is known before any link is opened, so a duplicate costs no probe. The check and
    // the append take the lock separately; no duplicate slips between them because adds run on the
    // GUI thread alone.
    const QString name = lidar->getName();
    if (isListed(name)) {
        emit lidarExist(name);
        return true;
    }
    if (!probed(lidar, failure)) return false;
    append(lidar);
    return true;
}

bool LidarManager::addNamedByProbe(const LidarPtr& lidar, LidarLinkFailure* failure)
{
    if (!probed(lidar, failure)) return false;
    const QString name = lidar->getName();
    if (isListed(name)) {
        emit lidarExist(name);
        return true;
    }
    append(lidar);
    return true;
}

bool LidarManager::connectSerialLidar(const QString& portName, LidarLinkFailure* failure)
{
    if (isListed(portName)) {
        emit lidarExist(portName);
        return true;
    }
    // Only a port of the listing reaches the serial channel.
    if (!listSerialPorts().contains(portName)) {
        if (failure) *failure = {LidarLinkFailure::noSuchDevice, {}};
        return false;
    }
    // The rates are tried in the order of the array, with a new lidar for each. A failed try
    // overwrites the reason, so when all fail the caller gets that of the last rate, 57600. After
    // success an earlier reason may remain, so failure is to be read only on false.
    for (const int baud : serialBaudRates) {
        const LidarPtr lidar = boost::make_shared<SerialPortLidar>(portName, baud, taskHost());
        if (probed(lidar, failure)) {
            append(lidar);
            return true;
        }
    }
    return false;
}

bool LidarManager::connectUsbLidar(int busNumber, int deviceAddress, LidarLinkFailure* failure)
{
    return addProbedFirst(boost::make_shared<USBLidar>(busNumber, deviceAddress, taskHost()), failure);
}

bool LidarManager::connectTcpLidar(const std::string& host, int port, LidarLinkFailure* failure)
{
    if (!isNetworkAddress(host, port, failure)) return false;
    return addProbedFirst(
        boost::make_shared<TCPLidar>(static_cast<uint16_t>(port), QString::fromStdString(host), taskHost()), failure);
}

bool LidarManager::connectTcpLidar(const std::string& host, int port, FailureReport report)
{
    LidarLinkFailure failure;
    if (!isNetworkAddress(host, port, &failure)) {
        report(failure);
        return false;
    }
    const auto lidar =
        boost::make_shared<TCPLidar>(static_cast<uint16_t>(port), QString::fromStdString(host), taskHost());
    // A lidar that is already listed also returns here, and report is then never called.
    if (addProbedFirst(lidar, &failure)) return true;
    // An open link is listened on, and closed: its close pauses too.
    if (lidar->isConnected())
        reportVerdict(lidar, std::move(report));
    else
        report(failure);
    return false;
}

void LidarManager::reportVerdict(boost::shared_ptr<LidarBase> lidar, FailureReport report)
{
    // The lambda is mutable so that the lidar and report can be moved on to the GUI thread instead
    // of copied. Using this is sound because stop waits for the pool.
    runTask([this, lidar = std::move(lidar), report = std::move(report)]() mutable {
        const LidarLinkFailure verdict = lidar->listenForVerdict(stopping_);
        if (stopping_) return;
        // The lidar holds this manager: let go of it on the GUI thread, never last on the pool's.
        QMetaObject::invokeMethod(
            this, [lidar = std::move(lidar), report = std::move(report), verdict] { report(verdict); },
            Qt::QueuedConnection);
    });
}

bool LidarManager::connectUdpLidar(const std::string& host, int port, LidarLinkFailure* failure)
{
    if (!isNetworkAddress(host, port, failure)) return false;
    return addProbedFirst(
        boost::make_shared<UDPLidar>(static_cast<uint16_t>(port), QString::fromStdString(host), taskHost()), failure);
}

bool LidarManager::connectTerroxLidar(const std::string& host, int port, LidarLinkFailure* failure)
{
    return addNamedByProbe(
        boost::make_shared<TerroxLidar>(QString::fromStdString(host), port, taskHost(), settings_.web), failure);
}

QStringList LidarManager::listSerialPorts() const
{
    QStringList ports = listSystemSerialPorts();
    for (const QString& extra : settings_.extraSerialPorts) {
        if (!ports.contains(extra)) ports << extra;
    }
    return ports;
}

QStringList LidarManager::listUsbLidars() const
{
    kx::device::usb::UsbDeviceList list;
    list.refresh();
    QStringList found;
    for (const auto& entry : list.entries()) {
        // Opening is the test: an entry that cannot be opened is left out. It is closed again at
        // once, as only its bus and address are wanted; bus 1, address 5 gives "USB:1,5".
        if (!entry->open()) continue;
        entry->close();
        found << QStringLiteral("USB:%1,%2").arg(entry->busNumber()).arg(entry->deviceAddress());
    }
    return found;
}

} // namespace vemo::kairon::pilot_deck
