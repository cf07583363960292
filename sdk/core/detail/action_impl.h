// Base of every robot action implementation: its status and stage, cancelling
// and waiting for it, the action's id, name and reason, and whether it stands
// for no action at all. Created in shared ownership by the action factory;
// implementations say which thread may call them.
#pragma once

#include "core/action_status.h"

#include <boost/core/noncopyable.hpp>
#include <boost/enable_shared_from_this.hpp>
#include <boost/optional.hpp>

#include <chrono>
#include <cstdint>
#include <string>

namespace vemo::core::detail {

class ActionImpl : public boost::enable_shared_from_this<ActionImpl>, private boost::noncopyable {
public:
    // No limit: wait for as long as the action runs.
    using WaitLimit = boost::optional<std::chrono::milliseconds>;

    virtual ~ActionImpl() = default;
    // As the robot reports it now; blocks the calling thread while it asks.
    virtual ActionStatus getStatus() = 0;
    virtual std::string getStage() = 0;
    virtual double getRealValue() = 0;
    virtual void cancel() = 0;
    // Blocks until the status is terminal (2, 4 or 5) and returns it; never call
    // it on a GUI thread. Past `limit`, RequestTimeOutException.
    virtual ActionStatus waitUntilDone(WaitLimit limit = WaitLimit()) = 0;
    // True only for the finished empty action.
    virtual bool isEmpty() = 0;
    virtual uint32_t getActionId() = 0;
    virtual std::string getActionName() = 0;
    virtual std::string getReason() = 0;
};

} // namespace vemo::core::detail
