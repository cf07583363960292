// The robot's home docks, one T each, rebuilt from the whole list. The
// home-dock layer object forwards its clear and set operations. GUI thread
// only.
#pragma once

#include "scene/objects/object3d_container.h"

#include "core/home_desc.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace vemo::robot_platforms::kairon::gui::obj {

class HomeDockList3DObject : public Object3DContainer {
public:
    explicit HomeDockList3DObject(Object3DManager* manager);
    ~HomeDockList3DObject() override;
    static boost::shared_ptr<HomeDockList3DObject> create(Object3DManager* manager);

    void clear();
    // Every dock in the one ARGB colour.
    void setHomeDocks(const std::vector<core::HomeDesc>& docks, uint32_t argb);
};

} // namespace vemo::robot_platforms::kairon::gui::obj
