/*
 * Turns the state of a grid store into tile updates. drawMapChanges serves both the map layer and
 * MapLayerObject::update with the changed region, while reload sends the whole buffer through the
 * same gridMapUpdateOf.
 */
#include "layers/map_layer_object.h"

#include "host_api/controller/grid_map/map_manager.h"

namespace vemo::kairon::pilot_deck {

namespace obj = robot_platforms::kairon::gui::obj;
using robot_platforms::kairon::data::MapManager;

namespace {

constexpr float sizeEpsilon = 1.1920929e-7f;

const MapManager* mapManagerOf(IMapManager* store)
{
    return dynamic_cast<const MapManager*>(store);
}

} // namespace

obj::GridMapUpdate gridMapUpdateOf(const MapManager& store, const core::RectangleF& region)
{
    obj::GridMapUpdate update;
    update.area = store.getBufferArea();
    update.updated = region;
    const Eigen::Vector2i dimension = store.getDimension();
    update.columns = dimension.x();
    update.rows = dimension.y();
    update.cells = store.getData();
    update.resolution = store.getResolution();
    return update;
}

void drawMapChanges(obj::SLAMMap3DObject& map, const MapManager& store)
{
    // The clear must come first: done after updateMap it would wipe the tiles just drawn.
    if (store.isGeometryChanged()) map.clear();
    const core::RectangleF updated = store.getUpdatedArea();
    // Skipped only when width and height are both at most sizeEpsilon.
    if (updated.width > sizeEpsilon || updated.height > sizeEpsilon) map.updateMap(gridMapUpdateOf(store, updated));
}

MapLayerObject::MapLayerObject(FrontEnd* frontEnd, const MapDisplayOptions& options, float height)
    : TypedLayerObject(frontEnd, obj::SLAMMap3DObject::create(objectManagerOf(frontEnd), options.renderPass))
{
    object().setPose(core::Pose{0, 0, height, 0, 0, 0});
    // Another mode value is not passed on, so the map keeps the mode it was created with. The
    // colour function is set in every case.
    if (options.mode == obj::SLAMMap3DObject::flagMode || options.mode == obj::SLAMMap3DObject::functionMode)
        object().setColourMode(options.mode);
    object().setColourFunction(options.colourOf);
}

void MapLayerObject::update(IMapManager* store)
{
    if (const MapManager* map = mapManagerOf(store)) drawMapChanges(object(), *map);
}

void MapLayerObject::setMapPose(const core::Pose& pose)
{
    // z is taken as given: the height from the constructor is not added to it.
    object().setPosition(core::Location{pose.x, pose.y, pose.z});
    object().setRotation(core::Rotation{pose.yaw, pose.pitch, pose.roll});
}

void MapLayerObject::clear()
{
    object().clear();
}

void MapLayerObject::reload(IMapManager* store)
{
    // Done before the store is checked, so a null store or one of another type leaves the map
    // empty.
    clear();
    const MapManager* map = mapManagerOf(store);
    if (map) object().updateMap(gridMapUpdateOf(*map, map->getBufferArea()));
}

} // namespace vemo::kairon::pilot_deck
