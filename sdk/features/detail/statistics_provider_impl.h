// The statistics feature: four robot-defined statistics, two read as integers
// and two as real numbers. Implemented per robot platform; every operation
// blocks the calling thread until the robot answered, and may be called from
// any thread.
#pragma once

#include "core/detail/feature_impl.h"

#include <cstdint>
#include <string>

namespace vemo::features::detail {

class StatisticsProviderImpl : public core::detail::FeatureImpl {
public:
    ~StatisticsProviderImpl() override = default;

    // "vemo.features.statistics_provider", its description and version 0.0.0.
    std::string getId() override;
    std::string getDescription() override;
    core::FeatureVersion getVersion() override;

    virtual int32_t getStatisticsInt() = 0;
    virtual double getStatisticsReal() = 0;
    virtual double getStatisticsReal2() = 0;
    virtual int32_t getStatisticsInt2() = 0;
};

} // namespace vemo::features::detail
