// A robot action bound to the client that started it, known by its id and
// name; its queries go to the robot through that client. Made by the action
// factory in shared ownership; any thread.
#pragma once

#include "core/detail/action_impl.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace vemo::robot_platforms::detail {

class KaironAsyncClient;

class KaironMoveActionImpl : public core::detail::ActionImpl {
public:
    KaironMoveActionImpl(boost::shared_ptr<KaironAsyncClient> client, uint32_t id, const std::string& name)
        : client_(std::move(client)), id_(id), name_(name)
    {
    }

    // One request of the robot, waited for at most 30 s.
    core::ActionStatus getStatus() override;
    bool isEmpty() override { return false; }
    uint32_t getActionId() override { return id_; }
    std::string getActionName() override { return name_; }
    const boost::shared_ptr<KaironAsyncClient>& client() const { return client_; }

private:
    const boost::shared_ptr<KaironAsyncClient> client_;
    const uint32_t id_;
    const std::string name_;
};

} // namespace vemo::robot_platforms::detail
