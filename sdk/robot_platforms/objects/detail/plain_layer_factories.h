// Section readers of the layers without entries: the grid (cells as the body)
// and the unknown layer (body kept as stored). Owned by the map file reader.
#pragma once

#include "robot_platforms/objects/composite_map_reader_impl.h"

namespace vemo::robot_platforms::objects::detail {

class GridMapLayerFactory : public CompositeMapReaderImpl::MapLayerFactoryBase {
public:
    using MapLayerFactoryBase::MapLayerFactoryBase;
    boost::shared_ptr<MapLayer> createMapLayerByMem(core::Metadata& metadata, const uint8_t* begin,
                                                    const uint8_t* end, int compressionType) override;
};

class UnknownMapLayerFactory : public CompositeMapReaderImpl::MapLayerFactoryBase {
public:
    using MapLayerFactoryBase::MapLayerFactoryBase;
    boost::shared_ptr<MapLayer> createMapLayerByMem(core::Metadata& metadata, const uint8_t* begin,
                                                    const uint8_t* end, int compressionType) override;
};

} // namespace vemo::robot_platforms::objects::detail
