/*
 * Answers the identity queries from constants, without asking the robot; the map and pose
 * operations stay pure virtual for each client.
 */
#include "features/detail/location_provider_impl.h"

namespace vemo::features::detail {

std::string LocationProviderImpl::getId()
{
    return "vemo.features.location_provider";
}

std::string LocationProviderImpl::getDescription()
{
    return "Location provider provides robot pose and environment maps";
}

core::FeatureVersion LocationProviderImpl::getVersion()
{
    return {};
}

} // namespace vemo::features::detail
