// The controller's diagnosis proxy: holds the robot client of the current
// connection for the topics it relays. The controller's work thread attaches the
// client after connecting and resets the proxy in its clean-up; any thread may
// call, under the proxy's own lock.
#pragma once

#include "controller/i_robot_diagnosis_proxy.h"
#include "robot_platforms/detail/kairon_async_client.h"

#include <boost/shared_ptr.hpp>

#include <mutex>

namespace vemo::kairon::pilot_deck {

class RobotDiagnosisProxy : public IRobotDiagnosisProxy {
public:
    RobotDiagnosisProxy() = default;
    ~RobotDiagnosisProxy() override;

    // Replaces any earlier client.
    void setPlatform(boost::shared_ptr<robot_platforms::detail::KaironAsyncClient> client);
    // Drops the client (and with it this proxy's hold on the connection).
    void reset();

private:
    std::recursive_mutex mutex_;
    boost::shared_ptr<robot_platforms::detail::KaironAsyncClient> client_;
};

} // namespace vemo::kairon::pilot_deck
