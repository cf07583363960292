// The impact-sensor feature over a robot command client (TCP or REST): each
// read is one request of the client, waited for on the calling thread. Calls
// may come from several threads at once; never call one on the client's
// completion thread (it is refused there).
#pragma once

#include "features/detail/impact_sensor_impl.h"
#include "robot_platforms/detail/kairon_async_client.h"

#include <boost/shared_ptr.hpp>

#include <chrono>

namespace vemo::robot_platforms::detail {

class KaironImpactSensorImpl : public features::detail::ImpactSensorImpl {
public:
    static constexpr std::chrono::milliseconds defaultCallTimeout{30000};

    // Nothing is sent. Every request waits at most `callTimeout` for its
    // answer (tests shorten it).
    explicit KaironImpactSensorImpl(boost::shared_ptr<KaironAsyncClient> client,
                                    std::chrono::milliseconds callTimeout = defaultCallTimeout);

    core::FeatureVersion getVersion() override { return {}; }
    bool start() override { return true; }
    bool stop() override { return true; }

    // Every failure throws its SDK exception.
    bool getSensors(std::vector<ImpactSensorInfo>& sensors) override;
    bool getSensorValues(std::map<ImpactSensorID, ImpactSensorValue>& values) override;
    // False when the robot refuses the ids as invalid arguments (a sensor it
    // does not have); every other failure throws.
    bool getSensorValuesById(const std::vector<ImpactSensorID>& ids,
                             std::vector<ImpactSensorValue>& values) override;
    bool getSensorValue(ImpactSensorID id, ImpactSensorValue& value) override;

private:
    boost::shared_ptr<KaironAsyncClient> client_;
    std::chrono::milliseconds callTimeout_;
};

} // namespace vemo::robot_platforms::detail
