// A planned or remaining path: a light handle over shared points, passed
// between the controller's threads and views without copying the points.
// Copies may cross threads; the points themselves are not guarded.
#pragma once

#include "core/location.h"

#include <memory>
#include <vector>

namespace vemo::features::motion_planner {

namespace detail {
struct PathImpl;
}

class Path {
public:
    // A null handle: it has no points to give.
    Path() = default;
    explicit Path(const std::vector<core::Location>& points);

    bool isNull() const { return impl_ == nullptr; }
    // Throws std::logic_error on a null handle.
    std::vector<core::Location>& getPoints() const;

private:
    std::shared_ptr<detail::PathImpl> impl_;
};

} // namespace vemo::features::motion_planner
