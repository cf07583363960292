/*
 * Collects the layers of several single-floor maps into one map and stamps each layer with its
 * floor, building and position. For every list entry checkFloor runs first and advances the
 * counter that addFloor then writes as the order; finish hands out the result once a default floor
 * has been seen.
 */
#include "robot_platforms/objects/detail/floor_merge.h"

#include "robot_platforms/objects/floor_metadata.h"

#include <boost/make_shared.hpp>

namespace vemo::robot_platforms::objects::detail {
namespace {

bool fail(std::string& error, const char* message)
{
    error = message;
    return false;
}

} // namespace

FloorMerge::FloorMerge() : merged_(boost::make_shared<CompositeMap>()) {}

bool FloorMerge::checkFloor(std::string& error, const FloorMapFile& floor)
{
    // Starts from -1, so the first floor gets 0. A refused floor uses up its number too.
    ++order_;
    if (floor.floor.empty()) return fail(error, "Floor can not by empty");
    if (!seen_.emplace(floor.building, floor.floor).second) return fail(error, "Duplicate floor number");
    return true;
}

bool FloorMerge::addFloor(std::string& error, const FloorMapFile& floor, const CompositeMap& loaded)
{
    const std::string order = std::to_string(order_);
    if (floor.isDefault) {
        // Tested before any layer is touched, so a refused second default adds nothing to the
        // merged map.
        if (defaultSeen_) return fail(error, "More than one default floor");
        defaultSeen_ = true;
        merged_->metadata()[floor_metadata::defaultFloor] = order;
    }
    const std::string transform = floor.isDefault ? std::string() : floor_metadata::transformText(floor.transform);
    for (const auto& layer : loaded.maps()) {
        core::Metadata& metadata = layer->metadata();
        // The stamps land on the loaded layers themselves, which the merged map then shares rather
        // than copies.
        metadata[floor_metadata::floor] = floor.floor;
        metadata[floor_metadata::building] = floor.building;
        metadata[floor_metadata::order] = order;
        if (!floor.isDefault && layer->getUsage() == floor_metadata::transformUsage)
            metadata[floor_metadata::transform] = transform;
        merged_->maps().push_back(layer);
    }
    return true;
}

boost::shared_ptr<CompositeMap> FloorMerge::finish(std::string& error)
{
    if (defaultSeen_) return merged_;
    fail(error, "There is no default floor");
    return nullptr;
}

} // namespace vemo::robot_platforms::objects::detail
