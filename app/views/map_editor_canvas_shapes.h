// What the map editor canvas holds to draw, in canvas units (metres × the
// view's scale): the grey image of the explore grid, the walls, tracks and
// areas the view builds from its data model on each reload, and the elevator
// marks its owner sets. The view owns it; its painter reads it. GUI thread.
#pragma once

#include "core/pose.h"
#include "core/rectangle.h"

#include <QImage>
#include <QLineF>
#include <QPolygonF>
#include <QVector>

#include <memory>
#include <vector>

namespace vemo::robot_platforms::kairon::gui {

struct MapEditorCanvasShapes {
    struct Area {
        // The area style's index; other kinds keep the style of the area before.
        int kind = 0;
        QPolygonF polygon;
    };

    std::unique_ptr<QImage> mapImage;
    // The grid buffer the image was built from.
    core::RectangleF imageArea;
    QVector<QLineF> wallLines;
    QVector<QLineF> trackLines;
    QVector<Area> areas;
    std::vector<core::Pose> elevatorMarks;
};

} // namespace vemo::robot_platforms::kairon::gui
