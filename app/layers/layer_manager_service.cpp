#include "layers/layer_manager_service.h"

#include "controller/grid_map/map_manager.h"
#include "layers/layer2d_font.h"
#include "layers/layer2d_image.h"
#include "layers/layer_object.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace vemo::kairon::pilot_deck {

LayerManagerService::LayerManagerService()
{
    addProvide(typeid(ILayerManager));
}

boost::shared_ptr<LayerManagerService> LayerManagerService::create()
{
    return boost::shared_ptr<LayerManagerService>(new LayerManagerService());
}

void LayerManagerService::addLayer(LayerPtr layer)
{
    const std::string id = layer->id();
    for (const LayerPtr& listed : layers_)
        if (listed->id() == id) return;
    layers_.push_back(layer);
    attached_[layer.get()] = false;
}

void LayerManagerService::removeLayerById(std::string id)
{
    const auto found =
        std::find_if(layers_.begin(), layers_.end(), [&id](const LayerPtr& layer) { return layer->id() == id; });
    if (found == layers_.end()) return;
    attached_.erase(found->get());
    layers_.erase(found);
}

void LayerManagerService::removeLayer(LayerPtr layer)
{
    layers_.erase(std::remove(layers_.begin(), layers_.end(), layer), layers_.end());
    attached_.erase(layer.get());
}

void LayerManagerService::removeAllLayers()
{
    layers_.clear();
    attached_.clear();
}

ILayerManager::LayerPtr LayerManagerService::layerByName(std::string name)
{
    for (const LayerPtr& layer : layers_)
        if (layer->name() == name) return layer;
    return nullptr;
}

ILayerManager::LayerPtr LayerManagerService::layerById(const std::string& id)
{
    for (const LayerPtr& layer : layers_)
        if (layer->id() == id) return layer;
    return nullptr;
}

boost::shared_ptr<IMapManager> LayerManagerService::createMapManager()
{
    return boost::make_shared<robot_platforms::kairon::data::MapManager>();
}

boost::shared_ptr<ILayer2dImage> LayerManagerService::createLayer2dImage(const std::wstring& path)
{
    return boost::make_shared<Layer2dImage>(path);
}

boost::shared_ptr<ILayer2dFont> LayerManagerService::createLayer2dFont(const std::wstring& family, double pointSize)
{
    return boost::make_shared<Layer2dFont>(family, pointSize);
}

void LayerManagerService::attachRobot(IRobotData* data, FrontEnd* frontEnd)
{
    for (size_t i = 0; i < layers_.size(); ++i) {
        const LayerPtr layer = layers_[i];
        attached_[layer.get()] = true;
        layer->attachRobot(data, frontEnd);
    }
}

void LayerManagerService::updateLayers(IRobotData* data, FrontEnd* frontEnd)
{
    for (size_t i = 0; i < layers_.size(); ++i) {
        const LayerPtr layer = layers_[i];
        bool& attached = attached_[layer.get()];
        if (!attached) {
            attached = true;
            layer->attachRobot(data, frontEnd);
        }
        layer->update(data, frontEnd);
    }
}

std::vector<LayerManagerService::Object3DPtr> LayerManagerService::collectObjects(FrontEnd* frontEnd)
{
    std::vector<Object3DPtr> collected;
    collected.reserve(layers_.size());
    for (size_t i = 0; i < layers_.size(); ++i) {
        const LayerPtr layer = layers_[i];
        if (!layer->isVisible()) continue;
        std::vector<Object3DPtr> objects = layer->objects(frontEnd);
        collected.insert(collected.end(), std::make_move_iterator(objects.begin()),
                         std::make_move_iterator(objects.end()));
    }
    return collected;
}

void LayerManagerService::detachRobot(FrontEnd* frontEnd)
{
    for (size_t i = 0; i < layers_.size(); ++i) {
        const LayerPtr layer = layers_[i];
        layer->removeRobotObjects(frontEnd);
    }
}

boost::shared_ptr<ILayerObject> LayerManagerService::createLayerObject(FrontEnd* frontEnd, Object3DPtr object)
{
    return boost::make_shared<LayerObject>(frontEnd, std::move(object));
}

void LayerManagerService::paintLayerOverlays(IRobotData* data, ILayer2dPainter* painter)
{
    for (size_t i = 0; i < layers_.size(); ++i) {
        const LayerPtr layer = layers_[i];
        layer->paintOverlay(data, painter);
    }
}

} // namespace vemo::kairon::pilot_deck
