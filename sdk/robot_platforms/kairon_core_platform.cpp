/*
 * Makes a connected platform handle and carries out the operations that take more than a one-line
 * forward. Each operation starts from the implementation that the handle shares and goes on
 * through a feature facade or the platform's client, so nothing is remembered here between calls.
 * Map transfers build their getter or setter on the stack for a single call.
 */
#include "robot_platforms/kairon_core_platform.h"

#include "robot_platforms/detail/network_options.h"
#include "robot_platforms/detail/typed_impl.h"
#include "robot_platforms/objects/composite_map_getter.h"
#include "robot_platforms/objects/composite_map_setter.h"
#include "robot_platforms/sdk_exceptions.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

namespace vemo::robot_platforms {

KaironCorePlatform KaironCorePlatform::connect(const std::string& host, int port, int timeoutMs)
{
    const auto impl = boost::make_shared<detail::KaironCorePlatformImpl>();
    impl->connect(host, port, timeoutMs);
    // The handle is built only after the connect returned. If it throws, the local pointer is the
    // last owner here and takes the implementation down with it.
    return KaironCorePlatform(impl);
}

boost::shared_ptr<detail::KaironCorePlatformImpl> KaironCorePlatform::impl() const
{
    return detail::typedImpl<detail::KaironCorePlatformImpl>(*this);
}

void KaironCorePlatform::disconnect() const
{
    impl()->disconnect();
}

boost::shared_ptr<CustomerLogReceiver> KaironCorePlatform::createCustomerLogReceiver() const
{
    // The cast is done here instead of through impl() because a dynamic cast of a null pointer
    // gives null, where impl() would throw on an empty handle.
    const auto impl = boost::dynamic_pointer_cast<detail::KaironCorePlatformImpl>(getImpl());
    return impl ? impl->createCustomerLogReceiver() : nullptr;
}

bool KaironCorePlatform::addWalls(const std::vector<core::Line>& lines) const
{
    // The || stops at an empty list before artifactFeature() is called.
    return lines.empty() || artifactFeature().addWalls(lines);
}

actions::MoveAction KaironCorePlatform::goHome(const features::motion_planner::GoHomeOptions& options) const
{
    const features::MotionPlanner planner = motionFeature();
    // Tested before the forward, so a null planner leaves as UnauthorizedRequestException and no
    // move is asked for.
    if (planner.isNull())
        throw UnauthorizedRequestException("Unauthorized request");
    return planner.goHome(options);
}

bool KaironCorePlatform::configNetwork(NetworkMode mode, const std::map<std::string, std::string>& options) const
{
    // Options that do not fit the mode are answered with false before the resource feature is
    // reached.
    if (!detail::networkOptionsUsable(mode, options))
        return false;
    return resourceFeature().configNetwork(mode, options);
}

objects::CompositeMap KaironCorePlatform::getCompositeMap() const
{
    // The dereference below relies on this callback; one that can cancel would need a null check
    // first.
    objects::CompositeMapGetter getter(getClient(), &objects::CompositeMapGetter::defaultProgressCallback);
    // The default progress never cancels, so the getter always answers a map.
    return *getter.getCompositeMap();
}

bool KaironCorePlatform::setCompositeMap(const objects::CompositeMap& map, const core::Pose& pose,
                                         const core::Metadata& filter) const
{
    objects::CompositeMapSetter setter(getClient());
    return setter.setCompositeMap(map, pose, filter);
}

} // namespace vemo::robot_platforms
