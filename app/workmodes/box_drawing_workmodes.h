// The workmodes that draw an axis-aligned rectangle with one left drag from
// the press corner to the release corner: as four lines previewed in the line
// selection (the rectangle), or as a rectangle area previewed in the area
// store and reported as a RectangleF (the box). The previews clear the whole
// selection or store. Both stay on the stack for the next rectangle. A press
// off the map arms nothing, so drag and release fall through; a release off
// the map clears the preview and reports nothing. GUI thread.
#pragma once

#include "workmodes/i_create_box_workmode.h"
#include "workmodes/i_create_lines_workmode.h"
#include "workmodes/owned_workmode.h"
#include "workspace/map_point.h"

#include <array>

namespace vemo::kairon::pilot_deck {

class CreateRectangleWorkmode : public OwnedWorkmode<ICreateLinesWorkmode> {
public:
    static constexpr const char* workmodeId = "com.norvane.kairon.pilot_deck.workmode_createrectangle";

    CreateRectangleWorkmode(const boost::shared_ptr<WorkspaceService>& workspace, std::string owner);

    std::string id() const override { return workmodeId; }
    std::string name() const override { return "Create Rectangle"; }
    bool onMousePress(const WorkmodeMouseEvent& event) override;
    bool onMouseRelease(const WorkmodeMouseEvent& event) override;
    bool onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail& trail) override;

    void setKind(int32_t kind) override { kind_ = kind; }
    void setColor(uint32_t argb) override { colour_ = argb; }
    void setCompletionCallback(boost::function<void(const std::vector<core::Line>&)> callback) override
    {
        callback_ = std::move(callback);
    }

    // (min, min)-(min, max), (min, max)-(max, max), (max, max)-(max, min), (max, min)-(min, min), ids 0.
    static std::vector<core::Line> sides(const MapPoint& a, const MapPoint& b);

private:
    bool armed_ = false;
    MapPoint start_;
    boost::function<void(const std::vector<core::Line>&)> callback_;
    uint32_t colour_ = 0xFFA60909;
    int32_t kind_ = 1;
};

class CreateBoxWorkmode : public OwnedWorkmode<ICreateBoxWorkmode> {
public:
    static constexpr const char* workmodeId = "com.norvane.kairon.pilot_deck.workmode_createbox";

    CreateBoxWorkmode(const boost::shared_ptr<WorkspaceService>& workspace, std::string owner);

    std::string id() const override { return workmodeId; }
    std::string name() const override { return "Create Box"; }
    bool onMousePress(const WorkmodeMouseEvent& event) override;
    bool onMouseRelease(const WorkmodeMouseEvent& event) override;
    bool onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail& trail) override;

    void setKind(int32_t kind) override { kind_ = kind; }
    void setColor(uint32_t argb) override { colour_ = argb; }
    void setCompletionCallback(boost::function<void(const core::RectangleF&)> callback) override
    {
        callback_ = std::move(callback);
    }

    // x, y the smaller corner; width and height not negative.
    static core::RectangleF box(const MapPoint& a, const MapPoint& b);
    // The box as an area of that usage: its centre line runs along x through the middle.
    static features::artifact_provider::RectangleArea boxArea(const core::RectangleF& box, int32_t usage);

private:
    bool armed_ = false;
    MapPoint start_;
    boost::function<void(const core::RectangleF&)> callback_;
    uint32_t colour_ = 0xFFFF0000;
    int32_t kind_ = 3;
};

} // namespace vemo::kairon::pilot_deck
