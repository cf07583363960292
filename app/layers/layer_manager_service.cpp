/*
 * Keeps the ordered list of display layers, creates the objects they draw with and runs the host's
 * passes over the list. layers_ and attached_ run in parallel: index i means the same layer in
 * both, and addLayer and dropAt change them together. A layer may add or remove layers while a
 * pass is calling it, so the passes walk by index and open a Pass, which delays the release of
 * removed layers. A layer is attached before its first update, either by the attach pass or by
 * updateLayers on the spot.
 */
#include "layers/layer_manager_service.h"

#include "host_api/controller/grid_map/map_manager.h"
#include "host_api/layers/layer2d_font.h"
#include "host_api/layers/layer2d_image.h"
#include "layers/arrow_layer_object.h"
#include "layers/customized_model_layer_object.h"
#include "layers/home_docks_layer_object.h"
#include "layers/laser_area_layer_object.h"
#include "layers/layer_object.h"
#include "layers/line3d_layer_object.h"
#include "layers/map_layer_object.h"
#include "layers/marker_map_layer_object.h"
#include "layers/point3d_layer_object.h"
#include "layers/rectangle_area_map_layer_object.h"
#include "layers/robot_layer_object.h"
#include "layers/sparse_grid_map_layer_object.h"
#include "layers/style_line_layer_object.h"
#include "layers/trace3d_layer_object.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace vemo::kairon::pilot_deck {
namespace {

// Shared by both line factories: Line can be any class that converts to ILineLayerObject, takes a
// view in its constructor and has these two setters.
template <class Line>
boost::shared_ptr<ILineLayerObject> styledLine(ILayerObject::FrontEnd* frontEnd, uint32_t argb, float width,
                                               float height)
{
    auto object = boost::make_shared<Line>(frontEnd);
    object->setColor(argb);
    object->setLineSize(width, height);
    return object;
}

} // namespace

LayerManagerService::LayerManagerService()
{
    // Registered under the public interface, the type findHostLayerManager looks up before it
    // casts to the host's interface.
    addProvide(typeid(ILayerManager));
}

boost::shared_ptr<LayerManagerService> LayerManagerService::create()
{
    return boost::shared_ptr<LayerManagerService>(new LayerManagerService());
}

void LayerManagerService::addLayer(LayerPtr layer)
{
    const std::string id = layer->id();
    // The first layer registered under an id stays, and the later one is dropped without any
    // signal to the caller.
    for (const LayerPtr& listed : layers_)
        if (listed->id() == id) return;
    layers_.push_back(layer);
    // The false mark makes the next updateLayers attach the layer before updating it, so layers
    // can be added while a robot is connected.
    attached_.push_back(false);
}

void LayerManagerService::removeLayerById(std::string id)
{
    const auto found =
        std::find_if(layers_.begin(), layers_.end(), [&id](const LayerPtr& layer) { return layer->id() == id; });
    if (found != layers_.end()) dropAt(size_t(found - layers_.begin()));
}

void LayerManagerService::removeLayer(LayerPtr layer)
{
    // Walking backwards keeps the remaining indices valid: erasing entry i shifts only the entries
    // behind it, which have been checked already.
    for (size_t i = layers_.size(); i-- > 0;)
        if (layers_[i] == layer) dropAt(i);
}

// Goes through dropAt instead of clearing the vectors, so that layers removed during a pass are
// retired like any other. Starting at the back means that no entry has to be shifted.
void LayerManagerService::removeAllLayers()
{
    while (!layers_.empty()) dropAt(layers_.size() - 1);
}

// The one place where entries leave the list. The index must be below the size of layers_.
void LayerManagerService::dropAt(size_t index)
{
    // Must come before the erase, which could otherwise release the last share of a layer whose
    // method is still running. Outside a pass no such call is in progress, so the layer is
    // released at once.
    if (passes_ > 0) retired_.push_back(layers_[index]);
    layers_.erase(layers_.begin() + long(index));
    attached_.erase(attached_.begin() + long(index));
}

// Built-in layers pass a translated name to their base class, so a match here can depend on the
// language; layerById does not have that dependence.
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

// Like the other create methods, this one keeps no reference in the manager: the returned object
// lives as long as its caller, or whoever the caller shares it with, holds it.
boost::shared_ptr<IPointLayerObject> LayerManagerService::createPoint3DObject(FrontEnd* frontEnd, uint32_t argb,
                                                                           float radius, float height)
{
    auto object = boost::make_shared<Point3DLayerObject>(frontEnd);
    object->setColor(argb);
    object->setDotSize(radius, height);
    return object;
}

boost::shared_ptr<ILineLayerObject> LayerManagerService::createLine3DObject(FrontEnd* frontEnd, uint32_t argb,
                                                                         float width, float height)
{
    return styledLine<Line3DLayerObject>(frontEnd, argb, width, height);
}

boost::shared_ptr<ILineLayerObject> LayerManagerService::createStyleLineObject(FrontEnd* frontEnd, uint32_t argb,
                                                                            float width, float height)
{
    return styledLine<StyleLineLayerObject>(frontEnd, argb, width, height);
}

boost::shared_ptr<ILaserAreaLayerObject> LayerManagerService::createLaserAreaObject(FrontEnd* frontEnd, uint32_t argb)
{
    auto object = boost::make_shared<LaserAreaLayerObject>(frontEnd);
    object->setColor(argb);
    return object;
}

// Options and height go in through the constructor here, while the point, line and trace factories
// style their object through setters afterwards.
boost::shared_ptr<IMapLayerObject> LayerManagerService::createMapLayerObject(FrontEnd* frontEnd,
                                                                             const MapDisplayOptions& options,
                                                                             float height)
{
    return boost::make_shared<MapLayerObject>(frontEnd, options, height);
}

boost::shared_ptr<ISparseGridMapLayerObject> LayerManagerService::createSparseGridMapObject(FrontEnd* frontEnd,
                                                                                            const SparseGridStyle& style,
                                                                                            float height)
{
    return boost::make_shared<SparseGridMapLayerObject>(frontEnd, style, height);
}

boost::shared_ptr<ITraceLayerObject> LayerManagerService::createTrace3DObject(FrontEnd* frontEnd, uint32_t argb,
                                                                           float width, float height)
{
    auto object = boost::make_shared<Trace3DLayerObject>(frontEnd);
    object->setColor(argb);
    object->setTraceSize(width, height);
    return object;
}

boost::shared_ptr<ICustomizedModelLayerObject> LayerManagerService::createCustomizedModelObject(
    FrontEnd* frontEnd, const std::string& path)
{
    auto object = boost::make_shared<CustomizedModelLayerObject>(frontEnd);
    // An empty path gives an object without a model, which the caller can load later through
    // loadModel.
    if (!path.empty()) object->loadModel(path);
    return object;
}

boost::shared_ptr<IHomeDocksLayerObject> LayerManagerService::createHomeDocksObject(FrontEnd* frontEnd)
{
    return boost::make_shared<HomeDocksLayerObject>(frontEnd);
}

boost::shared_ptr<IRobotLayerObject> LayerManagerService::createRobotLayerObject(FrontEnd* frontEnd)
{
    return boost::make_shared<RobotLayerObject>(frontEnd);
}

boost::shared_ptr<IMarkerLayerObject> LayerManagerService::createMarkerMapObject(FrontEnd* frontEnd, uint32_t argb,
                                                                             int shape, float size)
{
    auto object = boost::make_shared<MarkerMapLayerObject>(frontEnd);
    object->setColor(argb);
    object->setMarkerShape(shape, size);
    return object;
}

boost::shared_ptr<IRectangleAreaMapLayerObject> LayerManagerService::createRectangleAreaMapObject(
    FrontEnd* frontEnd, const RectangleAreaStyle& style)
{
    return boost::make_shared<RectangleAreaMapLayerObject>(frontEnd, style);
}

boost::shared_ptr<IArrowLayerObject> LayerManagerService::createArrowObject(FrontEnd* frontEnd)
{
    return boost::make_shared<ArrowLayerObject>(frontEnd);
}

boost::shared_ptr<ILayer2dImage> LayerManagerService::createLayer2dImage(const std::wstring& path)
{
    return boost::make_shared<Layer2dImage>(path);
}

boost::shared_ptr<ILayer2dFont> LayerManagerService::createLayer2dFont(const std::wstring& family, double pointSize)
{
    return boost::make_shared<Layer2dFont>(family, pointSize);
}

// A layer removed during a pass waits in retired_ until the outermost pass
// ends, so the call into it returns on a live object without each call taking
// a share of it.
class LayerManagerService::Pass {
public:
    // Passes can nest when a layer called by one pass starts another, so this is a counter and not
    // a flag.
    explicit Pass(LayerManagerService& manager) : manager_(manager) { ++manager_.passes_; }
    ~Pass()
    {
        // Only the outermost pass releases the retired layers. If an update pass (count 1) leads
        // to a collect pass (count 2), the end of the inner one brings the count to 1 and keeps
        // them; the end of the outer one brings it to 0 and clears them.
        if (--manager_.passes_ == 0) manager_.retired_.clear();
    }
    // A copy would lower the counter a second time and release retired layers too early.
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

private:
    LayerManagerService& manager_;
};

void LayerManagerService::attachRobot(IRobotData* data, FrontEnd* frontEnd)
{
    const Pass pass(*this);
    // The size is read again on each round, so a layer added by another layer's attachRobot is
    // reached in this same pass. Range-for iterators would be invalidated by such a change.
    for (size_t i = 0; i < layers_.size(); ++i) {
        // Set before the call, because the call may change the list and i could then stand for a
        // different layer. Earlier marks are not consulted: this pass attaches each layer it
        // reaches again.
        attached_[i] = true;
        layers_[i]->attachRobot(data, frontEnd);
    }
}

void LayerManagerService::updateLayers(IRobotData* data, FrontEnd* frontEnd)
{
    const Pass pass(*this);
    for (size_t i = 0; i < layers_.size(); ++i) {
        // The reference is to the layer itself, not to its slot, so it stays valid when
        // attachRobot makes layers_ grow or removes this layer, which retired_ then keeps alive
        // for the update below.
        ILayer& layer = *layers_[i];
        if (!attached_[i]) {
            // Marked first, so that a nested update pass started from attachRobot does not attach
            // the layer again.
            attached_[i] = true;
            layer.attachRobot(data, frontEnd);
        }
        layer.update(data, frontEnd);
    }
}

std::vector<LayerManagerService::Object3DPtr> LayerManagerService::collectObjects(FrontEnd* frontEnd)
{
    const Pass pass(*this);
    std::vector<Object3DPtr> collected;
    // The size of the previous collection serves only as a hint to save reallocations: after 40
    // objects, room for 40 is reserved, and a 41st simply makes the vector grow.
    collected.reserve(lastCollected_);
    for (size_t i = 0; i < layers_.size(); ++i) {
        ILayer& layer = *layers_[i];
        // A hidden layer is not even asked for its objects, though updateLayers still updates it.
        if (!layer.isVisible()) continue;
        std::vector<Object3DPtr> objects = layer.objects(frontEnd);
        // The layer returned its own temporary vector, so the pointers can be moved out of it
        // instead of being copied.
        collected.insert(collected.end(), std::make_move_iterator(objects.begin()),
                         std::make_move_iterator(objects.end()));
    }
    lastCollected_ = collected.size();
    return collected;
}

void LayerManagerService::detachRobot(FrontEnd* frontEnd)
{
    const Pass pass(*this);
    // The attached_ marks stay true, so an updateLayers call before the next attachRobot does not
    // create the removed objects again.
    for (size_t i = 0; i < layers_.size(); ++i) layers_[i]->removeRobotObjects(frontEnd);
}

boost::shared_ptr<ILayerObject> LayerManagerService::createLayerObject(FrontEnd* frontEnd, Object3DPtr object)
{
    // Wraps the object without adding it to any layer; HostLayer::holdPlain does that with the
    // result.
    return boost::make_shared<LayerObject>(frontEnd, std::move(object));
}

void LayerManagerService::paintLayerOverlays(IRobotData* data, ILayer2dPainter* painter)
{
    // Overlay painting counts as a pass too, so a layer may remove itself from within paintOverlay
    // and still return on a live object.
    const Pass pass(*this);
    for (size_t i = 0; i < layers_.size(); ++i) layers_[i]->paintOverlay(data, painter);
}

} // namespace vemo::kairon::pilot_deck
