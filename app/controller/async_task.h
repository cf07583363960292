// One polled item whose robot request yields a T: the request function sends it
// (bound by the controller to its request operation for the item) and the result
// handler takes the answer on the robot client's IO thread. The task itself only
// watches the future of the one outstanding request. Threads as AsyncTaskBase.
#pragma once

#include "context/type_name.h"
#include "controller/async_task_base.h"
#include "controller/async_task_log.h"
#include "robot_platforms/sdk_exceptions.h"
#include "system/util/clocks.h"

#include <boost/thread/future.hpp>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

namespace vemo::robot_platforms::kairon::ctrl {

template <typename T>
class AsyncTask : public AsyncTaskBase {
public:
    using ResultHandler = std::function<void(const T&)>;
    // Returns the request's future, or an empty one when nothing was sent.
    using RequestFunction = std::function<boost::shared_future<T>(const ResultHandler&)>;

    using AsyncTaskBase::AsyncTaskBase;

    static std::shared_ptr<AsyncTask> create(int32_t timeoutMs, bool mayBeUnsupported, std::string name)
    {
        return std::make_shared<AsyncTask>(timeoutMs, mayBeUnsupported, std::move(name));
    }

    // Set by the owner before the task is first issued.
    RequestFunction requestFunction;
    ResultHandler resultHandler;

    bool isPending() override
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        return future_.valid() && !future_.is_ready();
    }

    void reset() override
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        future_ = boost::shared_future<T>();
    }

    bool wait(const std::function<bool()>& stillWanted = {}) override
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        if (!future_.valid())
            return true;
        if (!readyWithinTimeout(stillWanted))
            return false;
        try {
            future_.get();
            return true;
        } catch (const UnsupportedCommandException&) {
            onUnsupported();
            reset();
            return true;
        } catch (const ParseInvalidException&) {
            asyncTaskLog().warn("ParseInvalidException, %s, %s", resultTypeName().c_str(), name().c_str());
        } catch (const system::detail::ExceptionBase& e) {
            asyncTaskLog().warn("%s, %s, %s", e.name().c_str(), resultTypeName().c_str(), name().c_str());
            reset();
            return false;
        }
        switchOffIfAllowed();
        reset();
        return true;
    }

    void request() override
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        if (future_.valid()) {
            if (!future_.is_ready())
                return;
            if (future_.has_exception()) {
                asyncTaskLog().warn("last request has exception:%s", name().c_str());
                const boost::shared_future<T> failed = std::move(future_);
                future_ = boost::shared_future<T>();
                failed.get();
            }
        }
        boost::shared_future<T> next = requestFunction(resultHandler);
        future_ = std::move(next);
        lastRequestTime_ = system::util::steadyClockMilliseconds();
    }

    std::string resultTypeName() const override { return context::runtimeTypeName(typeid(T)); }

private:
    // Caller holds mutex_.
    bool readyWithinTimeout(const std::function<bool()>& stillWanted) const
    {
        if (!stillWanted)
            return future_.wait_for(boost::chrono::milliseconds(timeoutMs())) == boost::future_status::ready;
        // In slices, so that a caller who stops wanting the answer is not held for the whole time-out.
        const auto deadline = boost::chrono::steady_clock::now() + boost::chrono::milliseconds(timeoutMs());
        while (stillWanted()) {
            const auto slice = std::min<boost::chrono::steady_clock::time_point>(
                deadline, boost::chrono::steady_clock::now() + boost::chrono::milliseconds(20));
            if (future_.wait_until(slice) == boost::future_status::ready)
                return true;
            if (slice >= deadline)
                return false;
        }
        return false;
    }

    boost::shared_future<T> future_;
};

} // namespace vemo::robot_platforms::kairon::ctrl
