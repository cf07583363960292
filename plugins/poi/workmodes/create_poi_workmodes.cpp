/*
 * Turns a left click on the map into a request for a new POI at the clicked map position. The
 * plain workmode sends no metadata; the queue workmode sends type, sequence and attached id, and
 * forgets its attached id once it has used it. Both set a cursor on entry, and on leaving restore
 * the arrow and uncheck their own command.
 */
#include "poi/workmodes/create_poi_workmodes.h"

#include "poi/plugin/poi_plugin.h"
#include "poi/workmodes/poi_workmode_ids.h"

#include "core/metadata_json.h"

#include <algorithm>

namespace vemo::kairon::pilot_deck {

namespace {

core::Pose poseAt(const WorkmodeMouseEvent& event)
{
    core::Pose pose;
    pose.x = event.mapX;
    pose.y = event.mapY;
    return pose;
}

} // namespace

std::string CreatePoiWorkmode::id() const
{
    return poi_ids::createWorkmode;
}

void CreatePoiWorkmode::activate()
{
    setCursor(WorkspaceCursor::PointingHand);
}

void CreatePoiWorkmode::deactivate()
{
    uncheck(poi_ids::createCommand);
    setCursor(WorkspaceCursor::Arrow);
}

bool CreatePoiWorkmode::onMouseRelease(const WorkmodeMouseEvent& event)
{
    if (!isClick(event)) return false;
    plugin_->requestCreatePoi(poseAt(event), {});
    return true;
}

std::string CreateQueuePoiWorkmode::id() const
{
    return poi_ids::createQueueWorkmode;
}

void CreateQueuePoiWorkmode::activate()
{
    setCursor(WorkspaceCursor::PointingHand);
}

void CreateQueuePoiWorkmode::deactivate()
{
    uncheck(poi_ids::createQueueCommand);
    setCursor(WorkspaceCursor::Arrow);
}

// Starting from 0 makes the first POI of a queue number 1. Gaps are not refilled: sequences 1, 2
// and 5 give 6. Entries without a readable integer sequence are passed over.
int CreateQueuePoiWorkmode::nextSequence(const core::PoseEntryMap& pois, const std::string& attachedId)
{
    int32_t highest = 0;
    for (const auto& poi : pois) {
        const core::Metadata& metadata = poi.second.metadata;
        const auto type = metadata.find("type");
        const auto attached = metadata.find("attached_id");
        int32_t sequence = 0;
        if (type != metadata.end() && type->second == "QUEUE" && attached != metadata.end() &&
            attached->second == attachedId && core::tryGetInt(metadata, "sequence", sequence)) {
            highest = std::max(highest, sequence);
        }
    }
    return highest + 1;
}

bool CreateQueuePoiWorkmode::onMouseRelease(const WorkmodeMouseEvent& event)
{
    if (!isClick(event)) return false;
    // The click still counts as handled, though nothing is placed.
    if (attachedId_.empty()) return true;
    core::Metadata metadata;
    metadata["type"] = "QUEUE";
    const auto pois = plugin_->currentPoiMap();
    core::setTyped(metadata, "sequence", static_cast<int32_t>(nextSequence(pois ? *pois : core::PoseEntryMap{}, attachedId_)));
    metadata["attached_id"] = attachedId_;
    // Cleared before the request, because the dialog runs inside that call and may end this
    // workmode. The metadata already has its own copy of the id.
    attachedId_.clear();
    plugin_->requestCreatePoi(poseAt(event), metadata);
    return true;
}

} // namespace vemo::kairon::pilot_deck
