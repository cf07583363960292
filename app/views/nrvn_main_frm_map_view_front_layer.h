// The main-frame map view's 2D overlay: each repaint draws, over the cleared
// image, the workspace's overlay shapes while a workspace and the layer
// manager are registered. The view creates it after its front end, resizes it
// with the window and draws it between the 3D scene and the engine's GUI.
// GUI thread, inside the frame.
#pragma once

#include "scene/nrvn_qt_irr_texture_base.h"

namespace vemo::robot_platforms::kairon::gui {

class NrvnMainFrmMapView;

class NrvnMainFrmMapViewFrontLayer : public NrvnQtIrrTextureBase {
public:
    // The view's scale is what the workspace's paths will widen with.
    NrvnMainFrmMapViewFrontLayer(NrvnMainFrmMapView* view, irr::IrrlichtDevice* device, std::string name,
                                 boost::optional<irr::core::dimension2du> maxTexture = boost::none);

protected:
    void paint(QImage& image) override;
};

} // namespace vemo::robot_platforms::kairon::gui
