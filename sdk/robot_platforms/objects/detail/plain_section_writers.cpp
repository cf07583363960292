/*
 * Writes grid and unknown layers as map sections. Each writer checks the layer's class, serializes
 * its metadata into the writer's buffer and passes the body on from the layer's own memory.
 */
#include "robot_platforms/objects/detail/plain_section_writers.h"

#include "robot_platforms/objects/grid_map_layer.h"
#include "robot_platforms/objects/unknown_map_layer.h"

namespace vemo::robot_platforms::objects::detail {

void GridMapSectionWriter::writeMapSection(system::io::IStream& stream, const MapLayer& layer)
{
    const auto& grid = downCast<GridMapLayer>(layer, "DownCastToGridMapLayerFailed");
    // Filled before compressAndWrite, which is not handed this buffer as an argument.
    CompositeMapRwImplBase::serializeMetadataAppToMem(grid.metadata(), metadataBuffer());
    // The cells are the body: no copy through the body buffer.
    compressAndWrite(stream, grid, grid.mapData().data(), grid.mapData().size());
}

void UnknownMapSectionWriter::writeMapSection(system::io::IStream& stream, const MapLayer& layer)
{
    const auto& unknown = downCast<UnknownMapLayer>(layer, "DownCastToUnknownMapLayerFailed");
    CompositeMapRwImplBase::Bytes& metadata = metadataBuffer();
    CompositeMapRwImplBase::serializeMetadataAppToMem(unknown.metadata(), metadata);
    // Goes around compressAndWrite: the body is still in its stored form, and compressing it would
    // pack it a second time.
    doWriteMapSection_(stream, metadata, unknown.body().data(), unknown.body().size());
}

} // namespace vemo::robot_platforms::objects::detail
