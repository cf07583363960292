// The ordered display layers of the 3D map view as the host and the plug-ins
// find them in the application context: register and look up layers, and make
// what plug-ins cannot construct themselves (grid stores, 2D fonts and images).
// Plug-ins call it by slot position: the order is binding, append only. GUI thread.
#pragma once

#include "controller/grid_map/i_map_manager.h"
#include "layers/i_layer.h"
#include "layers/i_layer2d_font.h"
#include "layers/i_layer2d_image.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

class ILayerManager {
public:
    using LayerPtr = boost::shared_ptr<ILayer>;

    virtual ~ILayerManager();

    // Ignored when a listed layer has the same id; the layer must not be null.
    virtual void addLayer(LayerPtr layer) = 0;
    // The first layer with that id. None of the removals calls the layer.
    virtual void removeLayerById(std::string id) = 0;
    // Every entry holding that very layer.
    virtual void removeLayer(LayerPtr layer) = 0;
    virtual void removeAllLayers() = 0;
    virtual int layerCount() = 0;
    // The first match in list order; empty when none.
    virtual LayerPtr layerByName(std::string name) = 0;
    virtual LayerPtr layerById(const std::string& id) = 0;
    // In the order they were added, which is the order of every pass.
    virtual const std::vector<LayerPtr>& layers() = 0;
    // A new, empty store; the caller keeps it.
    virtual boost::shared_ptr<IMapManager> createMapManager() = 0;
    // An unreadable path still gives an image, of size 0 × 0.
    virtual boost::shared_ptr<ILayer2dImage> createLayer2dImage(const std::wstring& path) = 0;
    virtual boost::shared_ptr<ILayer2dFont> createLayer2dFont(const std::wstring& family, double pointSize) = 0;
};

} // namespace vemo::kairon::pilot_deck
