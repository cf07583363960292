// Drags the selected POIs, pushed over the select workmode: every left drag
// shifts each selected copy by the same map offset, and the release stores
// them (which ends the select workmode and this one). GUI thread.
#pragma once

#include "poi/workmodes/poi_workmode_base.h"
#include "poi/workmodes/poi_workmode_ids.h"

namespace vemo::kairon::pilot_deck {

class MovePoiWorkmode : public PoiWorkmodeBase {
public:
    static constexpr const char* workmodeId = poi_ids::moveWorkmode;
    explicit MovePoiWorkmode(boost::shared_ptr<PoiPlugin> plugin) : PoiWorkmodeBase(std::move(plugin)) {}

    std::string id() const override;
    std::string name() const override { return "Move POI"; }
    void activate() override;
    void deactivate() override;
    bool onMousePress(const WorkmodeMouseEvent& event) override;
    bool onMouseRelease(const WorkmodeMouseEvent& event) override;
    bool onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail& trail) override;

private:
    bool dragging_ = false;
    float lastX_ = 0;
    float lastY_ = 0;
};

} // namespace vemo::kairon::pilot_deck
