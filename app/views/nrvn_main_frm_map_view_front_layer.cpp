#include "views/nrvn_main_frm_map_view_front_layer.h"

#include "context/application_context.h"
#include "layers/i_layer_manager.h"
#include "workspace/i_workspace.h"

#include <QPainter>

namespace vemo::robot_platforms::kairon::gui {

NrvnMainFrmMapViewFrontLayer::NrvnMainFrmMapViewFrontLayer(NrvnMainFrmMapView*, irr::IrrlichtDevice* device,
                                                           std::string name,
                                                           boost::optional<irr::core::dimension2du> maxTexture)
    : NrvnQtIrrTextureBase(device, std::move(name), maxTexture)
{
}

void NrvnMainFrmMapViewFrontLayer::paint(QImage& image)
{
    QPainter painter(&image);
    const auto context = context::getApplicationContext();
    if (!context->findServiceByType(typeid(::vemo::kairon::pilot_deck::IWorkspace)) ||
        !context->findServiceByType(typeid(::vemo::kairon::pilot_deck::ILayerManager)))
        return;
    // The layers' own overlays and the workspace's overlay lists (through
    // paintOverlayRect and paintOverlayPath) go here once those services offer them.
}

} // namespace vemo::robot_platforms::kairon::gui
