/*
 * Serializes a map as a fixed 16-byte header, the map's metadata and then one size-prefixed
 * section per layer. saveToStream writes the header and asks writerFor for a section writer for
 * each layer in turn. The writers borrow the owner's metadata and body buffers, and
 * doWriteMapSection_ puts the size in front of what they filled in. Since these buffers are shared
 * by the header and the sections, two saves must not overlap on one object.
 */
#include "robot_platforms/objects/composite_map_writer_impl.h"

#include "robot_platforms/objects/detail/entry_section_writers.h"
#include "robot_platforms/objects/detail/plain_section_writers.h"
#include "robot_platforms/objects/layer_type_words.h"
#include "robot_platforms/objects/unknown_map_layer.h"

#include <cstring>
#include <limits>

namespace vemo::robot_platforms::objects {

// One writer for each layer kind, each keeping a reference to the owning object, through which it
// reaches the scratch buffers.
struct CompositeMapWriterImpl::Writers {
    explicit Writers(CompositeMapWriterImpl& owner)
        : grid(owner), line(owner), pose(owner), points(owner), imageFeatures(owner), rectangleArea(owner),
          polygonArea(owner), unknown(owner)
    {
    }
    detail::GridMapSectionWriter grid;
    detail::LineMapSectionWriter line;
    detail::PoseMapSectionWriter pose;
    detail::PointsMapSectionWriter points;
    detail::ImageFeaturesMapSectionWriter imageFeatures;
    detail::RectangleAreaMapSectionWriter rectangleArea;
    detail::PolygonAreaLayerSectionWriter polygonArea;
    detail::UnknownMapSectionWriter unknown;
};

CompositeMapWriterImpl::MapSectionWriterBase::~MapSectionWriterBase() = default;

// Hands out the owner's single metadata buffer, emptied, so a second call wipes what the first
// caller put in. compressAndWrite reads this same buffer, so it has to be filled before that call.
CompositeMapRwImplBase::Bytes& CompositeMapWriterImpl::MapSectionWriterBase::metadataBuffer()
{
    owner_.metadata_.clear();
    return owner_.metadata_;
}

CompositeMapRwImplBase::Bytes& CompositeMapWriterImpl::MapSectionWriterBase::bodyBuffer()
{
    owner_.body_.clear();
    return owner_.body_;
}

void CompositeMapWriterImpl::MapSectionWriterBase::compressAndWrite(system::io::IStream& stream,
                                                                    const MapLayer& layer, const uint8_t* body,
                                                                    size_t bodyLength)
{
    const int type = getCompressionType(layer.metadata());
    if (type == CompressionNone) {
        doWriteMapSection_(stream, owner_.metadata_, body, bodyLength);
        return;
    }
    // The body passed in may be the owner's body buffer, so the compressed bytes go to a third one
    // rather than over their own source. Metadata stays uncompressed.
    owner_.compressed_.clear();
    doCompressAppend(type, body, bodyLength, owner_.compressed_);
    doWriteMapSection_(stream, owner_.metadata_, owner_.compressed_.data(), owner_.compressed_.size());
}

void CompositeMapWriterImpl::MapSectionWriterBase::doWriteMapSection_(system::io::IStream& stream,
                                                                      const Bytes& metadata, const uint8_t* body,
                                                                      size_t bodyLength)
{
    // The stored size counts its own 4 bytes: 20 bytes of metadata and 100 of body give 124.
    // Adding in 64 bits lets an oversized section be refused here instead of wrapping in the
    // 32-bit field.
    const uint64_t size = 4ull + metadata.size() + bodyLength;
    if (size > std::numeric_limits<uint32_t>::max()) VEMO_THROW_COMPOSITE_MAP("MapSectionSizeTooLarge");
    uint8_t sizeBytes[4];
    system::io::detail::storeLittleEndian(static_cast<uint32_t>(size), sizeBytes);
    exactWrite(stream, 4, "WriteMapSectionSizeFailed", sizeBytes);
    if (!metadata.empty()) exactWrite(stream, metadata.size(), "WriteMapSectionMetadataFailed", metadata.data());
    if (bodyLength != 0) exactWrite(stream, bodyLength, "WriteMapBodyFailed", body);
}

CompositeMapWriterImpl::CompositeMapWriterImpl() : writers_(std::make_unique<Writers>(*this))
{
    // The registry holds raw pointers into the Writers object, which stays in place as long as
    // this object lives. The unknown writer has no key, as writerFor falls back to it.
    registry_[GRID_MAP_LAYER_TYPE] = &writers_->grid;
    registry_[LINE_MAP_LAYER_TYPE] = &writers_->line;
    registry_[POSE_MAP_LAYER_TYPE] = &writers_->pose;
    registry_[POINTS_MAP_LAYER_TYPE] = &writers_->points;
    registry_[IMAGE_FEATURES_MAP_LAYER_TYPE] = &writers_->imageFeatures;
    registry_[RECTANGLE_AREA_MAP_LAYER_TYPE] = &writers_->rectangleArea;
    // Always written with an explicit "version", so the next load reads what was written.
    registry_[LEGACY_RECTANGLE_AREA_MAP_LAYER_TYPE] = &writers_->rectangleArea;
    registry_[POLYGON_AREA_MAP_LAYER_TYPE] = &writers_->polygonArea;
    metadata_.reserve(1024);
    body_.reserve(8192);
    compressed_.reserve(8192);
}

CompositeMapWriterImpl::~CompositeMapWriterImpl() = default;

void CompositeMapWriterImpl::saveToStream(const CompositeMap& map, system::io::IStream& stream)
{
    // Checked first, so a stream that cannot be written fails before the header goes out.
    if (!stream.canWrite()) VEMO_THROW_COMPOSITE_MAP("StreamNotWriteable");
    doSaveFileHeader_(map, stream);
    for (const auto& layer : map.maps()) writerFor(*layer).writeMapSection(stream, *layer);
}

void CompositeMapWriterImpl::doSaveFileHeader_(const CompositeMap& map, system::io::IStream& stream)
{
    // Bytes 0-3 hold the mark, 4-5 the header size, 6-11 the version three times over and 12-15
    // the layer count, with the numbers in little-endian order.
    uint8_t header[16] = {};
    std::memcpy(header, "NVCM", 4);
    // A map with a default is marked version 2, one without stays at version 1.
    const uint16_t version = map.hasDefault() ? 2 : 1;
    for (int i = 0; i < 3; ++i) system::io::detail::storeLittleEndian(version, header + 6 + 2 * i);
    if (map.maps().size() > std::numeric_limits<uint32_t>::max()) VEMO_THROW_COMPOSITE_MAP("TooManyMapSections");
    system::io::detail::storeLittleEndian(static_cast<uint32_t>(map.maps().size()), header + 12);
    metadata_.clear();
    serializeMetadataAppToMem(map.metadata(), metadata_);
    // The size covers the fixed 16 bytes too and has to fit 16 bits, so metadata may take up to
    // 65519 bytes. One byte more gives 65536 and throws while the stream is still untouched.
    const size_t headerSize = 16 + metadata_.size();
    if (headerSize > 65535) VEMO_THROW_COMPOSITE_MAP("NvcmFileHeaderSizeTooLarge");
    system::io::detail::storeLittleEndian(static_cast<uint16_t>(headerSize), header + 4);
    exactWrite(stream, 16, "WriteNvcmFileHeaderFailed", header);
    if (!metadata_.empty()) exactWrite(stream, metadata_.size(), "WriteNvcmFileHeadMetadataFailed", metadata_.data());
}

CompositeMapWriterImpl::MapSectionWriterBase& CompositeMapWriterImpl::writerFor(const MapLayer& layer)
{
    // Kept layers go back as they came, whatever word they carry.
    if (dynamic_cast<const UnknownMapLayer*>(&layer) != nullptr) return writers_->unknown;
    // A missing "type" and a word without a registry entry both end at the unknown writer, so
    // there is a writer for each layer the header has counted.
    auto type = layer.metadata().find("type");
    if (type == layer.metadata().end()) return writers_->unknown;
    auto writer = registry_.find(type->second);
    return writer == registry_.end() ? writers_->unknown : *writer->second;
}

} // namespace vemo::robot_platforms::objects
