// The main-frame map view's 2D overlay: each repaint draws, over the cleared
// image, while a workspace and the layer manager are registered, the layers'
// overlays (once the main window is there), then the workspace's rectangles,
// then its paths. The view creates it after its front end, resizes it
// with the window and draws it between the 3D scene and the engine's GUI.
// GUI thread, inside the frame.
#pragma once

#include "scene/nrvn_qt_irr_texture_base.h"

namespace vemo::robot_platforms::kairon::gui {

class NrvnMainFrmMapView;

class NrvnMainFrmMapViewFrontLayer : public NrvnQtIrrTextureBase {
public:
    // The view's scale is what the workspace's paths widen with; the view must outlive the layer.
    NrvnMainFrmMapViewFrontLayer(NrvnMainFrmMapView* view, irr::IrrlichtDevice* device, std::string name,
                                 boost::optional<irr::core::dimension2du> maxTexture = boost::none);

protected:
    void paint(QImage& image) override;

private:
    NrvnMainFrmMapView* const view_;
};

} // namespace vemo::robot_platforms::kairon::gui
