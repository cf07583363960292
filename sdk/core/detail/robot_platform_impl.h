// Base of every robot platform implementation: it lists the features it built.
// Created in shared ownership by the platform's connect; implementations say
// which thread may call them.
#pragma once

#include "core/feature.h"

#include <boost/core/noncopyable.hpp>
#include <boost/enable_shared_from_this.hpp>

#include <vector>

namespace vemo::core::detail {

class RobotPlatformImpl : public boost::enable_shared_from_this<RobotPlatformImpl>, private boost::noncopyable {
public:
    virtual ~RobotPlatformImpl() = default;
    // A new list; each handle shares one of the platform's features.
    virtual std::vector<Feature> getFeatures() = 0;
};

} // namespace vemo::core::detail
