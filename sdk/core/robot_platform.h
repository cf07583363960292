// The public handle of a connected robot platform: a shared reference to its
// implementation. The concrete platforms derive their handles from it. Copies
// may cross threads.
#pragma once

#include "core/detail/robot_platform_impl.h"
#include "system/object_handle.h"

#include <boost/shared_ptr.hpp>

#include <utility>

namespace vemo::core {

class RobotPlatform : public system::ObjectHandle<RobotPlatform, detail::RobotPlatformImpl> {
public:
    RobotPlatform() = default;
    explicit RobotPlatform(boost::shared_ptr<detail::RobotPlatformImpl> impl) : ObjectHandle(std::move(impl)) {}
    virtual ~RobotPlatform() = default;
};

} // namespace vemo::core
