#include "robot_platforms/objects/detail/floor_merge.h"

#include <boost/make_shared.hpp>
#include <json/json.h>

namespace vemo::robot_platforms::objects::detail {
namespace {

bool fail(std::string& error, const char* message)
{
    error = message;
    return false;
}

} // namespace

FloorMerge::FloorMerge() : merged_(boost::make_shared<CompositeMap>()) {}

std::string FloorMerge::transformText(const FloorMapFile::Transform& transform)
{
    Json::Value json(Json::objectValue);
    json["x"] = double(transform.x);
    json["y"] = double(transform.y);
    json["z"] = double(transform.z);
    return Json::FastWriter().write(json);
}

bool FloorMerge::checkFloor(std::string& error, const FloorMapFile& floor)
{
    ++order_;
    if (floor.floor.empty()) return fail(error, "Floor can not by empty");
    if (!seen_.emplace(floor.building, floor.floor).second) return fail(error, "Duplicate floor number");
    return true;
}

bool FloorMerge::addFloor(std::string& error, const FloorMapFile& floor, const CompositeMap& loaded)
{
    const std::string order = std::to_string(order_);
    if (floor.isDefault) {
        if (defaultSeen_) return fail(error, "More than one default floor");
        defaultSeen_ = true;
        merged_->metadata()["default"] = order;
    }
    const std::string transform = floor.isDefault ? std::string() : transformText(floor.transform);
    for (const auto& layer : loaded.maps()) {
        core::Metadata& metadata = layer->metadata();
        metadata["floor"] = floor.floor;
        metadata["building"] = floor.building;
        metadata["order"] = order;
        if (!floor.isDefault && layer->getUsage() == "explore") metadata["transform"] = transform;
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
