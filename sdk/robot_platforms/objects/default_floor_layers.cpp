/*
 * Filters a map's layers by metadata text: by the caller's selector if it has entries, otherwise
 * by the map's default floor. The result shares its layer objects with the map, so changing one
 * changes the map too.
 */
#include "robot_platforms/objects/default_floor_layers.h"

namespace vemo::robot_platforms::objects {
namespace {

std::string orderOf(const MapLayer& layer)
{
    const auto found = layer.metadata().find("order");
    return found == layer.metadata().end() ? std::string() : found->second;
}

} // namespace

bool layerMatchesSelector(const boost::shared_ptr<MapLayer>& layer, const core::Metadata& selector)
{
    const core::Metadata& metadata = layer->metadata();
    for (const auto& [key, value] : selector) {
        const auto found = metadata.find(key);
        if (found == metadata.end() || found->second != value) return false;
    }
    return true;
}

std::vector<boost::shared_ptr<MapLayer>> selectDefaultFloorLayers(const core::Metadata& selector,
                                                                  const CompositeMap& map)
{
    std::string defaultOrder;
    const bool multiFloor = map.getDefault(defaultOrder);
    // Past this line an empty selector means the map has a default. With default "1" a layer of
    // order "1" stays and one without "order" is dropped; with a default of "" the latter would
    // stay.
    if (!multiFloor && selector.empty()) return map.maps();
    std::vector<boost::shared_ptr<MapLayer>> kept;
    for (const auto& layer : map.maps()) {
        const bool keep = selector.empty() ? orderOf(*layer) == defaultOrder : layerMatchesSelector(layer, selector);
        if (keep) kept.push_back(layer);
    }
    return kept;
}

} // namespace vemo::robot_platforms::objects
