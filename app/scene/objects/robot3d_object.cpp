#include "scene/objects/robot3d_object.h"

namespace vemo::robot_platforms::kairon::gui::obj {

Robot3DObject::Robot3DObject(Object3DManager* manager) : Object3DContainer(manager) {}

Robot3DObject::~Robot3DObject() = default;

void Robot3DObject::setSize(float size)
{
    size_ = size < 1.1920929e-7f ? defaultSize : size;
    setUniformScale(size_);
}

void Robot3DObject::setFootprint(const RobotFootprint& footprint)
{
    footprint_ = footprint;
}

void Robot3DObject::setZones(const RobotZones& zones)
{
    zones_ = zones;
}

void Robot3DObject::setDiscColor(uint32_t argb)
{
    discColor_ = argb;
}

} // namespace vemo::robot_platforms::kairon::gui::obj
