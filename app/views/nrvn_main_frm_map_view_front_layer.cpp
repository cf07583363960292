/*
 * Paints the 2D overlay of the 3D view into an image that the base class handles as an engine
 * texture. Each paint looks up the workspace and the layer manager anew, lets the layers draw
 * first, then adds the workspace's rectangles and, on top, its polylines. The view owns this
 * object, so view_ outlives it.
 */
#include "views/nrvn_main_frm_map_view_front_layer.h"

#include "context/application_context.h"
#include "host_api/layers/layer2d_painter.h"
#include "layers/i_host_layer_manager.h"
#include "views/nrvn_main_frm_map_view.h"
#include "views/overlay_shape_painting.h"
#include "workspace/i_host_workspace.h"

#include <QPainter>

namespace vemo::robot_platforms::kairon::gui {

namespace pd = ::vemo::kairon::pilot_deck;

NrvnMainFrmMapViewFrontLayer::NrvnMainFrmMapViewFrontLayer(NrvnMainFrmMapView* view, irr::IrrlichtDevice* device,
                                                           std::string name,
                                                           boost::optional<irr::core::dimension2du> maxTexture)
    : NrvnQtIrrTextureBase(device, std::move(name), maxTexture), view_(view)
{
}

void NrvnMainFrmMapViewFrontLayer::paint(QImage& image)
{
    QPainter painter(&image);
    pd::Layer2dPainter layerPainter(&painter, QRect(0, 0, image.width(), image.height()));
    const auto context = context::getApplicationContext();
    const auto workspace = pd::findHostWorkspace(*context);
    const auto layers = pd::findHostLayerManager(*context);
    // Both services are needed: if either is missing, nothing is drawn, not even the workspace's
    // own shapes.
    if (!workspace || !layers)
        return;
    // The main window gives the workspace its shell and this view its robot data model.
    if (workspace->mainWindowShell())
        layers->paintLayerOverlays(view_->robotData(), &layerPainter);
    // These shapes need no main window shell, so they are drawn even when the layers were skipped.
    for (const pd::PaintedRect& rect : workspace->overlayRectsForPainting())
        paintOverlayRect(painter, rect.pen, rect.brush, rect.rect);
    // Read once, so all polylines of this paint share one scale; it is 1 while the view has no
    // front end.
    const float scale = view_->viewScale();
    for (const pd::PaintedPolyline& polyline : workspace->overlayPolylinesForPainting())
        paintOverlayPath(painter, polyline.pen, polyline.path, scale);
}

} // namespace vemo::robot_platforms::kairon::gui
