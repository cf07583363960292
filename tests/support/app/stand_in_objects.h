// 3D objects that tests build scenes from where no real kind fits: a
// coloured box and a kind that never makes its node.
#pragma once

#include "scene/objects/object3d_base.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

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

// A kind whose node is not made yet.
class NodelessObject3D : public Object3DBase {
public:
    using Object3DBase::Object3DBase;
};

} // namespace pilotdeck::test
