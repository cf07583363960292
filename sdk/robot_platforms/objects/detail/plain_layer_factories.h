// Section readers of the layers without entries: the grid (cells as the body)
// and the unknown layer (body kept as stored). Owned by the map file reader.
#pragma once

#include "robot_platforms/objects/composite_map_reader_impl.h"
#include "robot_platforms/objects/grid_map_layer.h"

namespace vemo::robot_platforms::objects::detail {

class GridMapLayerFactory : public CompositeMapReaderImpl::MapLayerFactoryBase {
public:
    using MapLayerFactoryBase::MapLayerFactoryBase;
    boost::shared_ptr<MapLayer> createMapLayerByMem(core::Metadata& metadata, const uint8_t* begin,
                                                    const uint8_t* end, int compressionType) override;
    // The cells go straight into the layer: read there, or unpacked there.
    boost::shared_ptr<MapLayer> createMapLayerByStream(core::Metadata& metadata, system::io::IStream& stream,
                                                       size_t length, int compressionType) override;

private:
    boost::shared_ptr<GridMapLayer> layerOf(core::Metadata& metadata);
};

class UnknownMapLayerFactory : public CompositeMapReaderImpl::MapLayerFactoryBase {
public:
    using MapLayerFactoryBase::MapLayerFactoryBase;
    boost::shared_ptr<MapLayer> createMapLayerByMem(core::Metadata& metadata, const uint8_t* begin,
                                                    const uint8_t* end, int compressionType) override;
};

} // namespace vemo::robot_platforms::objects::detail
