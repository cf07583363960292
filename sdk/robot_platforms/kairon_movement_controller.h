// The movement controller over a robot client (TCP or REST): each call is one
// request of the client, waited for on the calling thread. It shares the
// client, so it keeps working after the platform that made it is gone, as
// long as the connection is open. No state but the client; any thread but the
// client's own, calls may overlap.
#pragma once

#include "features/movement_controller.h"

#include <boost/shared_ptr.hpp>

#include <chrono>

namespace vemo::robot_platforms {

namespace detail {
class KaironAsyncClient;
}

class KaironMovementController : public features::MovementController {
public:
    static constexpr std::chrono::milliseconds defaultTimeout{30000};

    // Nothing is sent. A request without an answer within `timeout` is
    // ConnectionTimeOutException; client errors leave as their SDK exceptions.
    explicit KaironMovementController(boost::shared_ptr<detail::KaironAsyncClient> client,
                                      std::chrono::milliseconds timeout = defaultTimeout);

    bool setMovementEnable(bool enable) override;
    bool getMovementEnable() override;

private:
    const boost::shared_ptr<detail::KaironAsyncClient> client_;
    const std::chrono::milliseconds timeout_;
};

} // namespace vemo::robot_platforms
