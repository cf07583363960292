#include "layers/host_layer.h"

#include "layers/layer_manager_service.h"

#include <QCoreApplication>

namespace vemo::kairon::pilot_deck {

HostLayer::HostLayer(std::string id, const char* name, boost::shared_ptr<context::IContext> context)
    : LayerBase(std::move(id), QCoreApplication::translate("QObject", name).toStdString(), true),
      context_(std::move(context))
{
}

boost::shared_ptr<LayerManagerService> HostLayer::layerManager() const
{
    return boost::dynamic_pointer_cast<LayerManagerService>(findService<ILayerManager>());
}

void HostLayer::holdPlain(FrontEnd* frontEnd, Object3DPtr object)
{
    const auto manager = layerManager();
    if (manager) holdObject(manager->createLayerObject(frontEnd, std::move(object)));
}

} // namespace vemo::kairon::pilot_deck
