/*
 * Implements the scan handle: the constructor allocates the shared scan, and the accessors and
 * setters all reach it through one checked helper.
 */
#include "features/system_resource/laser_scan.h"

#include "features/system_resource/detail/laser_scan_impl.h"

#include <stdexcept>

namespace vemo::features::system_resource {

LaserScan::LaserScan(const std::vector<LaserPoint>& points)
    : impl_(std::make_shared<detail::LaserScanImpl>()) {
    impl_->laserPoints = points;
}

// The single null check for the accessors and setters. It is const yet returns a mutable scan,
// because constness covers the handle and not what it points to.
detail::LaserScanImpl& LaserScan::impl() const {
    if (!impl_) {
        throw std::logic_error("null LaserScan");
    }
    return *impl_;
}

std::vector<LaserPoint>& LaserScan::getLaserPoints() const { return impl().laserPoints; }
core::Pose& LaserScan::getPose() const { return impl().pose; }
bool LaserScan::getHasPose() const { return impl().hasPose; }
uint64_t LaserScan::getTimestamp() const { return impl().timestamp; }

// Points and timestamp are replaced together, but in two steps without a lock. The pose and its
// flag stay as they are.
void LaserScan::setLaserPoints(const std::vector<LaserPoint>& points, uint64_t timestamp) const {
    detail::LaserScanImpl& scan = impl();
    scan.laserPoints = points;
    scan.timestamp = timestamp;
}

void LaserScan::setPose(const core::Pose& pose) const { impl().pose = pose; }
void LaserScan::setHasPose() const { impl().hasPose = true; }

} // namespace vemo::features::system_resource
