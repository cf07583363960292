// The rectangle the operator drags on the map for the robot to recover its
// localisation in: a green outline follows the left-button drag, and the
// release sends the rectangle and ends the workmode, which unchecks its
// command. Drags and releases before a press this workmode converted are not
// handled. GUI thread.
#pragma once

#include "host_api/workmodes/i_workmode.h"
#include "host_api/workspace/map_point.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

namespace vemo::kairon::pilot_deck {

class RelocationPlugin;

class RecoverLocalizationWorkmode : public IWorkmode {
public:
    static constexpr const char* workmodeId = "pilotdeck.plugin.relocation.workmode_recover_localization";
    static constexpr uint32_t outlineArgb = 0xff00ff00;
    static constexpr float outlineWidth = 2.0f;

    explicit RecoverLocalizationWorkmode(boost::shared_ptr<RelocationPlugin> plugin);

    std::string id() const override { return workmodeId; }
    std::string name() const override { return "Recover Localization"; }
    void activate() override;
    void deactivate() override;
    bool onMousePress(const WorkmodeMouseEvent& event) override;
    bool onMouseRelease(const WorkmodeMouseEvent& event) override;
    bool onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail& trail) override;

private:
    const boost::shared_ptr<RelocationPlugin> plugin_;
    // The map point of the last converted left press.
    boost::optional<MapPoint> anchor_;
};

} // namespace vemo::kairon::pilot_deck
