/*
 * Shows a set of UWB points by replacing all children with one new UwbPoint3DObject per entry.
 */
#include "scene/objects/uwb_map3d_object.h"

#include "scene/objects/uwb_point3d_object.h"

namespace vemo::robot_platforms::kairon::gui::obj {

UwbMap3DObject::UwbMap3DObject(Object3DManager* manager) : Object3DContainer(manager) {}

UwbMap3DObject::~UwbMap3DObject() = default;

boost::shared_ptr<UwbMap3DObject> UwbMap3DObject::create(Object3DManager* manager)
{
    return boost::shared_ptr<UwbMap3DObject>(new UwbMap3DObject(manager));
}

void UwbMap3DObject::setUwbPoints(const std::vector<UwbPoint>& points)
{
    // Nothing is matched by id, so unchanged points are rebuilt too and two entries with the same
    // id give two objects.
    removeAllChildren();
    for (const UwbPoint& point : points)
        addChild(UwbPoint3DObject::create(manager(), point));
}

void UwbMap3DObject::clear()
{
    removeAllChildren();
}

} // namespace vemo::robot_platforms::kairon::gui::obj
