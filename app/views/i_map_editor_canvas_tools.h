// The map editor's tools as its canvas drives them: every mouse event of the
// canvas goes in, and the canvas paints what the tools hold (the current
// tool, the poses and the map origin in edit, the selected points of
// interest and the drag). The editor's tool manager implements it. GUI thread.
#pragma once

#include "core/line.h"
#include "core/pose.h"
#include "core/pose_entry.h"
#include "views/map_editor_tool.h"

#include <QPoint>
#include <QPointF>

#include <vector>

class QMouseEvent;

namespace vemo::kairon::pilot_deck {

class IMapEditorCanvasTools {
public:
    virtual ~IMapEditorCanvasTools();

    // Each answers the tool current afterwards, or Stay.
    virtual MapEditorTool onMouseMove(QMouseEvent* event) = 0;
    virtual MapEditorTool onLeftButtonPress(QMouseEvent* event) = 0;
    virtual MapEditorTool onRightButtonPress(QMouseEvent* event) = 0;
    virtual MapEditorTool onMiddleButtonPress(QMouseEvent* event) = 0;
    virtual MapEditorTool onLeftButtonRelease(QMouseEvent* event) = 0;
    virtual MapEditorTool onRightButtonRelease(QMouseEvent* event) = 0;
    virtual MapEditorTool onMiddleButtonRelease(QMouseEvent* event) = 0;

    virtual MapEditorTool currentTool() const = 0;
    virtual const core::PoseEntry& homeDockInEdit() const = 0;
    virtual const core::Pose& robotPoseInEdit() const = 0;
    virtual QPointF mapOriginShift() const = 0;
    virtual std::vector<core::PoseEntry> selectedPois() const = 0;
    // False when no drag runs and no line is selected; otherwise the drag in
    // widget pixels, the selected lines and the current tool.
    virtual bool dragOverlay(QPoint& start, QPoint& end, std::vector<core::Line>& lines, MapEditorTool& tool) = 0;
};

} // namespace vemo::kairon::pilot_deck
