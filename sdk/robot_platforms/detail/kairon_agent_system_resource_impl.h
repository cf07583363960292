// The system-resource feature of the REST (agent) platform: the command
// client's feature, with the battery, charging, DC and board-temperature values
// read one route each, as the REST interface serves no combined record. The
// interface has no robot clock either: the clock worker is stopped at once and
// the robot-time operations throw UnsupportedCommandException instead of
// answering with a zero offset. Threads as the base.
#pragma once

#include "robot_platforms/detail/kairon_system_resource_impl.h"

namespace vemo::robot_platforms::detail {

class KaironAgentSystemResourceImpl : public KaironSystemResourceImpl {
public:
    // Nothing is sent.
    explicit KaironAgentSystemResourceImpl(boost::shared_ptr<KaironAsyncClient> client,
                                           KaironSystemResourceSettings settings = {});

    // No clock to measure or stop. True.
    bool start() override;
    bool stop() override;

    // One request each, the value as the robot gives it.
    int32_t getBatteryPercentage() override;
    bool getBatteryIsCharging() override;
    bool getDcIsConnected() override;
    int32_t getBoardTemperature() override;

    int64_t getRobotTime() override;
    int64_t toRobotTime(int64_t localTime) override;
};

} // namespace vemo::robot_platforms::detail
