/*
 * Answers id and description from constants, without a robot call, unlike the sensor reads left to
 * subclasses.
 */
#include "features/detail/impact_sensor_impl.h"

namespace vemo::features::detail {

std::string ImpactSensorImpl::getId()
{
    return "kx.kairon.features.impact_sensor";
}

std::string ImpactSensorImpl::getDescription()
{
    return "Impact sensor manager";
}

} // namespace vemo::features::detail
