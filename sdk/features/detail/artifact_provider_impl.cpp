/*
 * Answers the identity queries with constants; the id equals the one LocationProviderImpl returns,
 * so it alone cannot tell the two apart.
 */
#include "features/detail/artifact_provider_impl.h"

namespace vemo::features::detail {

std::string ArtifactProviderImpl::getId()
{
    return "vemo.features.location_provider";
}

std::string ArtifactProviderImpl::getDescription()
{
    return "Artifact provider provides robot pose and environment maps";
}

core::FeatureVersion ArtifactProviderImpl::getVersion()
{
    return {};
}

} // namespace vemo::features::detail
