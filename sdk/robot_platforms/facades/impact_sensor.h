// The public facade of the impact-sensor feature: every call forwards to the
// feature implementation and blocks the calling thread as it does.
#pragma once

#include "core/feature.h"
#include "features/detail/impact_sensor_impl.h"
#include "robot_platforms/detail/typed_impl.h"

#include <utility>

namespace vemo::features {

class ImpactSensor : public core::Feature {
public:
    using ImpactSensorID = detail::ImpactSensorImpl::ImpactSensorID;
    using ImpactSensorInfo = detail::ImpactSensorImpl::ImpactSensorInfo;
    using ImpactSensorValue = detail::ImpactSensorImpl::ImpactSensorValue;

    ImpactSensor() = default;
    // Stored without any test; each call tests the kind.
    explicit ImpactSensor(boost::shared_ptr<core::detail::FeatureImpl> impl) : Feature(std::move(impl)) {}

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

private:
    // A share held for the length of the call; InvalidArgumentsException for an
    // empty handle or one over another kind of feature.
    boost::shared_ptr<detail::ImpactSensorImpl> impl() const
    {
        return robot_platforms::detail::typedImpl<detail::ImpactSensorImpl>(*this);
    }
};

} // namespace vemo::features
