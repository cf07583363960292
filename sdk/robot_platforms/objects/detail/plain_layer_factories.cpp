/*
 * Builds grid layers, whose body is the cells, and unknown layers, whose body is kept unread. Both
 * grid entry points get a layer with its geometry from layerOf and then fill its cells; the stream
 * form falls back on the memory form when the body is compressed.
 */
#include "robot_platforms/objects/detail/plain_layer_factories.h"

#include "robot_platforms/objects/detail/number_text.h"
#include "robot_platforms/objects/unknown_map_layer.h"

namespace vemo::robot_platforms::objects::detail {

namespace {

// A missing key counts as 0, but a key whose text is not a T throws: "12.5" is refused for an
// int32_t width.
template <typename T>
T numberOr0(const core::Metadata& metadata, const char* key)
{
    auto found = metadata.find(key);
    return found == metadata.end() ? T(0) : parseNumberText<T>(found->second);
}

} // namespace

boost::shared_ptr<GridMapLayer> GridMapLayerFactory::layerOf(core::Metadata& metadata)
{
    auto layer = adopt<GridMapLayer>(metadata);
    const core::Metadata& own = layer->metadata();
    // All six numbers are read before the first setter runs, so none of them depends on what a
    // setter does to the layer's metadata.
    const double originX = numberOr0<double>(own, "origin_x");
    const double originY = numberOr0<double>(own, "origin_y");
    const int32_t width = numberOr0<int32_t>(own, "dimension_width");
    const int32_t height = numberOr0<int32_t>(own, "dimension_height");
    const float resolutionX = numberOr0<float>(own, "resolution_x");
    const float resolutionY = numberOr0<float>(own, "resolution_y");
    // The metadata is asked for x and y only, so z is fixed at 0.
    layer->setOrigin(originX, originY, 0);
    layer->setDimension(width, height);
    layer->setResolution(resolutionX, resolutionY);
    return layer;
}

boost::shared_ptr<MapLayer> GridMapLayerFactory::createMapLayerByMem(core::Metadata& metadata,
                                                                     const uint8_t* begin, const uint8_t* end,
                                                                     int compressionType)
{
    auto layer = layerOf(metadata);
    if (compressionType == CompositeMapRwImplBase::CompressionNone)
        layer->mapData().assign(begin, end);
    else
        CompositeMapRwImplBase::doDecompressAppend(compressionType, begin, static_cast<size_t>(end - begin),
                                                   layer->mapData());
    return layer;
}

boost::shared_ptr<MapLayer> GridMapLayerFactory::createMapLayerByStream(core::Metadata& metadata,
                                                                        system::io::IStream& stream, size_t length,
                                                                        int compressionType)
{
    // This branch comes before layerOf because createMapLayerByMem calls it itself; otherwise the
    // metadata would be adopted twice. The packed bytes need to live only until that call returns.
    if (compressionType != CompositeMapRwImplBase::CompressionNone) {
        const Body packed = readBody(stream, length);
        return createMapLayerByMem(metadata, packed.begin, packed.end, compressionType);
    }
    // The geometry is parsed before the body is read, so a malformed number throws before any
    // cells are taken from the stream.
    auto layer = layerOf(metadata);
    readBodyInto(stream, length, layer->mapData());
    return layer;
}

// The compression type is left unnamed because the body is stored without being unpacked.
boost::shared_ptr<MapLayer> UnknownMapLayerFactory::createMapLayerByMem(core::Metadata& metadata,
                                                                        const uint8_t* begin, const uint8_t* end,
                                                                        int)
{
    auto layer = adopt<UnknownMapLayer>(metadata);
    layer->body().assign(begin, end);
    return layer;
}

} // namespace vemo::robot_platforms::objects::detail
