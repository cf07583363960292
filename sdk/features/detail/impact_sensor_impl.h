// The impact-sensor feature: which bumpers, cliff sensors, sonars and the like
// a robot has, and what each of them reads now. Implemented per robot client;
// every read blocks the calling thread until the robot answered.
#pragma once

#include "core/detail/feature_impl.h"
#include "features/impact_sensor/impact_sensor_info.h"
#include "features/impact_sensor/impact_sensor_value.h"

#include <cstdint>
#include <map>
#include <vector>

namespace vemo::features::detail {

class ImpactSensorImpl : public core::detail::FeatureImpl {
public:
    using ImpactSensorID = int32_t;
    using ImpactSensorInfo = impact_sensor::ImpactSensorInfo;
    using ImpactSensorValue = impact_sensor::ImpactSensorValue;

    ~ImpactSensorImpl() override = default;

    // "kx.kairon.features.impact_sensor" (not under "vemo.features.": callers
    // look it up by this exact text) and its description; the version is the
    // implementation's.
    std::string getId() override;
    std::string getDescription() override;

    // Each returns true with the out-argument replaced by the robot's answer;
    // on failure the out-argument keeps what it held.
    virtual bool getSensors(std::vector<ImpactSensorInfo>& sensors) = 0;
    virtual bool getSensorValuesById(const std::vector<ImpactSensorID>& ids,
                                     std::vector<ImpactSensorValue>& values) = 0;
    virtual bool getSensorValues(std::map<ImpactSensorID, ImpactSensorValue>& values) = 0;
    virtual bool getSensorValue(ImpactSensorID id, ImpactSensorValue& value) = 0;
};

} // namespace vemo::features::detail
