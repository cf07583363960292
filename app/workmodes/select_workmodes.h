// The workmodes that select robot artifacts with the left button while a
// rubber band follows the drag. SelectWorkmode toggles the wall or track
// under a click (the first in the robot's order within half the kind's hit
// tolerance, strictly between its ends) and adds every line wholly inside a
// band; SelectRectangleAreaWorkmode adds the areas whose centre line lies
// inside a band, once per id and usage, and lets the release fall through.
// In the top view both measure on the map; in a turned or tilted view they
// take what the operator sees under the pointer or inside the band, and a
// click inside a drawn area selects it.
// Both show the cross cursor and clear their selection when they leave the
// stack. In the top view a release off the map selects nothing. GUI thread.
#pragma once

#include "host_api/workmodes/host_workmode_ids.h"
#include "host_api/workmodes/i_select_rectangle_workmode.h"
#include "host_api/workmodes/i_select_workmode.h"
#include "workmodes/owned_workmode.h"
#include "workmodes/rubber_band.h"

#include <QPoint>

#include <map>

namespace vemo::kairon::pilot_deck {

// What both share: the cross cursor, the press pixel, the rubber band of left
// drags and the selectable kinds with their colours.
template <class Interface>
class BandSelectWorkmode : public OwnedWorkmode<Interface> {
public:
    void activate() override
    {
        if (const auto workspace = this->workspace()) workspace->setCursorShape(WorkspaceCursor::Cross);
    }
    bool onMousePress(const WorkmodeMouseEvent& event) override
    {
        if (event.button != WorkmodeMouseButton::Left) return false;
        press_ = QPoint(event.x, event.y);
        return true;
    }
    bool onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail&) override
    {
        const auto workspace = this->workspace();
        if (event.button != WorkmodeMouseButton::Left || !workspace) return false;
        workspace->clearOverlayRects();
        workspace->addOverlayRect(rubberBand(press_, QPoint(event.x, event.y)));
        return true;
    }
    void setSelectableKind(int32_t kind, uint32_t argb) override { kinds_[kind] = argb; }

protected:
    using OwnedWorkmode<Interface>::OwnedWorkmode;

    const QPoint& press() const { return press_; }
    // Ascending kind order.
    const std::map<int32_t, uint32_t>& kinds() const { return kinds_; }

private:
    QPoint press_;
    std::map<int32_t, uint32_t> kinds_;
};

class SelectWorkmode : public BandSelectWorkmode<ISelectWorkmode> {
public:
    static constexpr const char* workmodeId = host_workmode_ids::select;
    static constexpr const char* selectWallCommandId = "com.norvane.kairon.pilot_deck.command_selectwall";
    static constexpr const char* selectTrackCommandId = "pilotdeck.plugin.virtualtrack.command_selecttrack";
    static constexpr const char* simpleWallLayerId = "pilotdeck.plugin.simple_virtual_wall.layer_virtualwall";
    static constexpr const char* simpleTrackLayerId = "pilotdeck.plugin.simple_virtual_track.layer_virtualtrack";

    explicit SelectWorkmode(const boost::shared_ptr<IWorkmodeWorkspace>& workspace);

    std::string id() const override { return workmodeId; }
    std::string name() const override { return "Select"; }
    void deactivate() override;
    bool onMouseRelease(const WorkmodeMouseEvent& event) override;

    // 0.05 m, or 0.1 m for walls or tracks while the simple plug-in's layer for them is absent.
    float tolerance(int32_t kind) const;
};

class SelectRectangleAreaWorkmode : public BandSelectWorkmode<ISelectRectangleWorkmode> {
public:
    static constexpr const char* workmodeId = host_workmode_ids::selectRectangleArea;

    SelectRectangleAreaWorkmode(const boost::shared_ptr<IWorkmodeWorkspace>& workspace, std::string owner);

    std::string id() const override { return workmodeId; }
    std::string name() const override { return "Select"; }
    void deactivate() override;
    // Falls through, so the default workmode may still take it as its click.
    bool onMouseRelease(const WorkmodeMouseEvent& event) override;
};

} // namespace vemo::kairon::pilot_deck
