#include "map_editor/map_editor_canvas_map.h"

#include "controller/data_model/nrvn_robot_client_data_model.h"
#include "host_api/widgets/prompt_runner.h"
#include "map_editor/i_map_editor_tool_host.h"
#include "map_editor/map_editor_text.h"
#include "views/map_editor_geometry.h"
#include "views/nrvn_map_editor_map_view.h"

namespace vemo::kairon::pilot_deck {

MapEditorCanvasMap::MapEditorCanvasMap(IMapEditorToolHost& host) : host_(host) {}

bool MapEditorCanvasMap::toMap(const QPoint& position, QPointF& out) const
{
    float point[2] = {0, 0};
    if (!host_.mapView().screenToMap(position.x(), position.y(), point)) return false;
    out = QPointF(point[0], point[1]);
    return true;
}

bool MapEditorCanvasMap::toMap(const MapEditorDrag& drag, QPointF& from, QPointF& to) const
{
    return toMap(drag.start, from) && toMap(drag.end, to);
}

bool MapEditorCanvasMap::endDrag(MapEditorDrag& drag, const QPoint& position, QPointF& from, QPointF& to) const
{
    const bool converted = toMap(drag, from, to);
    drag.endAt(position);
    return converted;
}

bool MapEditorCanvasMap::contains(float x, float y) const
{
    const auto area = host_.editedModel().data().exploreMap.getBufferArea();
    return area.x <= x && x < area.x + area.width && area.y <= y && y < area.y + area.height;
}

bool MapEditorCanvasMap::contains(const core::Line& line) const
{
    return contains(line.startX, line.startY) && contains(line.endX, line.endY);
}

bool MapEditorCanvasMap::isTrackBlocked(const core::Line& line) const
{
    auto& model = host_.editedModel();
    float size = 0;
    model.getRobotSize(size);
    return pilot_deck::isTrackBlocked(line, size, model.data().exploreMap);
}

void MapEditorCanvasMap::warn(const QString& text) const
{
    MessageBoxPrompt prompt;
    prompt.icon = QMessageBox::Warning;
    prompt.title = mapEditorText("Warning");
    prompt.text = text;
    prompt.parent = &host_.mapView();
    PromptRunner::current().askMessageBox(prompt);
}

void MapEditorCanvasMap::warnTrackBlocked() const
{
    warn(mapEditorText("Virtual track cross or near the obstacle"));
}

} // namespace vemo::kairon::pilot_deck
