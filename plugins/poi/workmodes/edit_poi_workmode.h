// Picks a POI on the map with a click: opens its dialog, or, started by
// "Change To Current Position", moves it to the robot's pose. Hovering
// highlights the POI under the mouse; leaving drops the highlight. GUI thread.
#pragma once

#include "poi/workmodes/poi_workmode_base.h"
#include "poi/workmodes/poi_workmode_ids.h"

namespace vemo::kairon::pilot_deck {

class EditPoiWorkmode : public PoiWorkmodeBase {
public:
    static constexpr const char* workmodeId = poi_ids::editWorkmode;
    EditPoiWorkmode(boost::shared_ptr<PoiPlugin> plugin, bool byCurrentPosition)
        : PoiWorkmodeBase(std::move(plugin)), byCurrentPosition_(byCurrentPosition)
    {
    }

    std::string id() const override;
    std::string name() const override { return "Edit POI"; }
    void activate() override {}
    void deactivate() override;
    bool onMouseRelease(const WorkmodeMouseEvent& event) override;
    bool onMouseMove(const WorkmodeMouseEvent& event) override;

private:
    const bool byCurrentPosition_;
};

} // namespace vemo::kairon::pilot_deck
