// Plug-in layer editors of the map editor for tests: an area editor and a
// point-of-interest editor that count their calls, keep the last selection they
// were handed, and answer their dialogs from a script (a change to apply, or
// cancel when none is set). Given the editor view, the area editor paints the
// selected areas and their elevator scheduling points as a plug-in would. GUI thread.
#pragma once

#include "host_api/workspace/i_map_editor_view.h"
#include "host_api/workspace/i_poi_layer_editor.h"
#include "host_api/workspace/i_rectange_area_layer_editor.h"

#include <functional>
#include <vector>

namespace vemo::kairon::pilot_deck::test {

class FakeAreaEditor : public IRectangeAreaLayerEditor {
public:
    using RectangleArea = features::artifact_provider::RectangleArea;

    void update(IRobotData*) override { ++updates; }
    void paint(QPainter* painter) override;
    bool createAreaFromLine(const core::Line& line, RectangleArea* out) override { return create && create(line, *out); }
    bool editArea(RectangleArea* area) override;
    void setSelectedAreas(const std::vector<RectangleArea>& areas) override { selected = areas; }

    // Applied by editArea, which then answers true; empty: the dialog is cancelled.
    std::function<void(RectangleArea&)> edit;
    // Answers createAreaFromLine; empty: the dialog is cancelled.
    std::function<bool(const core::Line&, RectangleArea&)> create;
    IMapEditorView* view = nullptr;
    int updates = 0;
    int paints = 0;
    int edits = 0;
    std::vector<RectangleArea> selected;
};

class FakePoiEditor : public IPoiLayerEditor {
public:
    void update(IRobotData*) override {}
    void paint(QPainter*) override {}
    bool createPoi(const core::Pose& pose, core::PoseEntry* out) override { return create && create(pose, *out); }
    bool createQueuePoi(const core::Pose& pose, core::PoseEntry* out) override
    {
        return createQueue && createQueue(pose, *out);
    }
    bool editPoi(core::PoseEntry* poi) override;

    std::function<void(core::PoseEntry&)> edit;
    // Answer createPoi and createQueuePoi; empty: the dialog is cancelled.
    std::function<bool(const core::Pose&, core::PoseEntry&)> create;
    std::function<bool(const core::Pose&, core::PoseEntry&)> createQueue;
    int edits = 0;
};

} // namespace vemo::kairon::pilot_deck::test
