// Section readers of the entry layers with plain entry layouts: lines, poses,
// points and polygon areas. Owned by the map file reader.
#pragma once

#include "robot_platforms/objects/composite_map_reader_impl.h"

namespace vemo::robot_platforms::objects::detail {

#define VEMO_DECLARE_LAYER_FACTORY(Name)                                                              \
    class Name : public CompositeMapReaderImpl::MapLayerFactoryBase {                                 \
    public:                                                                                           \
        using MapLayerFactoryBase::MapLayerFactoryBase;                                               \
        boost::shared_ptr<MapLayer> createMapLayerByMem(core::Metadata& metadata, const uint8_t* begin, \
                                                        const uint8_t* end, int compressionType) override; \
    }

VEMO_DECLARE_LAYER_FACTORY(LineMapLayerFactory);
VEMO_DECLARE_LAYER_FACTORY(PoseMapLayerFactory);
VEMO_DECLARE_LAYER_FACTORY(PointsMapLayerFactory);
VEMO_DECLARE_LAYER_FACTORY(PolygonAreaLayerFactory);

} // namespace vemo::robot_platforms::objects::detail
