// The host's layers as the live scene shows them: the layer manager service of
// the context attaches, updates, collects and detaches its layers for the front
// end, the robot layer gives the pose the camera follows and the map layer's
// first object is what the scene's screen points hit. Without the service the
// scene stays empty. The map view owns one for its front end. GUI thread only.
#pragma once

#include "context/i_context.h"
#include "scene/scene_content.h"

#include <boost/shared_ptr.hpp>

namespace vemo::kairon::pilot_deck {

class IHostLayerManager;

class LayerSceneContent : public robot_platforms::kairon::gui::SceneContent {
public:
    using FrontEnd = robot_platforms::kairon::gui::IrrVisualFrontEndImpl;

    // context null: the process's one.
    explicit LayerSceneContent(boost::shared_ptr<context::IContext> context = nullptr);

    Objects attach(IRobotData* data, FrontEnd* frontEnd) override;
    robot_platforms::kairon::gui::SceneFrame frame(IRobotData* data, FrontEnd* frontEnd) override;
    void detach(FrontEnd* frontEnd) override;
    bool hitMap(FrontEnd* frontEnd, const irr::core::line3df& ray, irr::core::vector3df& hit) override;

private:
    // Looked up on every call, so a service added or replaced later is the one used.
    boost::shared_ptr<IHostLayerManager> layers() const;

    const boost::shared_ptr<context::IContext> context_;
};

} // namespace vemo::kairon::pilot_deck
