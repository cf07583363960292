// The map editor's real tools over an EditorToolHost: a 10 m square of free
// cells at 0.05 m (corner (-5, -5)), mouse helpers in map metres, the
// fixture's scripted prompt runner and fake area (maintenance usage) and POI editors.
// GUI thread.
#pragma once

#include "support/app/editor_tool_host.h"
#include "support/app/fake_layer_editors.h"
#include "support/app/scripted_prompt_runner.h"

#include <boost/make_shared.hpp>

namespace vemo::kairon::pilot_deck::test {

struct EditorToolBench : EditorToolHost {
    static constexpr int maintenanceUsage = 3;

    EditorToolBench();

    // Widget pixels.
    MapEditorTool press(QPoint at);
    MapEditorTool moveTo(QPoint at, Qt::MouseButtons held = Qt::LeftButton);
    MapEditorTool release(QPoint at);
    // A left press at a, moves to b in steps of at most 4 pixels, a release at b.
    void drag(QPoint a, QPoint b);
    // Map metres to pixels.
    QPoint at(double x, double y) { return pixelOf(x, y); }
    // Sets one cell of the grid.
    void setCell(double x, double y, int8_t value);

    ScriptedPromptRunner::Scope prompts;
    boost::shared_ptr<FakeAreaEditor> areaEditor = boost::make_shared<FakeAreaEditor>();
    boost::shared_ptr<FakePoiEditor> poiEditor = boost::make_shared<FakePoiEditor>();
};

} // namespace vemo::kairon::pilot_deck::test
