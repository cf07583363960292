// The public feature handle: a shared reference to a feature implementation,
// the element of a platform's feature list and the base of every feature
// facade. Copies share the feature and may cross threads.
#pragma once

#include "core/detail/feature_impl.h"
#include "system/object_handle.h"

#include <boost/shared_ptr.hpp>

namespace vemo::core {

class Feature : public system::ObjectHandle<Feature, detail::FeatureImpl> {
public:
    Feature() = default;
    // Stored without any test; the facades test the kind on every call.
    explicit Feature(boost::shared_ptr<detail::FeatureImpl> impl) : ObjectHandle(std::move(impl)) {}
};

} // namespace vemo::core
