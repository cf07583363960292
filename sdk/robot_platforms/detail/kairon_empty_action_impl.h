// The absence of an action: one that has already finished, with id 0 and no
// name; it never talks to the robot. Made by the action factory.
#pragma once

#include "core/detail/action_impl.h"

#include <boost/shared_ptr.hpp>

namespace vemo::robot_platforms::detail {

class KaironAsyncClient;

class KaironEmptyActionImpl : public core::detail::ActionImpl {
public:
    // The client may be null; it is kept, never used.
    explicit KaironEmptyActionImpl(boost::shared_ptr<KaironAsyncClient> client) : client_(std::move(client)) {}

    // Complete, without asking anyone.
    core::ActionStatus getStatus() override { return core::ActionStatus{2}; }
    bool isEmpty() override { return true; }
    uint32_t getActionId() override { return 0; }
    std::string getActionName() override { return std::string(); }

private:
    const boost::shared_ptr<KaironAsyncClient> client_;
};

} // namespace vemo::robot_platforms::detail
