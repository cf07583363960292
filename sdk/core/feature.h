// The public handle of a robot feature: a shared reference to the feature
// implementation a robot platform built. The typed facades derive from it.
// Copies may cross threads.
#pragma once

#include "core/detail/feature_impl.h"
#include "system/object_handle.h"

#include <boost/shared_ptr.hpp>

#include <utility>

namespace vemo::core {

class Feature : public system::ObjectHandle<Feature, detail::FeatureImpl> {
public:
    Feature() = default;
    // Stored without any test of its kind.
    explicit Feature(boost::shared_ptr<detail::FeatureImpl> impl) : ObjectHandle(std::move(impl)) {}
};

} // namespace vemo::core
