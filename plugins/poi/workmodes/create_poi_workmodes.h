// The two placing workmodes: a click on the map asks the plug-in to create a
// POI there (its dialog runs inside the click). The queue workmode places one
// queue POI for its attached POI, numbered one above the highest sequence of
// that POI's queue, and then places nothing more. GUI thread.
#pragma once

#include "poi/workmodes/poi_workmode_base.h"
#include "poi/workmodes/poi_workmode_ids.h"

#include "core/pose_entry.h"

namespace vemo::kairon::pilot_deck {

class CreatePoiWorkmode : public PoiWorkmodeBase {
public:
    static constexpr const char* workmodeId = poi_ids::createWorkmode;
    explicit CreatePoiWorkmode(boost::shared_ptr<PoiPlugin> plugin) : PoiWorkmodeBase(std::move(plugin)) {}

    std::string id() const override;
    std::string name() const override { return "Create POI"; }
    void activate() override;
    void deactivate() override;
    bool onMouseRelease(const WorkmodeMouseEvent& event) override;
};

class CreateQueuePoiWorkmode : public PoiWorkmodeBase {
public:
    static constexpr const char* workmodeId = poi_ids::createQueueWorkmode;
    // An empty attached id places nothing.
    explicit CreateQueuePoiWorkmode(boost::shared_ptr<PoiPlugin> plugin, std::string attachedId = {})
        : PoiWorkmodeBase(std::move(plugin)), attachedId_(std::move(attachedId))
    {
    }

    std::string id() const override;
    std::string name() const override { return "Create Queue POI"; }
    void activate() override;
    void deactivate() override;
    bool onMouseRelease(const WorkmodeMouseEvent& event) override;

    // 1 + the highest "sequence" among the QUEUE POIs attached to attachedId.
    static int nextSequence(const core::PoseEntryMap& pois, const std::string& attachedId);

private:
    std::string attachedId_;
};

} // namespace vemo::kairon::pilot_deck
