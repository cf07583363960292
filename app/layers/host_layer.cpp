/*
 * Connects the built-in layers to the layer manager, which is looked up in the context on each
 * call and not stored, so a layer can be constructed before the manager is available.
 */
#include "layers/host_layer.h"

#include "layers/i_host_layer_manager.h"

#include <QCoreApplication>

namespace vemo::kairon::pilot_deck {

HostLayer::HostLayer(std::string id, const char* name, boost::shared_ptr<context::IContext> context)
    : LayerBase(std::move(id), QCoreApplication::translate("QObject", name).toStdString(), true),
      context_(std::move(context))
{
}

boost::shared_ptr<IHostLayerManager> HostLayer::layerManager() const
{
    return findHostLayerManager(*context_);
}

void HostLayer::holdPlain(FrontEnd* frontEnd, Object3DPtr object)
{
    const auto manager = layerManager();
    // Without a manager the object is dropped and nothing is held.
    if (manager) holdObject(manager->createLayerObject(frontEnd, std::move(object)));
}

} // namespace vemo::kairon::pilot_deck
