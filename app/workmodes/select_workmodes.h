// The workmodes that select robot artifacts with the left button while a
// rubber band follows the drag. SelectWorkmode toggles the wall or track
// under a click (the first in the robot's order within half the kind's hit
// tolerance, strictly between its ends) and adds every line wholly inside a
// band; SelectRectangleAreaWorkmode adds the areas whose centre line lies
// inside a band, once per id and usage, and lets the release fall through.
// Both show the cross cursor and clear their selection when they leave the
// stack. A release off the map selects nothing. GUI thread.
#pragma once

#include "workmodes/i_select_rectangle_workmode.h"
#include "workmodes/i_select_workmode.h"
#include "workmodes/owned_workmode.h"

#include <QPoint>

#include <map>

namespace vemo::kairon::pilot_deck {

class SelectWorkmode : public OwnedWorkmode<ISelectWorkmode> {
public:
    static constexpr const char* workmodeId = "com.norvane.kairon.pilot_deck.workmode_select";
    static constexpr const char* selectWallCommandId = "com.norvane.kairon.pilot_deck.command_selectwall";
    static constexpr const char* selectTrackCommandId = "pilotdeck.plugin.virtualtrack.command_selecttrack";
    static constexpr const char* simpleWallLayerId = "pilotdeck.plugin.simple_virtual_wall.layer_virtualwall";
    static constexpr const char* simpleTrackLayerId = "pilotdeck.plugin.simple_virtual_track.layer_virtualtrack";

    explicit SelectWorkmode(const boost::shared_ptr<WorkspaceService>& workspace);

    std::string id() const override { return workmodeId; }
    std::string name() const override { return "Select"; }
    void activate() override;
    void deactivate() override;
    bool onMousePress(const WorkmodeMouseEvent& event) override;
    bool onMouseRelease(const WorkmodeMouseEvent& event) override;
    bool onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail& trail) override;

    void setSelectableKind(int32_t kind, uint32_t argb) override { kinds_[kind] = argb; }

    // 0.05 m, or 0.1 m for walls or tracks while the simple plug-in's layer for them is absent.
    float tolerance(int32_t kind) const;

private:
    QPoint press_;
    std::map<int32_t, uint32_t> kinds_;
};

class SelectRectangleAreaWorkmode : public OwnedWorkmode<ISelectRectangleWorkmode> {
public:
    static constexpr const char* workmodeId = "com.norvane.kairon.pilot_deck.workmode_selectrectanglearea";

    SelectRectangleAreaWorkmode(const boost::shared_ptr<WorkspaceService>& workspace, std::string owner);

    std::string id() const override { return workmodeId; }
    std::string name() const override { return "Select"; }
    void activate() override;
    void deactivate() override;
    bool onMousePress(const WorkmodeMouseEvent& event) override;
    bool onMouseRelease(const WorkmodeMouseEvent& event) override;
    bool onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail& trail) override;

    void setSelectableKind(int32_t kind, uint32_t argb) override { kinds_[kind] = argb; }

private:
    QPoint press_;
    std::map<int32_t, uint32_t> kinds_;
};

// The press and pointer both on the map span the closed box; false when either is off it.
struct MapBox {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool contains(float x, float y) const { return x >= minX && x <= maxX && y >= minY && y <= maxY; }
};
bool mapBox(WorkspaceService& workspace, const QPoint& press, const WorkmodeMouseEvent& event, MapBox& box);

} // namespace vemo::kairon::pilot_deck
