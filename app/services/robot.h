// The registry's robot. A stand-in until the registry arrives: it carries its
// controller only as the controller's command-client getter, which is all the
// grey-map service reads. Any thread.
#pragma once

#include "robot_platforms/detail/kairon_async_client.h"
#include "services/i_robot.h"

#include <boost/shared_ptr.hpp>

#include <functional>
#include <utility>

namespace vemo::kairon::pilot_deck {

class Robot : public IRobot {
public:
    // The controller's getPlatformClient; empty for a robot without a controller.
    using PlatformClientGetter = std::function<boost::shared_ptr<robot_platforms::detail::KaironAsyncClient>()>;

    explicit Robot(PlatformClientGetter controller = {}) : controller_(std::move(controller)) {}

    bool hasController() const { return static_cast<bool>(controller_); }
    // Empty without a controller.
    boost::shared_ptr<robot_platforms::detail::KaironAsyncClient> getPlatformClient() const
    {
        return controller_ ? controller_() : nullptr;
    }

private:
    PlatformClientGetter controller_;
};

} // namespace vemo::kairon::pilot_deck
