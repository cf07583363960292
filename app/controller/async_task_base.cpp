/*
 * Issues polled items, times them out and switches them off for the derived tasks, which own the
 * futures. tryRequest sorts what request() throws, whether from sending or from the previous
 * reply: connection failures go on to the caller, the rest end here with a reset. Issuing and
 * sweeping run on different threads, so supported_ is atomic and the request time is read under
 * mutex_.
 */
#include "controller/async_task_base.h"

#include "controller/async_task_log.h"
#include "robot_platforms/sdk_exceptions.h"

#include <exception>
#include <utility>

namespace vemo::robot_platforms::kairon::ctrl {

AsyncTaskBase::AsyncTaskBase(int32_t timeoutMs, bool mayBeUnsupported, std::string name)
    : timeoutMs_(timeoutMs), mayBeUnsupported_(mayBeUnsupported), name_(std::move(name))
{
}

AsyncTaskBase::~AsyncTaskBase() = default;

bool AsyncTaskBase::tryRequest()
{
    if (!supported_)
        return false;
    try {
        request();
        return true;
    } catch (const ConnectionTimeOutException&) {
        throw;
    } catch (const ConnectionLostException&) {
        throw;
    } catch (const ConnectionFailException&) {
        throw;
    } catch (const UnsupportedCommandException&) {
        onUnsupported();
    } catch (const system::detail::ExceptionBase& e) {
        asyncTaskLog().warn("ExceptionBase: %s,%s", resultTypeName().c_str(), e.message().c_str());
    } catch (const std::exception& e) {
        // A broken promise lands here too.
        asyncTaskLog().warn("async request error:%s,%s", resultTypeName().c_str(), e.what());
        switchOffIfAllowed();
    }
    reset();
    return false;
}

// The mutex is recursive so that isPending and reset can lock it again; holding it throughout
// keeps a new request from slipping in between test and reset. With timeoutMs_ 1000 and a request
// at 5000, 5999 returns false and 6000 resets.
bool AsyncTaskBase::resetIfStale(int64_t nowMs)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!isPending() || nowMs - lastRequestTime_ < timeoutMs_)
        return false;
    asyncTaskLog().warn("request timeout: %s, %s", resultTypeName().c_str(), name_.c_str());
    reset();
    return true;
}

int64_t AsyncTaskBase::lastRequestTime() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return lastRequestTime_;
}

void AsyncTaskBase::onUnsupported()
{
    // A required item is asked again at every poll; one line says it all.
    if (!unsupportedLogged_.exchange(true))
        asyncTaskLog().warn("unsupported by the robot: %s", name_.c_str());
    switchOffIfAllowed();
}

// A required item stays supported and is asked again.
void AsyncTaskBase::switchOffIfAllowed()
{
    if (mayBeUnsupported_)
        supported_ = false;
}

void sweepStaleRequests(const std::vector<std::shared_ptr<AsyncTaskBase>>& tasks, int64_t nowMs)
{
    for (const auto& task : tasks)
        task->resetIfStale(nowMs);
}

} // namespace vemo::robot_platforms::kairon::ctrl
