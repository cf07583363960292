// The public facade of the statistics feature: every call forwards to the
// feature implementation and blocks the calling thread as it does.
#pragma once

#include "core/feature.h"
#include "features/detail/statistics_provider_impl.h"
#include "robot_platforms/detail/typed_impl.h"

#include <utility>

namespace vemo::features {

class StatisticsProvider : public core::Feature {
public:
    StatisticsProvider() = default;
    // Stored without any test; each call tests the kind.
    explicit StatisticsProvider(boost::shared_ptr<core::detail::FeatureImpl> impl) : Feature(std::move(impl)) {}

    // Statistics options 0 to 3, in this order.
    int32_t getStatisticsInt() const { return impl()->getStatisticsInt(); }
    double getStatisticsReal() const { return impl()->getStatisticsReal(); }
    double getStatisticsReal2() const { return impl()->getStatisticsReal2(); }
    int32_t getStatisticsInt2() const { return impl()->getStatisticsInt2(); }

private:
    // A share held for the length of the call; InvalidArgumentsException for an
    // empty handle or one over another kind of feature.
    boost::shared_ptr<detail::StatisticsProviderImpl> impl() const
    {
        return robot_platforms::detail::typedImpl<detail::StatisticsProviderImpl>(*this);
    }
};

} // namespace vemo::features
