// One UWB map point: a translucent blue disc (or, from 0.5 m, a ring) of its
// circular error radius just above the ground, with its id in red above it.
// GUI thread only.
#pragma once

#include "scene/objects/object3d_container.h"

#include "scene/objects/uwb_point.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace vemo::robot_platforms::kairon::gui::obj {

class UwbPoint3DObject : public Object3DContainer {
public:
    UwbPoint3DObject(Object3DManager* manager, const UwbPoint& point);
    ~UwbPoint3DObject() override;
    static boost::shared_ptr<UwbPoint3DObject> create(Object3DManager* manager, const UwbPoint& point);

    // The id in decimal, at most 63 characters.
    static std::wstring labelText(uint32_t id);
};

} // namespace vemo::robot_platforms::kairon::gui::obj
