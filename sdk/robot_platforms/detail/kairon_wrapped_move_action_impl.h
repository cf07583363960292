// The base of the actions that hand the common action operations to an inner
// move action built from the same client, id and name; `Base` is the action
// interface the kind implements. Made by the action factory.
#pragma once

#include "robot_platforms/detail/kairon_move_action_impl.h"

namespace vemo::robot_platforms::detail {

template <typename Base = core::detail::ActionImpl>
class KaironWrappedMoveActionImpl : public Base {
public:
    KaironWrappedMoveActionImpl(boost::shared_ptr<KaironAsyncClient> client, uint32_t id, const std::string& name)
        : client_(client), move_(std::move(client), id, name)
    {
    }

    core::ActionStatus getStatus() override { return move_.getStatus(); }
    bool isEmpty() override { return move_.isEmpty(); }
    uint32_t getActionId() override { return move_.getActionId(); }
    std::string getActionName() override { return move_.getActionName(); }

protected:
    const boost::shared_ptr<KaironAsyncClient>& client() const { return client_; }

private:
    const boost::shared_ptr<KaironAsyncClient> client_;
    KaironMoveActionImpl move_;
};

} // namespace vemo::robot_platforms::detail
