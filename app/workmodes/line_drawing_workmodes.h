// The workmodes that draw line geometry with the left button, previewed in the
// workspace's line selection under the configured kind and colour (every kind
// is cleared for the preview) and handed in map metres to the completion
// callback at the release: one straight line per drag, or a freehand drag cut
// into segments at least 0.2 m long. Both stay on the stack for the next
// drawing; the right button and the keyboard are never theirs.
//
// A press off the map arms nothing (see drawing_workmode.h); a release off the
// map clears the preview and reports nothing, and the curve skips trail points
// off the map. Degenerate lines are reported as drawn: the callbacks decide.
// GUI thread.
#pragma once

#include "host_api/workmodes/host_workmode_ids.h"
#include "workmodes/drawing_workmode.h"
#include "host_api/workmodes/i_create_line_workmode.h"
#include "host_api/workmodes/i_create_lines_workmode.h"

namespace vemo::kairon::pilot_deck {

class CreateLineWorkmode : public DrawingWorkmode<ICreateLineWorkmode, core::Line> {
public:
    static constexpr const char* workmodeId = host_workmode_ids::createLine;
    // The preview shows from this squared length on, m².
    static constexpr float previewLength2 = 0.0025f;

    CreateLineWorkmode(const boost::shared_ptr<IWorkmodeWorkspace>& workspace, std::string owner);

    std::string id() const override { return workmodeId; }
    std::string name() const override { return "Create Line"; }
    bool onMouseRelease(const WorkmodeMouseEvent& event) override;
    bool onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail& trail) override;

private:
    core::Line lineTo(const WorkmodeMouseEvent& event) const;
};

class CreateCurveWorkmode : public DrawingWorkmode<ICreateLinesWorkmode, std::vector<core::Line>> {
public:
    static constexpr const char* workmodeId = host_workmode_ids::createCurve;
    // Vertices lie at least this far from the previous vertex (0.2 m squared, as a double).
    static constexpr double segmentLength2 = 0.2 * 0.2;

    CreateCurveWorkmode(const boost::shared_ptr<IWorkmodeWorkspace>& workspace, std::string owner);

    std::string id() const override { return workmodeId; }
    std::string name() const override { return "Create Curve"; }
    bool onMousePress(const WorkmodeMouseEvent& event) override;
    bool onMouseRelease(const WorkmodeMouseEvent& event) override;
    bool onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail& trail) override;

    // The segments of a trail: from its first point on the map, each vertex the
    // first later point at least 0.2 m from the previous vertex.
    static std::vector<core::Line> segmentTrail(const WorkmodeDragTrail& trail);

private:
    std::vector<core::Line> segments_;
};

} // namespace vemo::kairon::pilot_deck
