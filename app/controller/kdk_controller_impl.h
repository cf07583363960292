// The robot controller of the program: every robot operation goes through the
// robot client of the current connection, which the client factory makes anew
// for each connect. asyncConnect and disconnect run on the caller's thread (the
// connect thread, or whoever ends the connection); the connection steps run on
// the work thread; request completions on the robot client's IO thread.
#pragma once

#include "controller/async_callback.h"
#include "controller/controller_impl.h"
#include "controller/robot_diagnosis_proxy.h"
#include "robot_platforms/sdk_exceptions.h"
#include "system/util/logger.h"

#include <boost/shared_ptr.hpp>

#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace vemo::robot_platforms::kairon::ctrl {

class KdkControllerImpl : public ControllerImpl {
public:
    explicit KdkControllerImpl(ControllerOptions options);
    // Stops a work thread that is still running: a controller dropped without
    // disconnect must not leave its thread on a destroyed object.
    ~KdkControllerImpl() override;

    pilot_deck::IRobotDiagnosisProxy& getDiagnosisProxy() override;
    boost::shared_future<AsyncConnectResult> asyncConnect(const char* host, int port) override;
    void disconnect() override;
    boost::shared_future<robot_platforms::detail::objects::KaironKdkVersionInfo> getKdkVersion() override;
    boost::shared_future<features::system_resource::DeviceInfo> getDeviceInfo() override;
    boost::shared_ptr<robot_platforms::detail::KaironAsyncClient> getPlatformClient() override;

protected:
    boost::shared_future<pilot_deck::RobotAsyncRequestPromiseResult<void>> connect() override;
    void attachDiagnosisProxy() override;
    ControllerDeviceInfo collectDeviceInfo() override;
    void cleanup() override;

    // One robot request: send(client, completion) hands the completion to the
    // client. Not running: nothing is sent and the future is empty. Running
    // without a client (between connections): a ready future failing with
    // ConnectionLostException. The handler runs on the IO thread before the future wakes.
    template <typename R, typename T, typename Send>
    boost::shared_future<R> sendRequest(Send&& send, typename AsyncCallback<R, T>::Handler handler = {})
    {
        if (!running_)
            return {};
        const auto client = getPlatformClient();
        if (!client)
            return lostConnection<R>();
        const auto callback = AsyncCallback<R, T>::create(client, std::move(handler));
        boost::shared_future<R> future = callback->future();
        std::forward<Send>(send)(*client, callback->callback());
        return future;
    }

private:
    template <typename R>
    static boost::shared_future<R> lostConnection()
    {
        boost::promise<R> promise;
        promise.set_exception(boost::copy_exception(ConnectionLostException("connection lost")));
        return promise.get_future().share();
    }

    // Caller holds lifecycleMutex_.
    void stopWorkThread();

    const std::shared_ptr<IRobotClientFactory> clientFactory_;
    // Replaced by connect and emptied by cleanup on the work thread, copied by any thread.
    mutable std::mutex clientMutex_;
    boost::shared_ptr<robot_platforms::detail::KaironAsyncClient> client_;
    pilot_deck::RobotDiagnosisProxy diagnosisProxy_;
    // Written only while no work thread runs.
    std::string host_;
    int32_t port_ = 0;

    const system::util::Logger log_;
    // Serialises asyncConnect and disconnect, so the work thread is started and joined once.
    std::mutex lifecycleMutex_;
    std::thread workThread_;
};

} // namespace vemo::robot_platforms::kairon::ctrl
