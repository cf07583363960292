// Base of every robot action implementation: its status, the action's id and
// name, and whether it stands for no action at all. Created in shared ownership by the
// action factory; implementations say which thread may call them.
#pragma once

#include "core/action_status.h"

#include <boost/core/noncopyable.hpp>
#include <boost/enable_shared_from_this.hpp>

#include <cstdint>
#include <string>

namespace vemo::core::detail {

class ActionImpl : public boost::enable_shared_from_this<ActionImpl>, private boost::noncopyable {
public:
    virtual ~ActionImpl() = default;
    // As the robot reports it now; blocks the calling thread while it asks.
    virtual ActionStatus getStatus() = 0;
    // True only for the finished empty action.
    virtual bool isEmpty() = 0;
    virtual uint32_t getActionId() = 0;
    virtual std::string getActionName() = 0;
};

} // namespace vemo::core::detail
