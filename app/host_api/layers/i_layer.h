// One kind of robot data turned into 3D objects of a robot's 3D view. The layer
// manager attaches, updates, collects and detaches every layer per view; the
// view key is the front end, compared by identity and never owned. Host and
// plug-in layers implement it and are called by slot position: the order is
// binding, append only. GUI thread.
#pragma once

#include "host_api/layers/scene_forward.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

class ILayer2dPainter;
class IRobotData;

class ILayer {
public:
    using FrontEnd = robot_platforms::kairon::gui::IrrVisualFrontEndImpl;
    using Object3DPtr = boost::shared_ptr<robot_platforms::kairon::gui::obj::Object3DBase>;

    virtual ~ILayer();

    virtual std::string id() const = 0;
    // The translated display name.
    virtual std::string name() const = 0;
    virtual bool isVisible() const = 0;
    virtual void setVisible(bool visible) = 0;
    // Once per layer and view, before its first update; the data is borrowed.
    virtual void attachRobot(IRobotData* data, FrontEnd* frontEnd) = 0;
    // Every frame, hidden or not.
    virtual void update(IRobotData* data, FrontEnd* frontEnd) = 0;
    // What the view's scene shows for this layer; empty while hidden.
    virtual std::vector<Object3DPtr> objects(FrontEnd* frontEnd) = 0;
    // Drops what was made for that view.
    virtual void removeRobotObjects(FrontEnd* frontEnd) = 0;
    virtual void clearObjects() = 0;
    // Draws nothing unless a layer overrides it.
    virtual void paintOverlay(IRobotData* data, ILayer2dPainter* painter);
};

} // namespace vemo::kairon::pilot_deck
