/*
 * Takes over the metadata and layers by move and looks up the "default" key afresh on each call,
 * so edits made through metadata() show at once.
 */
#include "robot_platforms/objects/composite_map.h"

#include <utility>

namespace vemo::robot_platforms::objects {

CompositeMap::CompositeMap(core::Metadata metadata, Layers maps)
    : metadata_(std::move(metadata)), maps_(std::move(maps))
{
}

bool CompositeMap::hasDefault() const
{
    return metadata_.count("default") != 0;
}

bool CompositeMap::getDefault(std::string& out) const
{
    auto found = metadata_.find("default");
    if (found == metadata_.end()) return false;
    out = found->second;
    return true;
}

} // namespace vemo::robot_platforms::objects
