// The ordered display layers of the 3D map view as the host and the plug-ins
// find them in the application context: register and look up layers, and make
// what plug-ins cannot construct themselves (grid stores, 2D fonts and images).
// Plug-ins call it by slot position: the order is binding, append only. GUI thread.
#pragma once

#include "host_api/controller/grid_map/i_map_manager.h"
#include "host_api/layers/i_arrow_layer_object.h"
#include "host_api/layers/i_customized_model_layer_object.h"
#include "host_api/layers/i_home_docks_layer_object.h"
#include "host_api/layers/i_laser_area_layer_object.h"
#include "host_api/layers/i_layer.h"
#include "host_api/layers/i_layer2d_font.h"
#include "host_api/layers/i_layer2d_image.h"
#include "host_api/layers/i_line_layer_object.h"
#include "host_api/layers/i_map_layer_object.h"
#include "host_api/layers/i_marker_layer_object.h"
#include "host_api/layers/i_point_layer_object.h"
#include "host_api/layers/i_rectangle_area_map_layer_object.h"
#include "host_api/layers/i_robot_layer_object.h"
#include "host_api/layers/i_sparse_grid_map_layer_object.h"
#include "host_api/layers/i_trace_layer_object.h"
#include "host_api/layers/map_display_options.h"
#include "host_api/layers/rectangle_area_style.h"
#include "host_api/layers/sparse_grid.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace vemo::kairon::pilot_deck {

class ILayerManager {
public:
    using LayerPtr = boost::shared_ptr<ILayer>;
    using FrontEnd = ILayerObject::FrontEnd;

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
    // New layer objects for one view, set up with the arguments; the caller
    // keeps them, nothing adds them to a layer or a scene.
    virtual boost::shared_ptr<IPointLayerObject> createPoint3DObject(FrontEnd* frontEnd, uint32_t argb, float radius,
                                                                     float height) = 0;
    // Plain boxes.
    virtual boost::shared_ptr<ILineLayerObject> createLine3DObject(FrontEnd* frontEnd, uint32_t argb, float width,
                                                                   float height) = 0;
    // Walls joined where they meet.
    virtual boost::shared_ptr<ILineLayerObject> createStyleLineObject(FrontEnd* frontEnd, uint32_t argb, float width,
                                                                      float height) = 0;
    virtual boost::shared_ptr<ILaserAreaLayerObject> createLaserAreaObject(FrontEnd* frontEnd, uint32_t argb) = 0;
    virtual boost::shared_ptr<IMapLayerObject> createMapLayerObject(FrontEnd* frontEnd,
                                                                    const MapDisplayOptions& options,
                                                                    float height) = 0;
    virtual boost::shared_ptr<ISparseGridMapLayerObject> createSparseGridMapObject(FrontEnd* frontEnd,
                                                                                   const SparseGridStyle& style,
                                                                                   float height) = 0;
    virtual boost::shared_ptr<ITraceLayerObject> createTrace3DObject(FrontEnd* frontEnd, uint32_t argb, float width,
                                                                     float height) = 0;
    // An empty path loads nothing.
    virtual boost::shared_ptr<ICustomizedModelLayerObject> createCustomizedModelObject(
        FrontEnd* frontEnd, const std::string& modelPath) = 0;
    virtual boost::shared_ptr<IHomeDocksLayerObject> createHomeDocksObject(FrontEnd* frontEnd) = 0;
    virtual boost::shared_ptr<IRobotLayerObject> createRobotLayerObject(FrontEnd* frontEnd) = 0;
    virtual boost::shared_ptr<IMarkerLayerObject> createMarkerMapObject(FrontEnd* frontEnd, uint32_t argb, int shape,
                                                                        float size) = 0;
    virtual boost::shared_ptr<IRectangleAreaMapLayerObject> createRectangleAreaMapObject(
        FrontEnd* frontEnd, const RectangleAreaStyle& style) = 0;
    virtual boost::shared_ptr<IArrowLayerObject> createArrowObject(FrontEnd* frontEnd) = 0;
    // An unreadable path still gives an image, of size 0 × 0.
    virtual boost::shared_ptr<ILayer2dImage> createLayer2dImage(const std::wstring& path) = 0;
    virtual boost::shared_ptr<ILayer2dFont> createLayer2dFont(const std::wstring& family, double pointSize) = 0;
};

} // namespace vemo::kairon::pilot_deck
