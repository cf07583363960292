// One solid arrow, pointing up (robot +z) until turned. GUI thread only.
#pragma once

#include "scene/objects/object3d_base.h"

#include <irrlicht/SColor.h>

#include <boost/shared_ptr.hpp>

namespace vemo::robot_platforms::kairon::gui::obj {

class Arrow3DObject : public Object3DBase {
public:
    Arrow3DObject(Object3DManager* manager, irr::video::SColor colour);
    ~Arrow3DObject() override;
    static boost::shared_ptr<Arrow3DObject> create(Object3DManager* manager, irr::video::SColor colour);

    void setColor(irr::video::SColor colour);
    irr::video::SColor color() const { return colour_; }

private:
    irr::video::SColor colour_;
};

} // namespace vemo::robot_platforms::kairon::gui::obj
