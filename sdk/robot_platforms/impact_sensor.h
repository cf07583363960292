// The public facade of the impact-sensor feature: every call forwards to the
// feature implementation and blocks the calling thread as it does.
#pragma once

#include "features/detail/impact_sensor_impl.h"
#include "robot_platforms/feature_facade.h"

namespace vemo::robot_platforms {

class ImpactSensor : public FeatureFacade<features::detail::ImpactSensorImpl> {
public:
    using ImpactSensorID = features::detail::ImpactSensorImpl::ImpactSensorID;
    using ImpactSensorInfo = features::detail::ImpactSensorImpl::ImpactSensorInfo;
    using ImpactSensorValue = features::detail::ImpactSensorImpl::ImpactSensorValue;

    using FeatureFacade::FeatureFacade;

    // Each returns true with the out-argument replaced by the robot's answer.
    bool getSensors(std::vector<ImpactSensorInfo>& sensors) const { return impl()->getSensors(sensors); }
    bool getSensorValues(std::map<ImpactSensorID, ImpactSensorValue>& values) const
    {
        return impl()->getSensorValues(values);
    }
    bool getSensorValuesById(const std::vector<ImpactSensorID>& ids, std::vector<ImpactSensorValue>& values) const
    {
        return impl()->getSensorValuesById(ids, values);
    }
    bool getSensorValue(ImpactSensorID id, ImpactSensorValue& value) const
    {
        return impl()->getSensorValue(id, value);
    }
};

} // namespace vemo::robot_platforms
