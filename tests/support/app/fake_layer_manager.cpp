/*
 * Puts a layer manager into the application context and records the view passes that reach it.
 * Only the collect pass asks the layers for anything; the others just leave their name and, for
 * attach and update, the data pointer.
 */
#include "support/app/fake_layer_manager.h"

#include "context/application_context.h"

#include <boost/make_shared.hpp>

namespace pilotdeck::test {

boost::shared_ptr<FakeLayerManager> FakeLayerManager::install()
{
    auto manager = boost::make_shared<FakeLayerManager>();
    auto context = vemo::context::getApplicationContext();
    // Added before it is started; uninstall goes the opposite way, stopping before removing.
    context->addService(manager);
    context->startService(manager);
    return manager;
}

void FakeLayerManager::uninstall(const boost::shared_ptr<FakeLayerManager>& manager)
{
    auto context = vemo::context::getApplicationContext();
    context->stopService(manager);
    context->removeService(manager);
}

boost::shared_ptr<FakeLayerManager::ILayer> FakeLayerManager::layerById(const std::string& id)
{
    // With duplicate ids the layer added first wins.
    for (const auto& layer : layers_) {
        if (layer->getId() == id)
            return layer;
    }
    return nullptr;
}

void FakeLayerManager::attachRobot(IRobotData* data, ViewKey)
{
    passes.push_back("attach");
    lastData = data;
}

void FakeLayerManager::updateLayers(IRobotData* data, ViewKey)
{
    passes.push_back("update");
    lastData = data;
}

FakeLayerManager::LayerObjects FakeLayerManager::collectObjects(ViewKey view)
{
    passes.push_back("collect");
    LayerObjects all;
    for (const auto& layer : layers_) {
        // Objects keep the order of the layers: two from the first and three from the second give
        // five, the first layer's two in front.
        const LayerObjects objects = layer->objects(view);
        all.insert(all.end(), objects.begin(), objects.end());
    }
    return all;
}

void FakeLayerManager::detachRobot(ViewKey)
{
    // lastData keeps its value after a detach.
    passes.push_back("detach");
}

} // namespace pilotdeck::test
