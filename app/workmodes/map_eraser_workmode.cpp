/*
 * Collects a left drag in a stroke, previews it as an overlay and writes it into the map at the
 * release. The stroke holds each point as a pixel for the preview and in metres for painting, so a
 * view that moves during the drag does not shift what is painted. A press starts the stroke empty,
 * drag steps extend and redraw it, and the release paints before it clears. The value and the
 * brush size are read at each use, so a change takes effect at the next step or release.
 */
#include "workmodes/map_eraser_workmode.h"

#include "host_api/controller/data_model/i_robot_data.h"
#include "controller/grid_map/brush_painting.h"
#include "controller/grid_map/cell_value_tables.h"
#include "host_api/controller/grid_map/map_manager.h"
#include "host_api/controller/grid_map/rectangle_helpers.h"
#include "host_api/controller/i_robot_controller.h"
#include "host_api/workspace/i_workspace_view.h"


namespace vemo::kairon::pilot_deck {
// The workspace's brush size is read once, here; later changes arrive through setSize. Without a
// workspace the size is 0.2 m.
MapEraserWorkmode::MapEraserWorkmode(const boost::shared_ptr<IWorkmodeWorkspace>& workspace)
    : OwnedWorkmode(workspace, std::string()), size_(workspace ? workspace->eraserSize() : 0.2f)
{
}

uint32_t MapEraserWorkmode::strokeColour(int8_t value)
{
    // The multiplication copies a level from 0 to 255 into red, green and blue: 0x80 becomes
    // 0x808080, and with the alpha 0xFF808080.
    return 0xFF000000u + 0x010101u * CellValueTables::instance().greyLevel(value);
}

const char* MapEraserWorkmode::commandOf(int8_t value)
{
    switch (value) {
    case black: return "com.norvane.kairon.pilot_deck.command_maperaser_black";
    case grey: return "com.norvane.kairon.pilot_deck.command_maperaser_grey";
    case white: return "com.norvane.kairon.pilot_deck.command_maperaser_white";
    default: return nullptr;
    }
}

void MapEraserWorkmode::activate()
{
    if (const auto workspace = this->workspace()) {
        if (const auto found = workspace->context()->findServiceByType(typeid(IWorkspace)))
            boost::dynamic_pointer_cast<IWorkspace>(found)->setCursorShape(WorkspaceCursor::PointingHand);
    }
}

// Does not call the base version: the command to uncheck follows from the value now being painted,
// not from a fixed owner. A value other than the three named ones unchecks nothing.
void MapEraserWorkmode::deactivate()
{
    const auto workspace = this->workspace();
    if (!workspace) return;
    if (const auto found = boost::dynamic_pointer_cast<IWorkspace>(
            workspace->context()->findServiceByType(typeid(IWorkspace))))
        found->setCursorShape(WorkspaceCursor::Arrow);
    if (const char* command = commandOf(value_)) uncheckOwnerCommand(*workspace->context(), command);
}

bool MapEraserWorkmode::onMousePress(const WorkmodeMouseEvent& event)
{
    if (event.button != WorkmodeMouseButton::Left) return false;
    stroke_.clear();
    return true;
}

bool MapEraserWorkmode::onMouseDrag(const WorkmodeMouseEvent& event, const WorkmodeDragTrail& trail)
{
    if (event.button != WorkmodeMouseButton::Left) return false;
    const auto workspace = this->workspace();
    if (!workspace) return false;
    // New points join before the view check, so a re-projection covers the whole stroke. The old
    // overlay goes before the new one is added, or the steps would pile up.
    stroke_.take(trail, event.buttons);
    stroke_.followView(*workspace);
    workspace->clearOverlayPolylines();
    workspace->addOverlayPolyline(OverlayPolyline{strokeColour(value_), size_ * 100.0f, stroke_.pixels()});
    return true;
}

bool MapEraserWorkmode::onMouseRelease(const WorkmodeMouseEvent& event)
{
    if (event.button != WorkmodeMouseButton::Left) return false;
    const auto workspace = this->workspace();
    if (!workspace) return false;
    // Points are gathered only in drag steps, so a plain click leaves the stroke empty and the map
    // as it was.
    if (!stroke_.empty()) paint(*workspace);
    workspace->clearOverlayPolylines();
    stroke_.clear();
    return true;
}

void MapEraserWorkmode::paint(IWorkmodeWorkspace& workspace)
{
    const std::shared_ptr<IRobotController> controller = workspace.selectedRobotController();
    IRobotData* data = workspace.mapView()->robotData();
    // Checked before the map is touched, so a missing controller or missing data leaves both sides
    // unchanged.
    if (!controller || !data) return;
    robot_platforms::kairon::data::MapManager& grid = data->exploreGrid();
    // Written through pointers: unoptimised builds pay a call per accessor.
    const std::vector<MapPoint>& points = stroke_.points();
    const size_t count = points.size();
    if (metres_.size() != count) metres_.resize(count);
    const MapPoint* from = points.data();
    core::Vector2f* to = metres_.data();
    for (size_t i = 0; i < count; ++i) {
        float* xy = to[i].data();
        xy[0] = from[i].x;
        xy[1] = from[i].y;
    }
    const std::vector<core::Vector2f>& stroke = metres_;
    core::RectangleF area = boundingRectOfPoints(stroke);
    // Widened by the brush radius on every side, so cells beside the outermost points are in the
    // region too. A stroke from x 1 to 3 with radius 0.2 gives x 0.8 and width 2.4.
    area = core::RectangleF(area.x - size_, area.y - size_, area.width + 2 * size_, area.height + 2 * size_);
    const core::Vector2f resolution = grid.getResolution();
    const features::location_provider::Map region =
        grid.getMap(alignRectToGrid(area, resolution.x(), resolution.y()));
    paintPolyline(region, stroke, size_, value_);
    // The same painted region goes into the local map and to the robot, so both receive the same
    // cells.
    grid.mergeMap(region);
    controller->setMapData(region, features::location_provider::MapType::Bitmap,
                           features::location_provider::MapKind::Explorer, true);
}

} // namespace vemo::kairon::pilot_deck
