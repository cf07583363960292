/*
 * Keeps the name, usage and type words in step with their metadata keys. The link runs one way: an
 * edit made through metadata() does not reach the members or their getters.
 */
#include "robot_platforms/objects/map_layer.h"

namespace vemo::robot_platforms::objects {

MapLayer::~MapLayer() = default;

void MapLayer::clear()
{
    metadata_.clear();
    name_.clear();
    usage_.clear();
    type_.clear();
}

void MapLayer::setName(const std::string& name)
{
    metadata_["name"] = name;
    name_ = name;
}

void MapLayer::setUsage(const std::string& usage)
{
    metadata_["usage"] = usage;
    usage_ = usage;
}

void MapLayer::setType(const std::string& type)
{
    metadata_["type"] = type;
    type_ = type;
}

} // namespace vemo::robot_platforms::objects
