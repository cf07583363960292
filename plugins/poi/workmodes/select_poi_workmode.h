// Selects POIs with a rubber band: the left drag shows the band, the release
// adds the POIs inside it to the selection (never removes any); a click adds
// the POI whose icon is under it. Leaving the
// stack empties the selection. GUI thread.
#pragma once

#include "poi/workmodes/poi_workmode_base.h"
#include "poi/workmodes/poi_workmode_ids.h"

namespace vemo::kairon::pilot_deck {

class SelectPoiWorkmode : public PoiWorkmodeBase {
public:
    static constexpr const char* workmodeId = poi_ids::selectWorkmode;
    static constexpr uint32_t bandPen = 0xFFF1F1F1;
    static constexpr uint32_t bandFill = 0x64262626;

    explicit SelectPoiWorkmode(boost::shared_ptr<PoiPlugin> plugin) : PoiWorkmodeBase(std::move(plugin)) {}

    std::string id() const override;
    std::string name() const override { return "Select POI"; }
    void activate() override;
    void deactivate() override;
    bool onMouseRelease(const WorkmodeMouseEvent& event) override;
    bool onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail& trail) override;
};

} // namespace vemo::kairon::pilot_deck
