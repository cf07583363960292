// The workmodes that draw line geometry with the left button, previewed in the
// workspace's line selection under the configured kind and colour (every kind
// is cleared for the preview) and handed in map metres to the completion
// callback at the release: one straight line per drag, or a freehand drag cut
// into segments at least 0.2 m long. Both stay on the stack for the next
// drawing; the right button and the keyboard are never theirs.
//
// A press whose point is off the map arms nothing: the drag and the release
// then fall through, so no stale start point is drawn from. A release off the
// map clears the preview and reports nothing, and the curve skips trail points
// off the map. Degenerate lines are reported as drawn: the callbacks decide.
// GUI thread.
#pragma once

#include "workmodes/i_create_line_workmode.h"
#include "workmodes/i_create_lines_workmode.h"
#include "workmodes/owned_workmode.h"
#include "workspace/map_point.h"

namespace vemo::kairon::pilot_deck {

class CreateLineWorkmode : public OwnedWorkmode<ICreateLineWorkmode> {
public:
    static constexpr const char* workmodeId = "com.norvane.kairon.pilot_deck.workmode_createline";
    // The preview shows from this squared length on, m².
    static constexpr float previewLength2 = 0.0025f;

    CreateLineWorkmode(const boost::shared_ptr<WorkspaceService>& workspace, std::string owner);

    std::string id() const override { return workmodeId; }
    std::string name() const override { return "Create Line"; }
    bool onMousePress(const WorkmodeMouseEvent& event) override;
    bool onMouseRelease(const WorkmodeMouseEvent& event) override;
    bool onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail& trail) override;

    void setKind(int32_t kind) override { kind_ = kind; }
    void setColor(uint32_t argb) override { colour_ = argb; }
    void setCompletionCallback(boost::function<void(const core::Line&)> callback) override
    {
        callback_ = std::move(callback);
    }

private:
    core::Line lineTo(const WorkmodeMouseEvent& event) const;

    bool armed_ = false;
    MapPoint start_;
    boost::function<void(const core::Line&)> callback_;
    uint32_t colour_ = 0xFF000000;
    int32_t kind_ = 0;
};

class CreateCurveWorkmode : public OwnedWorkmode<ICreateLinesWorkmode> {
public:
    static constexpr const char* workmodeId = "com.norvane.kairon.pilot_deck.workmode_createcurve";
    // Vertices lie at least this far from the previous vertex (0.2 m squared, as a double).
    static constexpr double segmentLength2 = 0.2 * 0.2;

    CreateCurveWorkmode(const boost::shared_ptr<WorkspaceService>& workspace, std::string owner);

    std::string id() const override { return workmodeId; }
    std::string name() const override { return "Create Curve"; }
    bool onMousePress(const WorkmodeMouseEvent& event) override;
    bool onMouseRelease(const WorkmodeMouseEvent& event) override;
    bool onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail& trail) override;

    void setKind(int32_t kind) override { kind_ = kind; }
    void setColor(uint32_t argb) override { colour_ = argb; }
    void setCompletionCallback(boost::function<void(const std::vector<core::Line>&)> callback) override
    {
        callback_ = std::move(callback);
    }

    // The segments of a trail: from its first point on the map, each vertex the
    // first later point at least 0.2 m from the previous vertex.
    static std::vector<core::Line> segmentTrail(const WorkmodeDragTrail& trail);

private:
    bool armed_ = false;
    std::vector<core::Line> segments_;
    boost::function<void(const std::vector<core::Line>&)> callback_;
    uint32_t colour_ = 0xFF000000;
    int32_t kind_ = 0;
};

// Whether the press converts; on success its map point.
bool pressPoint(WorkspaceService& workspace, const WorkmodeMouseEvent& event, MapPoint& point);

} // namespace vemo::kairon::pilot_deck
