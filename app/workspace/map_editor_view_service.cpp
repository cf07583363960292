/*
 * Converts map coordinates to view units for the map editor and passes its calls on to the layer
 * editors registered by key. A call for one key goes through editorOf, which checks that the
 * editor exists and is of the wanted kind; update, paint and clearing go to all that apply.
 */
#include "workspace/map_editor_view_service.h"

namespace vemo::kairon::pilot_deck {
namespace {

// View units per metre: a length of 2 m becomes 100.
constexpr double viewScale = 50.0;

} // namespace

MapEditorViewService::MapEditorViewService()
{
    addProvide(typeid(MapEditorViewService));
    // findMapEditorLayerEditors asks for this type, so without this entry the host would not find
    // the service.
    addProvide(typeid(IMapEditorView));
}

boost::shared_ptr<MapEditorViewService> MapEditorViewService::create()
{
    return boost::shared_ptr<MapEditorViewService>(new MapEditorViewService());
}

bool MapEditorViewService::onStart()
{
    // Set at start and not in the constructor, so mapping_ has this scale only once the service
    // has started.
    mapping_.scale = viewScale;
    return true;
}

void MapEditorViewService::registerLayerEditor(int key, boost::shared_ptr<ILayerEditor> editor)
{
    // One editor per key: registering under a key in use replaces the earlier editor. Updating and
    // painting call every entry without a null check, so the editor must not be null.
    editors_[key] = std::move(editor);
}

void MapEditorViewService::unregisterLayerEditor(int key)
{
    editors_.erase(key);
}

// Every conversion scales through scaleLength, so they all follow an override of it.
QPointF MapEditorViewService::mapPointToView(const core::Vector2f* point)
{
    return {scaleLength(point->x()), scaleLength(point->y())};
}

QPointF MapEditorViewService::mapQPointToView(const QPointF& point)
{
    return {scaleLength(point.x()), scaleLength(point.y())};
}

QRectF MapEditorViewService::mapRectToView(const core::RectangleF* rect)
{
    return {scaleLength(rect->x), scaleLength(rect->y), scaleLength(rect->width), scaleLength(rect->height)};
}

QPolygonF MapEditorViewService::areaToPolygon(const core::OrientedRect* area)
{
    // The corners in metres, then each coordinate in view units.
    QPolygonF corners = ScaledViewMapping{1.0}.area(*area);
    // The polygon was built at scale 1.0, so this is the one place where its corners are scaled;
    // building it at the view scale would apply the factor twice.
    for (QPointF& corner : corners) corner = mapQPointToView(corner);
    return corners;
}

template <class Editor>
boost::shared_ptr<Editor> MapEditorViewService::editorOf(int key) const
{
    const auto found = editors_.find(key);
    if (found == editors_.end()) return nullptr;
    // The cast yields null for an editor of another kind, so callers treat it just like a key
    // without an editor.
    return boost::dynamic_pointer_cast<Editor>(found->second);
}

void MapEditorViewService::updateLayerEditors(IRobotData* data)
{
    // A snapshot holds every editor, even one that unregisters itself meanwhile.
    const auto editors = editors_;
    for (const auto& entry : editors) entry.second->update(data);
}

void MapEditorViewService::paintLayerEditors(QPainter* painter)
{
    // Copied for the same reason as in updateLayerEditors: an editor may change the registry while
    // it paints.
    const auto editors = editors_;
    for (const auto& entry : editors) entry.second->paint(painter);
}

bool MapEditorViewService::createAreaFromLine(int usage, const core::Line& line, RectangleArea* out)
{
    const auto editor = editorOf<IRectangeAreaLayerEditor>(usage);
    // Without a matching editor the result is false and out stays untouched.
    return editor && editor->createAreaFromLine(line, out);
}

bool MapEditorViewService::editArea(RectangleArea* area)
{
    // The area's usage serves as the registry key, so an area is edited by the editor registered
    // for that usage.
    const auto editor = editorOf<IRectangeAreaLayerEditor>(int(area->usage));
    return editor && editor->editArea(area);
}

void MapEditorViewService::setRectangleAreas(int usage, const std::vector<RectangleArea>& areas)
{
    if (const auto editor = editorOf<IRectangeAreaLayerEditor>(usage)) editor->setSelectedAreas(areas);
}

bool MapEditorViewService::addPoi(int key, const core::Pose& pose, core::PoseEntry* out)
{
    const auto editor = editorOf<IPoiLayerEditor>(key);
    return editor && editor->createPoi(pose, out);
}

bool MapEditorViewService::addQueuePoi(int key, const core::Pose& pose, core::PoseEntry* out)
{
    const auto editor = editorOf<IPoiLayerEditor>(key);
    return editor && editor->createQueuePoi(pose, out);
}

bool MapEditorViewService::editPoi(int key, core::PoseEntry* poi)
{
    const auto editor = editorOf<IPoiLayerEditor>(key);
    return editor && editor->editPoi(poi);
}

void MapEditorViewService::clearSelectedAreas()
{
    const auto editors = editors_;
    for (const auto& entry : editors)
        if (const auto area = boost::dynamic_pointer_cast<IRectangeAreaLayerEditor>(entry.second))
            area->setSelectedAreas({});
}

std::vector<int> MapEditorViewService::areaEditorKeys() const
{
    std::vector<int> keys;
    for (const auto& [key, editor] : editors_)
        if (boost::dynamic_pointer_cast<IRectangeAreaLayerEditor>(editor)) keys.push_back(key);
    return keys;
}

} // namespace vemo::kairon::pilot_deck
