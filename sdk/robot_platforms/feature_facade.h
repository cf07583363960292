// The common part of the public feature facades: a Feature handle that reaches
// its typed interface anew on every call. A facade adds no lock and no state;
// copies share the implementation and may be used wherever it allows.
#pragma once

#include "core/feature.h"
#include "robot_platforms/detail/typed_impl.h"

#include <boost/shared_ptr.hpp>

#include <utility>

namespace vemo::robot_platforms {

template <typename Interface>
class FeatureFacade : public core::Feature {
public:
    FeatureFacade() = default;
    // Stored without any test of its kind; the calls test it.
    explicit FeatureFacade(boost::shared_ptr<core::detail::FeatureImpl> impl) : Feature(std::move(impl)) {}

protected:
    // A share held for the length of the call, so releasing every handle
    // meanwhile cannot end the feature under it. InvalidArgumentsException for
    // an empty facade or one over another kind of feature.
    boost::shared_ptr<Interface> impl() const { return detail::typedImpl<Interface>(*this); }
};

} // namespace vemo::robot_platforms
