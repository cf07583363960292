// A layer of the workspace as the layer manager hands it out; callers cast it
// to the concrete layer they expect. GUI thread.
#pragma once

#include "scene/objects/object3d_base.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace vemo::robot_platforms::kairon::gui {
class IrrVisualFrontEndImpl;
}

namespace vemo::kairon::pilot_deck {

using LayerObjects = std::vector<boost::shared_ptr<robot_platforms::kairon::gui::obj::Object3DBase>>;
// The view a layer makes objects for, compared by address only.
using ViewKey = robot_platforms::kairon::gui::IrrVisualFrontEndImpl*;

class ILayer {
public:
    virtual ~ILayer() = default;
    virtual std::string getId() const = 0;
    // The 3D objects the layer holds for one view, in its own order.
    virtual LayerObjects objects(ViewKey view) = 0;
};

} // namespace vemo::kairon::pilot_deck
