/*
 * Runs the life of one robot connection at a time and hands the robot operations to collaborators
 * built in the constructor. asyncConnect ends the old work thread, stores the address and starts a
 * new thread, on which connect makes and publishes the client, attachDiagnosisProxy and
 * collectDeviceInfo use it, and cleanup drops it. lifecycleMutex_ covers starting and joining the
 * thread, clientMutex_ just the client pointer.
 */
#include "controller/kdk_controller_impl.h"

#include "controller/kairon_tcp_client_factory.h"
#include "features/system_resource/device_info.h"
#include "robot_platforms/detail/objects/kairon_kdk_version_info.h"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <utility>

namespace vemo::robot_platforms::kairon::ctrl {
namespace {

using pilot_deck::RobotAsyncRequestPromiseResult;
using robot_platforms::detail::KaironAsyncClient;

// A factory given in the options wins, and requestTimeout is then not passed to it.
std::shared_ptr<IRobotClientFactory> factoryOrTcp(const ControllerOptions& options)
{
    return options.clientFactory ? options.clientFactory
                                 : std::make_shared<KaironTcpClientFactory>(options.requestTimeout);
}

// The system's cryptographic random source, through Boost's generator: version 4.
std::string temporaryRobotId()
{
    // The id has 47 characters, 11 of prefix and 36 of UUID, and differs at each call, so it does
    // not identify the robot across connects.
    return "TmpRobotID." + boost::uuids::to_string(boost::uuids::random_generator()());
}

} // namespace

// The one implementation behind the controller handle.
std::shared_ptr<Controller> Controller::create(ControllerOptions options)
{
    return std::make_shared<KdkControllerImpl>(std::move(options));
}

// options is copied, not moved, into the base because factoryOrTcp still reads it afterwards.
KdkControllerImpl::KdkControllerImpl(ControllerOptions options)
    : ControllerImpl(options),
      clientFactory_(factoryOrTcp(options)),
      log_("vemo.robot_platforms.kairon.ctrl.KdkControllerImpl"),
      requests_(running_, [this] { return getPlatformClient(); }),
      motion_(requests_, log_),
      mapOperations_(requests_, [this](bool enable) { setUwbMapPolling(enable); },
                     gated<bool>([this](const bool& cleared) { onMapCleared(cleared); })),
      artifacts_(requests_),
      system_(requests_, options_.requestWait),
      deviceRequests_(requests_),
      statusRequests_(requests_)
{
}

KdkControllerImpl::~KdkControllerImpl()
{
    // Comes first, since the handlers capture this and use members that are about to go.
    closeHandlers();
    std::lock_guard<std::mutex> lock(lifecycleMutex_);
    if (!workThread_.joinable())
        return;
    stopRunning();
    // The last holder may let go on the work thread itself; a thread that joins itself gets an
    // exception, which would end the program from a destructor.
    if (onWorkThread())
        workThread_.detach();
    else
        workThread_.join();
}

pilot_deck::IRobotDiagnosisProxy& KdkControllerImpl::getDiagnosisProxy()
{
    return diagnosisProxy_;
}

boost::shared_future<Controller::AsyncConnectResult> KdkControllerImpl::asyncConnect(const char* host, int port)
{
    log_.info("begin async connect");
    std::lock_guard<std::mutex> lock(lifecycleMutex_);
    // The old thread reads host_ and port_ without a lock, so it must have ended before they
    // change.
    stopWorkThread();
    host_ = host ? host : "";
    port_ = port;
    boost::shared_future<AsyncConnectResult> result = beginConnection();
    workThread_ = runWorkThread();
    log_.info("async connect end.");
    return result;
}

void KdkControllerImpl::disconnect()
{
    // Tested before the lock: another thread may hold lifecycleMutex_ while it joins this one, and
    // both would then wait for ever.
    if (onWorkThread()) {
        // The work thread cannot wait for itself: it ends its loop instead.
        stopRunning();
        return;
    }
    std::lock_guard<std::mutex> lock(lifecycleMutex_);
    stopWorkThread();
}

void KdkControllerImpl::stopWorkThread()
{
    log_.info("begin disconnect");
    // Told to stop before the join, which would otherwise wait for a loop that goes on.
    stopRunning();
    if (workThread_.joinable())
        workThread_.join();
    log_.info("disconnect end.");
}

bool KdkControllerImpl::isAvailable() const
{
    return true;
}

void KdkControllerImpl::close()
{
    disconnect();
}

boost::shared_ptr<KaironAsyncClient> KdkControllerImpl::getPlatformClient()
{
    std::lock_guard<std::mutex> lock(clientMutex_);
    return client_;
}

boost::shared_future<RobotAsyncRequestPromiseResult<void>> KdkControllerImpl::connect()
{
    const boost::shared_ptr<KaironAsyncClient> client = clientFactory_->createClient();
    {
        // Held just for the assignment, so the connect below runs without the lock and its
        // callback may fetch the client.
        std::lock_guard<std::mutex> lock(clientMutex_);
        client_ = client;
    }
    // The client keeps its connect callback for its whole life, so the callback
    // must not hold the client: that would be a cycle that never ends.
    const auto callback = AsyncCallback<RobotAsyncRequestPromiseResult<void>, void>::create(nullptr);
    boost::shared_future<RobotAsyncRequestPromiseResult<void>> connected = callback->future();
    clientFactory_->connect(*client, host_, port_, callback->callback());
    return connected;
}

bool KdkControllerImpl::heardOnlyOtherProtocol() const
{
    std::lock_guard<std::mutex> lock(clientMutex_);
    return client_ && clientFactory_->heardOnlyOtherProtocol(*client_);
}

void KdkControllerImpl::onMapCleared(const bool& cleared)
{
    if (cleared)
        requestFullMapSyncAfter(options_.syncAfterMapCleared);
}

void KdkControllerImpl::attachDiagnosisProxy()
{
    diagnosisProxy_.setPlatform(getPlatformClient());
}

ControllerDeviceInfo KdkControllerImpl::collectDeviceInfo()
{
    ControllerDeviceInfo info;
    info.host = host_;
    info.port = port_;
    info.sdkVersion = getSdkVersionString();
    const auto version = getKdkVersion();
    // The two answers are waited for one after the other, so with a wait of 2 s a silent robot can
    // cost about 4 s.
    if (readyWhileRunning(version, options_.deviceInfoWait))
        info.setKdkVersion(version.get().kdk_version);
    else
        info.kdkVersion = "Unknown";
    const auto device = getDeviceInfo();
    if (readyWhileRunning(device, options_.deviceInfoWait))
        info.robotId = device.get().deviceID();
    // Covers both a missing answer and an answer with an empty id.
    if (info.robotId.empty())
        info.robotId = temporaryRobotId();
    return info;
}

void KdkControllerImpl::cleanup()
{
    log_.info("begin cleanup");
    // The cached data belongs to the robot being left; the next connect may reach another one.
    dropCachedImpactSensorsInfo();
    diagnosisProxy_.reset();
    boost::shared_ptr<KaironAsyncClient> client;
    {
        std::lock_guard<std::mutex> lock(clientMutex_);
        // Emptied under the lock but disconnected outside it; a second cleanup finds null and
        // skips the disconnect.
        client.swap(client_);
    }
    // Completions of requests still waiting hold the client too; it ends with the last of them.
    if (client) {
        log_.info("call CorePlatform disconnect.");
        clientFactory_->disconnect(*client);
    }
    log_.info("cleanup end");
}

} // namespace vemo::robot_platforms::kairon::ctrl
