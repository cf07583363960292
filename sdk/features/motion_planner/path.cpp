/*
 * Creates the shared point list behind a path handle and gives access to it.
 */
#include "features/motion_planner/path.h"

#include "features/motion_planner/detail/path_impl.h"

#include <stdexcept>

namespace vemo::features::motion_planner {

Path::Path(const std::vector<core::Location>& points)
    : impl_(std::make_shared<detail::PathImpl>(detail::PathImpl{points})) {}

std::vector<core::Location>& Path::getPoints() const {
    // A default-constructed handle ends here. The reference returned below is writable and reaches
    // every copy of the handle.
    if (!impl_) {
        throw std::logic_error("null Path");
    }
    return impl_->points;
}

} // namespace vemo::features::motion_planner
