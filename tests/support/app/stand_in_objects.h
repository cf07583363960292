// 3D objects that tests build scenes from until the real object kinds exist:
// a coloured box and a kind that never makes its node.
#pragma once

#include "scene/objects/object3d_container.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace pilotdeck::test {

using vemo::robot_platforms::kairon::gui::obj::Object3DBase;
using vemo::robot_platforms::kairon::gui::obj::Object3DManager;

// An engine cube of the given edge (metres) in one ARGB colour, lit off.
class BoxObject3D : public Object3DBase {
public:
    BoxObject3D(Object3DManager* manager, float size, uint32_t argb);
    static boost::shared_ptr<Object3DBase> make(Object3DManager* manager, float size = 0.5f,
                                                uint32_t argb = 0xFFFF8000);
};

// A grid map as textured ground squares: cells (signed, row-major, row 0 at
// the lowest y) from the corner (x, y), one texture per tile of tileCells².
class GroundTilesObject3D : public vemo::robot_platforms::kairon::gui::obj::Object3DContainer {
public:
    GroundTilesObject3D(Object3DManager* manager, const std::vector<int8_t>& cells, int columns, int rows,
                        float resolution, float x, float y, int tileCells);
};

// A laser scan as one translucent fan of triangles around the scan pose.
class LaserFanObject3D : public Object3DBase {
public:
    LaserFanObject3D(Object3DManager* manager, const std::vector<float>& ranges, uint32_t argb);
};

// A kind whose node is not made yet.
class NodelessObject3D : public Object3DBase {
public:
    using Object3DBase::Object3DBase;
};

} // namespace pilotdeck::test
