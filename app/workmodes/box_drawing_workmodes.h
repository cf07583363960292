// The workmodes that draw an axis-aligned rectangle with one left drag from
// the press corner to the release corner: as four lines previewed in the line
// selection (the rectangle), or as a rectangle area previewed in the area
// store and reported as a RectangleF (the box). The previews clear the whole
// selection or store. Both stay on the stack for the next rectangle. A press
// off the map arms nothing (see drawing_workmode.h); a release off the map
// clears the preview and reports nothing. GUI thread.
#pragma once

#include "host_api/workmodes/host_workmode_ids.h"
#include "core/rectangle.h"
#include "workmodes/drawing_workmode.h"
#include "host_api/workmodes/i_create_box_workmode.h"
#include "host_api/workmodes/i_create_lines_workmode.h"

namespace vemo::kairon::pilot_deck {

class CreateRectangleWorkmode : public DrawingWorkmode<ICreateLinesWorkmode, std::vector<core::Line>> {
public:
    static constexpr const char* workmodeId = "com.norvane.kairon.pilot_deck.workmode_createrectangle";

    CreateRectangleWorkmode(const boost::shared_ptr<IWorkmodeWorkspace>& workspace, std::string owner);

    std::string id() const override { return workmodeId; }
    std::string name() const override { return "Create Rectangle"; }
    bool onMouseRelease(const WorkmodeMouseEvent& event) override;
    bool onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail& trail) override;

    // (min, min)-(min, max), (min, max)-(max, max), (max, max)-(max, min), (max, min)-(min, min), ids 0.
    static std::vector<core::Line> sides(const MapPoint& a, const MapPoint& b);
};

class CreateBoxWorkmode : public DrawingWorkmode<ICreateBoxWorkmode, core::RectangleF> {
public:
    static constexpr const char* workmodeId = host_workmode_ids::createBox;

    CreateBoxWorkmode(const boost::shared_ptr<IWorkmodeWorkspace>& workspace, std::string owner);

    std::string id() const override { return workmodeId; }
    std::string name() const override { return "Create Box"; }
    // Without a callback the release falls through.
    bool onMouseRelease(const WorkmodeMouseEvent& event) override;
    bool onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail& trail) override;

    // x, y the smaller corner; width and height not negative.
    static core::RectangleF box(const MapPoint& a, const MapPoint& b);
    // The box as an area of that usage: its centre line runs along x through the middle.
    static features::artifact_provider::RectangleArea boxArea(const core::RectangleF& box, int32_t usage);
};

} // namespace vemo::kairon::pilot_deck
