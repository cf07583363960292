// A laser scan with the pose at which it was taken: a light handle over a
// shared scan, so copies see each other's changes. Copies may cross threads;
// a setter must not run while another thread reads the same scan.
#pragma once

#include "core/pose.h"
#include "features/system_resource/laser_point.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vemo::features::system_resource {

namespace detail {
struct LaserScanImpl;
}

class LaserScan {
public:
    // A null handle; every accessor below throws std::logic_error on it.
    LaserScan() = default;
    // Timestamp 0, zero pose, no pose.
    explicit LaserScan(const std::vector<LaserPoint>& points);

    bool isNull() const { return impl_ == nullptr; }

    std::vector<LaserPoint>& getLaserPoints() const;
    core::Pose& getPose() const;
    bool getHasPose() const;
    uint64_t getTimestamp() const;

    void setLaserPoints(const std::vector<LaserPoint>& points, uint64_t timestamp) const;
    // Leaves the has-pose flag as it is.
    void setPose(const core::Pose& pose) const;
    // There is no way back to false.
    void setHasPose() const;

private:
    detail::LaserScanImpl& impl() const;

    std::shared_ptr<detail::LaserScanImpl> impl_;
};

} // namespace vemo::features::system_resource
