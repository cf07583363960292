// Base of every robot action implementation: the action's id and name, and
// whether it stands for no action at all. Created in shared ownership by the
// action factory; implementations say which thread may call them.
#pragma once

#include <boost/core/noncopyable.hpp>
#include <boost/enable_shared_from_this.hpp>

#include <cstdint>
#include <string>

namespace vemo::core::detail {

class ActionImpl : public boost::enable_shared_from_this<ActionImpl>, private boost::noncopyable {
public:
    virtual ~ActionImpl() = default;
    // True only for the finished empty action.
    virtual bool isEmpty() = 0;
    virtual uint32_t getActionId() = 0;
    virtual std::string getActionName() = 0;
};

} // namespace vemo::core::detail
