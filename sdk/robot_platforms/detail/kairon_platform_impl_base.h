// What the TCP and the REST robot platform have in common below their
// features: the one client the features are built over, and the robot requests
// both platforms make over it themselves (manual relocalisation, firmware
// update), each waiting callTimeout. Calls may overlap; never call one on the
// client's worker thread.
#pragma once

#include "core/detail/robot_platform_impl.h"
#include "core/action_status.h"
#include "core/rectangle.h"
#include "features/motion_planner/action_options.h"
#include "robot_platforms/detail/objects/update_info.h"
#include "robot_platforms/detail/objects/update_progress.h"

#include <boost/shared_ptr.hpp>

#include <chrono>

namespace vemo::robot_platforms::detail {

template <typename Client>
class KaironPlatformImplBase : public core::detail::RobotPlatformImpl {
public:
    void recoverLocalizationByManual(const core::RectangleF& area,
                                     const features::motion_planner::RecoverLocalizationOptions& options) const;
    core::ActionStatus getManualRelocalizationStatus() const;
    void abortManualRelocalization() const;
    objects::UpdateInfo getFirmwareInfo() const;
    bool startFirmwareUpdate() const;
    objects::UpdateProgress getFirmwareProgress() const;

protected:
    KaironPlatformImplBase(boost::shared_ptr<Client> client, std::chrono::milliseconds callTimeout);
    ~KaironPlatformImplBase() override;

    // Built before the platform's features, so it is released after them.
    const boost::shared_ptr<Client> client_;

private:
    const std::chrono::milliseconds callTimeout_;
};

class KaironHttpsClient;
class KaironTcpClient;
extern template class KaironPlatformImplBase<KaironHttpsClient>;
extern template class KaironPlatformImplBase<KaironTcpClient>;

} // namespace vemo::robot_platforms::detail
