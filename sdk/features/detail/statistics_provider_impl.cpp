/*
 * Builds each identity answer afresh from a constant, so these calls share no state and need no
 * locking.
 */
#include "features/detail/statistics_provider_impl.h"

namespace vemo::features::detail {

std::string StatisticsProviderImpl::getId() { return "vemo.features.statistics_provider"; }

std::string StatisticsProviderImpl::getDescription() { return "Statistics provider provides robot statistics data"; }

core::FeatureVersion StatisticsProviderImpl::getVersion() { return {}; }

} // namespace vemo::features::detail
