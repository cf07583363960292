// The public facade of the statistics feature: every call forwards to the
// feature implementation and blocks the calling thread as it does.
#pragma once

#include "features/detail/statistics_provider_impl.h"
#include "robot_platforms/feature_facade.h"

namespace vemo::robot_platforms {

class StatisticsProvider : public FeatureFacade<features::detail::StatisticsProviderImpl> {
public:
    using FeatureFacade::FeatureFacade;

    // Statistics options 0 to 3, in this order.
    int32_t getStatisticsInt() const { return impl()->getStatisticsInt(); }
    double getStatisticsReal() const { return impl()->getStatisticsReal(); }
    double getStatisticsReal2() const { return impl()->getStatisticsReal2(); }
    int32_t getStatisticsInt2() const { return impl()->getStatisticsInt2(); }
};

} // namespace vemo::robot_platforms
