/*
 * Turns the client's callback-style requests into blocking calls. Each request method binds a
 * KaironAsyncClient member function to client_, leaving _1 open as the slot for the completion
 * callback; invokeSync then waits within callTimeout_ and returns the type named in its template
 * argument.
 */
#include "robot_platforms/detail/kairon_platform_impl_base.h"

#include "robot_platforms/detail/kairon_https_client.h"
#include "robot_platforms/detail/kairon_sync.h"
#include "robot_platforms/detail/kairon_tcp_client.h"

#include <boost/bind/bind.hpp>

#include <utility>

namespace vemo::robot_platforms::detail {

using boost::placeholders::_1;

template <typename Client>
KaironPlatformImplBase<Client>::KaironPlatformImplBase(boost::shared_ptr<Client> client,
                                                       std::chrono::milliseconds callTimeout)
    : client_(std::move(client)), callTimeout_(callTimeout)
{
}

template <typename Client>
KaironPlatformImplBase<Client>::~KaironPlatformImplBase() = default;

template <typename Client>
void KaironPlatformImplBase<Client>::recoverLocalizationByManual(
    const core::RectangleF& area, const features::motion_planner::RecoverLocalizationOptions& options) const
{
    // boost::bind copies area and options and takes its own share of client_, so the functor does
    // not rely on the caller's objects staying alive.
    invokeSync<void>(callTimeout_,
                     boost::bind(&KaironAsyncClient::recoverLocalizationByManual, client_, area, options, _1));
}

template <typename Client>
core::ActionStatus KaironPlatformImplBase<Client>::getManualRelocalizationStatus() const
{
    // The member pointer belongs to KaironAsyncClient while client_ holds a Client, so Client has
    // to derive from that class.
    return invokeSync<core::ActionStatus>(callTimeout_,
                                          boost::bind(&KaironAsyncClient::getManualRelocalizationStatus, client_, _1));
}

template <typename Client>
void KaironPlatformImplBase<Client>::abortManualRelocalization() const
{
    invokeSync<void>(callTimeout_, boost::bind(&KaironAsyncClient::abortManualRelocalization, client_, _1));
}

template <typename Client>
objects::UpdateInfo KaironPlatformImplBase<Client>::getFirmwareInfo() const
{
    return invokeSync<objects::UpdateInfo>(callTimeout_, boost::bind(&KaironAsyncClient::getFirmwareInfo, client_, _1));
}

template <typename Client>
bool KaironPlatformImplBase<Client>::startFirmwareUpdate() const
{
    return invokeSync<bool>(callTimeout_, boost::bind(&KaironAsyncClient::startFirmwareUpdate, client_, _1));
}

template <typename Client>
objects::UpdateProgress KaironPlatformImplBase<Client>::getFirmwareProgress() const
{
    return invokeSync<objects::UpdateProgress>(callTimeout_,
                                               boost::bind(&KaironAsyncClient::getFirmwareProgress, client_, _1));
}

// The member definitions are in this source file, so a further client type needs its own
// instantiation here; without it, code using that type fails to link.
template class KaironPlatformImplBase<KaironHttpsClient>;
template class KaironPlatformImplBase<KaironTcpClient>;

} // namespace vemo::robot_platforms::detail
