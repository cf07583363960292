/*
 * Turns marker records into child objects, using the colour, shape and size stored at that moment.
 * It keeps no copy of the records, so restyling needs the list passed in again.
 */
#include "scene/objects/marker_map3d_object.h"

#include "scene/objects/circle_marker3d_object.h"
#include "scene/objects/square_marker3d_object.h"

namespace vemo::robot_platforms::kairon::gui::obj {

MarkerMap3DObject::MarkerMap3DObject(Object3DManager* manager) : Object3DContainer(manager) {}

MarkerMap3DObject::~MarkerMap3DObject() = default;

boost::shared_ptr<MarkerMap3DObject> MarkerMap3DObject::create(Object3DManager* manager)
{
    return boost::shared_ptr<MarkerMap3DObject>(new MarkerMap3DObject(manager));
}

void MarkerMap3DObject::setMarkerStyle(int32_t shape, float size)
{
    shape_ = shape;
    size_ = size;
}

void MarkerMap3DObject::setMarkers(const std::vector<MarkerRecord>& markers)
{
    // Removing first means a shorter or empty list leaves no stale markers.
    removeAllChildren();
    for (const MarkerRecord& m : markers) {
        // The initial shape -1 matches neither branch, so the container stays empty until a style
        // is set.
        if (shape_ == circleShape)
            addChild(CircleMarker3DObject::create(manager(), colour_, size_, m.pose, m.id, m.value));
        else if (shape_ == squareShape)
            addChild(SquareMarker3DObject::create(manager(), colour_, size_, m.pose, m.id, m.value));
    }
}

void MarkerMap3DObject::clear()
{
    removeAllChildren();
}

} // namespace vemo::robot_platforms::kairon::gui::obj
